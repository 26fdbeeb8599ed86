"""The boss room of every cave: its hand-built room (below the map, under the crumbling ceiling with
its switch) gets a boss room trigger.

    import boss_rooms
    boss_rooms.add_to_cave(scene, n)      # Cave_n: the "BossRoom" marker becomes an armed boss room

Caves 1-3 have the chain boss, 4-5 the lightning boss, 6-7 the grid-node boss. The room makes one
boss unless a difficulty is carried in (then 1 to 4); victory follows the boss that registered
last, so with several the bar and the win belong to one of them.
"""

FLASH = [f"room_flash_{i}" for i in range(5)]
BOSS = {1: "Boss01", 2: "Boss01", 3: "Boss01", 4: "Boss02", 5: "Boss02", 6: "Boss03", 7: "Boss03"}


def add_to_cave(scene, n):
    for o in scene["objects"]:
        if o.get("name") != "BossRoom":
            continue
        w, h = o.pop("scale")[:2]
        # Two cells in from each wall, so a boss made at the edge does not stand in it; from just
        # under the floor's top, so a player standing on the floor is inside.
        x, y = o["position"][0], o["position"][1]
        bottom, top = y - h / 2 - 0.1, y + h / 2
        o["position"] = [x, (bottom + top) / 2, 0]
        o["components"] = [{
            "type": "LVLManager", "spwan": True, "spwanDalyTime": 0.8, "kind": 1, "enemyNum": 1,
            "BossPre": [{"template": BOSS[n]}], "sps": FLASH, "playTime": 0.8, "size": [w - 4, top - bottom]}]
    return scene
