#!/usr/bin/env python3
"""Draws the caves' tiles (seven earth and rock palettes, money, boxes, switch walls, stones, edge
overlays, backdrops and parallax pieces) and writes them to cave.json beside this file."""
import os
import random

from pixelart import HERE, Canvas, palette, sprite, write_sheet

# Edge light and shade: the cave darks and white at low alpha, laid over any palette.
PALETTE = palette(T="#0b0a12cc", U="#0b0a1255", V="#ffffff5c", W="#ffffff26")

# Per cave: earth ramp and rock ramp (dark to light), backdrop pair, parallax far and near colours.
CAVES = {
    1: {"earth": "efgh", "rock": "ijkl", "bg": "cd", "far": "bc", "near": "de"},
    2: {"earth": "ijkl", "rock": "cdjk", "bg": "bc", "far": "ab", "near": "ci"},
    3: {"earth": "efmn", "rock": "ijmk", "bg": "cd", "far": "bc", "near": "cm"},
    4: {"earth": "efpq", "rock": "defg", "bg": "bc", "far": "ab", "near": "cp"},
    5: {"earth": "jEkD", "rock": "aijE", "bg": "ab", "far": "ab", "near": "bi"},
    6: {"earth": "cdAl", "rock": "cdkA", "bg": "ab", "far": "ab", "near": "cd"},
    7: {"earth": "bdes", "rock": "apqB", "bg": "ab", "far": "ab", "near": "bp"},
}


def earth(seed, ramp):
    """Soft soil: clumps of the mid tones, pebbles of the light, pits of the dark; tiles seamlessly."""
    rnd = random.Random(seed)
    d0, d1, d2, d3 = ramp
    c = Canvas(fill=d1)
    for _ in range(7):
        x, y, r = rnd.randrange(16), rnd.randrange(16), rnd.choice([1, 2, 2, 3])
        for yy in range(y - r, y + r + 1):
            for xx in range(x - r, x + r + 1):
                if (xx - x) ** 2 + (yy - y) ** 2 <= r * r:
                    c.set(xx % 16, yy % 16, d2 if rnd.random() < 0.8 else d1)
    for _ in range(10):
        c.set(rnd.randrange(16), rnd.randrange(16), d0)
    for _ in range(5):
        x, y = rnd.randrange(16), rnd.randrange(16)
        c.set(x, y, d3)
        c.set(x, (y + 1) % 16, d0)
    return c


def rock(seed, ramp):
    """Hard stone: flat facets with a dark crack network and light chips."""
    rnd = random.Random(seed)
    d0, d1, d2, d3 = ramp
    c = Canvas(fill=d1)
    for _ in range(3):
        x0, y0 = rnd.randrange(12), rnd.randrange(12)
        c.rect(x0, y0, x0 + rnd.randrange(3, 7), y0 + rnd.randrange(2, 5), d2)
    for _ in range(3):
        x, y = rnd.randrange(16), rnd.randrange(16)
        for _ in range(rnd.randrange(5, 10)):
            c.set(x % 16, y % 16, d0)
            if rnd.random() < 0.5:
                x += rnd.choice([-1, 1])
            else:
                y += rnd.choice([-1, 1])
    for _ in range(6):
        c.set(rnd.randrange(16), rnd.randrange(16), d3)
    return c


def money(base_tile, ramp, frame):
    """A vein of coins in the cave's earth: a disc with a rim and a glint that moves per variant."""
    c = Canvas()
    c.px = [row[:] for row in base_tile.px]
    dark, mid, light = ramp
    for (cx, cy) in [(5, 6), (10, 10)]:
        for y in range(16):
            for x in range(16):
                d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if d <= 7.5:
                    c.set(x, y, mid)
                if 4.5 < d <= 7.5 and (x + 0.5 - cx) + (y + 0.5 - cy) > 0:
                    c.set(x, y, dark)
        c.set(cx - 1 + frame, cy - 2, light)
        c.set(cx - 2 + frame, cy - 1, light)
    c.set(13, 3, "y" if frame else light)
    return c


def box(frame):
    c = Canvas(fill="f")
    c.rect(0, 0, 15, 0, "h")
    c.rect(0, 15, 15, 15, "e")
    c.rect(0, 0, 0, 15, "g")
    c.rect(15, 0, 15, 15, "e")
    for y in (5, 10):
        c.rect(1, y, 14, y, "e")
    for i in range(1, 15):
        c.set(i, i, "g")
        c.set(i, i + 1 if i < 14 else i, "e")
    c.rect(6, 6, 9, 9, "s" if frame == 0 else "t")
    c.set(7, 7, "u")
    for (x, y) in [(1, 1), (14, 1), (1, 14), (14, 14)]:
        c.set(x, y, "k")
    return c


def frame_tile(ramp):
    d0, d1, d2, d3 = ramp
    c = Canvas(fill=d1)
    c.rect(0, 0, 15, 1, d2)
    c.rect(0, 14, 15, 15, d0)
    for x in range(0, 16, 4):
        c.rect(x, 2, x, 13, d0)
        c.rect(x + 1, 2, x + 1, 13, d2)
    c.rect(0, 7, 15, 7, d0)
    c.rect(0, 8, 15, 8, d3 if d3 != "." else d2)
    return c


def border(ramp):
    """Pillar stone of the side columns: big dark blocks that read as the cave's edge."""
    d0, d1, d2, d3 = ramp
    c = Canvas(fill=d0)
    c.rect(1, 1, 14, 6, d1)
    c.rect(1, 9, 6, 14, d1)
    c.rect(9, 9, 14, 14, d1)
    c.rect(1, 1, 14, 1, d2)
    c.rect(1, 9, 6, 9, d2)
    c.rect(9, 9, 14, 9, d2)
    c.set(3, 3, d3)
    c.set(11, 12, d3)
    return c


def backdrop(seed, pair):
    rnd = random.Random(seed)
    lo, hi = pair
    c = Canvas(fill=lo)
    for _ in range(22):
        c.set(rnd.randrange(16), rnd.randrange(16), hi)
    for _ in range(3):
        x, y = rnd.randrange(16), rnd.randrange(16)
        c.rect(x, y, min(15, x + rnd.randrange(1, 4)), y, hi)
    return c


def far(seed, pair):
    rnd = random.Random(seed)
    lo, hi = pair
    c = Canvas(fill=lo)
    for _ in range(8):
        c.set(rnd.randrange(16), rnd.randrange(16), hi)
    return c


def near_piece(kind, pair):
    """Silhouettes beside the walls: a stalactite, a stalagmite, a column, a ledge."""
    lo, hi = pair
    c = Canvas()
    if kind == 0:  # stalactite hanging from the top
        for y in range(16):
            half = max(0, 7 - y // 2)
            c.rect(8 - half, y, 7 + half, y, lo)
        c.rect(7, 0, 7, 10, hi)
    elif kind == 1:  # stalagmite rising from the bottom
        for y in range(16):
            half = max(0, (y - 1) // 2)
            c.rect(8 - half, y, 7 + half, y, lo)
        c.rect(8, 6, 8, 15, hi)
    elif kind == 2:  # column
        c.rect(4, 0, 11, 15, lo)
        c.rect(5, 0, 5, 15, hi)
    else:  # solid fill
        c.rect(0, 0, 15, 15, lo)
        c.set(3, 5, hi)
        c.set(11, 10, hi)
    return c


def switch():
    c = Canvas(fill="i")
    c.rect(0, 0, 15, 0, "k")
    c.rect(0, 15, 15, 15, "a")
    c.rect(4, 4, 11, 11, "B")
    c.rect(5, 5, 10, 10, "C")
    c.rect(7, 2, 8, 13, "B")
    c.rect(2, 7, 13, 8, "B")
    c.rect(7, 7, 8, 8, "y")
    return c


def wall(cracks):
    rnd = random.Random(40 + cracks)
    c = Canvas(fill="j")
    for y in (0, 8):
        c.rect(0, y, 15, y, "i")
    c.rect(8, 1, 8, 7, "i")
    c.rect(3, 9, 3, 15, "i")
    c.rect(12, 9, 12, 15, "i")
    c.rect(0, 1, 15, 1, "k")
    c.rect(0, 9, 15, 9, "k")
    for _ in range(cracks * 7):
        c.set(rnd.randrange(16), rnd.randrange(16), "a")
    if cracks >= 2:
        for _ in range(cracks * 6):
            c.set(rnd.randrange(16), rnd.randrange(16), ".")
    return c


def stone(frame):
    c = Canvas()
    for y in range(16):
        for x in range(16):
            d = abs(x + 0.5 - 8) + abs(y + 0.5 - 8)
            if d <= 7:
                c.set(x, y, "d")
            if d <= 5:
                c.set(x, y, "A" if frame == 0 else "z")
            if d <= 2:
                c.set(x, y, "y")
    c.set(8, 0, "z")
    c.set(0, 8, "z")
    return c


def edge(mask):
    """Overlay for a solid cell: light along an open top, shade along open sides and bottom."""
    c = Canvas()
    up, down, left, right = mask & 1, mask & 2, mask & 4, mask & 8
    if left:
        c.rect(0, 0, 0, 15, "T")
        c.rect(1, 0, 1, 15, "U")
    if right:
        c.rect(15, 0, 15, 15, "T")
        c.rect(14, 0, 14, 15, "U")
    if down:
        c.rect(0, 15, 15, 15, "T")
        c.rect(0, 14, 15, 14, "S")
        c.rect(0, 13, 15, 13, "U")
    if up:
        c.rect(0, 0, 15, 0, "V")
        c.rect(0, 1, 15, 1, "W")
        if left:
            c.set(0, 0, "U")
        if right:
            c.set(15, 0, "U")
    return c


def bolt(seed):
    """One frame of the stones' lightning, tiled along the strip: a hot band in the danger colours
    (orange, yellow, a white zig-zag core), thick and warm, so a strip that hurts never reads as
    the thin cyan crackles of a lightning creature, which hurt nobody."""
    rnd = random.Random(seed)
    c = Canvas(16, 8)
    y = 4
    for x in range(16):
        y = max(2, min(5, y + rnd.choice([-1, 0, 1])))
        for row in range(1, 7):
            c.set(x, row, "B")
        c.set(x, y - 1, "C")
        c.set(x, y + 1, "C")
        c.set(x, y, "y")
    return c


def shadow():
    return Canvas(fill="U")


def main():
    sprites = {}
    for n, cave in CAVES.items():
        earths = [earth(100 * n + i, cave["earth"]) for i in range(3)]
        for i, t in enumerate(earths):
            sprites[f"c{n}_earth_{i}"] = sprite(t)
        for i in range(3):
            sprites[f"c{n}_rock_{i}"] = sprite(rock(100 * n + 50 + i, cave["rock"]))
        sprites[f"c{n}_frame"] = sprite(frame_tile(cave["rock"]))
        sprites[f"c{n}_border"] = sprite(border(cave["rock"]))
        for i in range(2):
            sprites[f"c{n}_bg_{i}"] = sprite(backdrop(100 * n + 80 + i, cave["bg"]))
        sprites[f"c{n}_far"] = sprite(far(100 * n + 90, cave["far"]))
        for k in range(4):
            sprites[f"c{n}_near_{k}"] = sprite(near_piece(k, cave["near"]))
        for f in range(2):
            sprites[f"c{n}_money_green_{f}"] = sprite(money(earths[0], "mno", f))
            sprites[f"c{n}_money_red_{f}"] = sprite(money(earths[1], "pqr", f))
    for f in range(2):
        sprites[f"cave_box_{f}"] = sprite(box(f))
        sprites[f"cave_stone_{f}"] = sprite(stone(f))
    sprites["cave_switch"] = sprite(switch())
    for i in range(4):
        sprites[f"cave_wall_{i}"] = sprite(wall(i))
    sprites["cave_shadow"] = sprite(shadow())
    for f in range(3):
        sprites[f"cave_bolt_{f}"] = sprite(bolt(70 + f))
    for m in range(16):
        sprites[f"cave_edge_{m}"] = sprite(edge(m))
    write_sheet(os.path.join(HERE, "cave.json"), PALETTE, sprites)


if __name__ == "__main__":
    main()
