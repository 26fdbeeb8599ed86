#!/usr/bin/env python3
"""Writes the enemy templates (plain walker, bomb thrower, self-bomber, lightning creature, flying
bomber), the blood burst they spray and the animation controllers of their sprites. Run it again
after changing an enemy below."""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ANIM = os.path.join(os.path.dirname(HERE), "anim")

BOX = {"type": "BoxCollider2D", "size": [0.7, 0.9]}


def write(path, doc):
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def character(hp, **kw):
    c = {"type": "CharacterControl", "kind": 1, "HP_MAX": hp, "hitOffset": 0.5,
         "wallJumpClimb": [7.5, 16], "wallJumpOff": [8.5, 7], "wallLeap": [18, 17],
         "DeadBloodParticle": {"template": "EnemyBlood"}}
    c.update(kw)
    return c


def walker(name, sprite_kind, hp, speed, ai, extra=()):
    return {"name": name, "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        BOX,
        {"type": "Controller2D", "collisionMask": ["Ground"]},
        character(hp, moveSpeed=speed, enemyAI="."),
        dict({"type": "EnemyAI", "HitLayer": ["Player", "Ground"], "WallLayer": ["Ground"]}, **ai),
        {"type": "SpriteRenderer", "sprite": f"enemy_{sprite_kind}_0", "sortingOrder": 18},
        {"type": "Animator", "controller": f"enemy_{sprite_kind}"},
        {"type": "Character", "animator": "."},
        {"type": "BoomWeaponManager", "boom": {"template": "EnemyBomb"}, "control": ".", "FireForce": 300},
        *extra]}


LIGHTNING = {"rayWidth_Start": 0.0625, "rayWidth_End": 0.0625, "layerOrder": 17,
             "lightingMateral": "EnemyLightning", "rayHitLayerMask": ["Ground"]}


def templates():
    out = {}
    out["Enemy_Walker"] = walker("Enemy_Walker", "walker", 2, 3.5, {"FireBmob": False, "SelfBmob": False})
    out["Enemy_Thrower"] = walker("Enemy_Thrower", "thrower", 2, 3.0,
                                  {"FireBmob": True, "SelfBmob": False, "fireTime": 2.5})
    out["Enemy_SelfBomber"] = walker("Enemy_SelfBomber", "selfbomber", 1, 4.5,
                                     {"FireBmob": False, "SelfBmob": True, "selfBombDistance": 1.8})
    lightning = dict({"type": "Electric_Enemy", "normal_Color": [0.85, 1, 1, 1],
                      "attack_Color": [1, 0.6, 0.5, 1], "offsetR": 0.45, "rayNum": 8}, **LIGHTNING)
    out["Enemy_Lightning"] = {"name": "Enemy_Lightning", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "BoxCollider2D", "size": [0.8, 0.8]},
        {"type": "Controller2D", "collisionMask": ["Ground"]},
        character(3, moveSpeed=2.5, enemyAI="."),
        {"type": "EnemyAI", "HitLayer": ["Player", "Ground"], "WallLayer": ["Ground"]},
        {"type": "SpriteRenderer", "sprite": "enemy_lightning_0", "sortingOrder": 18},
        {"type": "Animator", "controller": "enemy_lightning"},
        lightning]}
    flyer = dict({"type": "Enemy_G", "normal_Color": [1, 1, 1, 1], "attack_Color": [1, 0.55, 0.45, 1],
                  "offsetR": 0.5, "rayNum": 4, "AttackDistance": 4.5, "BombPre": {"template": "FlyerBomb"},
                  "boomAreaColor": [1, 0.42, 0.21, 0.7]}, **LIGHTNING)
    out["Enemy_Flyer"] = {"name": "Enemy_Flyer", "layer": "Enemy", "components": [
        {"type": "Rigidbody2D", "bodyType": 1},
        {"type": "BoxCollider2D", "size": [0.8, 0.6]},
        character(1, RunEnable=False),
        {"type": "SpriteRenderer", "sprite": "enemy_flyer_0", "sortingOrder": 18},
        {"type": "Animator", "controller": "enemy_flyer"},
        flyer]}
    # Sprays up and away: the character turns it by (angle, 90, 90), and the shape turns the cone
    # from +z into the plane.
    out["EnemyBlood"] = {"name": "EnemyBlood", "rotation": [0, 90, 0], "components": [
        {"type": "ParticleSystem", "sprite": "particle_dot", "playOnAwake": True, "looping": False,
         "duration": 0.5, "ratePerSecond": 0, "burstTime": 0, "burstCount": 14, "lifetimeMin": 0.35,
         "lifetimeMax": 0.7, "speedMin": 2.0, "speedMax": 4.5, "sizeMin": 0.1, "sizeMax": 0.2,
         "endSizeFactor": 0.5, "startColor": [0.82, 0.25, 0.28, 1], "endColor": [0.54, 0.12, 0.18, 0],
         "gravity": 9, "coneAngle": 35, "shapeRotation": [180, 0, 0], "sortingOrder": 24},
        {"type": "DestorySelf", "Time": 1.0}]}
    return out


def walker_anim(kind):
    f = [f"enemy_{kind}_{i}" for i in range(4)]
    state = lambda name, frames, fps, loop, abilities: {
        "name": name, "clip": {"frames": frames, "fps": fps, "loop": loop},
        "behaviours": [{"type": "CharacterState", "ListAbilityData": abilities}]}
    return {
        "parameters": {"RUN": False, "JUMP": False, "GROUNDED": False, "RUNTURN": False, "FALL": False,
                       "WALLSLIDE": False},
        "default": "Idle",
        "states": [state("Idle", [f[0], f[2]], 2, True, ["Idle"]),
                   state("Run", f, 9, True, ["Move"]),
                   state("Jump", [f[1]], 1, True, ["Jump", "WallSlide"]),
                   state("Fall", [f[3]], 1, True, ["Landing", "WallSlide"]),
                   state("WallSlide", [f[1]], 1, True, ["Landing", "WallSlide"]),
                   state("Landed", [f[1], f[0]], 12, False, ["Landed"])],
        "transitions": [
            {"from": "Idle", "to": "Jump", "conditions": {"JUMP": True}},
            {"from": "Idle", "to": "Run", "conditions": {"RUN": True}},
            {"from": "Run", "to": "Jump", "conditions": {"JUMP": True}},
            {"from": "Run", "to": "Idle", "conditions": {"RUN": False}},
            {"from": "Jump", "to": "WallSlide", "conditions": {"WALLSLIDE": True}},
            {"from": "Jump", "to": "Fall", "conditions": {"FALL": True}},
            {"from": "Fall", "to": "Landed", "conditions": {"GROUNDED": True}},
            {"from": "Fall", "to": "WallSlide", "conditions": {"WALLSLIDE": True}},
            {"from": "WallSlide", "to": "Landed", "conditions": {"GROUNDED": True}},
            {"from": "WallSlide", "to": "Jump", "conditions": {"WALLSLIDE": False, "FALL": False}},
            {"from": "WallSlide", "to": "Fall", "conditions": {"WALLSLIDE": False}},
            {"from": "Landed", "to": "Idle", "exitTime": 1}]}


def loop_anim(kind, fps):
    return {"parameters": {}, "default": "Loop", "states": [
        {"name": "Loop", "clip": {"frames": [f"enemy_{kind}_0", f"enemy_{kind}_1"], "fps": fps, "loop": True}}],
        "transitions": []}


def main():
    for name, doc in templates().items():
        write(os.path.join(HERE, f"{name}.json"), doc)
    for kind in ("walker", "thrower", "selfbomber"):
        write(os.path.join(ANIM, f"enemy_{kind}.json"), walker_anim(kind))
    write(os.path.join(ANIM, "enemy_lightning.json"), loop_anim("lightning", 6))
    write(os.path.join(ANIM, "enemy_flyer.json"), loop_anim("flyer", 8))


if __name__ == "__main__":
    main()
