"""The boss room of every cave: its hand-built room (below the map, under the crumbling ceiling with
its switch) gets a boss room trigger.

    import boss_rooms
    boss_rooms.add_to_cave(scene, n)      # Cave_n: the "BossRoom" marker becomes an armed boss room

The split follows what the camera shows of each room: its whole-view steps frame the room of
Cave_1, 2, 3 and 5 whole, so the chain boss (1, 2) and the lightning boss (3, 5), which use all of
it, live there; Cave_4, 6 and 7 show its lower part, where the grid-node boss stands and lays its
nodes. The room makes one boss at every difficulty; the difficulty's count goes to its escort,
rooms over the same cells that send waves of plain enemies into the fight after the boss: more
bars, a crowded fight.
"""

FLASH = [f"room_flash_{i}" for i in range(5)]
BOSS = {1: "Boss01", 2: "Boss01", 3: "Boss02", 4: "Boss03", 5: "Boss02", 6: "Boss03", 7: "Boss03"}
# The escort of each boss: waves of enemies, each as many as the difficulty says (one to four),
# and how long after the hero comes in each follows, seconds. Self-bombers every twelve seconds
# keep a hero who stands still from outliving the fight; flying bombers make every bar count
# (Cave_5's rooms already cost it most of its wins, so it gets a chance of one, late). The
# grid-node boss falls within seconds to a player who knows it, so its escort comes at once.
SELF_BOMBERS = [(["Enemy_SelfBomber"], t) for t in (6, 18, 30, 42, 54)]
ESCORT = {
    1: SELF_BOMBERS + [(["Enemy_Flyer"], 24), (["Enemy_Thrower"] * 2 + ["Enemy_Flyer"], 44)],
    2: SELF_BOMBERS + [(["Enemy_Thrower", "Enemy_Flyer"], t) for t in (20, 40)],
    3: SELF_BOMBERS + [(["Enemy_Flyer"], 30)],
    5: SELF_BOMBERS + [(["Enemy_Thrower"] * 3 + ["Enemy_Flyer"], 40)],
    4: [(["Enemy_Flyer"], 2)] + [(["Enemy_SelfBomber"], t) for t in (4, 10)],
    6: [(["Enemy_Flyer"], 20)],
    7: [(["Enemy_Flyer"], 20)],
}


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
        # The escort's rooms reach to half a cell from each wall: a hero waiting beside the
        # grid-node boss's lattice, at the room's edge, is inside too (and its waves come).
        escort_size = [w - 1, h + 0.2]
        for k, (templates, delay) in enumerate(ESCORT[n]):
            escorts.append({"name": "BossRoomEscort" + (f"_Wave{k + 1}" if k else ""), "position": o["position"],
                            "components": [{
                                "type": "LVLManager", "spwan": True, "spwanDalyTime": delay, "kind": 0,
                                "enemyNum": 1, "EnemyPre": [{"template": t} for t in templates], "sps": FLASH,
                                "playTime": 0.6, "size": escort_size}]})
    scene["objects"] += escorts
    return scene
