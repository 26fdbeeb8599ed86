#!/usr/bin/env python3
"""Writes hero.json: the blue miner with a lamp, 12 x 16 px in a 16 x 16 cell, facing right.

Each frame is the head (helmet with lamp, face) over a body and a leg pose; poses are drawn
here as small pictures so the animation reads at 1x.
"""
import os

from pixelart import HERE, write_json

PALETTE = {
    ".": "transparent",
    "a": "#0b0a12",  # outline
    "o": "#e8e6e3",  # outer edge: light, so the hero reads against dark rock and the cave's dark
    "v": "#2a5db0",  # suit
    "w": "#5fa8f0",  # suit light
    "x": "#f3d9bf",  # skin
    "y": "#ffffff",  # eye, lamp glint
    "t": "#f2c230",  # lamp
    "u": "#fff1a8",  # lamp light
    "e": "#4a2f25",  # boots
    "f": "#6b4530",
}

HEAD = [
    "....aaaaaa......",
    "...avvwwvvaa....",
    "..avvwwvvvtua...",
    "..avvvvvvvtta...",
    "..aaaaaaaaaaa...",
    "...axxxxxyxa....",
    "...axxxxxxaa....",
]

BODIES = {
    "stand": [
        "...avvvvvva.....",
        "..avwvvvvvxa....",
        "..axavvvvvaa....",
        "...avvvvvva.....",
    ],
    "swing": [
        "...avvvvvvaa....",
        "...avwvvvvxa....",
        "..axvvvvvva.....",
        "...avvvvvva.....",
    ],
    "up": [
        "..xavvvvvvax....",
        "..avwvvvvvva....",
        "...avvvvvva.....",
        "...avvvvvva.....",
    ],
    "wall": [
        "...avvvvvvaxa...",
        "...avwvvvvva....",
        "...avvvvvvaxa...",
        "...avvvvvva.....",
    ],
}

LEGS = {
    "stand": ["...avvaavva.....", "...avva.ava.....", "...aeea.aeea....", "...aaaa.aaaa...."],
    "run0": ["...avvaavva.....", "..avva..avva....", ".aeea....aeea...", ".aaa......aaa..."],
    "run1": ["...avvavva......", "...avvavva......", "..aeeaaeea......", "..aaaaaaaa......"],
    "run2": ["....avvva.......", "....avvaa.......", "....aeeea.......", "....aaaaa......."],
    "run3": ["...avvaavva.....", "..aeea..avva....", "..aaa...aeea....", "........aaaa...."],
    "run4": ["...avvavva......", "..avva.avva.....", "..aeea.aeea.....", "..aaaa.aaaa....."],
    "run5": ["....avvvaa......", "....avvaea......", "....aeeaaa......", "....aaaa........"],
    "tuck": ["...avvvvvva.....", "...aeeaaeea.....", "...aaaa.aaa.....", "................"],
    "spread": ["..avva..avva....", ".avva....avva...", ".aea......aea...", ".aa........aa..."],
    "squat": ["..avvvaavvva....", "..aeea..aeea....", "..aaaa..aaaa....", "................"],
}


def light_edge(rows):
    """Outline pixels that face the outside become light; the inner lines stay dark."""
    def outside(x, y):
        return not (0 <= y < 16 and 0 <= x < 16) or rows[y][x] == "."
    out = []
    for y, r in enumerate(rows):
        out.append("".join(
            "o" if c == "a" and y < 15 and any(outside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            else c for x, c in enumerate(r)))
    return out


def frame(body, legs, drop=0):
    # A frame crouched by `drop` pixels loses body rows from the waist up.
    b = BODIES[body]
    b = b[:1] + b[1 + drop :] if drop else b
    rows = ["." * 16] * (1 + drop) + HEAD + b + LEGS[legs]
    # Centre the 12 px figure (drawn from column 1) in its 16 px cell.
    rows = ["." + r[:-1] for r in rows]
    assert len(rows) == 16 and all(len(r) == 16 for r in rows), body + legs
    rows = light_edge(rows)
    return {"pivot": [0.5, 0.0], "rows": rows}


def main():
    sprites = {
        "hero_idle_0": frame("stand", "stand"),
        "hero_idle_1": frame("stand", "stand", drop=1),
        "hero_jump_0": frame("up", "tuck"),
        "hero_fall_0": frame("up", "spread"),
        "hero_landed_0": frame("stand", "squat", drop=2),
        "hero_landed_1": frame("stand", "squat", drop=1),
        "hero_wallslide_0": frame("wall", "stand"),
    }
    for i in range(6):
        sprites[f"hero_run_{i}"] = frame("swing" if i % 3 == 1 else "stand", f"run{i}", drop=1 if i in (1, 4) else 0)
    write_json(os.path.join(HERE, "hero.json"), {"palette": PALETTE, "sprites": sprites})


if __name__ == "__main__":
    main()
