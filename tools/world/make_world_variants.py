#!/usr/bin/env python3
"""Writes the desert and snow worlds from the meadow, which is authored by hand: the scene with its own sky,
ground, tower colours and tune; the hub with each prop swapped for the world's model; the egg machines with
the world's prices and pools; and the offer stands with the world's Unique pet. Run after changing the
meadow's scene, hub, machines or stands, so every world keeps one layout."""

import pathlib
import re
import textwrap

ROOT = pathlib.Path(__file__).resolve().parents[2] / "content"
# Props that have a version per world; everything else (lamps, stands) is shared as it stands.
PROPS = {"tree", "pine", "bush", "rock", "wall", "wall_tower", "flower_patch", "mountain", "hill"}


def stop(height, top, horizon, bottom, ambient_sky, ambient_ground, fog, fog_start, fog_end, stars, sun, intensity):
    return (f'          - {{height: {height}, skyTop: "{top}", skyHorizon: "{horizon}", skyBottom: "{bottom}", '
            f'ambientSky: "{ambient_sky}",\n             ambientGround: "{ambient_ground}", fogColor: "{fog}", '
            f'fogStart: {fog_start}, fogEnd: {fog_end}, stars: {stars}, sunColor: "{sun}", sunIntensity: {intensity}}}\n')


WORLDS = {
    "desert": dict(
        number=2, title="World 2, the desert: an adobe-walled oasis round the 3250-unit tower, its ladder on the south face.",
        hub="The desert hub round the tower: adobe walls with domed corner towers, palms and saguaros, dry shrubs, "
            "sandstone and succulents, and a skyline of dunes and mesas.",
        felt="Height is felt: a hot bright day over the sand, a long orange sunset, then a violet night full of stars.",
        base=dict(skyTop="#3A7BD5", skyHorizon="#FFE1A8", skyBottom="#F2C98A", ambientSky="#B8C4E8",
                  ambientGround="#A8845A", fogColor="#FFE1A8", fogStart=80, fogEnd=700),
        stops=[(0, "#3A7BD5", "#FFE1A8", "#F2C98A", "#B8C4E8", "#A8845A", "#FFE1A8", 80, 700, 0, "#FFE9C4", 1.2),
               (400, "#2F6CC8", "#FFD79A", "#E8C9A0", "#B0BEE4", "#9A8262", "#FFD79A", 150, 1300, 0, "#FFE4B8", 1.2),
               (1200, "#2A4FA8", "#F7B57A", "#D9A882", "#A8A8D8", "#8A7060", "#F2B07A", 300, 2100, 0, "#FFD49A", 1.1),
               (2000, "#2A2A78", "#E8865A", "#B87A70", "#9C90CC", "#705868", "#D88064", 500, 2900, 0.3, "#FFC08A", 1.05),
               (2700, "#120E42", "#9A4A6A", "#5A3A6A", "#8078C0", "#503C5E", "#7A4A72", 700, 3500, 0.75, "#FFCFA8", 1.0),
               (3250, "#060420", "#4A2A6A", "#2A2250", "#7070BC", "#40345E", "#40306A", 800, 3900, 1, "#FFE0C8", 1.0)],
        tints='["#E8744A", "#F2A65A", "#FFD27A", "#8ED8CC", "#4FB3C8", "#D9804A", "#C8643A", "#F2C98A"]',
        surface="Concrete", price=4, unique="config/pets/desert/sultan_sandwhale"),
    "snow": dict(
        number=3, title="World 3, the snowfields: an ice-walled court round the 3250-unit tower, its ladder on the south face.",
        hub="The snow hub round the tower: ice walls with blue-roofed corner towers, snowy trees and pines, frosted "
            "hedges, ice boulders and snowmen, and a skyline of white peaks.",
        felt="Height is felt: a crisp blue day over the snow deepening through icy twilight to a polar night of stars.",
        base=dict(skyTop="#4F86DA", skyHorizon="#E2F0FF", skyBottom="#DDEBFA", ambientSky="#B4CCF0",
                  ambientGround="#A8B8CC", fogColor="#E2F0FF", fogStart=80, fogEnd=650),
        stops=[(0, "#4F86DA", "#E2F0FF", "#DDEBFA", "#B4CCF0", "#A8B8CC", "#E2F0FF", 80, 650, 0, "#FFF8F0", 1.1),
               (400, "#3F76D0", "#D4E8FF", "#C8DCF4", "#A8C2EC", "#98A8C0", "#D4E8FF", 150, 1300, 0, "#FFF4EA", 1.1),
               (1200, "#2A58B8", "#B8D4F8", "#A8C4EA", "#9CB4E8", "#8898B8", "#B8D4F8", 300, 2100, 0.1, "#FFEEDD", 1.05),
               (2000, "#1A2E88", "#7CA8E8", "#6A88C8", "#8C9CDC", "#6878A8", "#7CA8E8", 500, 2900, 0.45, "#F0E6FF", 1.0),
               (2700, "#0A1248", "#3A6AB0", "#2C4A8A", "#7888CC", "#485884", "#3A6AB0", 700, 3500, 0.85, "#E8F0FF", 1.0),
               (3250, "#030820", "#1E4A7A", "#162E5C", "#6878C0", "#38446C", "#1E4A7A", 800, 3900, 1, "#E8F4FF", 1.0)],
        tints='["#6FA8E8", "#A8D4F2", "#FFFFFF", "#B79BE0", "#8FB8F0", "#5A8FE0", "#C8E6FA", "#E6D8FF"]',
        surface="Grass", price=16, unique="config/pets/snow/northern_narwhale"),
}


def header(text: str) -> list:
    return ["# " + line for line in textwrap.wrap(text, 110)]


def generated(source: str) -> str:
    return f"# Written by tools/world/make_world_variants.py from {source}; edit the meadow's instead."


def compact(value: float) -> str:
    for size, suffix in ((1e12, "T"), (1e9, "B"), (1e6, "M"), (1e3, "K")):
        if value >= size:
            return f"{value / size:.1f}".rstrip("0").rstrip(".") + suffix
    return f"{value:g}"


def parse_compact(text: str) -> float:
    scale = {"K": 1e3, "M": 1e6, "B": 1e9, "T": 1e12}
    return float(text[:-1]) * scale[text[-1]] if text and text[-1] in scale else float(text)


def replace_header(text: str, lines: list) -> str:
    body = text.splitlines()
    start = next(i for i, line in enumerate(body) if not line.startswith("#"))
    return "\n".join(lines + body[start:]) + "\n"


def write(path: str, text: str) -> None:
    (ROOT / path).parent.mkdir(parents=True, exist_ok=True)
    (ROOT / path).write_text(text)


def hub(world: str, spec: dict) -> None:
    text = (ROOT / "templates/world/meadow_hub.yaml").read_text()
    text = re.sub(r"models/world/([a-z_]+)",
                  lambda m: f"models/{world}/{m.group(1)}" if m.group(1) in PROPS else m.group(0), text)
    text = text.replace("models/world/meadow_far", f"models/{world}/far")
    write(f"templates/world/{world}_hub.yaml",
          replace_header(text, header(spec["hub"]) + [generated("meadow_hub.yaml")]))


def eggs(world: str, spec: dict) -> None:
    for n in (1, 2):
        text = (ROOT / f"config/eggs/meadow_egg_{n}.yaml").read_text()
        text = re.sub(r"^Map: \d+", f"Map: {spec['number']}", text, flags=re.M)
        text = re.sub(r'^CostPerRoll: "([^"]+)"',
                      lambda m: f'CostPerRoll: "{compact(parse_compact(m.group(1)) * spec["price"])}"', text, flags=re.M)
        write(f"config/eggs/{world}_egg_{n}.yaml",
              replace_header(text, [f"# The {world}'s egg machine {n}: the meadow's odds at {spec['price']} times its price.",
                                    generated(f"meadow_egg_{n}.yaml")]))
    stands = (ROOT / "templates/eggs/meadow_egg_stands.yaml").read_text()
    stands = stands.replace("config/eggs/meadow_egg_", f"config/eggs/{world}_egg_")
    stands = stands.replace("name: MeadowEggStands", f"name: {world.capitalize()}EggStands")
    write(f"templates/eggs/{world}_egg_stands.yaml",
          replace_header(stands, [f"# The {world}'s two egg machines as stands.", generated("meadow_egg_stands.yaml")]))
    group = (ROOT / "templates/eggs/meadow_eggs.yaml").read_text()
    group = group.replace("templates/eggs/meadow_egg_stands.yaml", f"templates/eggs/{world}_egg_stands.yaml")
    write(f"templates/eggs/{world}_eggs.yaml",
          replace_header(group, [f"# Egg hatching in the {world}: the hatch stage and the world's two egg machines.",
                                 generated("meadow_eggs.yaml")]))


def shops(world: str, spec: dict) -> None:
    text = (ROOT / "templates/world/meadow_shops.yaml").read_text()
    text = re.sub(r"_petConfig: config/pets/[a-z_/]+", f"_petConfig: {spec['unique']}", text)
    write(f"templates/world/{world}_shops.yaml",
          replace_header(text, [f"# The {world}'s shop and offer stands; its pet stand offers the world's Unique pet.",
                                generated("meadow_shops.yaml")]))


def scene(world: str, spec: dict) -> None:
    text = (ROOT / "scenes/World1.yaml").read_text()
    sky = "      - type: Engine.RenderSettings\n" + "".join(
        f'        {key}: {value if isinstance(value, int) else chr(34) + value + chr(34)}\n'
        for key, value in spec["base"].items())
    text = re.sub(r"      - type: Engine.RenderSettings\n(?:        .*\n)+", sky, text, count=1)
    text = re.sub(r"        stops:\n(?:          .*\n|             .*\n)+", "        stops:\n" + "".join(
        stop(*s) for s in spec["stops"]), text, count=1)
    text = re.sub(r"      # Height is felt:.*", "      # " + spec["felt"], text)
    text = text.replace("models/world/ground}", f"models/{world}/ground}}")
    text = re.sub(r"tints: \[[^\]]*\]", "tints: " + spec["tints"], text)
    text = text.replace("surfaceType: Grass", "surfaceType: " + spec["surface"])
    for part in ("world/meadow_hub", "world/meadow_shops", "eggs/meadow_eggs"):
        text = text.replace(f"templates/{part}.yaml", f"templates/{part.replace('meadow', world)}.yaml")
    text = text.replace("config/audio/music_meadow", f"config/audio/music_{world}")
    write(f"scenes/World{spec['number']}.yaml",
          replace_header(text, ["# " + spec["title"], generated("World1.yaml")]))


def main() -> None:
    for world, spec in WORLDS.items():
        hub(world, spec)
        eggs(world, spec)
        shops(world, spec)
        scene(world, spec)


if __name__ == "__main__":
    main()
