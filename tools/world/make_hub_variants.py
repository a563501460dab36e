#!/usr/bin/env python3
"""Writes the desert and snow hubs from the meadow hub: the same layout of walls, lamps, plants, rocks and
skyline, each prop swapped for its world's own model. Run after changing the meadow hub's layout."""

import pathlib
import re
import textwrap

ROOT = pathlib.Path(__file__).resolve().parents[2] / "content"
SOURCE = ROOT / "templates/world/meadow_hub.yaml"
# Props that have a version per world; everything else (lamps, stands) is shared as it stands.
SWAPS = {"tree", "pine", "bush", "rock", "wall", "wall_tower", "flower_patch", "mountain", "hill"}
WORLDS = {
    "desert": "The desert hub round the tower: adobe walls with domed corner towers, palms and saguaros, dry shrubs, "
              "sandstone and succulents, and a skyline of dunes and mesas.",
    "snow": "The snow hub round the tower: ice walls with blue-roofed corner towers, snowy trees and pines, frosted "
            "hedges, ice boulders and snowmen, and a skyline of white peaks.",
}


def variant(text: str, world: str) -> str:
    def swap(match: re.Match) -> str:
        name = match.group(1)
        return f"models/{world}/{name}" if name in SWAPS else match.group(0)

    body = re.sub(r"models/world/([a-z_]+)", swap, text)
    body = body.replace("models/world/meadow_far", f"models/{world}/far")
    lines = body.splitlines()
    # Replace the leading comment block with this world's own.
    start = next(i for i, line in enumerate(lines) if not line.startswith("#"))
    header = ["# " + line for line in textwrap.wrap(WORLDS[world], 110)]
    generated = [f"# Written by tools/world/make_hub_variants.py from meadow_hub.yaml; edit the layout there."]
    return "\n".join(header + generated + lines[start:]) + "\n"


def main() -> None:
    text = SOURCE.read_text()
    for world in WORLDS:
        (ROOT / f"templates/world/{world}_hub.yaml").write_text(variant(text, world))


if __name__ == "__main__":
    main()
