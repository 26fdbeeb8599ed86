"""The boss room of every cave: its hand-built room (below the map, under the crumbling ceiling with
its switch) gets a boss room trigger.

    import boss_rooms
    boss_rooms.add_to_cave(scene, n)      # Cave_n: the "BossRoom" marker becomes an armed boss room

The split follows what the camera shows of each room: its whole-view steps frame the room of
Cave_1, 2, 3 and 5 whole, so the chain boss (1, 2) and the lightning boss (3, 5), which use all of
it, live there; Cave_4, 6 and 7 show its lower part, where the grid-node boss stands and lays its
nodes. The room makes one
boss unless a difficulty is carried in (then 1 to 4); victory follows the boss that registered
last, so with several the bar and the win belong to one of them.
"""

FLASH = [f"room_flash_{i}" for i in range(5)]
BOSS = {1: "Boss01", 2: "Boss01", 3: "Boss02", 4: "Boss03", 5: "Boss02", 6: "Boss03", 7: "Boss03"}


def add_to_cave(scene, n):
    for o in scene["objects"]:
        if o.get("name") != "BossRoom":
            continue
        w, h = o.pop("scale")[:2]
        # Two cells in from each wall, so a boss made at the edge does not stand in it; from just
        # under the floor's top, so a player standing on the floor is inside.
        o["components"] = [{
            "type": "LVLManager", "spwan": True, "spwanDalyTime": 0.8, "kind": 1, "enemyNum": 1,
            "BossPre": [{"template": BOSS[n]}], "sps": FLASH, "playTime": 0.8, "size": [w - 4, h + 0.2]}]
    return scene
