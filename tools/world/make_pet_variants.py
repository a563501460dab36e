#!/usr/bin/env python3
"""Writes the desert and snow pets from the meadow's bodies: each body recoloured into its world's palette (the
dark eyes and the white shines kept), its template and its catalogue entry, stronger in the later worlds. Run
after changing a body in content/models/pets/; then keep FactoryPet's list in step (it prints the entries)."""

import colorsys
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2] / "content"

# World: hue turn (degrees), saturation and lightness scale, the factor multiplier, then per egg type the
# bodies and names from Common to Divine, and the Unique pet of the world's offer stand.
WORLDS = {
    "desert": dict(map=2, hue=32, sat=0.9, light=1.02, factor=3, eggs={
        "Type1": [("chick", "Sandy Chick"), ("kitty", "Sahara Cat"), ("panda", "Oasis Bao"),
                  ("dragon", "Scorch Drake"), ("phoenix", "Pharaoh Phoenix")],
        "Type2": [("puppy", "Dune Pup"), ("bunny", "Cactus Bun"), ("fox", "Fennec Flick"),
                  ("owl", "Mirage Owl"), ("unicorn", "Desert Dreamhorn")]},
        unique=("whale", "Sultan Sandwhale")),
    "snow": dict(map=3, hue=-150, sat=0.75, light=1.08, factor=9, eggs={
        "Type1": [("puppy", "Frosty Pup"), ("bunny", "Snowball Bun"), ("fox", "Arctic Flick"),
                  ("owl", "Aurora Owl"), ("unicorn", "Glacier Glimmerhorn")],
        "Type2": [("chick", "Icicle Chick"), ("kitty", "Mittens Cat"), ("panda", "Polar Bao"),
                  ("dragon", "Blizzard Drake"), ("phoenix", "Frostfire Phoenix")]},
        unique=("whale", "Northern Narwhale")),
}
RARITIES = ["Common", "Epic", "Legendary", "Mythic", "Divine"]
# Meadow factors by rarity for the two egg types, and the Unique pet's.
BASE_FACTORS = {"Type1": [1.2, 2, 4, 8, 20], "Type2": [1.5, 3, 6, 12, 30]}
UNIQUE_FACTOR = 15


def recolour(hex_colour: str, hue: float, sat: float, light: float) -> str:
    r, g, b = (int(hex_colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
    alpha = hex_colour[7:9]
    h, l, s = colorsys.rgb_to_hls(r, g, b)
    if s < 0.2 or l < 0.2 or l > 0.92:  # eyes, outlines and shines stay as they are
        return hex_colour
    h = (h + hue / 360) % 1
    r, g, b = colorsys.hls_to_rgb(h, min(1, l * light), min(1, s * sat))
    return "#{:02X}{:02X}{:02X}".format(round(r * 255), round(g * 255), round(b * 255)) + alpha


def number(value: float) -> str:
    return f"{value:.1f}".rstrip("0").rstrip(".")


def main() -> None:
    entries = []
    for world, spec in WORLDS.items():
        pets = [(egg, rarity, body, name) for egg, row in spec["eggs"].items()
                for rarity, (body, name) in zip(RARITIES, row)]
        pets.append(("Type1", "Unique") + spec["unique"])
        for egg, rarity, body, name in pets:
            model = (ROOT / f"models/pets/{body}.yaml").read_text()
            model = re.sub(r'"(#[0-9A-Fa-f]{6}(?:[0-9A-Fa-f]{2})?)"',
                           lambda m: '"' + recolour(m.group(1), spec["hue"], spec["sat"], spec["light"]) + '"', model)
            lines = model.splitlines()
            lines[0] = f"# {name}: the {body} body in the {world}'s colours (written by tools/world/make_pet_variants.py)."
            out = ROOT / f"models/pets/{world}/{body}.yaml"
            out.parent.mkdir(parents=True, exist_ok=True)
            out.write_text("\n".join(lines) + "\n")

            template = (ROOT / f"templates/pets/{body}.yaml").read_text()
            template = re.sub(r"^# .*$", f"# {name}: the {world} pet model, on the shared pet template.", template, count=1,
                              flags=re.M)
            template = re.sub(r"^name: .*$", "name: " + name.replace(" ", ""), template, count=1, flags=re.M)
            template = template.replace(f"models/pets/{body}}}", f"models/pets/{world}/{body}}}")
            out = ROOT / f"templates/pets/{world}/{body}.yaml"
            out.parent.mkdir(parents=True, exist_ok=True)
            out.write_text(template)

            slug = name.lower().replace(" ", "_")
            factor = UNIQUE_FACTOR if rarity == "Unique" else BASE_FACTORS[egg][RARITIES.index(rarity)]
            config = (f"# {name}: world {spec['map']}, {egg} egg, {rarity}.\n"
                      f"type: Game.Pet_Config\nID: pet_w{spec['map']}_{slug}\nMap: {spec['map']}\nEggType: {egg}\n"
                      f"RarityType: {rarity}\nName: {name}\nCoinFactor: \"{number(factor * spec['factor'])}\"\n"
                      f"Thumbnail: \"\"\nAssetReference: templates/pets/{world}/{body}.yaml\n")
            out = ROOT / f"config/pets/{world}/{slug}.yaml"
            out.parent.mkdir(parents=True, exist_ok=True)
            out.write_text(config)
            entries.append(f"  - config/pets/{world}/{slug}")
    print("\n".join(entries))


if __name__ == "__main__":
    main()
