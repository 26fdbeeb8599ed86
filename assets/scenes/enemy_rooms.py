"""The enemies of the level scenes: the room triggers of the caves and the test level's group.

    import enemy_rooms
    enemy_rooms.add_to_cave(scene, n)     # Cave_n: its "RoomTriggers" bands become armed rooms
    enemy_rooms.playtest_objects()        # the test level's spawner

The cave generator carves its rooms at random heights, so each trigger is a band over every row a
room can fall in; spawn points inside rock are drawn again. The hand-built boss room is left alone.
Harder from Cave_1 to Cave_7: a nastier mix, shorter delays and, deep down, a second wave per band.
"""

FLASH = [f"room_flash_{i}" for i in range(5)]

# Per cave: templates (repeats weigh the draw), the room's own count when no difficulty is
# carried in, the delay in seconds, and the waves per band.
MIX = {
    1: (["Enemy_Walker"] * 3 + ["Enemy_Thrower"], 2, 0.8, 1),
    2: (["Enemy_Walker"] * 2 + ["Enemy_Thrower", "Enemy_SelfBomber"], 2, 0.7, 1),
    3: (["Enemy_Walker", "Enemy_Thrower", "Enemy_SelfBomber", "Enemy_Lightning"], 2, 0.6, 1),
    4: (["Enemy_Walker", "Enemy_Thrower"] * 2 + ["Enemy_SelfBomber", "Enemy_Lightning", "Enemy_Flyer"], 3, 0.5, 1),
    5: (["Enemy_Thrower"] * 2 + ["Enemy_SelfBomber", "Enemy_Lightning"] * 2 + ["Enemy_Flyer"], 3, 0.45, 2),
    6: (["Enemy_Thrower", "Enemy_SelfBomber"] * 2 + ["Enemy_Lightning", "Enemy_Flyer"], 3, 0.4, 2),
    7: (["Enemy_Thrower", "Enemy_SelfBomber", "Enemy_Flyer"] * 2 + ["Enemy_Lightning"], 4, 0.3, 2),
}


def room(name, position, size, templates, count, delay):
    return {"name": name, "position": position, "components": [{
        "type": "LVLManager", "spwan": True, "spwanDalyTime": delay, "kind": 0, "enemyNum": count,
        "EnemyPre": [{"template": t} for t in templates], "sps": FLASH, "playTime": 0.6,
        "size": size}]}


def add_to_cave(scene, n):
    templates, count, delay, waves = MIX[n]
    for o in scene["objects"]:
        if o.get("name") != "RoomTriggers":
            continue
        rooms = []
        for band in o.get("children", []):
            w, h = band["scale"][0], band["scale"][1]
            for k in range(waves):
                # A later wave waits longer, so it comes while the first is being fought.
                rooms.append(room(band["name"] + ("" if k == 0 else f"_Wave{k + 1}"), band["position"], [w, h],
                                  templates, count, delay + 2.5 * k))
        o["children"] = rooms
    return scene


def playtest_objects():
    return [{"name": "SpwanEnemy", "position": [13.5, 7.5, 0], "components": [{
        "type": "SpwanEnemy", "enemyNum": 4, "size": [7, 3],
        "preEnemys": [{"template": t} for t in ("Enemy_Walker", "Enemy_Thrower", "Enemy_SelfBomber",
                                                 "Enemy_Lightning", "Enemy_Flyer")]}]}]
