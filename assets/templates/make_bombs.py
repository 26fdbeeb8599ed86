#!/usr/bin/env python3
"""Writes the bomb templates and their explosion effects beside this file. The numbers live here,
one place for every bomb; run it again after changing one. The JSON files are what the game loads.

The player's bomb is the template the bomb skills write on, so nothing else may use it: enemies,
the flying bomber and the bosses each have their own."""
import json
import os
import re

HERE = os.path.dirname(os.path.abspath(__file__))

HOT = [1, 0.42, 0.21, 1]       # danger orange: the pulse's hot colour (alpha 1, or it never swaps)
WHITE = [1, 1, 1, 1]
RED_HOT = [1, 0.25, 0.28, 1]
CIRCLE = [1, 0.88, 0.3, 0.55]   # the blast circle of the player's bombs
ENEMY_CIRCLE = [1, 0.22, 0.25, 0.6]  # drawn only when a non-enemy throws one; enemies draw their bombs red
LAYER_ORDER = 22                # above the characters (20) and their dust (21)


def effect(name, frames, fps, sparks, debris, smoke, life):
    """An explosion: the drawn fire ball, a spray of sparks, rock chips and rising smoke."""
    return {
        "name": name,
        "components": [
            {"type": "DestorySelf", "Time": life},
            {"type": "ParticleSystem", "sprite": "bomb_spark", "looping": False, "duration": 0.5,
             "ratePerSecond": 0, "burstTime": 0, "burstCount": sparks, "lifetimeMin": 0.25,
             "lifetimeMax": 0.55, "speedMin": 3, "speedMax": 9, "sizeMin": 0.125, "sizeMax": 0.125,
             "startColor": [1, 0.95, 0.6, 1], "endColor": [1, 0.42, 0.21, 0], "gravity": 9, "drag": 2.5,
             "coneAngle": 180, "additive": True, "sortingOrder": 32},
        ],
        "children": [
            {"name": "Fire", "components": [
                {"type": "SpriteRenderer", "sprite": frames + "_0", "sortingOrder": 30},
                {"type": "Animator", "controller": "bomb_" + frames},
                {"type": "DestorySelf", "Time": 8 / fps}]},
            {"name": "Earth", "components": [
                {"type": "ParticleSystem", "sprite": "debris_0", "looping": False, "duration": 1,
                 "ratePerSecond": 0, "burstTime": 0, "burstCount": debris, "lifetimeMin": 0.5,
                 "lifetimeMax": 0.9, "speedMin": 3, "speedMax": 7.5, "sizeMin": 0.19, "sizeMax": 0.19,
                 "startColor": WHITE, "endColor": [1, 1, 1, 0.6], "gravity": 16, "coneAngle": 75,
                 "shapeRotation": [-90, 0, 0], "sortingOrder": 29}]},
            {"name": "Rock", "components": [
                {"type": "ParticleSystem", "sprite": "debris_1", "looping": False, "duration": 1,
                 "ratePerSecond": 0, "burstTime": 0, "burstCount": max(1, debris // 2), "lifetimeMin": 0.5,
                 "lifetimeMax": 0.8, "speedMin": 2.5, "speedMax": 6, "sizeMin": 0.125, "sizeMax": 0.125,
                 "startColor": WHITE, "endColor": [1, 1, 1, 0.6], "gravity": 16, "coneAngle": 90,
                 "shapeRotation": [-90, 0, 0], "sortingOrder": 29}]},
            {"name": "Smoke", "components": [
                {"type": "ParticleSystem", "sprite": "smoke_puff", "looping": False, "duration": 1,
                 "ratePerSecond": 0, "burstTime": 0.12, "burstCount": smoke, "lifetimeMin": 0.7,
                 "lifetimeMax": 1.1, "speedMin": 0.4, "speedMax": 1.6, "sizeMin": 0.375, "sizeMax": 0.5,
                 "endSizeFactor": 1.8, "startColor": [0.85, 0.85, 0.9, 0.75], "endColor": [0.6, 0.6, 0.7, 0],
                 "gravity": -1.2, "drag": 1.5, "coneAngle": 180, "radius": 0.4, "sortingOrder": 28}]},
        ],
    }


def fuse_sparks(pos):
    """Sparks from the burning fuse; they stay where they were born, so a flying bomb leaves a trail."""
    return {"name": "Fuse", "position": pos, "components": [
        {"type": "ParticleSystem", "sprite": "bomb_spark", "looping": True, "ratePerSecond": 45,
         "lifetimeMin": 0.2, "lifetimeMax": 0.45, "speedMin": 0.5, "speedMax": 1.5, "sizeMin": 0.125,
         "sizeMax": 0.125, "startColor": [1, 0.95, 0.55, 1], "endColor": [1, 0.42, 0.21, 0], "gravity": 3,
         "coneAngle": 60, "shapeRotation": [-90, 0, 0], "additive": True, "worldSpace": True,
         "sortingOrder": LAYER_ORDER + 1}]}


def bomb(name, sprite, radius, fuse, area, power, kill, hot, circle, effect_name, glow_at,
         draw=True, stick_layer=("Ground",), mass=1.0, gravity=1.4, extra=None):
    fields = {
        "type": "Boom_Normal", "BoomP": {"template": effect_name}, "BoomArea": area,
        "DrawBoomArea": draw, "BoomAreaLinColor": circle, "BoomAreaDrawLinMateral": "BoomAreaLine",
        "BoomPower": power, "BoomKillPower": kill, "Time": fuse, "LayerOrder": LAYER_ORDER, "SP": "SP",
        "startColor": hot, "endColor": WHITE,
        "stick": False, "stickLayer": list(stick_layer), "Breaks": False, "ResizeBomb": False,
    }
    fields.update(extra or {})
    return {
        "name": name, "layer": "Bomb",
        "components": [
            {"type": "Rigidbody2D", "mass": mass, "gravityScale": gravity, "freezeRotation": True},
            {"type": "CircleCollider2D", "radius": radius},
            fields,
        ],
        "children": [
            {"name": "SP", "components": [{"type": "SpriteRenderer", "sprite": sprite,
                                           "sortingOrder": LAYER_ORDER}],
             "children": [{"name": "Glow", "position": glow_at, "components": [
                 {"type": "SpriteRenderer", "sprite": "bomb_glow", "sortingOrder": LAYER_ORDER + 1,
                  "additive": True}]}]},
            fuse_sparks(glow_at),
        ],
    }


def main():
    templates = [
        effect("BombExplosion", "boom", 22, sparks=22, debris=10, smoke=7, life=1.3),
        effect("SmallBombExplosion", "boom_small", 24, sparks=10, debris=4, smoke=3, life=1.0),
        # The player's bomb: a long enough fuse that its pulse reaches its frame-by-frame flicker
        # before the blast; its own blast flings the player (a bomb jump) but never hurts it.
        bomb("PlayerBomb", "bomb_player", 0.3, 2.4, 3.0, 12, 1, HOT, CIRCLE, "BombExplosion", [0.16, 0.36, 0],
             stick_layer=("Ground", "Enemy"),
             extra={"BoomBreaks": {"template": "BombFragment"}, "addForce": 220, "boomNum": 5}),
        # What the player's bomb scatters with the fragment skill; never scatters again.
        bomb("BombFragment", "bomb_fragment", 0.18, 0.9, 1.3, 8, 1, HOT, CIRCLE, "SmallBombExplosion",
             [0.06, 0.2, 0], draw=False, mass=0.5),
        # The walkers' bomb and their self-destruct charge.
        bomb("EnemyBomb", "bomb_enemy", 0.3, 2.4, 1.9, 10, 1, RED_HOT, ENEMY_CIRCLE, "BombExplosion",
             [0.16, 0.36, 0]),
        # The flying bomber drops it; the bomber sets a radius of its own.
        bomb("FlyerBomb", "bomb_enemy", 0.3, 1.6, 3.5, 10, 1, RED_HOT, ENEMY_CIRCLE, "BombExplosion",
             [0.16, 0.36, 0]),
        # The chain boss's fan: its push of 400 lifts a bomb of mass 2 just over the boss, so the five
        # come down within about four cells of it and lie on the floor in their red circles for a
        # moment before they blow: a hero who keeps away is safe, one who stands under the boss
        # loses two hit points a volley.
        bomb("Boss01Bomb", "bomb_boss", 0.4, 2.2, 3.0, 12, 2, RED_HOT, ENEMY_CIRCLE, "BombExplosion",
             [0.19, 0.5, 0], mass=2),
        bomb("Boss02Bomb", "bomb_boss", 0.4, 1.3, 2.5, 12, 1, RED_HOT, ENEMY_CIRCLE, "BombExplosion",
             [0.19, 0.5, 0], mass=2),
        # The grid-node boss sets a fuse of 0.4 s on each copy.
        bomb("Boss03Bomb", "bomb_enemy", 0.3, 0.4, 1.3, 10, 1, RED_HOT, ENEMY_CIRCLE, "SmallBombExplosion",
             [0.16, 0.36, 0]),
    ]
    for t in templates:
        with open(os.path.join(HERE, t["name"] + ".json"), "w") as f:
            text = json.dumps(t, indent=1)
            # Vectors, colours and layer lists on one line each.
            text = re.sub(r"\[\s+([^\[\]{}]*?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
            f.write(text + "\n")


if __name__ == "__main__":
    main()
