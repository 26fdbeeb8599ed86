#!/usr/bin/env python3
"""Builds the test level: assets/scenes/PlayTest.json, the continuous slope tiles it needs
(assets/sprites/slope_runs.json and their entries in assets/tiles.json).

The level camera keeps its x and steps by whole views, so the level is one view wide (28 tiles)
and four views high. Bottom view: the start, a 30 degree slope up to a plateau, a 50 degree slope
down from it, one-way steps, and the way into the shaft. The 3-wide shaft on the right is climbed
by wall jumps; its top gives onto a ledge that ends over a stack of one-way platforms, which the
player drops through (down held) back to the floor.
"""
import json
import math
import os

import run_objects

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
W, H = 28, 56


def rock_rows():
    with open(os.path.join(ROOT, "sprites", "tiles.json")) as f:
        return json.load(f)["sprites"]["rock_0"]["rows"]


def slope_sprite(degrees, start, base):
    """Rock under the line height(x) = start + tan(degrees) * x, with a light rim on top."""
    t = math.tan(math.radians(degrees))
    rows = []
    for py in range(16):
        y = 1 - (py + 0.5) / 16
        row = ""
        for px in range(16):
            x = (px + 0.5) / 16
            h = start + t * x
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
        """A continuous slope over columns x0.. with its surface at `start` above row y at x0."""
        rise = math.tan(math.radians(degrees))
        h = start
        for k in range(cols):
            lo, hi = min(h, h + rise), max(h, h + rise)
            for row in range(int(math.floor(lo + 1e-6)), int(math.ceil(hi - 1e-6))):
                s = round(h - row, 5)
                name = "run%d_%s" % (abs(degrees), ("%+.3f" % s).replace("+", "p").replace("-", "m").replace(".", "_"))
                if degrees < 0:
                    name += "_l"
                self.slope_assets[name] = (degrees, s)
                self.solid[(x0 + k, y + row)] = name
            self.fill(x0 + k, y, x0 + k, y + int(math.floor(lo + 1e-6)) - 1)
            h += rise

    def rows(self, cells):
        legend, chars = {}, iter("#ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789")
        out = []
        for y in range(H - 1, -1, -1):
            line = ""
            for x in range(W):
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
    # 30 degrees up to a plateau whose top is 6, then 50 degrees back down to the floor (its top
    # a step below the plateau, so that its foot meets the floor flush).
    L.slope_run(30, 6, 7, 2, 0)
    L.fill(13, 2, 16, 5)
    L.slope_run(-50, 17, 3, 2, 3 * math.tan(math.radians(50)))
    # The shaft: left wall from row 7 up (walk in under it), the border is its right wall.
    L.fill(23, 7, 23, 43)
    # Ledge at the shaft's top, ending at x = 11 over the one-way stack.
    L.fill(11, 42, 22, 42)
    # One-way steps on the ledge, one tile up each (jump, then move over), and the stack the ledge ends over.
    for x0, x1, row in [(8, 10, 43), (4, 7, 44)]:
        for x in range(x0, x1 + 1):
            L.through.add((x, row))
    for row in (36, 30, 24, 18, 12):
        for x in range(2, 11):
            L.through.add((x, row))
    return L


def tilemap(name, rows, legend, order, tag=None, collider=True):
    comps = [
        {"type": "Tilemap", "rows": rows, "top": H - 1, "left": 0, "legend": legend, "sortingOrder": order},
        {"type": "TilemapRenderer", "sortingOrder": order},
    ]
    if collider:
        comps.append({"type": "TilemapCollider2D"})
    o = {"name": name, "layer": "Ground", "components": comps}
    if tag:
        o["tag"] = tag
    return o


def touch_button(name, icon, pos):
    return {
        "name": name,
        "components": [
            {"type": "UiRect", "anchorMin": [pos[0], 0], "anchorMax": [pos[0], 0], "pivot": [0.5, 0],
             "sizeDelta": [32, 32], "anchoredPosition": [pos[1], 3]},
            {"type": "UiImage", "sprite": "button_back", "color": [1, 1, 1, 0.5]},
            {"type": "TouchButton", "buttonName": name},
        ],
        "children": [
            {"name": "Icon", "components": [
                {"type": "UiRect", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "sizeDelta": [16, 16]},
                {"type": "UiImage", "sprite": icon, "raycastTarget": False}]}
        ],
    }


def scene(L):
    solid_rows, solid_legend = L.rows(L.solid)
    through_rows, through_legend = L.rows(L.through)
    # Low in the corners, over the floor, so that they hide as little of the play as they can.
    buttons = [("Player_L_Move", "button_left", (0, 22)), ("Player_R_Move", "button_right", (0, 60)),
               ("Player_Jump_Move", "button_jump", (1, -60)), ("Player_Fire", "button_fire", (1, -22))]
    view_half = 8.4375
    return {"objects": [
        {"name": "Save", "components": [{"type": "Save"}]},
        tilemap("Undestory", solid_rows, solid_legend, 0),
        tilemap("Through", through_rows, through_legend, 1, tag="Through"),
        {"name": "CameraRig", "position": [W / 2, view_half, 0], "children": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                {"type": "Camera"}, {"type": "DigitalGlitch"}, {"type": "AnalogGlitch"}, {"type": "PostSettings"}]}]},
        {"name": "CameraFollow", "components": [{"type": "CameraFollow", "Pos": "CameraRig", "followRate": 0.12}]},
        {"name": "GameManager", "components": [{"type": "GameManager", "player": "Player",
                                                "digitalGlitch": "CameraRig/Main Camera",
                                                "analogGlitch": "CameraRig/Main Camera"}]},
        {"name": "Input", "components": [
            {"type": "VirtualInputManager"},
            {"type": "KeyboardInput"},
            {"type": "AndroidInput", "ButtonImgs": [
                {"ButtonImgs": "ControlCanvas/" + n, "ButtonName": n} for n, _, _ in buttons]}]},
        {"name": "Player", "tag": "Player", "layer": "Player", "position": [3.5, 2, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": 1},
            {"type": "BoxCollider2D", "size": [0.7, 0.92], "offset": [0, 0.46]},
            {"type": "Controller2D", "collisionMask": ["Ground"]},
            {"type": "CharacterControl", "kind": 0, "HP_MAX": 3,
             "wallJumpClimb": [7.5, 16], "wallJumpOff": [8.5, 7], "wallLeap": [18, 17],
             "MoveParticle": "Player/MoveParticle", "TouchGroundParticle": {"template": "TouchGroundDust"}},
            {"type": "SpriteRenderer", "sprite": "hero_idle_0", "sortingOrder": 20},
            {"type": "Animator", "controller": "hero"},
            {"type": "Character", "animator": "Player"}],
         "children": [{"name": "MoveParticle", "position": [0, 0.05, 0], "components": [
             {"type": "ParticleSystem", "sprite": "dust_0", "playOnAwake": False, "looping": True,
              "ratePerSecond": 14, "lifetimeMin": 0.25, "lifetimeMax": 0.45, "speedMin": 0.6, "speedMax": 1.4,
              "sizeMin": 0.25, "sizeMax": 0.4, "endSizeFactor": 0.3, "startColor": [0.75, 0.62, 0.5, 0.9],
              "endColor": [0.6, 0.5, 0.4, 0], "gravity": -0.6, "coneAngle": 30, "shapeRotation": [-20, 90, 0],
              "sortingOrder": 19}],
             "children": [{"name": "Pebbles", "components": [
                 {"type": "ParticleSystem", "sprite": "particle_dot", "playOnAwake": False, "looping": True,
                  "ratePerSecond": 6, "lifetimeMin": 0.3, "lifetimeMax": 0.5, "speedMin": 1.5, "speedMax": 2.5,
                  "sizeMin": 0.08, "sizeMax": 0.12, "startColor": [0.55, 0.4, 0.3, 1],
                  "endColor": [0.55, 0.4, 0.3, 0], "gravity": 6, "coneAngle": 20,
                  "shapeRotation": [-45, 90, 0], "sortingOrder": 19}]}]}]},
        {"name": "ControlCanvas", "components": [{"type": "Canvas", "referenceResolution": [480, 270],
                                                 "sortingOrder": 10}],
         "children": [touch_button(n, i, p) for n, i, p in buttons]},
    ]}


def main():
    L = build_level()
    base = rock_rows()
    sheet = {"palette": json.load(open(os.path.join(ROOT, "sprites", "tiles.json")))["palette"], "sprites": {}}
    with open(os.path.join(ROOT, "tiles.json")) as f:
        tiles = json.load(f)
    for name, (deg, start) in sorted(L.slope_assets.items()):
        sheet["sprites"][name] = slope_sprite(deg, start, base)
        tiles[name] = {"shape": "slope", "degrees": deg, "start": start}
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
