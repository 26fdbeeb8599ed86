#!/usr/bin/env python3
"""Draws the enemies (the three walkers, the lightning creature, the flying bomber) and the spawn
flash, and writes them as the text sheet enemies.json beside this file. Run it again after changing
a drawing. Walkers stand on the row above the bottom one, so their box (0.9 high, centred) puts
their feet on the floor."""
import json
import math
import os

import pixelart

PALETTE = {
    ".": "transparent",
    "a": "#0b0a12", "b": "#17141f", "c": "#231d2e", "d": "#322a3d",
    "e": "#4a2f25", "f": "#6b4530", "g": "#8f5f3c", "h": "#b57f50",
    "i": "#343b4a", "j": "#4d566b", "k": "#6f7b93", "l": "#9aa5bb",
    "m": "#1f6e46", "n": "#34a865", "o": "#8fe39a",
    "p": "#8a1f2d", "q": "#d23f48", "r": "#ff9a8c",
    "s": "#b8860b", "t": "#f2c230", "u": "#fff1a8",
    "v": "#6ff3ff", "w": "#b77dff", "B": "#ff6b35", "C": "#ffe14d",
    "y": "#ffffff", "D": "#e8e6e3",
    "5": "#6ff3ffaa", "6": "#6ff3ff55", "7": "#ffffffcc", "8": "#b77dff88",
}
HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas(pixelart.Canvas):
    def outline(self, ink="a"):
        out = [row[:] for row in self.px]
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] == "." and any(self.get(x + dx, y + dy) not in (".",) and
                                                self.get(x + dx, y + dy) not in "5678"
                                                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    out[y][x] = ink
        self.px = out
        return self


# Leg offsets of the four walk frames: (left foot x, right foot x, body bob).
WALK = [(-1, 1, 0), (0, 0, -1), (1, -1, 0), (0, 0, -1)]


def walker(body, shade, light, eye, frame, extra=None):
    """A squat cave crawler facing right: a rounded body, one big eye, two stubby legs."""
    c = Canvas()
    lf, rf, bob = WALK[frame]
    top = 3 + bob
    c.rect(4, top + 1, 11, top + 7, body)
    c.rect(5, top, 10, top, body)
    c.rect(3, top + 2, 3, top + 6, body)
    c.rect(12, top + 2, 12, top + 6, body)
    c.rect(4, top + 7, 11, top + 8, shade)
    c.rect(5, top + 1, 7, top + 1, light)
    c.set(4, top + 2, light)
    # the eye, looking the way it walks
    c.rect(8, top + 2, 11, top + 4, "y")
    c.rect(10, top + 3, 11, top + 4, eye)
    c.set(11, top + 3, "a")
    # mouth
    c.rect(8, top + 6, 11, top + 6, "a")
    c.set(9, top + 7, "D")
    c.set(11, top + 7, "D")
    # legs down to row 13; the outline takes row 14 and the bottom row stays clear
    for x, off in ((5, lf), (9, rf)):
        c.rect(x + off, top + 9, x + off + 1, 13, shade)
        c.rect(x + off, 13, x + off + 2, 13, shade)
    if extra:
        extra(c, top, frame)
    return c.outline()


def thrower_extra(c, top, frame):
    # a small bomb held up behind its head, its fuse glowing
    bx = 4
    c.disc(bx, top - 1, 2.2, "j")
    c.set(bx - 1, top - 2, "l")
    c.set(bx + 1, top - 3, "t")
    c.set(bx + 2, top - 4, "C" if frame % 2 == 0 else "B")


def bomber_extra(c, top, frame):
    # a barrel of powder on its back with a burning fuse
    c.rect(2, top + 1, 5, top + 6, "f")
    c.rect(2, top + 3, 5, top + 3, "t")
    c.set(3, top, "e")
    c.set(3, top - 1, "C" if frame % 2 == 0 else "B")
    c.set(2, top - 2, "u" if frame % 2 == 0 else "C")


def core(frame):
    """The lightning creature: a round glowing core in a dark shell."""
    c = Canvas()
    c.disc(8, 8, 6.2, "d")
    c.disc(8, 8, 5.0, "w")
    c.disc(8, 8, 3.6 + 0.5 * (frame % 2), "v")
    c.disc(8, 8, 1.8, "y")
    c.set(5, 5, "7")
    c.set(6, 4, "y")
    for (x, y) in ((3, 3), (12, 3), (2, 11), (13, 12), (8, 1), (8, 14)):
        c.set(x, y, "w" if frame % 2 else "v")
    return c.outline()


def flyer(frame):
    """The flying bomber: a squat body between two bat wings, up and down."""
    c = Canvas()
    c.disc(8, 8.5, 3.6, "i")
    c.disc(8, 8.0, 2.6, "j")
    c.rect(8, 7, 10, 8, "y")
    c.rect(9, 7, 10, 8, "B")
    c.set(10, 7, "a")
    c.rect(6, 12, 10, 12, "k")
    if frame == 0:
        wing = [(1, 4), (2, 4), (3, 5), (4, 6), (5, 7), (2, 5), (3, 6), (4, 7), (1, 5), (2, 6)]
    else:
        wing = [(1, 11), (2, 11), (3, 10), (4, 9), (5, 9), (2, 10), (3, 9), (4, 10), (1, 10), (2, 12)]
    for (x, y) in wing:
        c.set(x, y, "w")
        c.set(15 - x, y, "w")
    c.set(7, 4, "l")
    c.set(8, 3, "C")
    return c.outline()


def flash(frame, n=5):
    """The spawn flash, two tiles across: a bright core that bursts into a ring of sparks and thins
    out, over a few frames."""
    c = Canvas(32, 32)
    t = (frame + 1) / n
    r_out = 4.0 + 11.0 * t
    r_in = r_out - (5.0 - 3.5 * t)
    ring = "y" if frame < 2 else ("v" if frame < 4 else "5")
    for y in range(32):
        for x in range(32):
            d = math.hypot(x + 0.5 - 16, y + 0.5 - 16)
            if r_in <= d <= r_out:
                c.set(x, y, ring)
            elif d < r_in:
                if frame == 0:
                    c.set(x, y, "u" if d > 1.5 else "y")
                elif frame == 1 and d < r_in - 1:
                    c.set(x, y, "7")
                elif frame == 2 and d < 2.5:
                    c.set(x, y, "u")
    # sparks flying out past the ring
    for k in range(12):
        a = k * math.pi / 6 + frame * 0.35
        for step in (1.5, 2.5):
            d = r_out + step + frame
            c.set(int(16 + d * math.cos(a)), int(16 + d * math.sin(a)), "C" if frame < 3 else "6")
    return c


def main():
    sheet = {}
    kinds = {
        "walker": ("g", "f", "h", "B", None),
        "thrower": ("w", "8", "D", "q", thrower_extra),
        "selfbomber": ("q", "p", "r", "C", bomber_extra),
    }
    for name, (body, shade, light, eye, extra) in kinds.items():
        if shade == "8":
            shade = "c"
        for f in range(4):
            sheet[f"enemy_{name}_{f}"] = walker(body, shade, light, eye, f, extra)
    for f in range(2):
        sheet[f"enemy_lightning_{f}"] = core(f)
        sheet[f"enemy_flyer_{f}"] = flyer(f)
    for f in range(5):
        sheet[f"room_flash_{f}"] = flash(f)
    with open(os.path.join(HERE, "enemies.json"), "w") as out:
        out.write('{\n  "palette": ' + json.dumps(PALETTE) + ',\n  "sprites": {\n')
        items = [f'    "{k}": {{"pivot": [0.5, 0.5], "rows": {json.dumps(v.rows())}}}' for k, v in sheet.items()]
        out.write(",\n".join(items) + "\n  }\n}\n")


if __name__ == "__main__":
    main()
