#!/usr/bin/env python3
"""Draws the logo, title and menu art and writes menus.json beside this file (palette + rows).
Text in the pictures is set in the game's own 5 x 7 font, read from font.json."""
import json
import math
import os

from pixelart import HERE, PALETTE, Canvas, sprite, write_json

FONT = {int(k[5:]): v["rows"] for k, v in json.load(open(os.path.join(HERE, "font.json")))["sprites"].items()}


class Pic(Canvas):
    def text(self, s, x, y, scale, colour_at):
        """Sets text with its top-left corner at (x, y); colour_at(row of the glyph, 0..7*scale-1)."""
        for ch in s:
            g = FONT.get(ord(ch))
            if g:
                for gy, row in enumerate(g):
                    for gx, c in enumerate(row):
                        if c != ".":
                            for sy in range(scale):
                                for sx in range(scale):
                                    self.set(x + gx * scale + sx, y + gy * scale + sy, colour_at(gy * scale + sy))
            x += 6 * scale

    def outline(self, c, around=None):
        """Rings every opaque pixel (or those of the colours in around) with c."""
        src = [row[:] for row in self.px]
        for y in range(self.h):
            for x in range(self.w):
                if src[y][x] != ".":
                    continue
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1), (1, -1), (-1, 1)):
                    n = src[y + dy][x + dx] if 0 <= y + dy < self.h and 0 <= x + dx < self.w else "."
                    if n != "." and (around is None or n in around):
                        self.px[y][x] = c
                        break


def text_width(s, scale):
    return (6 * len(s) - 1) * scale


def plate(w, h, fill, edge, light, shade):
    """A button plate with cut corners, a light top edge and a shaded bottom."""
    p = Pic(w, h)
    for y in range(h):
        for x in range(w):
            corner = min(x, w - 1 - x) + min(y, h - 1 - y)
            if corner < 2:
                continue
            edge_px = x in (0, w - 1) or y in (0, h - 1) or corner == 2
            p.set(x, y, edge if edge_px else fill)
    for x in range(3, w - 3):
        p.set(x, 1, light)
        p.set(x, h - 2, shade)
    return p


def bar(h):
    """A miner's lamp post: a rock pillar with a warm lamp at the top."""
    p = Pic(8, h)
    for y in range(6, h):
        p.rect(2, y, 5, y, "j")
        p.set(2, y, "k")
        p.set(5, y, "i")
        if y % 9 == 0:
            p.rect(2, y, 5, y, "i")
    p.rect(1, 2, 6, 6, "s")
    p.rect(2, 3, 5, 5, "C")
    p.rect(3, 3, 4, 4, "u")
    p.rect(2, 0, 5, 1, "i")
    return p


def fern():
    """The studio's mark: a fern frond curling up inside a ring."""
    p = Pic(48, 48)
    cx, cy = 23.5, 23.5
    for y in range(48):
        for x in range(48):
            d = math.hypot(x - cx, y - cy)
            if 21 <= d < 23.5:
                p.set(x, y, "n")
            elif 19.5 <= d < 21:
                p.set(x, y, "m")
    # The stem: a gentle curve from the bottom to a curl at the top.
    pts = []
    for i in range(60):
        t = i / 59
        x = 24 + 6 * math.sin(t * 2.2) - 4 * t
        y = 40 - 30 * t
        pts.append((x, y))
    for i, (x, y) in enumerate(pts):
        p.set(int(x), int(y), "n")
        p.set(int(x) + 1, int(y), "m")
        if i % 6 == 3 and i < 54:
            size = 9 - i // 8
            for k in range(1, size):
                p.set(int(x) - k, int(y) - k // 2, "o" if k < size - 1 else "n")
                p.set(int(x) + 1 + k, int(y) - k // 2, "o" if k < size - 1 else "n")
    # The curl at the tip.
    tx, ty = pts[-1]
    for a in range(0, 300, 12):
        r = 3.5 - a / 120
        p.set(int(tx + r * math.cos(math.radians(a))), int(ty - 2 + r * math.sin(math.radians(a))), "o")
    return p


def words(s, scale, colours, outline=None, pad=1):
    w, h = text_width(s, scale) + 2 * pad, 7 * scale + 2 * pad
    p = Pic(w, h)
    n = 7 * scale
    p.text(s, pad, pad, scale, lambda r: colours[min(len(colours) - 1, r * len(colours) // n)])
    if outline:
        p.outline(outline)
    return p


def logo():
    """The studio's mark above its name."""
    mark, name, sub = fern(), words("FERNKIT", 3, ["o", "n", "n", "m"], outline="a"), words("PRESENTS", 1, ["E"])
    w = max(mark.w, name.w, sub.w)
    p = Pic(w, mark.h + 4 + name.h + 4 + sub.h)
    y = 0
    for part in (mark, name, sub):
        x0 = (w - part.w) // 2
        for yy in range(part.h):
            for xx in range(part.w):
                if part.px[yy][xx] != ".":
                    p.set(x0 + xx, y + yy, part.px[yy][xx])
        y += part.h + 4
    return p


def title():
    """BLASTCAVE in gold, lit from above, with a dark outline and a soft drop shadow."""
    scale = 3
    s = "BLASTCAVE"
    w, h = text_width(s, scale) + 6, 7 * scale + 7
    p = Pic(w, h)
    p.text(s, 3, 5, scale, lambda r: "S")
    p.text(s, 3, 3, scale, lambda r: "u" if r < 4 else "C" if r < 10 else "t" if r < 16 else "s")
    p.outline("a", around="uCts")
    # A crack of lightning through the A of CAVE.
    x0 = 3 + 6 * scale * 6 + 6
    for i, (dx, dy) in enumerate(((0, 0), (1, 1), (0, 2), (1, 3), (2, 4), (1, 5), (2, 6), (3, 7))):
        p.set(x0 + dx, 3 + 7 + dy, "z")
    return p


def bomb_spark():
    """A small bomb with a lit fuse, for the title."""
    p = Pic(20, 20)
    for y in range(20):
        for x in range(20):
            d = math.hypot(x - 9, y - 12)
            if d < 6.5:
                p.set(x, y, "d" if d > 5.3 else "i")
    p.set(7, 9, "k")
    p.set(7, 10, "l")
    p.set(8, 9, "k")
    p.rect(10, 4, 11, 5, "j")
    for i, (x, y) in enumerate(((12, 3), (13, 2), (14, 2))):
        p.set(x, y, "f")
    for x, y, c in ((15, 1, "C"), (16, 0, "u"), (16, 2, "B"), (17, 1, "C"), (15, 0, "B")):
        p.set(x, y, c)
    return p


def exit_door():
    """The test level's way out: a timbered mine door with a green lamp above it."""
    p = Pic(16, 32)
    p.rect(1, 6, 14, 31, "e")          # the frame
    p.rect(3, 9, 12, 31, "f")          # the door
    for x in (5, 8, 11):
        p.rect(x, 9, x, 31, "e")       # planks
    for y in (14, 24):
        p.rect(3, y, 12, y, "g")       # cross boards
    p.rect(1, 6, 14, 7, "g")           # the lintel
    p.set(10, 20, "t")                 # the handle
    p.rect(6, 1, 9, 4, "m")            # the lamp
    p.rect(7, 2, 8, 3, "o")
    p.set(7, 0, "i")
    p.set(8, 0, "i")
    return p


def sheet():
    sprites = {}

    def add(name, pic, pivot=(0.5, 0.5)):
        sprites[name] = sprite(pic, pivot)

    add("menu_button", plate(112, 24, "F", "E", "d", "a"))
    add("menu_button_small", plate(56, 24, "F", "E", "d", "a"))
    add("menu_panel", plate(176, 120, "b", "d", "c", "a"))
    add("menu_bar", bar(120), (0.5, 0.5))
    add("logo", logo())
    # Its object stands half a tile above the floor, where the hero's box meets it.
    add("door_exit", exit_door(), (0.5, 0.25))
    add("title_text", title())
    add("title_bomb", bomb_spark())
    add("title_tap", words("TAP OR PRESS ANY KEY", 1, ["D"], outline="a"))
    return {"palette": PALETTE, "sprites": sprites}


if __name__ == "__main__":
    write_json(os.path.join(HERE, "menus.json"), sheet())
