"""The boss room of every cave: its hand-built room (below the map, under the crumbling ceiling with
its switch) gets a boss room trigger.

    import boss_rooms
    boss_rooms.add_to_cave(scene, n)      # Cave_n: the "BossRoom" marker becomes an armed boss room

The split follows what the camera shows of each room: its whole-view steps frame the room of
Cave_1, 2, 3 and 5 whole, so the chain boss (1, 2) and the lightning boss (3, 5), which use all of
it, live there; Cave_4, 6 and 7 show its lower part, where the grid-node boss stands and lays its
nodes. The room makes one boss at every difficulty; the difficulty's count goes to its escort, a
room over the same cells that sends a few of the cave's plain enemies into the fight a little
after the boss: more bars, a crowded fight.
"""

FLASH = [f"room_flash_{i}" for i in range(5)]
BOSS = {1: "Boss01", 2: "Boss01", 3: "Boss02", 4: "Boss03", 5: "Boss02", 6: "Boss03", 7: "Boss03"}
# The escort of each cave's boss, and how long after the hero comes in it follows, seconds: bomb
# throwers, one to four as the difficulty says, which keep a hero who stands still busy.
ESCORT = {n: (["Enemy_Thrower"], 6) for n in range(1, 8)}


def add_to_cave(scene, n):
    escorts = []
    for o in scene["objects"]:
        if o.get("name") != "BossRoom":
            continue
        w, h = o.pop("scale")[:2]
        # Two cells in from each wall, so a boss made at the edge does not stand in it; from just
        # under the floor's top, so a player standing on the floor is inside.
        size = [w - 4, h + 0.2]
        o["components"] = [{
            "type": "LVLManager", "spwan": True, "spwanDalyTime": 0.8, "kind": 1, "enemyNum": 1,
            "BossPre": [{"template": BOSS[n]}], "sps": FLASH, "playTime": 0.8, "size": size}]
        templates, delay = ESCORT[n]
        escorts.append({"name": "BossRoomEscort", "position": o["position"], "components": [{
            "type": "LVLManager", "spwan": True, "spwanDalyTime": delay, "kind": 0, "enemyNum": 1,
            "EnemyPre": [{"template": t} for t in templates], "sps": FLASH, "playTime": 0.6, "size": size}]})
    scene["objects"] += escorts
    return scene
