#!/usr/bin/env python3
"""Draws the game's pixel art and writes it as text sheets (palette + rows) beside this file.
Run it again after changing a drawing; the JSON files are what the game loads."""
import math
import os
import random

from pixelart import HERE, PALETTE, Canvas, pattern, sprite, write_sheet


# ---- tiles ---------------------------------------------------------------------------------------

def ground(seed, base, dark, light, accent, speck):
    """A 16 x 16 fill with clumps, cracks and pebbles; neighbours tile seamlessly (wrap-around)."""
    rnd = random.Random(seed)
    c = Canvas(16, 16, base)
    for _ in range(5):  # darker clumps
        cx, cy, r = rnd.randrange(16), rnd.randrange(16), rnd.uniform(1.5, 3.2)
        for y in range(16):
            for x in range(16):
                dx = min(abs(x - cx), 16 - abs(x - cx))
                dy = min(abs(y - cy), 16 - abs(y - cy))
                if dx * dx + dy * dy <= r * r and rnd.random() < 0.8:
                    c.set(x, y, dark)
    for _ in range(4):  # pebbles with a lit top
        x, y = rnd.randrange(16), rnd.randrange(16)
        c.set(x, y, accent)
        c.set((x + 1) % 16, y, accent)
        c.set(x, (y - 1) % 16, light)
    for _ in range(6):
        c.set(rnd.randrange(16), rnd.randrange(16), speck)
    if seed % 2 == 0:  # a crack
        x, y = rnd.randrange(16), rnd.randrange(16)
        for _ in range(6):
            c.set(x % 16, y % 16, speck)
            x += rnd.choice((0, 1))
            y += 1
    return c


def money_tile(base, mid, light, glint):
    c = ground(7, "e", "f", "g", "f", "d")
    # A vein of gems set in earth.
    for (x, y) in ((4, 4), (10, 3), (7, 8), (12, 10), (3, 11), (9, 13)):
        c.rect(x - 1, y - 1, x + 1, y + 1, base)
        c.set(x, y, mid)
        c.set(x - 1, y - 1, light)
    if glint:
        for (x, y) in ((7, 8), (12, 10)):
            c.set(x - 1, y - 1, "y")
            c.set(x - 2, y - 2, light)
            c.set(x, y - 2, light)
    return c


def box():
    c = Canvas(16, 16, "g")
    c.rect(0, 0, 15, 15, "f")
    c.rect(1, 1, 14, 14, "g")
    for y in (5, 10):
        c.rect(1, y, 14, y, "f")
    for x in range(2, 14):  # diagonal brace
        c.set(x, x, "e")
        c.set(x + 1, x, "h")
    for (x, y) in ((2, 2), (13, 2), (2, 13), (13, 13)):
        c.set(x, y, "l")  # nails
    return c


def border():
    c = Canvas(16, 16, "b")
    for y in range(16):
        for x in range(16):
            if (x // 4 + y // 4) % 2 == 0:
                c.set(x, y, "c")
    c.rect(0, 0, 0, 15, "a")
    c.rect(15, 0, 15, 15, "a")
    c.rect(2, 0, 2, 15, "i")
    c.rect(13, 0, 13, 15, "i")
    return c


def room_frame():
    c = Canvas(16, 16, "i")
    c.rect(0, 0, 15, 15, "j")
    c.rect(1, 1, 14, 14, "i")
    c.rect(0, 0, 15, 0, "l")
    c.rect(0, 0, 0, 15, "k")
    c.rect(0, 15, 15, 15, "a")
    c.rect(15, 0, 15, 15, "a")
    for (x, y) in ((3, 3), (12, 3), (3, 12), (12, 12)):
        c.set(x, y, "l")
        c.set(x + 1, y + 1, "a")
    return c


def shadow():
    return Canvas(16, 16, "S")


def platform():
    c = Canvas(16, 16)
    c.rect(0, 0, 15, 3, "g")
    c.rect(0, 0, 15, 0, "h")
    c.rect(0, 3, 15, 3, "e")
    for x in (1, 14):
        c.rect(x, 4, x, 7, "f")
    for x in range(0, 16, 4):
        c.set(x, 1, "f")
    return c


def slope(deg, rock):
    base, dark, light, top = ("j", "i", "k", "l") if rock else ("f", "e", "g", "h")
    fill = ground(30 + deg, base, dark, light, dark, "d")
    c = Canvas(16, 16)
    rise = math.tan(math.radians(deg))
    for x in range(16):
        # Surface height at the pixel's centre, rising to the right.
        hgt = (x + 0.5) * rise
        for y in range(16):
            from_bottom = 15 - y
            if from_bottom + 0.5 <= hgt:
                c.set(x, y, fill.get(x, y))
        top_y = 15 - int(min(15, max(0, hgt - 0.5)))
        if hgt >= 0.5:
            c.set(x, top_y, top)
    return c


def background(seed, rock):
    # Back walls: the same shapes as the fills in cave darks, so the playable tiles stand in front.
    return ground(50 + seed, "c", "b", "d", "d", "a") if rock else ground(60 + seed, "d", "c", "e", "e", "b")


def switch(on):
    c = Canvas(16, 16, "i")
    c.rect(0, 0, 15, 15, "j")
    c.rect(1, 1, 14, 14, "i")
    c.rect(5, 3, 10, 12, "a")
    lamp = "z" if on else "d"
    c.rect(6, 4 if on else 8, 9, 7 if on else 11, lamp)
    if on:
        c.set(6, 4, "y")
    return c


def crumble(stage):
    rnd = random.Random(70 + stage)
    c = ground(71, "j", "i", "l", "k", "c")
    for _ in range(4 + stage * 6):  # cracks spread as it breaks
        x, y = rnd.randrange(16), rnd.randrange(16)
        for _ in range(3 + stage):
            c.set(x % 16, y % 16, "a")
            x += rnd.choice((-1, 0, 1))
            y += 1
    if stage == 2:
        for _ in range(20):
            c.set(rnd.randrange(16), rnd.randrange(16), ".")
    return c


def attack_stone(lit):
    c = Canvas(16, 16)
    c.disc(8, 8, 7.5, "i")
    c.disc(8, 8, 6.5, "j")
    core, glow = ("z", "y") if lit else ("A", "k")
    c.disc(8, 8, 3.5, core)
    c.disc(7, 7, 1.5, glow)
    if lit:
        c.ring(8, 8, 6.5, 7.5, "z")
    return c


def tiles():
    s = {}
    for i in range(3):
        s[f"bg_earth_{i}"] = sprite(background(i, False))
        s[f"bg_rock_{i}"] = sprite(background(i, True))
    s["switch_off"] = sprite(switch(False))
    s["switch_on"] = sprite(switch(True))
    for i in range(3):
        s[f"crumble_{i}"] = sprite(crumble(i))
    s["attack_stone_0"] = sprite(attack_stone(False))
    s["attack_stone_1"] = sprite(attack_stone(True))
    for i in range(4):
        s[f"earth_{i}"] = sprite(ground(i, "f", "e", "h", "g", "d"))
        s[f"rock_{i}"] = sprite(ground(10 + i, "j", "i", "l", "k", "c"))
    s["money_green_0"] = sprite(money_tile("m", "n", "o", False))
    s["money_green_1"] = sprite(money_tile("m", "n", "o", True))
    s["money_red_0"] = sprite(money_tile("p", "q", "r", False))
    s["money_red_1"] = sprite(money_tile("p", "q", "r", True))
    s["box"] = sprite(box())
    s["border"] = sprite(border())
    s["room_frame"] = sprite(room_frame())
    s["shadow"] = sprite(shadow())
    s["platform_oneway"] = sprite(platform())
    for deg in (30, 50):
        for rock in (False, True):
            name = f"slope_{deg}_{'rock' if rock else 'earth'}"
            c = slope(deg, rock)
            s[name + "_r"] = sprite(c)
            s[name + "_l"] = sprite(pattern([r[::-1] for r in c.rows()]))
    return s


# ---- effects, coins, bombs -----------------------------------------------------------------------

def explosion(frame):
    c = Canvas(32, 32)
    t = frame / 7.0
    rnd = random.Random(100 + frame)
    if frame < 2:
        c.disc(16, 16, 5 + frame * 4, "C")
        c.disc(16, 16, 3 + frame * 3, "y")
        return c
    ring = 6 + t * 9
    smoke = "d" if frame < 5 else "E"
    for _ in range(14):  # smoke puffs
        a = rnd.uniform(0, 2 * math.pi)
        r = ring + rnd.uniform(-2, 3)
        c.disc(16 + math.cos(a) * r, 16 + math.sin(a) * r, 2.5 + t * 2, smoke)
    if frame < 6:
        c.ring(16, 16, ring - 3, ring, "B")
        c.ring(16, 16, ring - 4.5, ring - 3, "C")
    if frame < 4:
        c.disc(16, 16, 5 - frame, "y")
    for _ in range(int(8 * (1 - t)) + 2):  # sparks
        a = rnd.uniform(0, 2 * math.pi)
        r = ring + 3 + rnd.uniform(0, 3)
        c.set(int(16 + math.cos(a) * r), int(16 + math.sin(a) * r), "C")
    return c


def dust(frame):
    c = Canvas(8, 8)
    r = 1.5 + frame * 0.7
    c.disc(4, 4.5, r, "E" if frame < 2 else "d")
    c.disc(3.5, 4, max(0.8, r - 1.2), "D" if frame == 0 else "E")
    return c


def blood(frame):
    c = Canvas(4, 4)
    if frame == 0:
        c.rect(1, 1, 2, 2, "q")
        c.set(1, 1, "r")
    elif frame == 1:
        c.rect(1, 1, 2, 2, "p")
        c.set(2, 1, "q")
    else:
        c.set(1, 2, "p")
    return c


def sparkle(frame):
    c = Canvas(8, 8)
    arms = [1, 2, 3, 1][frame]
    col = ["u", "y", "u", "t"][frame]
    for d in range(arms + 1):
        for (x, y) in ((3 + d, 3), (3 - d, 3), (3, 3 + d), (3, 3 - d)):
            c.set(x, y, col if d else "y")
    if frame == 2:
        for (x, y) in ((1, 1), (5, 1), (1, 5), (5, 5)):
            c.set(x, y, "t")
    return c


def coin(frame, dark, mid, light):
    c = Canvas(12, 12)
    widths = [5, 3.5, 1.2, 3.5]
    w = widths[frame]
    for y in range(12):
        for x in range(12):
            dx = (x + 0.5 - 6) / w
            dy = (y + 0.5 - 6) / 5
            if dx * dx + dy * dy <= 1:
                edge = dx * dx + dy * dy > 0.55
                c.set(x, y, dark if edge else mid)
    if w > 2:
        c.set(int(6 - w / 2), 3, light)
        c.set(int(6 - w / 2) + 1, 2, "y")
        c.rect(5, 4, 6, 7, light if frame == 0 else mid)  # the money mark
    else:
        c.rect(5, 2, 6, 9, light)
    return c


def bomb(lit):
    c = Canvas(12, 12)
    # A cold rim keeps the dark bomb readable on dark cave walls.
    c.disc(6, 7, 4.6, "k")
    c.disc(6, 7, 3.9, "c")
    c.disc(5, 6, 1.6, "j")
    c.set(4, 5, "l")
    c.rect(6, 1, 7, 2, "k")  # cap
    c.set(8, 0, "s")
    c.set(9, 0, "B" if lit else "s")
    if lit:
        c.set(10, 0, "C")
        c.set(9, 1, "C")
        c.set(10, 1, "y")
    return c


def effects():
    s = {}
    for i in range(8):
        s[f"explosion_{i}"] = sprite(explosion(i))
    for i in range(4):
        s[f"dust_{i}"] = sprite(dust(i))
        s[f"sparkle_{i}"] = sprite(sparkle(i))
    for i in range(3):
        s[f"blood_{i}"] = sprite(blood(i))
        flash = Canvas(16, 16)
        flash.disc(8, 8, 7 - i * 2, "y" if i == 0 else "u")
        flash.ring(8, 8, 7 - i * 2, 8 - i * 2, "z")
        s[f"spawn_flash_{i}"] = sprite(flash)
    dot = Canvas(2, 2, "y")
    s["particle_dot"] = sprite(dot)
    return s


def items():
    s = {}
    for i in range(4):
        s[f"coin_green_{i}"] = sprite(coin(i, "m", "n", "o"))
        s[f"coin_red_{i}"] = sprite(coin(i, "p", "q", "r"))
    s["bomb_0"] = sprite(bomb(False))
    s["bomb_1"] = sprite(bomb(True))
    return s


# ---- touch buttons -------------------------------------------------------------------------------

def button_back():
    c = Canvas(32, 32)
    c.disc(16, 16, 15.5, "F")
    c.ring(16, 16, 14, 15.5, "E")
    return c


def arrow(left):
    c = Canvas(16, 16)
    for x in range(3, 13):
        half = (x - 3) * 0.6
        for y in range(16):
            if x < 9 and abs(y + 0.5 - 8) <= half + 0.5:
                c.set(x, y, "D")
            if x >= 9 and 6 <= y <= 9:
                c.set(x, y, "D")
    rows = c.rows()
    return pattern(rows if left else [r[::-1] for r in rows])


def jump_icon():
    c = Canvas(16, 16)
    for y in range(3, 10):
        half = (y - 3) * 0.75
        for x in range(16):
            if abs(x + 0.5 - 8) <= half + 0.5:
                c.set(x, y, "D")
    c.rect(6, 10, 9, 13, "D")
    return c


def fire_icon():
    c = Canvas(16, 16)
    c.disc(7, 9, 5, "D")
    c.disc(6, 8, 1.5, "E")
    c.rect(9, 2, 10, 4, "D")
    c.set(11, 1, "B")
    c.set(12, 0, "C")
    return c


def ui():
    return {
        "button_back": sprite(button_back()),
        "button_left": sprite(arrow(True)),
        "button_right": sprite(arrow(False)),
        "button_jump": sprite(jump_icon()),
        "button_fire": sprite(fire_icon()),
    }


# ---- 5 x 7 font ----------------------------------------------------------------------------------

# Each glyph is 7 rows of 5; lower case sits on the same baseline, "g p q y ," hang into row 7 only
# as far as the box allows.
GLYPHS = {
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "...#.", "..##.", "....#", "#...#", ".###."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": ["..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["###..", "#..#.", "#...#", "#...#", "#...#", "#..#.", "###.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "b": ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "####."],
    "c": [".....", ".....", ".###.", "#....", "#....", "#...#", ".###."],
    "d": ["....#", "....#", ".##.#", "#..##", "#...#", "#...#", ".####"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".###."],
    "f": ["..##.", ".#..#", ".#...", "###..", ".#...", ".#...", ".#..."],
    "g": [".....", ".####", "#...#", "#...#", ".####", "....#", ".###."],
    "h": ["#....", "#....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "i": ["..#..", ".....", ".##..", "..#..", "..#..", "..#..", ".###."],
    "j": ["...#.", ".....", "..##.", "...#.", "...#.", "#..#.", ".##.."],
    "k": ["#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "m": [".....", ".....", "##.#.", "#.#.#", "#.#.#", "#...#", "#...#"],
    "n": [".....", ".....", "#.##.", "##..#", "#...#", "#...#", "#...#"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "p": [".....", "####.", "#...#", "#...#", "####.", "#....", "#...."],
    "q": [".....", ".####", "#...#", "#...#", ".####", "....#", "....#"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
    "t": [".#...", ".#...", "###..", ".#...", ".#...", ".#..#", "..##."],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "v": [".....", ".....", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#."],
    "x": [".....", ".....", "#...#", ".#.#.", "..#..", ".#.#.", "#...#"],
    "y": [".....", "#...#", "#...#", "#...#", ".####", "....#", ".###."],
    "z": [".....", ".....", "#####", "...#.", "..#..", ".#...", "#####"],
    "$": ["..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."],
    "%": ["##...", "##..#", "...#.", "..#..", ".#...", "#..##", "...##"],
    "|": ["..#..", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    ":": [".....", ".##..", ".##..", ".....", ".##..", ".##..", "....."],
    "-": [".....", ".....", ".....", "#####", ".....", ".....", "....."],
    ".": [".....", ".....", ".....", ".....", ".....", ".##..", ".##.."],
    ",": [".....", ".....", ".....", ".....", ".##..", "..#..", ".#..."],
    "!": ["..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
    # For the debug overlay's lines: brackets, quotes, underscores, paths and sums.
    '"': [".#.#.", ".#.#.", ".....", ".....", ".....", ".....", "....."],
    "'": ["..#..", "..#..", ".....", ".....", ".....", ".....", "....."],
    "(": ["...#.", "..#..", ".#...", ".#...", ".#...", "..#..", "...#."],
    ")": [".#...", "..#..", "...#.", "...#.", "...#.", "..#..", ".#..."],
    "/": ["....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."],
    "=": [".....", ".....", "#####", ".....", "#####", ".....", "....."],
    "_": [".....", ".....", ".....", ".....", ".....", ".....", "#####"],
}


def glyph(ch, rows):
    assert len(rows) == 7 and all(len(r) == 5 for r in rows), ch
    return pattern([r.replace("#", "D") for r in rows])


def font():
    # Named by code point so any text maps to its glyph without a table; pivot bottom-left.
    return {f"font_{ord(ch)}": sprite(glyph(ch, rows), (0.0, 0.0)) for ch, rows in GLYPHS.items()}


def write(name, sprites):
    write_sheet(os.path.join(HERE, name + ".json"), PALETTE, sprites)


if __name__ == "__main__":
    write("tiles", tiles())
    write("effects", effects())
    write("items", items())
    write("ui", ui())
    write("font", font())
