#!/usr/bin/env python3
"""A plain player from a fresh save to world 2, through the driver's real input: climb, rest, jump off, buy the
best thing it can afford (the next wing, the next skin or, while it has room in the equip row, an egg from the
first machine), never a rewarded advertisement; top out for cups and buy world 2 at the portal. It prints a
timeline of game time against each purchase, to hold against the economy the game is tuned for.

    tools/bot/economy_bot.py [--drive build/release/vanter-drive] [--data-dir DIR] [--limit MINUTES] [--verbose]
"""

import argparse
import json
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
TOP = 3250.0  # units: the tower's platform
WORLD2_CUPS = 100


def compact(text: str) -> float:
    text = text.strip().strip('"')
    scale = {"K": 1e3, "M": 1e6, "B": 1e9, "T": 1e12}
    return float(text[:-1]) * scale[text[-1]] if text and text[-1] in scale else float(text or 0)


def field(path: pathlib.Path, name: str) -> str:
    match = re.search(rf"^{name}: (.*)$", path.read_text(), re.M)
    return match.group(1).strip().strip('"') if match else ""


def catalogue(factory: str) -> list:
    """(id, cost, unlock type) in buying order."""
    text = (CONTENT / "config/ScriptableObjectSingletons" / factory).read_text()
    items = []
    for ref in re.findall(r"^  - (config/\S+)$", text, re.M):
        path = CONTENT / (ref + ".yaml")
        items.append((field(path, "ID"), compact(field(path, "Cost")), field(path, "UnlockType")))
    return items


class Game:
    def __init__(self, drive: str, data: str, log):
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", ALSOFT_DRIVERS="null")
        self.proc = subprocess.Popen([drive, "--scene", "World1", "--clock", "2027-03-01T09:00:00Z", "--data-dir", data,
                                      "-"], stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log,
                                     text=True, env=env)

    def do(self, line: str) -> None:
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line: str):
        self.do(line)
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError(f"the game ended at: {line}")
        return json.loads(answer)

    def time(self) -> float:
        return self.ask("stats")["time"]

    def wallet(self, currency: str) -> float:
        return float(self.ask(f"wallet {currency}"))

    def height(self) -> float:
        return self.ask("get Player Engine.Transform.position")[1]

    def data(self, record: str) -> dict:
        return self.ask(f"data {record}") or {}

    # Where the walks go, on the meadow floor (x, z); the tower stands at the origin, 16 units across.
    PLACES = {"PortalPad": (-19, 1), "WingShopPad": (-11, -28), "SkinShopPad": (11, -28),
              "Stand_Gacha_Eggs_1/Pad/Price": (-8.5, -18.5), "Stand_Gacha_Eggs_2/Pad/Price": (8.5, -18.5),
              "LadderEntrance": (0, -9.2), "SpawnSouth": (0, -24)}
    # Corners round the tower, far enough out that a straight walk between two neighbours clears it.
    CORNERS = {"Tree11": (-30, 16), "Tree12": (30, 22), "Tree4": (27, -20), "Tree3": (-28, -24)}

    def round_the_tower(self, target: str) -> None:
        """A walk goes straight, and the tower may stand in the way: go by the corners until the way is clear."""
        def clear(a, b) -> bool:  # the segment a-b keeps 11 units from the tower's axis
            (ax, az), (bx, bz) = a, b
            dx, dz = bx - ax, bz - az
            t = max(0.0, min(1.0, -(ax * dx + az * dz) / max(dx * dx + dz * dz, 1e-6)))
            return (ax + t * dx) ** 2 + (az + t * dz) ** 2 > 11 ** 2
        goal = self.PLACES.get(target)
        if not goal:
            return
        for _ in range(3):
            x, _, z = self.ask("get Player Engine.Transform.position")
            if clear((x, z), goal):
                return
            # The corner nearest to the goal that can be walked to straight.
            options = [(name, c) for name, c in self.CORNERS.items() if clear((x, z), c)]
            if not options:
                return
            name, _ = min(options, key=lambda o: (o[1][0] - goal[0]) ** 2 + (o[1][1] - goal[1]) ** 2)
            self.do(f"walk-to {name} 60")

    def reach(self, pad: str, button: str) -> bool:
        """Walks onto a stand's pad until its popup shows `button`; false when it never does."""
        for _ in range(3):
            self.settle()
            self.round_the_tower(pad)
            self.do(f"walk-to {pad} 30")
            self.do("wait 1.5")
            if self.ask(f"exists {button}"):
                return True
            self.do("stick 0 1")  # walk-to stops at arm's length: one more step onto the pad
            self.do("wait 0.5")
            self.do("stick 0 0")
            self.do("wait 1.5")
            if self.ask(f"exists {button}"):
                return True
            self.do("stick 0 -1")  # step off and try again
            self.do("wait 1")
            self.do("stick 0 0")
        return False

    def settle(self) -> None:
        """Waits out a break advertisement, as a player would."""
        for _ in range(20):
            if not self.ask("exists HouseAd"):
                return
            self.do("wait 1")

    def close(self) -> int:
        self.proc.stdin.close()
        return self.proc.wait()


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("--drive", default=str(ROOT / "build/release/vanter-drive"))
    parser.add_argument("--data-dir")
    parser.add_argument("--limit", type=float, default=60, help="game minutes before giving up")
    parser.add_argument("--verbose", action="store_true", help="also list every climb's height")
    args = parser.parse_args()
    data = args.data_dir or tempfile.mkdtemp(prefix="vanter-bot-")
    shutil.rmtree(data, ignore_errors=True)
    wings = [w for w in catalogue("Game.FactoryWing.yaml")]
    skins = [s for s in catalogue("Torvane.FactoryCharacterSkin.yaml")]
    egg_cost = compact(field(CONTENT / "config/eggs/meadow_egg_1.yaml", "CostPerRoll"))
    egg2_cost = compact(field(CONTENT / "config/eggs/meadow_egg_2.yaml", "CostPerRoll"))
    log = open(os.path.join(tempfile.gettempdir(), "vanter-bot.log"), "w")
    game = Game(args.drive, data, log)
    game.do("until Player")
    game.do("until Calendar")
    timeline = []
    wing_next, skin_next = 0, 1  # the first skin is free and worn
    best_height = 0.0
    purchases = 0
    saving_egg = False  # an egg was bought while saving since the last climb

    def note(event: str) -> None:
        minutes = game.time() / 60
        coins = game.wallet("Coin")
        timeline.append((minutes, event))
        print(f"{minutes:6.2f} min  {coins:>14,.0f} coins  {event}", flush=True)

    def buy(shop: str, items: list, index: int) -> bool:
        """Opens a shop at its pad and buys the item it offers next; true when coins went."""
        if not game.reach(shop, "Unlock"):
            return False
        before = game.wallet("Coin")
        game.do("tap Unlock")
        game.do("wait 0.5")
        bought = game.wallet("Coin") < before
        game.do("key press Escape")
        game.do("wait 0.6")
        game.settle()
        if bought:
            note(f"bought {items[index][0]} for {before - game.wallet('Coin'):,.0f}")
        return bought

    def buy_wing() -> None:
        nonlocal wing_next
        if buy("WingShopPad", wings, wing_next):
            wing_next += 1

    def buy_skin() -> None:
        nonlocal skin_next
        if buy("SkinShopPad", skins, skin_next):
            skin_next += 1

    def hatch(machine: int = 1) -> None:
        if not game.reach(f"Stand_Gacha_Eggs_{machine}/Pad/Price", "Hatch"):
            return
        game.do("tap Hatch")
        game.do("wait 6")
        game.do("key press Escape")  # the reveal
        game.do("wait 1.5")
        game.do("key press Escape")  # the machine's popup
        game.do("wait 1")
        game.settle()
        pets = len(game.data("Game.DataPet").get("_petDataSingle", {}))
        note(f"hatched an egg of machine {machine} ({pets} pets)")

    def climb() -> None:
        nonlocal best_height, purchases
        game.settle()
        # Short climbs while everything is cheap, longer ones as the prices rise.
        seconds = 12 if purchases < 4 else 30 if purchases < 10 else 90
        game.round_the_tower("SpawnSouth")
        x, _, z = game.ask("get Player Engine.Transform.position")
        if abs(x) > 1.2 and z > -11:  # against the wall beside the ladder: out in front of it first
            game.do("walk-to SpawnSouth 30")
        game.do("walk-to LadderEntrance 30")
        game.do("key down W")
        last, still, fastest = game.height(), 0, 0.0
        for _ in range(seconds):
            game.do("wait 1")
            now = game.height()
            if now >= TOP:
                break
            if now >= TOP - 8:  # the last rungs and the climb onto the platform
                for _ in range(6):
                    game.do("wait 1")
                    if game.height() >= TOP:
                        break
                break
            rise = now - last
            fastest = max(fastest, rise)
            still = still + 1 if rise < 0.5 else 0
            if still >= 3:  # not climbing any more: off the ladder
                break
            if rise < 0.6 * fastest:  # tired: rest on the rungs until the arms come back
                game.do("key up W")
                game.do("wait 3.3")
                game.do("key down W")
                fastest = 0.0
            last = game.height()
        game.do("key up W")
        top = game.height()
        best_height = max(best_height, top)
        if args.verbose:
            note(f"climbed to {top:.0f} units")
        if top >= TOP:
            game.do("wait 1.5")
            cups = game.wallet("Cup")
            game.do("walk-to CupRewardArea/Cup 20")
            game.do("stick 0 1")
            game.do("wait 0.4")
            game.do("stick 0 0")
            game.do("wait 1")
            note(f"topped out, {game.wallet('Cup') - cups:.0f} cups more")
            # Off the platform's far edge, away from the ladder's hatch, and down to a tree on the meadow.
            game.do("walk-to Tree19 240")
        else:
            game.do("key press Space")
        for _ in range(120):  # fall and land
            game.do("wait 1")
            if game.height() < 1:
                break
        game.do("wait 2.5")  # the payout's delay, then a rest on the ground
        game.do("wait 3")
        game.settle()

    rc = 1
    try:
        note("start")
        while game.time() < args.limit * 60:
            if game.wallet("Cup") >= WORLD2_CUPS:
                if not game.reach("PortalPad", "World2/Buttons/Unlock"):
                    note("the world list did not open")
                    break
                game.do("tap World2/Buttons/Unlock")
                game.do("wait 0.3")
                game.do("tap World2/Buttons/Go")
                game.do("wait 5")
                if "World2" in json.dumps(game.ask("scene")):
                    note("in world 2")
                    rc = 0
                    break
            coins = game.wallet("Coin")
            equipped = sum(1 for uuid in game.data("Game.DataPet").get("_equipPets", []) if uuid)
            options = []
            if wing_next < len(wings) and wings[wing_next][1] <= coins:
                options.append((wings[wing_next][1], buy_wing))
            if skin_next < len(skins) and skins[skin_next][1] <= coins:
                options.append((skins[skin_next][1], buy_skin))
            pets = len(game.data("Game.DataPet").get("_petDataSingle", {}))
            if equipped < 3 and egg_cost <= coins:
                options.append((egg_cost, hatch))
            elif not options and not saving_egg and pets < 15 and coins >= 2 * egg2_cost:
                # While saving up, one egg of the second machine after each climb: a chance at a stronger pet.
                options.append((egg2_cost, lambda: hatch(2)))
                saving_egg = True
            if options:
                max(options, key=lambda o: o[0])[1]()
                purchases += 1
                continue
            climb()
            saving_egg = False
        else:
            note(f"gave up after {args.limit:.0f} minutes (best height {best_height:.0f})")
    finally:
        status = game.close()
    print(json.dumps({"minutes": [round(t, 2) for t, _ in timeline], "events": [e for _, e in timeline]}))
    return rc if status == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
