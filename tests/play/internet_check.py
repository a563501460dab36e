#!/usr/bin/env python3
"""The game with its connection check pointed at a loopback page that this script stops and starts.

It plays from the splash through `vanter-drive -`, asking between steps so that each stop or start of the page
happens at a known point of the game. Offline, the checker's next probe opens the no-connection view; the page
back, the next one closes it. Then the same through the try-again button: offline it shows the error, online it
closes the view. Every wait is game time; the driver fails the run on a failed expect or any logged error.
"""
import argparse
import json
import os
import pathlib
import shutil
import subprocess
import sys
import time

HERE = pathlib.Path(__file__).resolve().parent
PAGE = HERE.parent / "support" / "probe_server.py"
VIEW = "NoConnectionView"


class Page:
    """The probe page, always on the same port once it has one, so the game's address stays right."""

    def __init__(self, folder: pathlib.Path):
        self.folder = folder
        self.port = None
        self.proc = None

    def start(self) -> None:
        port_file = self.folder / "port"
        port_file.unlink(missing_ok=True)
        env = dict(os.environ)
        if self.port:
            env["PROBE_PORT"] = self.port
        self.proc = subprocess.Popen([sys.executable, str(PAGE), str(port_file), str(self.folder / "lines")], env=env)
        for _ in range(500):
            if port_file.exists():
                self.port = port_file.read_text().strip()
                return
            if self.proc.poll() is not None:
                break
            time.sleep(0.01)
        raise RuntimeError("the probe page did not start")

    def stop(self) -> None:
        if self.proc:
            self.proc.terminate()
            self.proc.wait()
            self.proc = None


class Game:
    def __init__(self, drive: str, args: list):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
        self.proc = subprocess.Popen([drive, *args, "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     env=env)

    def do(self, line: str) -> None:
        print(">", line, flush=True)
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line: str):
        self.do(line)
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError(f"the game ended at: {line}")
        return json.loads(answer)

    def wait_until_gone(self, name: str, seconds: int) -> None:
        """Game seconds, one at a time, until `name` is no longer shown (the driver's `until` waits for it)."""
        for _ in range(seconds):
            if not self.ask(f"exists {name}"):
                return
            self.do("wait 1")

    def close(self) -> int:
        self.proc.stdin.close()
        return self.proc.wait()


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("drive")
    parser.add_argument("--data-dir", required=True)
    parser.add_argument("--fps", default="60")
    options = parser.parse_args()
    data = pathlib.Path(options.data_dir)
    shutil.rmtree(data, ignore_errors=True)
    folder = data.parent / (data.name + "_page")
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)

    page = Page(folder)
    page.start()
    game = Game(options.drive, ["--clock", "2027-03-01T22:00:00Z", "--fps", options.fps, "--data-dir", str(data),
                                "--probe-url", f"http://127.0.0.1:{page.port}/"])
    try:
        game.do("until GameplayView 30")
        game.do("wait 12")  # the first probe, 10 s into the game, finds the page
        game.do(f"expect exists {VIEW} == false")
        game.ask("scene")

        page.stop()
        game.do(f"until {VIEW} 15")  # the next periodic probe fails
        game.do(f"expect exists {VIEW} == true")
        game.ask("scene")
        page.start()
        game.wait_until_gone(VIEW, 15)
        game.do(f"expect exists {VIEW} == false")

        page.stop()
        game.do(f"until {VIEW} 15")
        game.do("wait 1")
        game.do("tap TryAgain")
        game.do("until Error 10")  # offline: the error line, once the spinner has had its turn
        game.do("expect exists Connecting == false")
        game.do(f"expect exists {VIEW} == true")
        game.ask("scene")
        page.start()
        game.do("wait 1")  # the button comes back from its grey look
        game.do("tap TryAgain")
        game.wait_until_gone(VIEW, 6)
        game.do(f"expect exists {VIEW} == false")
        game.do("expect scene ~ World1")
        game.ask("scene")
    except (RuntimeError, json.JSONDecodeError) as failure:
        print("internet check:", failure, file=sys.stderr)
        game.close()
        page.stop()
        return 1
    status = game.close()
    page.stop()
    return status


if __name__ == "__main__":
    sys.exit(main())
