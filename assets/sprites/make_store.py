#!/usr/bin/env python3
"""Writes assets/sprites/store.json: the store's selection marker, price arrow, coin and slot."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
PALETTE = {".": "transparent", "a": "#0b0a12", "c": "#231d2e", "d": "#322a3d", "j": "#4d566b",
           "n": "#34a865", "o": "#8fe39a", "s": "#b8860b", "t": "#f2c230", "u": "#fff1a8",
           "D": "#e8e6e3", "E": "#9b98a6"}


def frame(size, outer, inner):
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            corner = (x in (0, size - 1)) and (y in (0, size - 1))
            row += "." if corner else outer if edge == 0 else inner if edge == 1 else "."
        rows.append(row)
    return rows


def slot(size):
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            edge = min(x, y, size - 1 - x, size - 1 - y)
            corner = (x in (0, size - 1)) and (y in (0, size - 1))
            row += "." if corner else "j" if edge == 0 else "d" if y < size // 2 else "c"
        rows.append(row)
    return rows


ARROW = [
    "....n....",
    "...non...",
    "..nonon..",
    ".nnoonnn.",
    "nnnoonnnn",
    "...oon...",
    "...oon...",
    "...oon...",
    "...nnn...",
]

COIN = [
    "..ssss..",
    ".sttttu.",
    "stuttuts",
    "sttuuttt",
    "sttuuttt",
    "stuttuts",
    ".sttttt.",
    "..ssss..",
]

sprites = {
    "store_marker": {"pivot": [0.5, 0.5], "rows": frame(16, "t", "u")},
    "store_slot": {"pivot": [0.5, 0.5], "rows": slot(16)},
    "store_arrow": {"pivot": [0.5, 0.5], "rows": ARROW},
    "store_coin": {"pivot": [0.5, 0.5], "rows": COIN},
}

with open(os.path.join(HERE, "store.json"), "w") as f:
    json.dump({"palette": PALETTE, "sprites": sprites}, f, indent=1)
    f.write("\n")
