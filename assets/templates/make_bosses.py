#!/usr/bin/env python3
"""Writes the boss templates (Boss01 the chained warden, Boss02 the storm orb, Boss03 the rune idol),
the storm orb's teleport burst and the bosses' animation controllers. Run it again after changing
a boss below. Boss03's lattice is placed in world coordinates: it fits the boss room that every cave
has in the same cells, open from x 4 to 18 and y 2 to 14."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)


def clip(frames, spacetime, loop):
    return {"SP": frames, "spacetime": spacetime, "loop": loop}


def character(hp):
    # Bosses drive themselves: the controller's own movement and gravity stay off.
    return {"type": "CharacterControl", "kind": 1, "Boss": True, "HP_MAX": hp, "RunEnable": False,
            "hitOffset": 1, "DeadBloodParticle": {"template": "EnemyBlood"}}


def boss01():
    # Throws as soon as a volley is due (about one every 12 s), and falls to four of the hero's bombs.
    return {"name": "Boss01", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "BoxCollider2D", "size": [2, 2]},
        character(4),
        {"type": "SpriteRenderer", "sprite": "boss1_idle_0", "sortingOrder": 18},
        {"type": "BossBase"},
        {"type": "Boss01", "sp": ".",
         "IDLE": clip(["boss1_idle_0", "boss1_idle_1"], 0.45, True),
         "MOVE": clip(["boss1_idle_0"], 0.1, True),
         "ATTACK_IN": clip(["boss1_attack_in_0", "boss1_attack_in_1"], 0.15, False),
         "ATTACK": clip(["boss1_attack_0", "boss1_attack_1"], 0.08, True),
         "ATTACK_OUT": clip(["boss1_attack_out_0", "boss1_attack_out_1"], 0.15, False),
         "DEAD": clip(["boss1_idle_0"], 0.1, False),
         "ChainMateral_H": "boss1_chain_h", "ChainMateral_V": "boss1_chain_v", "LayerOrder": 16,
         "WallLayer": ["Ground"], "attackF": 0.5, "weapon": {"template": "Boss01Bomb"}}]}


def boss02():
    return {"name": "Boss02", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "CircleCollider2D", "radius": 0.9},
        character(7),
        {"type": "SpriteRenderer", "sprite": "boss2_body_0", "sortingOrder": 18},
        {"type": "Animator", "controller": "boss02"},
        {"type": "Boss02", "normal_Color": [0.44, 0.95, 1, 1], "attack_Color": [1, 0.5, 0.3, 1],
         "particle": {"template": "Boss02Burst"}, "rayNum": 5, "layerOrder": 17,
         "lightingMateral": "boss2_bolt", "PosChangeTime": [0.04, 0.1], "RayChangeTime": [0.6, 1.5],
         "RayAttackTime": [1.2, 2.4], "posNum": [8, 13], "rayHitLayerMask": ["Ground"], "offsetR": 1.0,
         "boom": {"template": "Boss02Bomb"}, "boomAreaColor": [1, 0.42, 0.21, 0.7]}]}


def burst():
    return {"name": "Boss02Burst", "components": [
        {"type": "ParticleSystem", "sprite": "boss2_spark", "playOnAwake": False, "looping": False,
         "duration": 0.4, "ratePerSecond": 0, "burstTime": 0, "burstCount": 36, "lifetimeMin": 0.3,
         "lifetimeMax": 0.7, "speedMin": 2, "speedMax": 7, "sizeMin": 0.19, "sizeMax": 0.25,
         "endSizeFactor": 0.3, "startColor": [0.6, 1, 1, 1], "endColor": [0.72, 0.49, 1, 0], "drag": 3,
         "coneAngle": 180, "additive": True, "worldSpace": True, "sortingOrder": 32}]}


def boss03():
    cells = [{"uv00Pixels": [16 * k, 0], "uv11Pixels": [16 * k + 16, 16]} for k in range(3)]
    return {"name": "Boss03", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "BoxCollider2D", "size": [2.3, 2.2], "offset": [0, 1.1]},
        character(10),
        {"type": "SpriteRenderer", "sprite": "boss3_idle_0", "sortingOrder": 18},
        {"type": "Animator", "controller": "boss03"},
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "material": "boss3_nodes", "sortingOrder": 3},
        {"type": "DrawMesh", "particleUVPixelsArray": cells, "mainTexture": "boss3_nodes"},
        # 17 x 5 nodes over the middle of the room's floor (x 6.2 to 15.8, the lowest row half a cell
        # over it), 0.6 apart: closer than the hero is wide (0.7), so a hero standing anywhere over
        # the lattice covers a node and is struck, and the two cells by each wall are the only
        # floor that never is. Each node is drawn as the point that strikes: a small square.
        {"type": "Boss03", "bossRoomLayer": ["Ground"], "anim": ".", "bomb": {"template": "Boss03Bomb"},
         "bombAttackF": 0.4, "attackTime": 1.6, "attackOrgiPos": [11, 3.7], "attackArea": [10, 3.4],
         "nodeSpace": 0.6, "nodeHalfSize": 0.1}]}


def controller(states):
    return {"default": states[0]["name"], "states": states, "transitions": []}


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def main():
    for doc in (boss01(), boss02(), burst(), boss03()):
        write(os.path.join(HERE, doc["name"] + ".json"), doc)
    write(os.path.join(ASSETS, "anim", "boss02.json"), controller([
        {"name": "IDLE", "clip": {"frames": [f"boss2_body_{i}" for i in range(4)], "fps": 10, "loop": True}}]))


if __name__ == "__main__":
    main()
