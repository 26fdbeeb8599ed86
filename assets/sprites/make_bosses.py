#!/usr/bin/env python3
"""Draws the three bosses (the chained warden, the storm orb, the rune idol), their chains, sparks and
the idol's node sheet, and writes them as the text sheet bosses.json beside this file. Run it again
after changing a drawing."""
import json
import math
import os

PALETTE = {
    ".": "transparent",
    "a": "#0b0a12", "b": "#17141f", "c": "#231d2e", "d": "#322a3d",      # cave darks
    "e": "#4a2f25", "f": "#6b4530", "g": "#8f5f3c", "h": "#b57f50",      # earth
    "i": "#343b4a", "j": "#4d566b", "k": "#6f7b93", "l": "#9aa5bb",      # rock
    "p": "#8a1f2d", "q": "#d23f48", "r": "#ff9a8c",                      # red
    "s": "#b8860b", "t": "#f2c230", "u": "#fff1a8",                      # gold
    "y": "#ffffff",
    "v": "#6ff3ff", "w": "#b77dff", "B": "#ff6b35", "C": "#ffe14d",      # lightning and danger
    "D": "#e8e6e3", "E": "#9b98a6",                                      # light greys
    "4": "#322a3d66", "5": "#9b98a655",                                  # faint outlines
}
HERE = os.path.dirname(os.path.abspath(__file__))


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [["."] * w for _ in range(h)]

    def set(self, x, y, c):
        x, y = int(x), int(y)
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else "."

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def outline(self, ink="a"):
        out = [row[:] for row in self.px]
        for y in range(self.h):
            for x in range(self.w):
                if self.px[y][x] == "." and any(self.get(x + dx, y + dy) != "." for dx, dy in
                                                ((1, 0), (-1, 0), (0, 1), (0, -1))):
                    out[y][x] = ink
        self.px = out

    def rows(self):
        return ["".join(r) for r in self.px]


def sprite(c, pivot=(0.5, 0.5)):
    return {"pivot": list(pivot), "rows": c.rows()}


def shade_ball(c, cx, cy, r, ramp):
    """A ball lit from the upper left, ramp dark to light."""
    for y in range(c.h):
        for x in range(c.w):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            d = math.hypot(dx, dy)
            if d > r:
                continue
            light = (-dx * 0.6 - dy * 0.8) / r * 0.55 + (1 - d / r) * 0.6
            k = min(len(ramp) - 1, max(0, int((light + 0.35) * len(ramp))))
            c.px[y][x] = ramp[k]


def warden(mode, t):
    """The chain boss, 40 x 40: an iron shell on a shackle band, one big eye; mode idle, open
    (the crown hatch opening, t 0..1) or attack (the hatch glowing)."""
    c = Canvas(40, 40)
    cx, cy, r = 20, 21, 16.5
    shade_ball(c, cx, cy, r, "ijkl")
    # The crown hatch: a wedge opening at the top.
    gap = {"idle": 0, "open": t, "attack": 1}[mode]
    if gap > 0:
        half = int(2 + 5 * gap)
        for y in range(3, 3 + int(3 + 5 * gap)):
            for x in range(cx - half, cx + half):
                if c.get(x, y) != ".":
                    c.set(x, y, "a")
        if mode == "attack":
            flick = "CB" if t < 0.5 else "BC"
            for y in range(5, 10):
                for x in range(cx - half + 1, cx + half - 1):
                    c.set(x, y, "u" if abs(x + 0.5 - cx) < 2 and y > 6 else flick[(x + y) % 2])
    # The shackle band across the middle and the rivets.
    for x in range(c.w):
        for y in (cy - 2, cy - 1, cy, cy + 1):
            if c.get(x, y) != ".":
                c.set(x, y, "i" if y in (cy - 2, cy + 1) else "j")
    for x in range(6, 36, 5):
        if c.get(x, cy) != ".":
            c.set(x, cy - 1, "l")
    # The ring where the chains cross.
    for (dx, dy) in ((0, 0), (1, 0), (0, 1), (1, 1)):
        c.set(cx - 1 + dx, cy + 8 + dy, "d")
    # The eye.
    ex, ey = cx, cy - 7
    narrow = {"idle": 0, "open": t, "attack": 1}[mode]
    er = 5.2 - 1.6 * narrow
    for y in range(c.h):
        for x in range(c.w):
            dx, dy = (x + 0.5 - ex) / 6.5, (y + 0.5 - ey) / er * 1.3
            if dx * dx + dy * dy <= 1:
                c.px[y][x] = "D"
    look = {"idle": (-1.5 + 3 * t, 0), "open": (0, 0), "attack": (0, 0)}[mode]
    iris = "q" if mode == "idle" else "B"
    c.disc(ex + look[0], ey + 0.5, 3.1 - 0.6 * narrow, iris)
    c.disc(ex + look[0], ey + 0.5, 1.4, "a")
    c.set(ex + look[0] - 2, ey - 1, "y")
    # Brow and cracks.
    for x in range(ex - 7, ex + 8):
        c.set(x, ey - int(er) - 1 + (1 if mode != "idle" and abs(x - ex) < 3 else 0), "a")
    for (x, y) in ((9, 27), (10, 28), (10, 29), (30, 26), (31, 27), (29, 31)):
        c.set(x, y, "i")
    c.outline()
    return sprite(c)


def chain(dark):
    """One link and a half, 16 x 8, along x (strips run their texture along their length)."""
    c = Canvas(16, 8)
    body, hi = ("i", "k") if dark else ("j", "l")
    for x in range(1, 10):
        c.set(x, 1, body)
        c.set(x, 6, body)
    for y in range(2, 6):
        c.set(0, y, body)
        c.set(10, y, body)
    for x in range(2, 9):
        c.set(x, 1, hi)
    c.rect(9, 3, 15, 4, body)
    c.rect(10, 3, 15, 3, hi)
    for x in range(11, 16):
        c.set(x, 2, "a")
        c.set(x, 5, "a")
    c.set(0, 1, "."), c.set(10, 1, "."), c.set(0, 6, "."), c.set(10, 6, ".")
    return sprite(c)


def storm_orb(t):
    """The lightning boss, 36 x 36, drawn in light greys so the body tint reads: a core with a
    crown of shards that turn with t (0..1)."""
    c = Canvas(36, 36)
    cx = cy = 18
    for k in range(8):
        a = (k / 8 + t / 8) * 2 * math.pi
        for s in range(0, 7):
            rr = 10 + s
            w = max(0, 2 - s // 3)
            for o in range(-w, w + 1):
                x = cx + math.cos(a) * rr - math.sin(a) * o * 0.5
                y = cy + math.sin(a) * rr + math.cos(a) * o * 0.5
                c.set(x, y, "E" if s > 3 else "D")
    shade_ball(c, cx, cy, 10.5, "EDDy")
    c.disc(cx, cy, 5.5, "y")
    # Two slit eyes.
    for dx in (-4, 3):
        c.rect(cx + dx, cy - 1, cx + dx + 1, cy + 1 - (1 if t > 0.5 else 0), "a")
    c.outline()
    return sprite(c)


def idol(mode, k):
    """The grid-node boss, 44 x 40 with its feet on the pivot: a squat rune idol. mode idle
    (runes dim, k the glow step), attack (runes and eyes red hot) or hit (flash, squint)."""
    c = Canvas(44, 40)
    # Legs and feet.
    for x0 in (7, 30):
        c.rect(x0, 33, x0 + 6, 37, "f")
        c.rect(x0 - 1, 37, x0 + 7, 39, "e")
    # Body: a trapezoid of earth, lighter to the upper left.
    for y in range(6, 34):
        half = 13 + (y - 6) * 7 // 27
        for x in range(22 - half, 22 + half):
            edge = min(x - (22 - half), 22 + half - 1 - x, y - 6)
            c.set(x, y, "h" if edge < 2 and (x < 22 or y < 8) else ("g" if (x + y) % 7 else "f"))
    # Brow stone and the head notch.
    c.rect(10, 4, 33, 7, "k")
    c.rect(10, 4, 33, 4, "l")
    c.rect(19, 1, 24, 3, "j")
    # The rune grid on the belly: 3 x 2 small squares.
    glow = {"idle": "st"[k % 2], "attack": "BC"[k % 2], "hit": "y"}[mode]
    for gx in range(3):
        for gy in range(2):
            x0, y0 = 13 + gx * 7, 20 + gy * 6
            c.rect(x0, y0, x0 + 4, y0 + 3, "e")
            c.rect(x0 + 1, y0 + 1, x0 + 3, y0 + 2, glow if (gx + gy + k) % 2 == 0 or mode != "idle" else "s")
    # Eyes.
    eye = {"idle": "t", "attack": "q", "hit": "y"}[mode]
    for x0 in (13, 26):
        if mode == "hit":
            c.rect(x0, 12, x0 + 4, 12, "a")
        else:
            c.rect(x0, 10, x0 + 4, 14, "a")
            c.rect(x0 + 1, 11, x0 + 3, 13, eye)
            c.set(x0 + 1, 11, "y")
    # Mouth.
    if mode == "attack":
        c.rect(18, 16, 25, 18, "a")
        c.rect(19, 17, 24, 17, "B")
    else:
        c.rect(19, 17, 24, 17, "e")
    c.outline()
    if mode == "hit":
        for y in range(c.h):
            for x in range(c.w):
                if c.px[y][x] == "a" and k == 0:
                    c.px[y][x] = "y"
    return sprite(c, (0.5, 0.0))


def nodes():
    """The node sheet, three 16 x 16 cells: 0 being laid out, 1 lit, 2 dark. A node is drawn 0.2
    units wide, about three pixels on screen, so each cell is a solid square: a lit node an orange
    rim round a yellow core, a dark one a grey dot that shows where the lattice can strike."""
    c = Canvas(48, 16)
    c.rect(0, 0, 15, 15, "D")
    c.rect(16, 0, 31, 15, "B")
    c.rect(20, 4, 27, 11, "C")
    c.rect(32, 0, 47, 15, "E")
    return {"pivot": [0.5, 0.5], "rows": c.rows()}


def spark():
    c = Canvas(3, 3)
    for (x, y) in ((1, 0), (0, 1), (1, 1), (2, 1), (1, 2)):
        c.set(x, y, "y")
    return sprite(c)


def bolt():
    """A solid strip texture: the 1-pixel strips show it as a line that flickers along its length."""
    c = Canvas(16, 2)
    for x in range(16):
        c.set(x, 0, "y" if x % 5 else "v")
        c.set(x, 1, "D" if x % 3 else "y")
    return sprite(c)


def main():
    s = {}
    for i, t in enumerate((0.0, 1.0)):
        s[f"boss1_idle_{i}"] = warden("idle", t)
    for i, t in enumerate((0.35, 0.8)):
        s[f"boss1_attack_in_{i}"] = warden("open", t)
        s[f"boss1_attack_out_{i}"] = warden("open", 1 - t)
    for i, t in enumerate((0.0, 1.0)):
        s[f"boss1_attack_{i}"] = warden("attack", t)
    s["boss1_chain_h"] = chain(False)
    s["boss1_chain_v"] = chain(True)
    for i in range(4):
        s[f"boss2_body_{i}"] = storm_orb(i / 4)
    s["boss2_spark"] = spark()
    s["boss2_bolt"] = bolt()
    for i in range(3):
        s[f"boss3_idle_{i}"] = idol("idle", i)
        s[f"boss3_attack_{i}"] = idol("attack", i)
    for i in range(2):
        s[f"boss3_hit_{i}"] = idol("hit", i)
    s["boss3_nodes"] = nodes()
    with open(os.path.join(HERE, "bosses.json"), "w") as f:
        json.dump({"palette": PALETTE, "sprites": s}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
