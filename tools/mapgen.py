#!/usr/bin/env python3
"""Writes the game's tile-set description and maps from the floor plans in data-src/maps/.

    python3 tools/mapgen.py        (from anywhere; writes into the repository's data/)

Outputs (committed):
  data/tiles.png.txt     the tile table below, packed into the tile-set image layout
  data/map_NN.txt        one map per map_NN.plan

A plan draws a building from above on the grid's two isometric axes: a plan column is one step
along u (down-right on screen), a plan line one step along v (down-left on screen). The game's
staggered cell (column c, row r) of plan point (u, v) is r = u + v, c = (u - v + (r odd)) / 2.
The data generator (tools/datagen/WorldFloors.cpp) reads the same plans to paint the floors.
"""
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
HERE = os.path.join(ROOT, "data-src", "maps")
DATA = os.path.join(ROOT, "data")

# ---------------------------------------------------------------------------------------------
# The tile set. Each tile is drawn by the data generator under its key; its picture is a w x h
# rectangle whose cell point (the centre of the cell's floor diamond) sits at (ox, oy).
# A block standing on the cell with visual height H: w 16, h H + 8, ox 8, oy H + 4.

def block(visual, lifted=0):
    """Rectangle of a one-cell object `visual` px tall standing `lifted` px above the floor."""
    return (16, visual + lifted + 8, 8, visual + lifted + 4)


BEHIND = [(-4, -13, 8, 10)]            # hides the cell straight behind (up the screen)
CAR_COVER = [(-17, -9, 34, 18)]        # the car's cell and its eight neighbours

#        id  key               rect            height material         cover boxes
TILES = [
    (8,   "wall",            block(22), 20, "grey",          BEHIND),
    (9,   "wall_window",     block(22), 20, "grey",          BEHIND),
    (22,  "wall_front",      block(8),  20, "grey",          []),
    (10,  "wall_inner",      block(14), 16, "grey",          []),
    (11,  "wall_inner_art",  block(14), 16, "grey",          []),
    (12,  "partition",       block(9),  12, "grey",          []),
    (13,  "pillar",          block(24), 20, "grey",          BEHIND),
    (23,  "elevator_u",      block(22), 20, "metal",         BEHIND),
    (24,  "elevator_v",      block(22), 20, "metal",         BEHIND),
    (0,   "glass_u",         block(20), 14, "glass",         []),
    (1,   "glass_v",         block(20), 14, "glass",         []),
    (2,   "greyglass_u",     block(20), 14, "greyglass",     []),
    (3,   "greyglass_v",     block(20), 14, "greyglass",     []),
    (4,   "glass_low_u",     block(12), 14, "glass",         []),
    (5,   "glass_low_v",     block(12), 14, "glass",         []),
    (14,  "desk",            block(6),  6,  "wood",          []),
    (15,  "desk_birch",      block(6),  6,  "wood",          []),
    (16,  "door_u",          block(18), 14, "wood",          []),
    (17,  "door_v",          block(18), 14, "wood",          []),
    (18,  "bookshelf",       block(16), 14, "wood",          []),
    (19,  "counter",         block(9),  8,  "wood",          []),
    (20,  "table",           block(6),  6,  "wood",          []),
    (21,  "chair",           block(9),  5,  "wood",          []),
    (50,  "monitor",         block(7, 6), 10, "sparks",      []),
    (57,  "copier",          block(11), 10, "sparks",        []),
    (58,  "vending",         block(19), 16, "sparks",        BEHIND),
    (59,  "tv",              block(15), 12, "sparks",        []),
    (60,  "laptop",          block(3, 6), 8, "sparks",       []),
    (61,  "printer",         block(6),  6,  "sparks",        []),
    (62,  "server",          block(20), 18, "sparks",        BEHIND),
    (78,  "toilet",          block(9),  6,  "bathroomwater", []),
    (80,  "sink",            block(9),  8,  "bathroomwater", []),
    (81,  "cooler",          block(16), 12, "bathroomwater", []),
    (89,  "extinguisher",    block(11), 8,  "extinguisher",  []),
    (90,  "aquarium",        block(13), 10, "water",         []),
    (79,  "cabinet",         block(14), 14, "metal",         []),
    (82,  "locker",          block(20), 18, "metal",         BEHIND),
    (83,  "stall_u",         block(15), 14, "metal",         []),
    (84,  "stall_v",         block(15), 14, "metal",         []),
    (85,  "bin",             block(6),  6,  "metal",         []),
    (74,  "car_red",         (40, 32, 20, 22), 12, "car",    CAR_COVER),
    (75,  "car_blue",        (40, 32, 20, 22), 12, "car",    CAR_COVER),
    (76,  "car_white",       (40, 32, 20, 22), 12, "car",    CAR_COVER),
    (77,  "car_green",       (40, 32, 20, 22), 12, "car",    CAR_COVER),
    (137, "car_red_v",       (40, 32, 20, 22), 12, "car",    CAR_COVER),
    (138, "car_blue_v",      (40, 32, 20, 22), 12, "car",    CAR_COVER),
    (40,  "plant",           block(17), 10, "none",          []),
    (41,  "sofa_u",          block(8),  6,  "none",          []),
    (42,  "sofa_v",          block(8),  6,  "none",          []),
    (43,  "coffee_table",    block(5),  5,  "wood",          []),
    (100, "mark_stain",      block(0),  0,  "none",          []),
    (101, "mark_papers",     block(0),  0,  "none",          []),
    (102, "mark_line_v",     block(0),  0,  "none",          []),
    (103, "mark_line_u",     block(0),  0,  "none",          []),
    (104, "mark_arrow",      block(0),  0,  "none",          []),
    (105, "mark_drain",      block(0),  0,  "none",          []),
    (106, "mark_exit",       block(0),  0,  "none",          []),
]
TILE_IMAGE_WIDTH = 256  # the tile-set image's width; its height follows from the packing

# ---------------------------------------------------------------------------------------------
# Plan legend. Floors: ' ' (or '`') outside, '.' carpet, ',' stone tiles, ':' asphalt, '_' pavement,
# '~' parquet, ';' and '-' asphalt with a painted line along v or u. Any other character stands on
# the floor of the nearest floor character to its left on the same line.
FLOORS = set(" `.,:_~;-")
LEGEND = {
    "#": [8], "w": [9], "+": [22], "=": [10], "p": [11], "|": [12], "I": [13],
    "D": [14], "C": [14, 50], "d": [15], "k": [15, 50], "o": [16], "q": [17], "S": [18],
    "R": [19], "M": [20], "m": [20, 60], "r": [21], "P": [57], "V": [58], "T": [59],
    "y": [61], "Q": [62], "t": [78], "s": [80], "W": [81], "x": [89], "Z": [90], "K": [79], "L": [82],
    "b": [85], "A": [74], "a": [75], "U": [76], "u": [77], "H": [137], "J": [138], "f": [40], "j": [43],
    "%": [100], '"': [101], ">": [104], "O": [105], "e": [106],
}
# Slabs that take the direction of the line they stand in: (along u, along v).
ORIENTED = {"g": (0, 1), "G": (2, 3), "h": (4, 5), "E": (23, 24), "/": (83, 84), "n": (41, 42)}
# Characters that make a line for the oriented slabs.
LINE_CHARS = set("#w+=p|Igh/EGoq")
ACTORS = set("@X!c0123456789NBF")

WEAPONS = ["INV_FIST", "INV_BASEBALL", "INV_CHAINSAW", "INV_HANDGUN", "INV_KATANA", "INV_SHOTGUN",
           "INV_FLAMETHROWER", "INV_MOLITOV", "INV_UZI"]
WITH_AMOUNT = {"INV_CHAINSAW", "INV_HANDGUN", "INV_SHOTGUN", "INV_FLAMETHROWER", "INV_MOLITOV",
               "INV_UZI"}


def fail(where, why):
    sys.exit(f"mapgen: {where}: {why}")


# ---------------------------------------------------------------------------------------------
def pack_tiles():
    """Shelf-packs the tiles by id into rows of TILE_IMAGE_WIDTH; returns {id: (x, y)}."""
    places, x, y, shelf = {}, 0, 0, 0
    for t in sorted(TILES, key=lambda t: (t[2][1], t[0])):
        w, h = t[2][0], t[2][1]
        if x + w > TILE_IMAGE_WIDTH:
            x, y, shelf = 0, y + shelf, 0
        places[t[0]] = (x, y)
        x += w
        shelf = max(shelf, h)
    return places


def write_tiles():
    ids = [t[0] for t in TILES]
    if len(ids) != len(set(ids)):
        fail("tiles", "an id is used twice")
    places = pack_tiles()
    out = []
    for tid, key, (w, h, ox, oy), height, material, boxes in sorted(TILES):
        x, y = places[tid]
        out += ["<tile>", tid, x, y, w, h, ox, oy, height, material]
        for b in boxes:
            out += ["<zbox>", *b]
    text = "".join(f"{v}\n" for v in out)
    if any(len(line) > 47 for line in text.splitlines()):
        fail("tiles", "a line is longer than 47 characters")
    with open(os.path.join(DATA, "tiles.png.txt"), "w") as f:
        f.write(text)
    return {t[0]: t for t in TILES}


# ---------------------------------------------------------------------------------------------
def iso_to_cell(u, v):
    r = u + v
    return (u - v + (r & 1)) // 2, r


class Plan:
    def __init__(self, path):
        self.path = path
        self.size = (100, 100)
        self.origin = (0, 0)
        self.objectives = []
        self.flags = []
        self.weapons = []
        self.hints = []
        self.npc = None
        self.boss = None
        self.entities = []
        self.triggers = []
        self.track = None
        self.lines = []
        self.name = os.path.basename(path)[:-5]
        self.read()

    def read(self):
        with open(self.path) as f:
            rows = f.read().split("\n")
        i = 0
        while i < len(rows):
            line = rows[i]
            i += 1
            if not line.strip() or line.startswith("#"):
                continue
            word, _, rest = line.partition(" ")
            if word == "size":
                self.size = tuple(int(v) for v in rest.split())
            elif word == "origin":
                self.origin = tuple(int(v) for v in rest.split())
            elif word == "flags":
                self.flags = rest.split()
            elif word == "weapons":
                self.weapons = rest.split()
            elif word == "hint":
                self.hints.append(rest.strip())
            elif word == "npc":
                self.npc = int(rest)
            elif word == "boss":
                self.boss = int(rest)
            elif word == "entities":
                self.entities = [int(v) for v in rest.split()]
            elif word == "trigger":
                self.triggers.append([int(v) for v in rest.split()])
            elif word == "track":
                self.track = rest.strip()
            elif word == "objectives":
                while rows[i].strip() != "end":
                    self.objectives.append(rows[i])
                    i += 1
                i += 1
            elif word == "plan":
                while rows[i] != "endplan":
                    self.lines.append(rows[i])
                    i += 1
                i += 1
            elif word in ("title",):
                pass
            else:
                fail(self.path, f"unknown line {line!r}")

    def cells(self):
        """Yields (char, plan x, plan y, column, row) for every non-blank plan character."""
        u0, v0 = self.origin
        for py, line in enumerate(self.lines):
            for px, ch in enumerate(line):
                if ch == " ":
                    continue
                c, r = iso_to_cell(u0 + px, v0 + py)
                yield ch, px, py, c, r

    def at(self, px, py):
        if 0 <= py < len(self.lines) and 0 <= px < len(self.lines[py]):
            return self.lines[py][px]
        return " "


def write_map(plan, tiles):
    wx, wy = plan.size
    where = plan.path
    body, actors = [], []
    per_cell = {}
    counts = {"!": 0, "c": 0, "F": 0}
    dude = None
    for ch, px, py, c, r in plan.cells():
        here = f"{where} plan {px},{py} ('{ch}')"
        if ch in FLOORS:
            continue
        if not (0 <= c < wx and 0 <= r < wy):
            fail(here, f"cell {c},{r} lies outside the map")
        ids = []
        if ch in LEGEND:
            ids = LEGEND[ch]
        elif ch in ORIENTED:
            along_u = plan.at(px - 1, py) in LINE_CHARS or plan.at(px + 1, py) in LINE_CHARS
            if ch == "n":
                along_u = plan.at(px - 1, py) == "n" or plan.at(px + 1, py) == "n"
            ids = [ORIENTED[ch][0 if along_u else 1]]
        elif ch not in ACTORS:
            fail(here, "no such plan character")
        if ids:
            if not (3 <= c <= wx - 3 and 6 <= r <= wy - 6):
                fail(here, f"tile cell {c},{r} is too near the map's edge")
            per_cell.setdefault((c, r), []).extend(ids)
            for tid in ids:
                if tid not in tiles:
                    fail(here, f"tile {tid} is not in the tile set")
                body += ["<tile>", tid, c, r]
            continue
        if ch == "@":
            if not (3 <= c <= wx - 5 and 6 <= r <= wy - 6):
                fail(here, "the player's start is too near the map's edge")
            dude = (c, r)
        elif ch == "X":
            actors += ["<trigger>", 1, c, r]
        elif ch == "!":
            if counts["!"] >= len(plan.hints):
                fail(here, "more hint markers than hint lines")
            actors += ["<trigger>", 7, c, r, plan.hints[counts["!"]]]
            counts["!"] += 1
        elif ch == "c":
            actors += ["<civilian>", counts["c"] % 9, c, r]
            counts["c"] += 1
        elif ch.isdigit():
            actors += ["<zombie>", int(ch), c, r]
        elif ch == "N":
            actors += ["<npc>", plan.npc, c, r]
        elif ch == "B":
            actors += ["<boss>", plan.boss, c, r]
        elif ch == "F":
            if counts["F"] >= len(plan.entities):
                fail(here, "more fixture markers than fixture types")
            actors += ["<entity>", plan.entities[counts["F"]], c, r]
            counts["F"] += 1
    if dude is None:
        fail(where, "no player start '@'")
    if counts["!"] != len(plan.hints):
        fail(where, "a hint line has no marker")
    for cell, ids in per_cell.items():
        if len(ids) > 8 or len(ids) != len(set(ids)):
            fail(where, f"cell {cell} holds {ids}")
    for t in plan.triggers:
        actors += ["<trigger>", *t]
    # The game keeps 10 triggers and takes one for the player's death before the map's own: a
    # tenth trigger of the map (its exit, perhaps) would be dropped.
    if sum(1 for v in actors if v == "<trigger>") > 9:
        fail(where, "more than 9 triggers: with the game's own death trigger they do not fit its 10 slots")
    if sum(1 for v in actors if v == "<entity>") > 10:
        fail(where, "more than 10 fixtures")

    check_bounded(plan, per_cell, tiles, dude)

    nn = plan.name[4:]
    head = ["<tileset>", "tiles.png", "<tileset-damaged>", "tiles_damaged.png", "<tileset-burn>",
            "tiles_burn.png", "<floor>", f"floor_{nn}.png", "<track>", plan.track or f"level{nn}.ogg"]
    if plan.objectives:
        head += ["<objectives>", *plan.objectives, "</objectives>"]
    head += ["<worldx>", wx, "<worldy>", wy]
    head += [f"<{flag}>" for flag in plan.flags]
    for w in plan.weapons:
        name, _, amount = w.partition("=")
        if name not in WEAPONS:
            fail(where, f"no weapon {name}")
        head.append(f"<{name}>")
        if name in WITH_AMOUNT:
            head.append(int(amount or 0))
    for text in plan.objectives + plan.hints:
        if text.strip().startswith("<") or len(text) > 247:
            fail(where, f"text line {text!r} starts with '<' or is too long")
    lines = [f"{v}" for v in head + body + actors + ["<dude>", *dude]]
    with open(os.path.join(DATA, f"{plan.name}.txt"), "w") as f:
        f.write("\n".join(lines) + "\n")
    print(f"{plan.name}.txt: {len(per_cell)} tiled cells, {len(lines)} lines")


def check_bounded(plan, per_cell, tiles, dude):
    """Fails when the player can walk from the start onto ground the plan leaves unpainted (away
    from the map's rim, where the game holds him back itself): such a map needs walls around it."""
    wx, wy = plan.size
    u0, v0 = plan.origin
    painted = set()
    for ch, px, py, c, r in plan.cells():
        if ch not in (" ", "`"):
            painted.add((c, r))
    height = {cell: max(tiles[t][3] for t in ids) for cell, ids in per_cell.items()}
    seen, todo = {dude}, [dude]
    while todo:
        c, r = todo.pop()
        side = 1 if r % 2 == 0 else -1
        for n in ((c, r - 2), (c, r + 2), (c - 1, r), (c + 1, r), (c, r - 1), (c, r + 1),
                  (c + side, r - 1), (c + side, r + 1)):
            if n in seen or not (3 <= n[0] <= wx - 3 and 6 <= n[1] <= wy - 6):
                continue
            if height.get(n, 0) > 11:
                continue
            if n not in painted:
                fail(plan.path, f"the player can walk off the painted floor at cell {n[0]},{n[1]}")
            seen.add(n)
            todo.append(n)


def main():
    tiles = write_tiles()
    for name in sorted(os.listdir(HERE)):
        if name.startswith("map_") and name.endswith(".plan"):
            write_map(Plan(os.path.join(HERE, name)), tiles)


if __name__ == "__main__":
    main()
