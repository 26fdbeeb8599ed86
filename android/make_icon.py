#!/usr/bin/env python3
"""Writes the launcher icon app/src/main/res/mipmap-xxxhdpi/ic_launcher.png (192 x 192) from the
title's bomb sprite in assets/sprites/menus.json, on the game's dark background: the icon is the
game's own pixel art, redrawn whenever the sprite changes."""
import json
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SHEET = os.path.join(HERE, "..", "assets", "sprites", "menus.json")
OUT = os.path.join(HERE, "app", "src", "main", "res", "mipmap-xxxhdpi", "ic_launcher.png")
SIZE, SPRITE, BACK = 192, "title_bomb", (0x17, 0x14, 0x1F)


def colour(text):
    if text == "transparent":
        return None
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def png(width, height, rows):
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    chunk = lambda kind, data: (struct.pack(">I", len(data)) + kind + data
                                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    sheet = json.load(open(SHEET))
    palette = {k: colour(v) for k, v in sheet["palette"].items()}
    art = sheet["sprites"][SPRITE]["rows"]
    scale = SIZE // (max(len(art), len(art[0])) + 4)
    off_x, off_y = (SIZE - scale * len(art[0])) // 2, (SIZE - scale * len(art)) // 2
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            sx, sy = (x - off_x) // scale, (y - off_y) // scale
            c = None
            if 0 <= sy < len(art) and 0 <= sx < len(art[0]) and x >= off_x and y >= off_y:
                c = palette.get(art[sy][sx])
            row.extend(c or BACK)
        rows.append(row)
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(png(SIZE, SIZE, rows))


if __name__ == "__main__":
    main()
