#!/usr/bin/env python3
"""The real game window, on a virtual X display, clicked like a player with xdotool.

It starts `vanter` in World 1 on a fresh data folder in a 1280x720 window, clicks the settings button until the
settings view shows its green music switch, clicks the switch until it no longer shows green, and ends the game
with SIGTERM, which must save: `vanter-drive` then reads the music off in the saved settings. A second run does
the same with the vibration switch and ends with a close request to the window, as a window manager's close
button sends it. It watches the screen through the X server's frame buffer file, so a slow machine only takes longer. Exits
non-zero with a message on any failure.
"""
import argparse
import ctypes
import os
import pathlib
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

# Where a player finds the two controls in a 1280x720 window (pixels from the top left).
SETTINGS_BUTTON = (988, 58)
MUSIC_SWITCH = (800, 292)
MUSIC_SWITCH_FACE = (725, 292)  # beside its "ON": green while on
SETTINGS_PANEL = (400, 570)  # a corner of the settings panel, light blue while the view is open
# The saved settings read {"_soundVolume":1,"_musicVolume":0,"_vibration":true} once the music is off; the
# driver's words cannot hold a quote, and only the music's value is followed by ":0,".
MUSIC_OFF = "expect data Game.DataSettings ~ :0,\n"
VIBRATION_SWITCH = (800, 512)
VIBRATION_SWITCH_FACE = (725, 512)
# Then {"_soundVolume":1,"_musicVolume":0,"_vibration":false}: the vibration is the only value before "}".
VIBRATION_OFF = "expect data Game.DataSettings ~ :false}\n"


def fail(message: str) -> None:
    print(f"window_click: {message}", file=sys.stderr)
    sys.exit(1)


def start_display(frame_dir: pathlib.Path) -> tuple[subprocess.Popen, str]:
    """An X server on a free display number, which it reports itself, keeping its screen in `frame_dir`."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                               "-fbdir", str(frame_dir)],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        number = reader.readline().strip()
    if not number:
        server.kill()
        fail("Xvfb reported no display")
    return server, ":" + number


def pixel(frame: pathlib.Path, at: tuple[int, int]) -> tuple[int, int, int]:
    """The colour at a point of the screen, read from the frame buffer file (a 32-bit ZPixmap dump)."""
    data = frame.read_bytes()
    header_size, ncolors = struct.unpack(">I", data[0:4])[0], struct.unpack(">I", data[76:80])[0]
    bytes_per_line = struct.unpack(">I", data[48:52])[0]
    offset = header_size + ncolors * 12 + at[1] * bytes_per_line + at[0] * 4
    blue, green, red = data[offset], data[offset + 1], data[offset + 2]
    return red, green, blue


def is_green(colour: tuple[int, int, int]) -> bool:
    red, green, blue = colour
    return green > 180 and red < 110 and blue < 110  # the switch's green, not the grass


def is_panel(colour: tuple[int, int, int]) -> bool:
    red, green, blue = colour
    return blue > 220 and 80 < red < 160 and 150 < green < 215  # the settings panel's light blue


def until(condition, seconds: float) -> bool:
    """Whether `condition` held in four reads in a row, 0.25 s apart, within `seconds`: a view still animating,
    whose switch only passes under the point, does not count."""
    deadline = time.monotonic() + seconds
    held = 0
    while time.monotonic() < deadline:
        held = held + 1 if condition() else 0
        if held == 4:
            return True
        time.sleep(0.25)
    return False


def close_window(display: str, window: int) -> None:
    """Asks the window to close, as a window manager's close button does (a WM_DELETE_WINDOW message)."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                    ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    connection = x11.XOpenDisplay(display.encode())
    if not connection:
        fail(f"cannot open the display {display}")
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = window
    event.xclient.message_type = x11.XInternAtom(connection, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(connection, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(connection, window, 0, 0, ctypes.byref(event))
    x11.XFlush(connection)
    x11.XCloseDisplay(connection)


def xdotool(display: str, *args: str) -> str:
    # A window search waits for the game's window, which a sanitised build on a busy machine opens late.
    try:
        result = subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display}, capture_output=True,
                                text=True, timeout=240)
    except subprocess.TimeoutExpired:
        fail(f"xdotool {' '.join(args)} timed out")
    if result.returncode != 0:
        fail(f"xdotool {' '.join(args)}: {result.stderr.strip()}")
    return result.stdout.strip()


def click(display: str, window: str, at: tuple[int, int]) -> None:
    xdotool(display, "mousemove", "--window", window, str(at[0]), str(at[1]))
    time.sleep(0.2)
    xdotool(display, "click", "1")


def main() -> None:
    parser = argparse.ArgumentParser()
    parser.add_argument("vanter")
    parser.add_argument("driver")
    args = parser.parse_args()
    work = pathlib.Path(tempfile.mkdtemp(prefix="vanter-window-"))
    data, frame_dir = work / "data", work / "screen"
    frame_dir.mkdir()
    server, display = start_display(frame_dir)
    frame = frame_dir / "Xvfb_screen0"
    game = None
    try:
        env = {**os.environ, "DISPLAY": display, "ALSOFT_DRIVERS": "null"}
        env.pop("SDL_VIDEODRIVER", None)

        def play(switch: tuple[int, int], face: tuple[int, int], quit_game, saved: str, how: str) -> None:
            """Starts the game, opens the settings, turns one switch off, quits it `how`, and checks the save."""
            nonlocal game
            game = subprocess.Popen([args.vanter, "--data-dir", str(data), "--size", "1280x720", "--scene", "World1"],
                                    env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            window = xdotool(display, "search", "--sync", "--name", "Vanter Heights").splitlines()[0]
            # The gameplay view comes a few frames after the world loads, and the settings view opens with an
            # animation; a sanitised build on a busy machine takes many seconds for both. An early tap is repeated,
            # and so is the whole round when a tap closed the view instead of turning the switch.
            def panel_up() -> bool:
                return is_panel(pixel(frame, SETTINGS_PANEL))

            for _ in range(5):
                for _ in range(20):
                    if game.poll() is not None:
                        fail(f"the game ended early: {game.stderr.read()}")
                    if until(panel_up, 1):
                        break
                    click(display, window, SETTINGS_BUTTON)
                    until(panel_up, 6)
                else:
                    fail(f"the settings view never opened (last colour {pixel(frame, SETTINGS_PANEL)})")
                time.sleep(0.5)  # taps during the opening are dropped
                for _ in range(10):
                    if not is_green(pixel(frame, face)):
                        break
                    click(display, window, switch)
                    until(lambda: not is_green(pixel(frame, face)), 4)
                if until(lambda: panel_up() and not is_green(pixel(frame, face)), 2):
                    break
            else:
                fail(f"the switch never went off in an open settings view (last colour {pixel(frame, face)})")
            quit_game(window)
            try:
                _, errors = game.communicate(timeout=120)
            except subprocess.TimeoutExpired:
                fail(f"the game did not quit on {how}")
            if game.returncode != 0:
                fail(f"the game quit with {game.returncode} on {how}: {errors}")
            check = subprocess.run([args.driver, "--data-dir", str(data), "--scene", "World1", "-"], input=saved,
                                   capture_output=True, text=True, timeout=120,
                                   env={**os.environ, "SDL_VIDEODRIVER": "offscreen", "ALSOFT_DRIVERS": "null"})
            if check.returncode != 0:
                fail(f"the clicks were not saved on {how}: {check.stdout} {check.stderr}")

        play(MUSIC_SWITCH, MUSIC_SWITCH_FACE, lambda window: game.send_signal(signal.SIGTERM), MUSIC_OFF, "SIGTERM")
        play(VIBRATION_SWITCH, VIBRATION_SWITCH_FACE, lambda window: close_window(display, int(window)), VIBRATION_OFF,
             "a window close")
    finally:
        if game and game.poll() is None:
            game.kill()
        server.terminate()
        server.wait(timeout=10)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
