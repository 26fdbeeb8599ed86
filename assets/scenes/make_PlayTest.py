#!/usr/bin/env python3
"""Builds the test level: assets/scenes/PlayTest.json, the continuous slope tiles it needs
(assets/sprites/slope_runs.json and their entries in assets/tiles.json).

The level camera keeps its x and steps by whole views, so the level is no wider than the
narrowest view (22 tiles at 4:3, rock beside it for wider screens) and three views high. Every
part is reached by playing with the real jump (a press rises about 1.24 tiles, wall jumps alike):
bottom view, the spawn, a hill climbed by hops up its 30 degree side and left down its 50 degree
side, a block and a one-way step as the way back over it, and the foot of a two-wide shaft on the
right, climbed by leaps from wall to wall. Its top gives onto a ledge that ends over a stack of
one-way platforms, dropped through (down held) back to the floor; above the shaft's top a wider
chimney leads on to a shelf with the way out (back to the menu).
"""
import json
import math
import os

import enemy_rooms
import make_menus
import run_objects

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
W, H = 22, 51
LEDGE = 39  # top of the ledge at the shaft's top
SHELF = 47  # top of the shelf the chimney above the ledge leads to
BACKDROP = 10  # columns of rock each side: a 21:9 view is 39.4 tiles wide
FOOT_RAY = 0.7 / 2 - 0.085  # the hero's half width less the mover's skin: where it stands on a slope
STACK = (35, 29, 23, 17, 11)  # tops of the one-way platforms under the ledge's end


def rock_rows():
    with open(os.path.join(ROOT, "sprites", "tiles.json")) as f:
        return json.load(f)["sprites"]["rock_0"]["rows"]


def slope_sprite(heights, base):
    """Rock under the given surface height of each pixel column (cell units), with a light rim."""
    rows = []
    for py in range(16):
        y = 1 - (py + 0.5) / 16
        row = ""
        for px in range(16):
            h = heights[px]
            if y > h:
                row += "."
            elif h - y < 1.6 / 16:
                row += "l"
            else:
                row += base[py][px]
        rows.append(row)
    return {"pivot": [0.5, 0.5], "rows": rows}


class Level:
    def __init__(self):
        self.solid = {}  # (x, y) -> asset name
        self.through = set()
        self.slope_assets = {}  # name -> (degrees, start)

    def fill(self, x0, y0, x1, y1, name="rock_0"):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                # Variants so walls do not repeat visibly.
                self.solid[(x, y)] = name if name != "rock_0" else "rock_%d" % ((x * 7 + y * 3) % 4)

    def slope_run(self, degrees, x0, cols, y, start):
        """A continuous slope over columns x0.. with its surface at `start` above row y at x0.

        The rock is drawn FOOT_RAY x tan(angle) above the collision line (no higher than the run's
        top), reaching a little past its foot: the hero stands on a slope on its uphill foot ray,
        so its middle, where the feet are drawn, then meets the drawn ground."""
        rise = math.tan(math.radians(degrees))
        top = max(start, start + rise * cols)
        lift = FOOT_RAY * abs(rise)

        def line(x):
            return start + rise * (x - x0)

        def art(x):
            return min(line(x) + lift, top)

        foot = x0 - 1 if degrees > 0 else x0 + cols
        for col in sorted(set(range(x0, x0 + cols)) | {foot}):
            in_run = x0 <= col < x0 + cols
            for row in range(int(math.ceil(top))):
                heights = [art(col + (px + 0.5) / 16) - row for px in range(16)]
                if max(heights) <= 0:
                    continue
                cl, cr = line(col) - row, line(col + 1) - row
                if not in_run or max(cl, cr) <= 1e-6:
                    shape = {"shape": "none"}
                elif min(cl, cr) >= 1 - 1e-6:
                    shape = {}
                else:
                    shape = {"shape": "slope", "degrees": degrees, "start": round(cl, 5)}
                if shape == {} and min(heights) >= 1 + 1.6 / 16:
                    self.fill(col, y + row, col, y + row)
                    continue
                key = (json.dumps(shape, sort_keys=True), tuple(round(h * 16, 2) for h in heights))
                if key not in self.slope_assets:
                    name = "run%d%s_%02d" % (abs(degrees), "l" if degrees < 0 else "", len(
                        [k for k in self.slope_assets.values() if k[0] == degrees]))
                    self.slope_assets[key] = (degrees, name, shape, heights)
                self.solid[(col, y + row)] = self.slope_assets[key][1]

    def rows(self, cells, x0=0, x1=W, y0=0, y1=H):
        legend, chars = {}, iter("#ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
        out = []
        for y in range(y1 - 1, y0 - 1, -1):
            line = ""
            for x in range(x0, x1):
                n = cells.get((x, y)) if isinstance(cells, dict) else ("platform_oneway" if (x, y) in cells else None)
                if n is None:
                    line += "."
                    continue
                if n not in legend:
                    legend[n] = next(chars)
                line += legend[n]
            out.append(line)
        return out, ["%s=%s" % (c, n) for n, c in legend.items()]


def build_level():
    L = Level()
    L.fill(0, 0, W - 1, 1)  # floor, top at y = 2
    L.fill(0, 2, 0, H - 1)  # border columns
    L.fill(W - 1, 2, W - 1, H - 1)
    L.fill(1, H - 2, W - 2, H - 1)  # ceiling
    # A hill: 30 degrees up to a plateau three tiles high (climbed by hops: uphill slopes are
    # walls), then 50 degrees down, its top a lip below the plateau so that its foot meets the
    # floor flush. The 30 degree run ends a hair above the plateau, so that a hero walking off
    # the plateau finds the slope under its trailing foot at once.
    L.slope_run(30, 3, 6, 2, 3.04 - 6 * math.tan(math.radians(30)))
    L.fill(9, 2, 11, 4)
    L.slope_run(-50, 12, 2, 2, 2 * math.tan(math.radians(50)))
    # The way back over the 50 degree slope: a block, then a one-way step over the slope's foot.
    L.fill(15, 2, 15, 2)
    for x in (13, 14):
        L.through.add((x, 3))
    # The shaft, climbed by leaps from wall to wall: its left wall reaches down to a walk-in gap
    # one tile high (the hero is 0.92), so that even a late first leap finds it; the border is
    # its right wall. Its top gives onto the ledge.
    L.fill(18, 3, 18, LEDGE - 1)
    L.fill(10, LEDGE - 1, 17, LEDGE - 1)
    # Above the shaft's top a wider chimney goes on up; its left wall stands on the ledge with a
    # gap to walk through, and carries a shelf reached by one more leap from the top.
    L.fill(16, LEDGE + 2, 16, SHELF - 1)
    L.fill(11, SHELF - 1, 15, SHELF - 1)
    # The one-way stack under the ledge's end, dropped through with down held.
    for top in STACK:
        for x in range(2, 10):
            L.through.add((x, top - 1))
    return L


def tilemap(name, rows, legend, order, tag=None, collider=True, left=0, top=H - 1):
    comps = [
        {"type": "Tilemap", "rows": rows, "top": top, "left": left, "legend": legend, "sortingOrder": order},
        {"type": "TilemapRenderer", "sortingOrder": order},
    ]
    if collider:
        comps.append({"type": "TilemapCollider2D"})
    o = {"name": name, "layer": "Ground", "components": comps}
    if tag:
        o["tag"] = tag
    return o


def extra_objects():
    """Objects other systems add to the level (the run's managers and canvases); appended last."""
    # The way out to the menu, at the far end of the shelf the chimney leads to.
    return [make_menus.exit_door((11.5, SHELF + 0.5))] + enemy_rooms.playtest_objects()


def scene(L):
    solid_rows, solid_legend = L.rows(L.solid)
    through_rows, through_legend = L.rows(L.through)
    # Rock beside the level for screens wider than the narrowest view; nothing reaches it.
    # Rows above and below too: the running tilt shows a sliver past the floor and the ceiling.
    backdrop = {(x, y): "rock_%d" % ((x * 7 + y * 3) % 4)
                for y in range(-2, H + 2) for x in range(-BACKDROP, W + BACKDROP)
                if not (0 <= x < W and 0 <= y < H)}
    backdrop_rows, backdrop_legend = L.rows(backdrop, -BACKDROP, W + BACKDROP, -2, H + 2)
    view_half = 8.4375
    return {"objects": [
        {"name": "Save", "components": [{"type": "Save"}]},
        {"name": "Music", "components": [{"type": "MainGameBGM"}]},
        tilemap("Backdrop", backdrop_rows, backdrop_legend, -1, collider=False, left=-BACKDROP, top=H + 1),
        tilemap("Undestory", solid_rows, solid_legend, 0),
        tilemap("Through", through_rows, through_legend, 1, tag="Through"),
        {"name": "CameraRig", "position": [W / 2, view_half, 0], "children": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                {"type": "Camera"}, {"type": "DigitalGlitch"}, {"type": "AnalogGlitch"}, {"type": "PostSettings"}]}]},
        {"name": "CameraFollow", "components": [{"type": "CameraFollow", "Pos": "CameraRig", "followRate": 0.12,
                                                 "stepMargin": run_objects.CAMERA_STEP_MARGIN}]},
        {"name": "GameManager", "components": [{"type": "GameManager", "player": "Player",
                                                "digitalGlitch": "CameraRig/Main Camera",
                                                "analogGlitch": "CameraRig/Main Camera"}]},
        run_objects.input_object(),
        {"template": "Player", "name": "Player", "position": [2, 2, 0]},
        run_objects.place("ControlCanvas"),
    ] + extra_objects()}


def main():
    L = build_level()
    base = rock_rows()
    sheet = {"palette": json.load(open(os.path.join(ROOT, "sprites", "tiles.json")))["palette"], "sprites": {}}
    with open(os.path.join(ROOT, "tiles.json")) as f:
        tiles = json.load(f)
    tiles = {k: v for k, v in tiles.items() if not k.startswith("run")}
    for deg, name, shape, heights in sorted(L.slope_assets.values(), key=lambda v: v[1]):
        sheet["sprites"][name] = slope_sprite(heights, base)
        tiles[name] = shape
    with open(os.path.join(ROOT, "sprites", "slope_runs.json"), "w") as f:
        json.dump(sheet, f, indent=1)
        f.write("\n")
    # The shared tile list keeps its own lines; the slope runs go on lines of their own at its end.
    with open(os.path.join(ROOT, "tiles.json")) as f:
        lines = [l for l in f.read().rstrip().split("\n") if not l.startswith('  "run')]
    body = "\n".join(lines[:-1]).rstrip().rstrip(",")
    runs = ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in tiles.items() if k.startswith("run"))
    with open(os.path.join(ROOT, "tiles.json"), "w") as f:
        f.write(body + ",\n" + runs + "\n}\n")
    with open(os.path.join(ROOT, "scenes", "PlayTest.json"), "w") as f:
        json.dump(run_objects.add_to(scene(L), debug_keys=True), f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
