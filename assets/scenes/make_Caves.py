#!/usr/bin/env python3
"""Writes the seven cave scenes Cave_1..Cave_7 and the templates they place (money pickups, item
pickups, the tile puff, the money sparkle). Run it again after changing a cave below.

Every cave is a vertical shaft no wider than 22 cells with its border columns, centred on the
camera's x; the camera steps a view (16.875 cells) less run_objects.CAMERA_STEP_MARGIN up or down,
on a ladder of views whose lowest one starts at row 0. From the bottom up:
  rows 0-1                 the boss room's floor (fixed grid)
  rows 2 .. 13             the boss room, left empty for the bosses, in the same cells (columns
                           4 .. 17) in every cave; its ceiling is a line of crumbling walls with a
                           switch in the middle (breakable grid)
  buffer                   hand-filled earth that the generated rooms may hang into
  map                      the generated rectangle (earth and rock, money, rooms, boxes)
  entrance                 open rows above the map where the hero starts, under a fixed ceiling
All breakable cells lie at non-negative cells; every grid sits at the world origin."""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import boss_rooms  # noqa: E402
import enemy_rooms  # noqa: E402
import run_objects  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
VIEW_H = 270 / 16  # cells the camera shows from top to bottom
BOSS_ROOM_ROWS = 12
# Every cave shares one centre column line and one boss room in the same world cells, so a boss
# template with world coordinates fits every cave.
SHAFT_W = 22  # the widest shaft with its border columns; the camera's x is its centre
BOSS_X0, BOSS_W = 4, 14
ENTRANCE_ROWS = 5
MAX_STONE_SPAN = 12  # cells between the two stones of a pair, at most
# The stones' strips show their texture's own danger colours in every cave: what hurts looks the
# same everywhere, and unlike the lightning creatures' harmless cyan crackles.
STONE_STRIP_TINT = [1.0, 1.0, 1.0, 1.0]

# Harder from 1 to 7: deeper, more rock and fewer holes and boxes, more rooms, more stone pairs.
CAVES = {
    1: dict(W=14, H=40, roomF=0.45, hw_min=(4, 6), hw_max=(7, 11), box=0.12, money=0.11,
            rock=0.15, holes=0.05, stones=0),
    2: dict(W=16, H=52, roomF=0.42, hw_min=(4, 6), hw_max=(7, 12), box=0.10, money=0.11,
            rock=0.30, holes=0.04, stones=1),
    3: dict(W=16, H=64, roomF=0.40, hw_min=(4, 5), hw_max=(8, 12), box=0.09, money=0.11,
            rock=0.40, holes=0.04, stones=2),
    4: dict(W=16, H=76, roomF=0.38, hw_min=(4, 5), hw_max=(8, 13), box=0.08, money=0.11,
            rock=0.50, holes=0.03, stones=3),
    5: dict(W=18, H=88, roomF=0.36, hw_min=(5, 5), hw_max=(9, 13), box=0.07, money=0.11,
            rock=0.55, holes=0.03, stones=4),
    6: dict(W=18, H=100, roomF=0.34, hw_min=(5, 5), hw_max=(9, 14), box=0.06, money=0.11,
            rock=0.62, holes=0.02, stones=5),
    7: dict(W=18, H=116, roomF=0.32, hw_min=(5, 5), hw_max=(10, 14), box=0.05, money=0.11,
            rock=0.70, holes=0.02, stones=7),
}


def room_chain_bounds(c, Y0):
    """Rows the generated rooms can reach, room by room: (highest top, lowest bottom)."""
    H = c["H"]
    room_rows = int(c["roomF"] * H)
    count = room_rows // c["hw_max"][0] if c["hw_max"][0] else 0
    if count < 1:
        return []
    gap = (H - room_rows) // count
    hmin, hmax = c["hw_min"][0], c["hw_max"][0] - 1
    bands = []
    hi_top = lo_top = Y0
    prev_hi = prev_lo = 0
    for _ in range(count):
        hi_top = hi_top - prev_hi - (gap + 1)
        lo_top = lo_top - prev_lo - (gap + 5)
        bands.append((hi_top, lo_top - hmax + 1))
        prev_hi, prev_lo = hmin, hmax
    return bands


def legend_rows(cells, x0, x1, y_top, y_bottom):
    """Rows of characters for a Tilemap, top row first; cells maps (x, y) to a legend character."""
    return ["".join(cells.get((x, y), ".") for x in range(x0, x1 + 1)) for y in range(y_top, y_bottom - 1, -1)]


def tilemap(rows, top, legend, left=0):
    return {"type": "Tilemap", "rows": rows, "top": top, "left": left,
            "legend": [f"{k}={v}" for k, v in legend.items()]}


def bron(names, weights):
    return [{"tile": n, "bronF": w} for n, w in zip(names, weights)]


def make_cave(n, c):
    rnd = random.Random(1000 + n)
    W, H = c["W"], c["H"]
    assert W + 4 <= SHAFT_W and W % 2 == 0 and W >= BOSS_W, f"Cave_{n}: the shaft must fit the view"
    X0 = (SHAFT_W - W) // 2  # the map's first column; two border columns left of it
    left, right = X0 - 2, X0 + W + 1  # the outer border columns
    boss_top = 2 + BOSS_ROOM_ROWS  # the wall line over the boss room
    # The rooms may hang below the map; the buffer takes them, above the boss room's ceiling.
    probe = room_chain_bounds(c, 10_000)
    overshoot = max(0, (10_000 - H + 1) - min(b[1] for b in probe)) if probe else 0
    buffer_rows = overshoot + 2
    # A few more rows of buffer earth: they once put the first view a whole number of views above
    # row 0, when the camera stepped whole views; kept so that every cave stays as it was.
    while (boss_top + buffer_rows + H + ENTRANCE_ROWS + 3) % VIEW_H >= 1:
        buffer_rows += 1
    map_bottom = boss_top + 1 + buffer_rows
    Y0 = map_bottom + H - 1
    ceiling = Y0 + ENTRANCE_ROWS + 1
    bands = room_chain_bounds(c, Y0)
    assert all(b[1] > boss_top for b in bands), f"Cave_{n}: rooms could reach the boss room"

    t = lambda name: f"c{n}_{name}"
    earth = [t(f"earth_{i}") for i in range(3)]
    rock = [t(f"rock_{i}") for i in range(3)]

    # Fixed grid: the border columns outside the map rows, the entrance ceiling, the boss room floor.
    und = {}
    for y in range(0, ceiling + 1):
        in_map = map_bottom <= y <= Y0
        for x in (left, left + 1, right - 1, right):
            if not in_map:
                und[(x, y)] = "B"
    for x in range(left, right + 1):
        und[(x, 0)] = "B"
        und[(x, 1)] = "B"
        und[(x, ceiling)] = "B"
        # A wider shaft walls its boss room in to the shared size.
        if not BOSS_X0 <= x < BOSS_X0 + BOSS_W:
            for y in range(2, boss_top + 1):
                und[(x, y)] = "B"

    # Breakable grid: the buffer earth and the boss room's crumbling ceiling with its switch.
    des = {}
    for y in range(boss_top + 1, map_bottom):
        for x in range(X0, X0 + W):
            des[(x, y)] = rnd.choice("012")
    for x in range(BOSS_X0, BOSS_X0 + BOSS_W):
        des[(x, boss_top)] = "w"
    des[(BOSS_X0 + BOSS_W // 2, boss_top)] = "s"

    # Attack stones in pairs across the rooms' bands, so blasting a room open can wake them. The
    # stones group by shared rows and columns, so a pair that shares a row or a column with
    # another pair's stone would merge with it into one long strip through the rock: such a pair
    # is drawn again (from a stream of its own, so the rest of the cave stays as it was).
    stones = {}
    again = random.Random(2000 + n)
    for k in range(c["stones"]):
        band = bands[k % len(bands)] if bands else (Y0, map_bottom)
        draw = rnd
        for attempt in range(1000):
            y = draw.randrange(band[1] + 1, band[0])
            xa = draw.randrange(X0, X0 + W // 2 - 2)
            xb = draw.randrange(X0 + W // 2 + 2, X0 + W)
            if k % 2:
                pair = [(xa, y), (xa, y + draw.randrange(3, 6))]
            else:
                pair = [(xa, y), (xb, y)]
            draw = again
            (ax, ay), (bx, by) = pair
            if by > Y0 - 1 or max(bx - ax, by - ay) > MAX_STONE_SPAN:
                continue
            if any(sx in (ax, bx) or sy in (ay, by) for (sx, sy) in stones):
                continue
            break
        else:
            raise SystemExit(f"Cave_{n}: no room for stone pair {k}")
        for cell in pair:
            stones[cell] = "S"

    # Backdrop behind the shaft.
    bg = {(x, y): rnd.choice("01") for x in range(left, right + 1) for y in range(0, ceiling + 1)}

    cam_x = SHAFT_W / 2
    spawn = [X0 + W / 2 + 0.5, Y0 + 1.02, 0]
    # The camera starts on the ladder of views it steps along, so that stepping down it ends on the
    # view from row 0 up, which shows the whole boss room: the lowest view of the ladder whose top
    # is 3 cells over the hero's feet (his head clear of the HUD, his feet inside the view).
    step = VIEW_H - run_objects.CAMERA_STEP_MARGIN
    rung = math.ceil((spawn[1] + 3 - VIEW_H) / step)
    cam_y = VIEW_H / 2 + rung * step
    assert rung * step <= spawn[1] - 0.5, f"Cave_{n}: the hero must start inside the first view"

    # Parallax pieces beside the walls, in view space under the camera rig (40 x 18 cells).
    def parallax(kind_far):
        cells = {}
        edge = (W + 4) / 2 + 1
        phase = rnd.random() * 6.3
        for x in range(-20, 20):
            for y in range(-9, 9):
                if kind_far:
                    cells[(x, y)] = "f"
                    continue
                if -edge <= x + 0.5 <= edge:
                    continue
                # Distant cave walls: a ragged profile a few cells out from the shaft's sides.
                out = abs(x + 0.5) - edge
                depth = 3.5 + 1.6 * math.sin(y * 0.55 + phase + (x > 0) * 2.1) + rnd.random() * 0.8
                if out > depth:
                    cells[(x, y)] = "d"
                elif out > depth - 1 and y == 8:
                    cells[(x, y)] = "a"
                elif out > depth - 1 and y == -9:
                    cells[(x, y)] = "b"
                elif out > 1.5 and rnd.random() < 0.07:
                    cells[(x, y)] = "c"
        return tilemap(legend_rows(cells, -20, 19, 8, -9), 8, {"f": t("far"), "a": t("near_0"), "b": t("near_1"),
                                                                 "c": t("near_2"), "d": t("near_3")}, left=-20)

    room_markers = []
    for k, (top, bottom) in enumerate(bands):
        room_markers.append({"name": f"Room_{k + 1}", "position": [cam_x, (top + bottom + 1) / 2, 0],
                             "scale": [W, top - bottom + 1, 1]})

    earth_w = [0.4, 0.35, 0.25]
    rock_share = c["rock"]
    fill = bron(earth + rock + [None],
                [w * (1 - rock_share - c["holes"]) for w in earth_w] + [rock_share / 3] * 3 + [c["holes"]])

    objects = [
        {"name": "Save", "components": [{"type": "Save"}]},
        {"name": "Music", "components": [{"type": "MainGameBGM"}]},
        {"name": "Destory", "layer": "Ground", "components": [
            tilemap(legend_rows(des, 0, SHAFT_W - 1, boss_top + buffer_rows, boss_top), boss_top + buffer_rows,
                    {"0": earth[0], "1": earth[1], "2": earth[2], "w": "cave_wall_0", "s": "cave_switch"}),
            {"type": "TilemapRenderer", "sortingOrder": 0},
            {"type": "TilemapCollider2D"},
            {"type": "DestoryTilemap", "ShadowTilmap": "Shadow", "ShadowTil": "cave_shadow",
             "TileDestoryParticle": {"template": f"TilePuff_{n}"},
             "money_green": {"template": "MoneyGreen"}, "money_red": {"template": "MoneyRed"},
             "moneyTiles": [{"Tile": t("money_green_0"), "kind": 0}, {"Tile": t("money_green_1"), "kind": 0},
                            {"Tile": t("money_red_0"), "kind": 1}, {"Tile": t("money_red_1"), "kind": 1}],
             "boxsTiles": ["cave_box_0", "cave_box_1"],
             "choseWallTiles_Switch": "cave_switch", "choseWallTiles_Wall": "cave_wall_0",
             "choseWallTiles_Wall_SP": ["cave_wall_3", "cave_wall_3", "cave_wall_2", "cave_wall_1", "cave_wall_0"],
             "spChangeTime": 0.12}]},
        {"name": "Undestory", "layer": "Ground", "components": [
            tilemap(legend_rows(und, 0, SHAFT_W - 1, ceiling, 0), ceiling, {"B": t("border")}),
            {"type": "TilemapRenderer", "sortingOrder": 0},
            {"type": "TilemapCollider2D"}]},
        {"name": "Bg_B", "components": [
            tilemap(legend_rows(bg, 0, SHAFT_W - 1, ceiling, 0), ceiling, {"0": t("bg_0"), "1": t("bg_1")}),
            {"type": "TilemapRenderer", "sortingOrder": -10}]},
        {"name": "Shadow", "components": [{"type": "Tilemap"}, {"type": "TilemapRenderer", "sortingOrder": 1}]},
        {"name": "Edges", "components": [
            {"type": "Tilemap"}, {"type": "TilemapRenderer", "sortingOrder": 2},
            {"type": "CaveEdges", "sources": ["Destory", "Undestory"],
             "edgeTiles": [None] + [f"cave_edge_{m}" for m in range(1, 16)]}]},
        {"name": "AttackStone", "layer": "Stone", "components": [
            tilemap(legend_rows(stones, 0, SHAFT_W - 1, Y0, 0), Y0, {"S": "cave_stone_0"}),
            {"type": "TilemapRenderer", "sortingOrder": 3},
            {"type": "AttackStone", "CanBeAttackLayer": ["Player", "Enemy"],
             "TileDestoryParticle": {"template": f"TilePuff_{n}"}, "DrawLinMateral": "AttackStoneLine",
             "LinColor": STONE_STRIP_TINT, "LayerOrder": 4, "attackPower": 1,
             "lightingTextures": ["cave_bolt_0", "cave_bolt_1", "cave_bolt_2"], "AttackTime": 1.5}]},
        {"name": "RandomMapBronManager", "components": [{
            "type": "RandomMapBronManager", "run": True,
            "tileMaps": [{"tilemap": "Destory", "TileMapKind": 0}, {"tilemap": "Undestory", "TileMapKind": 1},
                         {"tilemap": "Bg_B", "TileMapKind": 3}],
            "BronEarth": False, "BronRock": True, "BronRoom": True, "BronMoney": True, "BronBox": True,
            "BronBG": True,
            "earthTiles": bron(earth, earth_w), "rockTiles": fill,
            "roomTiles": bron([t("frame"), rock[0]], [0.8, 0.2]),
            "moneyTiles": bron([t("money_green_0"), t("money_green_1"), t("money_red_0"), t("money_red_1")],
                               [0.4, 0.4, 0.1, 0.1]),
            "boxTiles": bron(["cave_box_0", "cave_box_1"], [0.6, 0.4]),
            "attackStoneTiles": bron(["cave_stone_0"], [1]),
            "Bg_Border": bron([t("border")], [1]),
            "mapeSize_WH": [W, H], "mapOrginPos": [X0, Y0],
            "roomF": c["roomF"], "roomHW_min": list(c["hw_min"]), "roomHW_max": list(c["hw_max"]),
            "bronMoeny_F": c["money"], "bronBox_F": c["box"]}]},
        {"name": "CameraRig", "position": [cam_x, cam_y, 0], "children": [
            {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [
                {"type": "Camera"}, {"type": "DigitalGlitch"}, {"type": "AnalogGlitch"}, {"type": "PostSettings"}]},
            {"name": "BG_UP_03", "children": [{"name": "Far", "components": [
                parallax(True), {"type": "TilemapRenderer", "sortingOrder": -30}]}]},
            {"name": "BG_UP_02", "children": [{"name": "Near", "components": [
                parallax(False), {"type": "TilemapRenderer", "sortingOrder": -20}]}]}]},
        {"name": "CameraFollow", "components": [{"type": "CameraFollow", "Pos": "CameraRig", "followRate": 0.12,
                                                 "stepMargin": run_objects.CAMERA_STEP_MARGIN}]},
        {"name": "GameManager", "components": [{
            "type": "GameManager", "destoryTilemap": "Destory", "attackStoneTilemap": "AttackStone"}]},
        {"name": "TakeMoney_Particles", "components": [{
            "type": "TakeMoney_Particles", "initParticlesNum": 5, "layerOrder": 40,
            "particlePre": {"template": "MoneySparkle"}}]},
        {"name": "CaveDebugBlast", "components": [{"type": "CaveDebugBlast"}]},
        {"template": "Player", "name": "Player", "position": spawn},
        {"name": "BossRoom", "position": [BOSS_X0 + BOSS_W / 2, 2 + BOSS_ROOM_ROWS / 2, 0],
         "scale": [BOSS_W, BOSS_ROOM_ROWS, 1]},
        {"name": "RoomTriggers", "children": room_markers},
    ]
    objects += [run_objects.input_object(), run_objects.place("ControlCanvas")]
    return {"objects": objects}


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def templates():
    out = {}
    for colour, worth, frames in (("Green", 1, "coin_green"), ("Red", 5, "coin_red")):
        out[f"Money{colour}"] = {
            "name": f"Money{colour}", "layer": "Pickup", "components": [
                {"type": "Rigidbody2D", "mass": 2, "freezeRotation": True},
                {"type": "CircleCollider2D", "radius": 0.22},
                {"type": "Money", "money": worth, "moveDistance": 3.5, "dalyTime": 0.6},
                {"type": "SpriteRenderer", "sprite": f"{frames}_0", "sortingOrder": 15},
                {"type": "Animator", "controller": frames}]}
    for n in CAVES:
        ramp = {1: [0.56, 0.37, 0.24], 2: [0.43, 0.48, 0.58], 3: [0.2, 0.66, 0.4], 4: [0.82, 0.25, 0.28],
                5: [0.75, 0.75, 0.78], 6: [0.72, 0.49, 1.0], 7: [1.0, 0.42, 0.21]}[n]
        out[f"TilePuff_{n}"] = {
            "name": f"TilePuff_{n}", "position": [0.5, 0.5, 0], "components": [
                {"type": "ParticleSystem", "sprite": "dust_1", "playOnAwake": True, "looping": False,
                 "duration": 0.5, "ratePerSecond": 0, "burstTime": 0, "burstCount": 5, "maxParticles": 8,
                 "lifetimeMin": 0.3, "lifetimeMax": 0.55, "speedMin": 0.6, "speedMax": 1.8,
                 "sizeMin": 0.3, "sizeMax": 0.55, "endSizeFactor": 0.3, "startColor": ramp + [0.9],
                 "endColor": ramp + [0], "drag": 2, "gravity": -1.5, "coneAngle": 180,
                 "shapeRotation": [-90, 0, 0], "sortingOrder": 30},
                {"type": "DestorySelf", "Time": 1.0}]}
    out["MoneySparkle"] = {
        "name": "MoneySparkle", "components": [
            {"type": "SpriteRenderer", "sprite": "sparkle_0", "sortingOrder": 40},
            {"type": "Animator", "controller": "money_sparkle"}]}
    items = json.load(open(os.path.join(ASSETS, "items.json")))
    for e in items["weaponItems"] + items["collectionItems"]:
        out[e["template"]] = {
            "name": e["template"], "layer": "Pickup", "components": [
                {"type": "Rigidbody2D", "mass": 2, "freezeRotation": True},
                {"type": "CircleCollider2D", "radius": 0.3},
                {"type": "CollectionItem", "moveDistance": 3.5, "dalyTime": 0.8}],
            "children": [{"name": "Picture", "components": [
                {"type": "SpriteRenderer", "sprite": e["icon"], "sortingOrder": 15}]}]}
    return out


def main():
    for n, c in CAVES.items():
        cave = run_objects.add_to(enemy_rooms.add_to_cave(make_cave(n, c), n), kill_banner=False)
        cave = boss_rooms.add_to_cave(cave, n)
        write(os.path.join(HERE, f"Cave_{n}.json"), cave)
    for name, doc in templates().items():
        write(os.path.join(ASSETS, "templates", f"{name}.json"), doc)
    for colour in ("green", "red"):
        write(os.path.join(ASSETS, "anim", f"coin_{colour}.json"), {
            "parameters": {}, "default": "Spin",
            "states": [{"name": "Spin", "clip": {"frames": [f"coin_{colour}_{i}" for i in range(4)], "fps": 10,
                                                 "loop": True}}], "transitions": []})


if __name__ == "__main__":
    main()
