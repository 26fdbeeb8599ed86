#!/usr/bin/env python3
"""Draws the bombs, their fragments, the fuse glow, the explosion frames and the debris, and writes
them as the text sheet bombs.json beside this file. Run it again after changing a drawing."""
import math
import os
import random

from pixelart import HERE, Canvas, palette, pattern, sprite, write_sheet

# The shared colours these drawings use, and smoke thinning out: the same greys, partly transparent.
PALETTE = palette("abcdefghijklpqrstuyBCDE",
                  **{"1": "#9b98a6cc", "2": "#6f7b9399", "3": "#4d566b77", "4": "#322a3d66"})


def outlined(c, ink="a"):
    """Puts an outline of ink around every drawn pixel (4-neighbourhood)."""
    out = [row[:] for row in c.px]
    for y in range(c.h):
        for x in range(c.w):
            if c.px[y][x] != ".":
                continue
            if any(c.get(x + dx, y + dy) != "." for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                out[y][x] = ink
    c.px = out
    return c


def ball(size, r, body, shade, dark, light, shine, cap, mark=None):
    """A round bomb lit from the upper left, with a brass cap and a short fuse to the upper right.
    The body is drawn light enough that the pulse tint reads on it."""
    c = Canvas(size, size)
    cx, cy = size / 2 - 0.5, size / 2 + 0.5
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - cx - 0.5, y + 0.5 - cy
            d = math.hypot(dx, dy)
            if d > r:
                continue
            # Light from the upper left: a highlight, a lit half, a shaded rim at the lower right.
            lit = (-dx - dy) / r
            if d > r - 1.0 and lit < 0.2:
                ch = dark
            elif lit < -0.35:
                ch = shade
            else:
                ch = body
            c.set(x, y, ch)
    hx, hy = int(cx - r * 0.35), int(cy - r * 0.4)
    c.set(hx, hy, shine)
    c.set(hx + 1, hy, light)
    c.set(hx, hy + 1, light)
    if mark:
        for (x, y, ch) in mark(cx, cy, r):
            c.set(x, y, ch)
    top = int(cy - r)
    c.set(int(cx) + 1, top, cap)
    c.set(int(cx) + 2, top, cap)
    c.set(int(cx) + 2, top - 1, "g")
    c.set(int(cx) + 3, top - 2, "g")
    return outlined(c)


def enemy_band(cx, cy, r):
    """A red band round the belly, so enemy bombs read apart from the player's."""
    out = []
    y = int(cy + 0.5)
    for x in range(int(cx - r) + 1, int(cx + r) + 1):
        out.append((x, y, "q"))
        out.append((x, y + 1, "p"))
    return out


def glow():
    """The spark at the end of the fuse: a hot point with a soft halo."""
    rows = ["..C..",
            ".CuC.",
            "CuyuC",
            ".CuC.",
            "..C.."]
    c = Canvas(5, 5)
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            c.set(x, y, ch)
    return c


def explosion(frame, size=64, seed=3):
    """One of eight frames: a white flash that swells into a fire ball, opens into a burning ring
    and leaves smoke puffs that drift out and thin away. Ragged edges come from a per-angle noise
    shared by every frame, so the shape grows rather than flickers."""
    rnd = random.Random(seed)
    bumps = [rnd.uniform(-1, 1) for _ in range(24)]
    puffs = [(rnd.uniform(0, 2 * math.pi), rnd.uniform(0.25, 0.95), rnd.uniform(3.0, 5.5))
             for _ in range(22)]

    def wobble(a, amount):
        t = a / (2 * math.pi) * len(bumps)
        i = int(t) % len(bumps)
        f = t - int(t)
        return (bumps[i] * (1 - f) + bumps[(i + 1) % len(bumps)] * f) * amount

    c = Canvas(size, size)
    cx = cy = size / 2
    # (outer radius, hole radius: fire inside it has burnt out, white core radius)
    k = size / 64
    outer, hole, core = [(8, 0, 5), (14, 0, 9), (20, 0, 8), (25, 12, 0), (28, 21, 0), (30, 27, 0),
                         (30, 99, 0), (30, 99, 0)][frame]
    outer, hole, core = outer * k, hole * k, core * k
    # Smoke: puffs drift outward and rise a little, and thin out in the last frames.
    smoke = {}
    if frame >= 3:
        spread = [0, 0, 0, 0.55, 0.7, 0.8, 0.9, 0.97][frame]
        shrink = [0, 0, 0, 0.8, 1.0, 1.0, 0.9, 0.7][frame]
        for (a, dist, pr) in puffs:
            px = cx + math.cos(a) * dist * 29 * k * spread
            py = cy + math.sin(a) * dist * 29 * k * spread - frame * 0.6 * k
            r = pr * shrink * max(0.6, k)
            for y in range(int(py - r) - 1, int(py + r) + 2):
                for x in range(int(px - r) - 1, int(px + r) + 2):
                    d = math.hypot(x + 0.5 - px, y + 0.5 - py)
                    if d > r:
                        continue
                    lit = (px - x) + (py - y) > r * 0.5
                    if frame <= 5:
                        ch = "D" if lit else ("E" if d < r - 1 else "1")
                    elif frame == 6:
                        ch = "1" if lit else "2"
                    else:
                        ch = "2" if lit else "3"
                    smoke[(x, y)] = ch
    erng = random.Random(seed * 10 + frame)
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy)
            a = math.atan2(dy, dx) % (2 * math.pi)
            edge = outer + wobble(a, 1.0 + outer * 0.07)
            ch = "."
            if d <= edge and d >= hole:
                # Through the fire from its edge in: dark red rim, orange, yellow, pale, white.
                t = (edge - d) / max(1.0, edge - max(hole, core))
                if d < core:
                    ch = "y"
                elif edge - d < 1.0 and frame >= 2:
                    ch = "q"
                elif t < 0.35:
                    ch = "B"
                elif t < 0.7:
                    ch = "C"
                else:
                    ch = "u"
                if hole and d < hole + 1.5 * k:
                    ch = "u" if frame < 5 else "C"
            if (x, y) in smoke and (ch == "." or frame >= 5 and ch in "uC"):
                ch = smoke[(x, y)]
            if ch == "." and frame in (3, 4, 5, 6) and d > edge + 1 and d < edge + 5 * k:
                if erng.random() < 0.012:
                    ch = "C" if erng.random() < 0.5 else "B"
            c.set(x, y, ch)
    return c


def main():
    sprites = {
        "bomb_player": sprite(ball(12, 4.6, "l", "k", "j", "D", "y", "t")),
        "bomb_enemy": sprite(ball(12, 4.6, "k", "j", "i", "l", "D", "s", enemy_band)),
        "bomb_fragment": sprite(ball(8, 2.6, "l", "k", "j", "D", "y", "t")),
        "bomb_boss": sprite(ball(16, 6.4, "k", "j", "i", "l", "D", "s", enemy_band)),
        "bomb_glow": sprite(glow()),
        "bomb_spark": sprite(pattern(["Cu", "uC"])),
        "debris_0": sprite(pattern([".g.", "ghf", ".f."])),
        "debris_1": sprite(pattern(["kl", "jk"])),
        "debris_2": sprite(pattern(["gh.", "fgg"])),
        "smoke_puff": sprite(pattern(["..11..", ".1DD1.", "1DDEE1", "1DEEE1", ".1EE1.", "..11.."])),
    }
    for i in range(8):
        sprites["boom_%d" % i] = sprite(explosion(i))
    for i in range(8):
        sprites["boom_small_%d" % i] = sprite(explosion(i, size=32, seed=5))
    write_sheet(os.path.join(HERE, "bombs.json"), PALETTE, sprites)


if __name__ == "__main__":
    main()
