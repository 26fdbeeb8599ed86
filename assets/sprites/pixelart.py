"""What the sprite generators share: the palette, a pixel canvas with its shapes, and the two ways a
sheet is written (rows one per line, or indented JSON). Each make_*.py imports it."""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))

PALETTE = {
    ".": "transparent",
    "a": "#0b0a12", "b": "#17141f", "c": "#231d2e", "d": "#322a3d",      # cave darks
    "e": "#4a2f25", "f": "#6b4530", "g": "#8f5f3c", "h": "#b57f50",      # earth
    "i": "#343b4a", "j": "#4d566b", "k": "#6f7b93", "l": "#9aa5bb",      # rock
    "m": "#1f6e46", "n": "#34a865", "o": "#8fe39a",                      # money green
    "p": "#8a1f2d", "q": "#d23f48", "r": "#ff9a8c",                      # money red
    "s": "#b8860b", "t": "#f2c230", "u": "#fff1a8",                      # gold and items
    "v": "#2a5db0", "w": "#5fa8f0", "x": "#f3d9bf", "y": "#ffffff",      # hero
    "z": "#6ff3ff", "A": "#b77dff", "B": "#ff6b35", "C": "#ffe14d",      # lightning and danger
    "D": "#e8e6e3", "E": "#9b98a6", "F": "#1a1a24",                      # UI
    "S": "#0b0a1299",                                                    # shadow: translucent dark
}


def palette(keys=None, **extra):
    """The palette's colours for keys (all when None; in the palette's order, "." always), then
    extra ones."""
    out = {k: v for k, v in PALETTE.items() if keys is None or k == "." or k in keys}
    out.update(extra)
    return out


class Canvas:
    def __init__(self, w=16, h=16, fill="."):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.w and 0 <= y < self.h else "."

    def rect(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def disc(self, cx, cy, r, c):
        for y in range(self.h):
            for x in range(self.w):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r0, r1, c):
        for y in range(self.h):
            for x in range(self.w):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if r0 <= d <= r1:
                    self.set(x, y, c)

    def rows(self):
        return ["".join(r) for r in self.px]


def pattern(rows):
    """A canvas holding a small picture given as rows of palette keys."""
    c = Canvas(len(rows[0]), len(rows))
    for y, r in enumerate(rows):
        for x, ch in enumerate(r):
            c.set(x, y, ch)
    return c


def sprite(c, pivot=(0.5, 0.5)):
    return {"pivot": list(pivot), "rows": c.rows()}


def write_sheet(path, pal, sprites):
    """Writes a sheet with one pixel row per line, so a drawing can be read (and diffed) as text."""
    with open(path, "w") as f:
        f.write("{\n  \"palette\": " + json.dumps(pal) + ",\n  \"sprites\": {\n")
        items = list(sprites.items())
        for n, (k, v) in enumerate(items):
            rows = ",\n      ".join(json.dumps(r) for r in v["rows"])
            f.write(f"    {json.dumps(k)}: {{\"pivot\": {json.dumps(v['pivot'])}, \"rows\": [\n      {rows}]}}")
            f.write(",\n" if n + 1 < len(items) else "\n")
        f.write("  }\n}\n")
    json.loads(open(path).read())  # the writer must produce valid JSON


def write_json(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
