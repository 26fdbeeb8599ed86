#!/usr/bin/env python3
"""Draws the run's art: the HUD icons, skill buttons, boss bar and end-screen pieces (hud.json),
and the two parallax layers behind the caves (run_bg.json). Run it again after changing a drawing."""
import math
import os
import random

from pixelart import HERE, Canvas, palette, sprite, write_json


def rows(*lines):
    return {"pivot": [0.5, 0.5], "rows": list(lines)}


def bomb(c, cx, cy, r, body="i", light="l", line="E"):
    for y in range(c.h):
        for x in range(c.w):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if d <= r:
                c.set(x, y, line if d > r - 1 else body)
    hx, hy = int(cx - r * 0.45), int(cy - r * 0.45)
    c.set(hx, hy, light)
    c.set(hx + 1, hy, light)
    c.set(hx, hy + 1, light)


def skill_icon(kind):
    c = Canvas(16, 16)
    if kind == "stick":
        bomb(c, 8, 9, 5.5)
        for x, y in [(3, 12), (4, 13), (4, 14), (12, 13), (12, 14), (8, 14), (8, 15)]:
            c.set(x, y, "n")
        for x in range(3, 14):
            if c.get(x, 13) == "E":
                c.set(x, 13, "o")
    elif kind == "break":
        bomb(c, 8, 9, 4.5)
        for x, y in [(1, 3), (2, 4), (14, 3), (13, 4), (1, 14), (2, 13), (14, 14), (13, 13), (8, 1), (8, 2)]:
            c.set(x, y, "B")
    else:
        bomb(c, 8, 9, 6.5)
        for x, y in [(0, 1), (1, 1), (2, 1), (0, 2), (0, 3), (15, 1), (14, 1), (13, 1), (15, 2), (15, 3)]:
            c.set(x, y, "C")
    c.set(11, 3, "s")
    c.set(12, 2, "s")
    c.set(13, 1, "C")
    return sprite(c)


def hud_sheet():
    s = {}
    s["hud_heart"] = rows(
        ".pp.pp..",
        "pqrpqqp.",
        "pqqqqqp.",
        "pqqqqqp.",
        ".pqqqp..",
        "..pqp...",
        "...p....",
        "........")
    s["hud_bomb"] = rows(
        "......C.",
        ".....s..",
        "..EEsE..",
        ".EllijE.",
        ".Elijij.",
        ".Eiijij.",
        ".EEiijE.",
        "..EEEE..")
    s["hud_stock"] = rows(
        ".E..E..E",
        "EiEEiEEi",
        "EiEEiEEi",
        "hhhhhhhh",
        "hgggggg.",
        "hgfgfgg.",
        "hgggggg.",
        "ffffffff")
    s["hud_clock"] = rows(
        "..DDDD..",
        ".DFFDFD.",
        "DFFFDFFD",
        "DFFFDFFD",
        "DFFFDDFD",
        "DFFFFFFD",
        ".DFFFFD.",
        "..DDDD..")
    s["hud_gem"] = rows(
        "..oooo..",
        ".onnnno.",
        "onnoonnm",
        ".mnnnnm.",
        "..mnnm..",
        "...mm...",
        "........",
        "........")
    s["hud_coin"] = rows(
        "..tttt..",
        ".tuuuts.",
        "tutsstts",
        "tutsstts",
        "tutsstts",
        "ttuuutts",
        ".tttsss.",
        "..ssss..")
    for k in ("stick", "break", "resize"):
        s["skill_" + k] = skill_icon(k)
    # The boss bar: a frame and a fill line pivoted on its left end, so that its scale shrinks it
    # towards the left.
    frame = Canvas(36, 5, "a")
    frame.rect(1, 1, 34, 3, "b")
    s["bosshp_frame"] = sprite(frame)
    fill = Canvas(32, 3, "q")
    fill.rect(0, 0, 31, 0, "r")
    s["bosshp_fill"] = sprite(fill, (0, 0.5))
    return s


def pillar(w, h, dark, mid, seed):
    """A rock column seen from far off: a ragged silhouette, stalactite above, stalagmite below."""
    rnd = random.Random(seed)
    c = Canvas(w, h)
    gap_top, gap_bot = int(h * 0.38), int(h * 0.62)
    for y in range(h):
        if y < gap_top:
            t = 1 - y / gap_top
        elif y > gap_bot:
            t = (y - gap_bot) / (h - gap_bot)
        else:
            continue
        half = (0.18 + 0.32 * t) * w + rnd.uniform(-1.2, 1.2)
        for x in range(w):
            if abs(x + 0.5 - w / 2) <= half:
                c.set(x, y, mid if x < w / 2 - half + 2 else dark)
    return sprite(c)


def bg_sheet():
    return {
        "bg_far_0": pillar(40, 200, "b", "c", 1),
        "bg_far_1": pillar(56, 230, "b", "c", 2),
        "bg_near_0": pillar(48, 180, "c", "d", 3),
        "bg_near_1": pillar(36, 210, "c", "d", 4),
    }


def write(name, sprites):
    used = set("".join("".join(r) for v in sprites.values() for r in v["rows"]))
    write_json(os.path.join(HERE, name), {"palette": palette(used), "sprites": sprites})


if __name__ == "__main__":
    write("hud.json", hud_sheet())
    write("run_bg.json", bg_sheet())
