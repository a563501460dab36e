#!/usr/bin/env python3
"""The real game window, on a virtual X display, clicked like a player with xdotool.

It starts `vanter` in World 1 on a fresh data folder in a 1280x720 window, waits for it, clicks the settings button
and then the music switch, and ends the game with SIGTERM, which must save. `vanter-drive` then reads the saved
settings from the same folder: the music is off. Exits non-zero with a message on any failure.
"""
import argparse
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import time

# Where a player finds the two controls in a 1280x720 window (pixels from the top left).
SETTINGS_BUTTON = (988, 58)
MUSIC_SWITCH = (800, 292)
# The saved settings read {"_soundVolume":1,"_musicVolume":0,"_vibration":true} once the music is off; the
# driver's words cannot hold a quote, and only the music's value is followed by ":0,".
MUSIC_OFF = "expect data Game.DataSettings ~ :0,\n"


def fail(message: str) -> None:
    print(f"window_click: {message}", file=sys.stderr)
    sys.exit(1)


def start_display() -> tuple[subprocess.Popen, str]:
    """An X server on a free display number, which it reports itself."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                              pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as reader:
        number = reader.readline().strip()
    if not number:
        server.kill()
        fail("Xvfb reported no display")
    return server, ":" + number


def xdotool(display: str, *args: str) -> str:
    result = subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display}, capture_output=True, text=True,
                            timeout=30)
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
    data = pathlib.Path(tempfile.mkdtemp(prefix="vanter-window-"))
    server, display = start_display()
    game = None
    try:
        env = {**os.environ, "DISPLAY": display, "ALSOFT_DRIVERS": "null"}
        env.pop("SDL_VIDEODRIVER", None)
        game = subprocess.Popen([args.vanter, "--data-dir", str(data), "--size", "1280x720", "--scene", "World1"], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        window = xdotool(display, "search", "--sync", "--name", "Vanter Heights").splitlines()[0]
        # The world's gameplay view comes a few frames after the load; a sanitised build needs far longer.
        time.sleep(10)
        if game.poll() is not None:
            fail(f"the game ended early: {game.stderr.read()}")
        click(display, window, SETTINGS_BUTTON)
        time.sleep(1.5)
        click(display, window, MUSIC_SWITCH)
        time.sleep(1)
        game.send_signal(signal.SIGTERM)
        try:
            _, errors = game.communicate(timeout=30)
        except subprocess.TimeoutExpired:
            fail("the game did not quit on SIGTERM")
        if game.returncode != 0:
            fail(f"the game quit with {game.returncode}: {errors}")
        check = subprocess.run([args.driver, "--data-dir", str(data), "--scene", "World1", "-"],
                               input=MUSIC_OFF, capture_output=True,
                               text=True, timeout=120,
                               env={**os.environ, "SDL_VIDEODRIVER": "offscreen", "ALSOFT_DRIVERS": "null"})
        if check.returncode != 0:
            fail(f"the clicks were not saved: {check.stdout} {check.stderr}")
    finally:
        if game and game.poll() is None:
            game.kill()
        server.terminate()
        server.wait(timeout=10)
        shutil.rmtree(data, ignore_errors=True)


if __name__ == "__main__":
    main()
