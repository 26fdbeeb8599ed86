#!/usr/bin/env python3
"""Writes assets/sprites/store.json: the store's selection marker, price arrow, coin and slot."""
import os

from pixelart import HERE, palette, write_json

PALETTE = palette("acdjnostuDE")


def square(size, ink):
    """A square with cut corners; ink(ring, y) colours a pixel by its ring from the edge (0 outermost)."""
    rows = []
    for y in range(size):
        row = ""
        for x in range(size):
            corner = (x in (0, size - 1)) and (y in (0, size - 1))
            row += "." if corner else ink(min(x, y, size - 1 - x, size - 1 - y), y)
        rows.append(row)
    return rows


def frame(size, outer, inner):
    return square(size, lambda ring, y: outer if ring == 0 else inner if ring == 1 else ".")


def slot(size):
    return square(size, lambda ring, y: "j" if ring == 0 else "d" if y < size // 2 else "c")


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

write_json(os.path.join(HERE, "store.json"), {"palette": PALETTE, "sprites": sprites})
