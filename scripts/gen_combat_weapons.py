#!/usr/bin/env python3
"""Writes the weapon templates under templates/combat/: the weapon holder with a low-poly
model for every weapon number of every category (the look follows the atlas pictures
G_<cat>_<num> of assets/atlas/weapons.json: the same kind of picture and the same colours),
the bombs of category 3, the projectiles, explosions, kick and melee volumes, shells, muzzle
and hit effects. Run from the repository root; the output is committed."""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ATLAS = json.load(open(os.path.join(ROOT, "assets/atlas/weapons.json")))
OUT = os.path.join(ROOT, "templates/combat")
LAYER_PROJECTILE = 11
LAYER_EFFECT = 13
LAYER_VIEW_MODEL = "ViewModel"  # drawn by the player's view-model camera, over the world


def colours(frame):
    f = ATLAS["frames"][frame]
    c = dict(ATLAS["pictures"][f["picture"]].get("colors", {}))
    c.update(f.get("colors", {}))
    c.setdefault("glow", c.get("accent", "#FFFFFF"))
    c.setdefault("edge", "#D8DCE2")
    return f["picture"], c


def part(name, mesh, pos, scale, colour, rot=None, glow=False):
    o = {"name": name, "position": pos, "scale": scale,
         "components": [{"type": "MeshRenderer", "mesh": mesh,
                         "material": {"color": colour, "emission": colour} if glow else colour}]}
    if rot:
        o["rotation"] = rot
    return o


def barrel(name, z0, z1, r, y, colour):
    # A cylinder along +Z from z0 to z1 (the mesh is 2 long along Y).
    return part(name, "Cylinder", [0, y, (z0 + z1) / 2], [r, (z1 - z0) / 2, r], colour, [90, 0, 0])


# Models: x right, y up, z forward (the muzzle end), origin at the grip, about 1 unit long.
def rifle(c, long=0.55, scoped=False, stock=True):
    p = [part("Receiver", "Box", [0, 0.05, 0.05], [0.06, 0.09, 0.42], c["body"]),
         barrel("Barrel", 0.25, 0.25 + long, 0.035, 0.07, c["trim"]),
         part("Grip", "Box", [0, -0.06, -0.02], [0.06, 0.14, 0.06], c["trim"], [15, 0, 0]),
         part("Magazine", "Box", [0, -0.07, 0.12], [0.05, 0.14, 0.07], c["trim"], [-8, 0, 0]),
         part("Accent", "Box", [0.031, 0.06, 0.05], [0.005, 0.02, 0.3], c["accent"], glow=True)]
    if stock:
        p.append(part("Stock", "Box", [0, 0.02, -0.28], [0.06, 0.1, 0.26], c["trim"]))
    if scoped:
        p.append(barrel("Scope", -0.05, 0.22, 0.035, 0.16, "#1C2129"))
        p.append(part("Lens", "Sphere", [0, 0.16, 0.22], [0.05, 0.05, 0.02], "#8FD3FF", glow=True))
    return p


def shotgun(c, sawed=False):
    long = 0.3 if sawed else 0.6
    return [part("Receiver", "Box", [0, 0.05, 0.05], [0.09, 0.12, 0.3], c["body"]),
            barrel("BarrelL", 0.18, 0.18 + long, 0.04, 0.09, c["body"]),
            barrel("BarrelR", 0.18, 0.18 + long, 0.03, 0.03, "#3A3734"),
            part("Pump", "Box", [0, 0.02, 0.35], [0.08, 0.07, 0.18], c["trim"]),
            part("Grip", "Box", [0, -0.06, -0.03], [0.06, 0.15, 0.07], c["trim"], [18, 0, 0]),
            part("Stock", "Box", [0, 0.0, -0.22 if sawed else -0.3], [0.07, 0.11, 0.16 if sawed else 0.3], c["trim"]),
            part("Accent", "Box", [0.046, 0.06, 0.05], [0.005, 0.02, 0.2], c["accent"], glow=True)]


def crossbow(c):
    return [part("Stock", "Box", [0, 0.02, 0.05], [0.07, 0.08, 0.7], c["body"]),
            part("Limbs", "Box", [0, 0.05, 0.38], [0.7, 0.03, 0.04], "#C9C2B5", [0, 0, 0]),
            part("String", "Box", [0, 0.05, 0.3], [0.66, 0.005, 0.005], "#E8E8E8"),
            part("Bolt", "Box", [0, 0.08, 0.3], [0.015, 0.015, 0.45], c["accent"], glow=True),
            part("Grip", "Box", [0, -0.07, -0.05], [0.05, 0.14, 0.06], c["trim"], [15, 0, 0])]


def launcher(c, rocket=False):
    p = [barrel("Tube", -0.3 if rocket else 0.0, 0.6, 0.1 if rocket else 0.075, 0.1, c["body"]),
         part("Grip", "Box", [0, -0.06, 0.0], [0.06, 0.15, 0.07], c["trim"], [15, 0, 0]),
         part("Sight", "Box", [0.09, 0.2, 0.2], [0.03, 0.06, 0.08], c["trim"]),
         part("Band", "Cylinder", [0, 0.1, 0.5], [0.115 if rocket else 0.087, 0.012, 0.115 if rocket else 0.087],
              c["accent"], [90, 0, 0])]
    if rocket:
        p.append(part("Warhead", "Cone", [0, 0.1, 0.66], [0.14, 0.16, 0.14], "#8C2F2F", [90, 0, 0]))
    else:
        p.append(part("Drum", "Cylinder", [0, 0.02, 0.12], [0.16, 0.07, 0.16], c["trim"], [90, 0, 0]))
    return p


def pistol(c, revolver=False, smg=False, flare=False):
    long = 0.3 if smg else 0.22
    p = [part("Slide", "Box", [0, 0.06, 0.08], [0.06, 0.08, long], c["body"]),
         part("Grip", "Box", [0, -0.04, -0.01], [0.055, 0.15, 0.07], c["trim"], [15, 0, 0]),
         part("Accent", "Box", [0.031, 0.06, 0.08], [0.004, 0.02, long * 0.7], c["accent"], glow=True)]
    if revolver:
        p.append(part("Cylinder", "Cylinder", [0, 0.05, 0.06], [0.08, 0.04, 0.08], c["trim"], [90, 0, 0]))
        p.append(barrel("Barrel", 0.1, 0.36, 0.025, 0.07, c["body"]))
    if smg:
        p.append(part("Magazine", "Box", [0, -0.1, 0.1], [0.04, 0.18, 0.05], c["trim"]))
    if flare:
        p.append(barrel("Barrel", 0.05, 0.3, 0.05, 0.06, "#E0661C"))
    return p


def blade(c, kind):
    if kind == "knife":
        return [part("Handle", "Box", [0, 0, 0], [0.04, 0.05, 0.14], c.get("trim", "#3A2C1F")),
                part("Blade", "Box", [0, 0.01, 0.2], [0.012, 0.05, 0.26], c.get("edge", "#D8DCE2")),
                part("Guard", "Box", [0, 0, 0.075], [0.05, 0.1, 0.015], c["accent"], glow=True)]
    if kind == "sword":
        return [part("Handle", "Box", [0, 0, 0], [0.04, 0.04, 0.22], c.get("trim", "#202433")),
                part("Guard", "Box", [0, 0, 0.12], [0.05, 0.16, 0.02], c["accent"], glow=True),
                part("Blade", "Box", [0, 0, 0.55], [0.012, 0.07, 0.82], c.get("body", "#AEB4BC"),
                     glow=c.get("body", "").upper() == "#58C8FF")]
    if kind == "axe":
        return [part("Haft", "Box", [0, 0, 0.25], [0.04, 0.04, 0.7], c.get("trim", "#5B4632")),
                part("Head", "Box", [0, 0.1, 0.55], [0.03, 0.22, 0.14], c.get("body", "#B23A2E")),
                part("Edge", "Box", [0, 0.2, 0.55], [0.032, 0.03, 0.16], c.get("edge", "#D8DCE2"))]
    if kind == "hammer":
        return [part("Haft", "Box", [0, 0, 0.25], [0.04, 0.04, 0.75], c.get("trim", "#5B4632")),
                part("Head", "Box", [0, 0, 0.62], [0.14, 0.14, 0.24], c.get("body", "#59626E"), [90, 0, 0]),
                part("Glow", "Sphere", [0, 0.13, 0.62], [0.06, 0.06, 0.06], c["glow"], glow=True)]
    if kind == "baton":
        return [barrel("Baton", -0.05, 0.6, 0.03, 0, c.get("body", "#2F353D")),
                part("Grip", "Box", [0, -0.06, 0.0], [0.035, 0.1, 0.035], c.get("trim", "#11151B")),
                part("Accent", "Box", [0, 0, 0.58], [0.05, 0.05, 0.03], c["accent"], glow=True)]
    # chainsaw
    return [part("Motor", "Box", [0, 0.03, 0.0], [0.14, 0.16, 0.24], c.get("body", "#E0661C")),
            part("Bar", "Box", [0, 0.03, 0.38], [0.03, 0.1, 0.55], "#AEB4BC"),
            part("Chain", "Box", [0, 0.03, 0.38], [0.034, 0.12, 0.57], "#2F353D"),
            part("Handle", "Box", [0, 0.14, -0.04], [0.04, 0.04, 0.16], c.get("trim", "#11151B"))]


def bomb_model(c, kind):
    if kind == "pipe":
        return [barrel("Pipe", -0.1, 0.1, 0.045, 0, c.get("body", "#59626E")),
                part("Cap", "Box", [0, 0, 0.11], [0.1, 0.1, 0.02], c.get("trim", "#2F353D")),
                part("Fuse", "Sphere", [0, 0.06, 0.11], [0.02, 0.02, 0.02], c["accent"], glow=True)]
    if kind in ("canister", "charge"):
        shape = "Box" if kind == "charge" else "Cylinder"
        scale = [0.16, 0.1, 0.22] if kind == "charge" else [0.09, 0.08, 0.09]
        return [part("Body", shape, [0, 0, 0], scale, c.get("body", "#59626E")),
                part("Top", "Box", [0, 0.08, 0], [0.05, 0.04, 0.05], c.get("trim", "#2F353D")),
                part("Light", "Sphere", [0, 0.11, 0], [0.025, 0.025, 0.025], c["accent"], glow=True)]
    body = [part("Body", "Sphere", [0, 0, 0], [0.12, 0.14, 0.12], c.get("body", "#4A5E34")),
            part("Spoon", "Box", [0.04, 0.08, 0], [0.02, 0.08, 0.03], c.get("trim", "#2F353D")),
            part("Pin", "Sphere", [-0.02, 0.1, 0], [0.03, 0.03, 0.03], c["accent"], glow=True)]
    if kind == "cluster":
        body += [part("Bomblet" + str(i), "Sphere", [0.06 * dx, -0.02, 0.06 * dz], [0.05, 0.05, 0.05],
                      c.get("trim", "#2F353D")) for i, (dx, dz) in enumerate([(1, 1), (-1, 1), (0, -1.2)])]
    if kind == "sticky":
        body.append(part("Goo", "Sphere", [0, -0.06, 0], [0.14, 0.05, 0.14], "#9BE15D", glow=True))
    return body


def model(cat, num):
    pic, c = colours("G_%d_%d" % (cat, num))
    table = {
        "rifle": lambda: rifle(c), "scoped": lambda: rifle(c, 0.7, scoped=True),
        "smg": lambda: pistol(c, smg=True) if cat == 1 else rifle(c, 0.3, stock=False),
        "shotgun": lambda: shotgun(c), "sawedoff": lambda: shotgun(c, sawed=True),
        "crossbow": lambda: crossbow(c), "launcher": lambda: launcher(c),
        "rocket": lambda: launcher(c, rocket=True), "pistol": lambda: pistol(c),
        "revolver": lambda: pistol(c, revolver=True), "flare": lambda: pistol(c, flare=True),
    }
    if pic in table:
        return table[pic]()
    if pic in ("knife", "sword", "axe", "hammer", "baton", "chainsaw"):
        return blade(c, pic)
    return bomb_model(c, pic)


# Named points of each model kind, in model space: where the right and the left hand hold it
# ("GripR", "GripL"; no left grip: a one-handed weapon), where shots and launched objects
# leave ("Muzzle") and where a blade's trail is drawn ("BladeTrail"). The player's view-model
# rig puts the hands and the holder's effects on them.
def points(pic, cat):
    rifle_like = {"rifle": 0.55, "scoped": 0.7, "smg": 0.3}
    if pic in rifle_like and not (pic == "smg" and cat == 1):
        return {"GripR": [0, -0.05, -0.02], "GripL": [0, 0.0, 0.38],
                "Muzzle": [0, 0.07, 0.27 + rifle_like[pic]]}
    if pic in ("shotgun", "sawedoff"):
        long = 0.3 if pic == "sawedoff" else 0.6
        return {"GripR": [0, -0.05, -0.03], "GripL": [0, 0.0, 0.35], "Muzzle": [0, 0.09, 0.2 + long]}
    if pic == "crossbow":
        return {"GripR": [0, -0.06, -0.05], "GripL": [0, -0.01, 0.22], "Muzzle": [0, 0.08, 0.53]}
    if pic == "launcher":
        return {"GripR": [0, -0.05, 0], "GripL": [0, 0.03, 0.4], "Muzzle": [0, 0.1, 0.62]}
    if pic == "rocket":
        return {"GripR": [0, -0.05, 0], "GripL": [0, 0.0, 0.35], "Muzzle": [0, 0.1, 0.62]}
    if pic in ("pistol", "revolver", "flare", "smg"):
        muzzle = {"pistol": 0.2, "revolver": 0.37, "flare": 0.31, "smg": 0.24}[pic]
        left = [0, -0.12, 0.1] if pic == "smg" else [-0.04, -0.07, 0.02]
        return {"GripR": [0, -0.04, -0.01], "GripL": left, "Muzzle": [0, 0.06, muzzle]}
    blades = {
        "knife": ({"GripR": [0, 0, 0]}, [0, 0.01, 0.3], [0, 0.01, 0.33]),
        "sword": ({"GripR": [0, 0, -0.03]}, [0, 0, 0.9], [0, 0, 0.96]),
        "axe": ({"GripR": [0, 0, -0.05], "GripL": [0, 0, 0.12]}, [0, 0.2, 0.55], [0, 0.1, 0.55]),
        "hammer": ({"GripR": [0, 0, -0.05], "GripL": [0, 0, 0.12]}, [0, 0, 0.62], [0, 0, 0.62]),
        "baton": ({"GripR": [0, -0.08, 0]}, [0, 0, 0.58], [0, 0, 0.58]),
        "chainsaw": ({"GripR": [0, 0.06, -0.12], "GripL": [0, 0.14, 0.02]}, [0, 0.03, 0.6], [0, 0.03, 0.6]),
    }
    if pic in blades:
        grips, trail, muzzle = blades[pic]
        return dict(grips, BladeTrail=trail, Muzzle=muzzle)
    return {}  # bombs are thrown, never held


def marked(cat, num):
    """The model's parts on the view-model layer, and its named points."""
    pic, _ = colours("G_%d_%d" % (cat, num))
    parts = model(cat, num)
    for p in parts:
        p["layer"] = LAYER_VIEW_MODEL
    return parts + [{"name": name, "position": pos} for name, pos in points(pic, cat).items()]


def write(name, obj, about):
    path = os.path.join(OUT, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("// " + about.replace("\n", "\n// ") + "\n// Written by scripts/gen_combat_weapons.py.\n")
        json.dump(obj, f, indent=1)
        f.write("\n")


def particles(**kw):
    p = {"type": "ParticleSystem", "looping": False, "playOnAwake": True, "duration": 0.2,
         "rateOverTime": 0, "texture": "#texture:spark"}
    p.update(kw)
    return p


def effect(name, about, systems, life, light=None):
    comps = list(systems)
    if light:
        comps.append({"type": "Light", "lightType": "Point", "color": light[0],
                      "intensity": light[1], "range": light[2]})
    comps.append({"type": "Des_Sec", "TimeDes": life})
    write("effects/" + name, {"name": name, "components": comps}, about)


def effects():
    effect("BloodSplash", "Blood from a flesh hit zone, turned along the surface normal.",
           [particles(burstCount=14, startLifetime=[0.3, 0.6], startSpeed=[2, 5], startSize=[0.12, 0.25],
                      endSize=0.4, startColor="#B00000FF", endColor="#40000000", gravity=9, drag=1,
                      shape="Cone", shapeAngle=35, texture="#texture:smoke", additive=False)], 0.8)
    effect("BloodlessSplash", "The splash that replaces blood while \"QUALITY3\" is not 0.",
           [particles(burstCount=12, startLifetime=[0.2, 0.45], startSpeed=[2, 5], startSize=[0.1, 0.22],
                      endSize=0.3, startColor="#7FE3FFFF", endColor="#2060FF00", gravity=4,
                      shape="Cone", shapeAngle=40)], 0.6)
    effect("ArmourSpark", "Sparks off an armoured hit zone.",
           [particles(burstCount=10, startLifetime=[0.08, 0.2], startSpeed=[4, 9], startSize=[0.05, 0.12],
                      endSize=0.2, startColor="#FFE9A0FF", endColor="#FF800000", gravity=6,
                      shape="Cone", shapeAngle=45)], 0.4, ("#FFD27A", 0.6, 2))
    effect("BulletImpact", "Dust where a bullet or bolt meets scenery.",
           [particles(burstCount=8, startLifetime=[0.3, 0.6], startSpeed=[0.5, 2], startSize=[0.15, 0.3],
                      endSize=1.6, startColor="#B9AD98C0", endColor="#6B625500", gravity=-0.5,
                      texture="#texture:smoke", additive=False)], 0.8)
    effect("MeleeHit", "The flash of a projectile that hit a monster (its damage travels by message).",
           [particles(burstCount=8, startLifetime=[0.1, 0.2], startSpeed=[2, 5], startSize=[0.1, 0.2],
                      endSize=0.3, startColor="#FFFFFFFF", endColor="#FFB34700")], 0.4)


def volume(name, about, script, radius, life, visuals, light=None):
    comps = [{"type": "SphereCollider", "radius": radius, "isTrigger": True}, script] + visuals
    if light:
        comps.append({"type": "Light", "lightType": "Point", "color": light[0],
                      "intensity": light[1], "range": light[2]})
    script.setdefault("Col_Dam", "@.:SphereCollider")
    write("projectiles/" + name, {"name": name, "layer": LAYER_EFFECT, "components": comps}, about)


def blast(colour="#FF9A3C"):
    return [particles(burstCount=40, startLifetime=[0.3, 0.7], startSpeed=[3, 9], startSize=[0.5, 1.1],
                      endSize=2, startColor=colour + "FF", endColor="#50200000", drag=2),
            particles(burstCount=16, startLifetime=[0.8, 1.4], startSpeed=[0.5, 2], startSize=[0.8, 1.4],
                      endSize=3, startColor="#3A3530C0", endColor="#20202000", gravity=-1,
                      texture="#texture:smoke", additive=False)]


# Bombs whose blast is not the common one, by grenade number.
BOMB_BLASTS = {5: "IncendiaryExplosion"}


def volumes():
    volume("Explosion", "A bomb's explosion: the battle's bomb damage, knocking, to every body zone\n"
           "inside for 0.15 s.", {"type": "OnTrigerDamage", "Des_Time": 1.5, "Des_Time_Collider": 0.15,
                                 "Type_Bomb": 1, "KnockPower": 300}, 3.5, 1.5, blast(), ("#FFB347", 3, 8))
    volume("IncendiaryExplosion", "The incendiary grenade's blast: the battle's bomb damage, knocking, to\n"
           "every body zone in a wider fireball than the other bombs' for 0.15 s, so it is the\n"
           "bomb for a crowd where the sticky bomb's heavier blast is the one for a brute.",
           {"type": "OnTrigerDamage", "Des_Time": 1.5, "Des_Time_Collider": 0.15,
            "Type_Bomb": 1, "KnockPower": 300}, 5.0, 1.5, blast("#FF5A1E"), ("#FF7A2A", 4, 11))
    volume("ShellExplosion", "A launcher shell's explosion: the gun's damage, knocking.",
           {"type": "OnTrigerDamage", "Des_Time": 1.5, "Des_Time_Collider": 0.15, "Type_Bomb": 1,
            "KnockPower": 200, "NotBomb": True}, 3, 1.5, blast(), ("#FFB347", 3, 7))
    volume("RocketExplosion", "A rocket's explosion: the gun's damage, knocking, over a wide blast.",
           {"type": "OnTrigerDamage", "Des_Time": 1.5, "Des_Time_Collider": 0.15, "Type_Bomb": 1,
            "KnockPower": 350, "NotBomb": True}, 4.5, 1.5, blast("#FF6A2A"), ("#FF8A3C", 4, 10))
    volume("Kick", "The kick of skill 3: the slot's damage and knock-back 250, both raised by\n"
           "the kick upgrades.", {"type": "OnTrigerDamage_Melee", "KickOb": True, "Des_Time": 0.4,
                                  "Des_Time_Collider": 0.15, "Type_Bomb": 1},
           1.3, 0.4, [particles(burstCount=10, startLifetime=[0.1, 0.25], startSpeed=[2, 4],
                                startSize=[0.3, 0.6], endSize=1.5, startColor="#FFFFFFA0",
                                endColor="#FFFFFF00", texture="#texture:smoke")])
    volume("Shockwave", "A hammer's ground shock (fire mode 3): the slot's damage, knocking.",
           {"type": "OnTrigerDamage_Melee", "Des_Time": 0.6, "Des_Time_Collider": 0.2, "Type_Bomb": 1},
           2.5, 0.6, [particles(burstCount=24, startLifetime=[0.2, 0.4], startSpeed=[4, 8],
                                startSize=[0.3, 0.6], endSize=1.5, startColor="#9FD8FFFF",
                                endColor="#3060FF00", shape="Cone", shapeAngle=80)],
           ("#6FD3FF", 2, 5))


def projectile(name, about, bullet, body, speed, gravity, visuals):
    comps = [{"type": "SphereCollider", "radius": 0.12},
             {"type": "Rigidbody", "mass": 0.2, "useGravity": gravity, "freezeRotation": True},
             {"type": "Launch_Forward", "launchSpeed": speed}, bullet]
    write("projectiles/" + name, {"name": name, "layer": LAYER_PROJECTILE, "components": comps,
                                  "children": body + visuals}, about)


def trail(colour, width):
    return {"name": "Trail", "components": [{"type": "TrailRenderer", "time": 0.2, "startWidth": width,
                                            "endWidth": 0, "startColor": colour + "FF",
                                            "endColor": colour + "00"}]}


def projectiles():
    projectile("Bolt", "A crossbow or dart bolt: a direct hit with the gun's damage.",
               {"type": "Player_Bullet", "TYPE_THIS": 0, "Des_Time": 4, "EF_HIT": "$combat/effects/BulletImpact",
                "EF_HIT_NOTDAM": "$combat/effects/MeleeHit"}, 
               [part("Shaft", "Box", [0, 0, 0], [0.03, 0.03, 0.5], "#C9C2B5"),
                part("Tip", "Cone", [0, 0, 0.27], [0.05, 0.08, 0.05], "#E8E8E8", [90, 0, 0])],
               45, False, [trail("#E8E8E8", 0.05)])
    projectile("GrenadeShell", "A launcher's shell: explodes on what it meets.",
               {"type": "Player_Bullet", "TYPE_THIS": 1, "Des_Time": 5,
                "EF_HIT": "$combat/projectiles/ShellExplosion", "EF_HIT_NOTDAM": "$combat/effects/MeleeHit"},
               [part("Shell", "Sphere", [0, 0, 0], [0.16, 0.16, 0.22], "#4A5E34")], 28, True,
               [trail("#FFB347", 0.08)])
    projectile("Rocket", "A rocket: flies straight and explodes on what it meets.",
               {"type": "Player_Bullet", "TYPE_THIS": 1, "Des_Time": 5,
                "EF_HIT": "$combat/projectiles/RocketExplosion", "EF_HIT_NOTDAM": "$combat/effects/MeleeHit"},
               [part("Body", "Cylinder", [0, 0, 0], [0.1, 0.22, 0.1], "#59626E", [90, 0, 0]),
                part("Warhead", "Cone", [0, 0, 0.27], [0.1, 0.14, 0.1], "#8C2F2F", [90, 0, 0])],
               35, False,
               [trail("#FF9A3C", 0.14),
                {"name": "Exhaust", "position": [0, 0, -0.25],
                 "components": [{"type": "ParticleSystem", "looping": True, "rateOverTime": 60,
                                 "startLifetime": [0.2, 0.4], "startSpeed": [0.2, 0.6],
                                 "startSize": [0.15, 0.3], "endSize": 2.5, "startColor": "#D8D0C8A0",
                                 "endColor": "#80808000", "texture": "#texture:smoke",
                                 "additive": False}]}])
    for num in range(1, 10):
        pic, c = colours("G_3_%d" % num)
        comps = [{"type": "SphereCollider", "radius": 0.15},
                 {"type": "Rigidbody", "mass": 1},
                 {"type": "Bomb_Script", "speed": 650, "Des_Time": 1.6,
                  "ef_explore": "$combat/projectiles/" + BOMB_BLASTS.get(num, "Explosion")}]
        write("projectiles/Bomb_%d" % num, {"name": "Bomb_%d" % num, "layer": LAYER_PROJECTILE,
                                             "components": comps, "children": bomb_model(c, pic)},
              "Thrown bomb %d of the bomb skill (category 3): it flies off and explodes after its fuse." % num)


def shell(name, colour, length):
    write("effects/" + name, {"name": name, "layer": 1, "components": [
        {"type": "BoxCollider", "size": [0.03, 0.03, length]},
        {"type": "Rigidbody", "mass": 0.02},
        {"type": "Bullet_Clip", "Rig": "@.:Rigidbody"},
        {"type": "MeshRenderer", "mesh": "Cylinder", "material": colour},
        {"type": "Des_Sec", "TimeDes": 1.2}], "scale": [0.03, length / 2, 0.03], "rotation": [90, 0, 0]},
        "An ejected %s, thrown off to the right." % name.replace("Shell_", "").lower() + " shell")


# The firing sound of each picture kind (assets/sounds.json).
SOUNDS = {"rifle": "gun_rifle", "scoped": "gun_sniper", "shotgun": "gun_shotgun", "crossbow": "gun_crossbow",
          "launcher": "gun_launcher", "rocket": "gun_rocket", "pistol": "gun_pistol", "smg": "gun_smg",
          "revolver": "gun_revolver", "sawedoff": "gun_shotgun", "flare": "gun_launcher",
          "knife": "melee_swing", "sword": "melee_swing", "axe": "melee_swing", "baton": "melee_swing",
          "hammer": "melee_heavy", "chainsaw": "melee_chainsaw"}
SOUND_OVERRIDES = {"G_0_7": "gun_shotgun_fast", "G_1_4": "gun_shotgun_fast", "G_1_6": "gun_crossbow", "G_2_8": "shockwave", "G_2_9": "melee_plasma"}


def firing_sounds(cat):
    clips = [None]  # weapon number 0: the empty slot
    for num in range(1, 10):
        frame = "G_%d_%d" % (cat, num)
        clips.append("#clip:" + SOUND_OVERRIDES.get(frame, SOUNDS.get(colours(frame)[0], "throw")))
    return clips


def holder():
    cats = []
    for cat in range(4):
        models = [{"name": "W0", "active": False}]
        for num in range(1, 10):
            # Held a little forward of the holder's origin at four fifths of the modelled size
            # (the equipment screens copy the models and hold them the same way).
            models.append({"name": "W%d" % num, "active": False, "position": [0, 0, 0.12],
                           "scale": [0.8, 0.8, 0.8], "children": marked(cat, num)})
        cats.append({"name": "Cat%d" % cat, "active": cat == 0,
                     "components": [{"type": "Skin_Set",
                                     "SkinOb": ["@Cat%d/W%d" % (cat, n) for n in range(10)]}],
                     "children": models})
    # Muzzle and BladeTrail move to the shown model's points of the same names.
    muzzle = {"name": "Muzzle", "layer": LAYER_VIEW_MODEL, "position": [0, 0.06, 0.8], "components": [
        # A flash lives a few frames even at 30 frames a second, sized for the muzzle's
        # place three quarters of a metre from the eye.
        particles(burstCount=7, duration=0.1, startLifetime=[0.06, 0.1], startSpeed=[0.5, 1.5],
                  startSize=[0.08, 0.16], endSize=0.4, startColor="#FFD27A", endColor="#FF6A0000",
                  shape="Cone", shapeAngle=20, playOnAwake=False, worldSpace=False),
        {"type": "Light", "lightType": "Point", "color": "#FFB347", "intensity": 1.5, "range": 4,
         "enabled": False},
        {"type": "MuzzleAim"}],
        # The smoke drifts off in the world, so it is drawn with the world, not over it.
        "children": [{"name": "MuzzleSmoke", "position": [0, 0, 0.04], "components": [
            particles(burstCount=3, duration=0.2, startLifetime=[0.2, 0.4], startSpeed=[0.2, 0.6],
                      startSize=[0.08, 0.15], endSize=3, startColor="#C8C8C880", endColor="#80808000",
                      texture="#texture:smoke", additive=False, playOnAwake=False)]}]}
    blade_trail = {"name": "BladeTrail", "layer": LAYER_VIEW_MODEL, "position": [0, 0, 0.7], "components": [
        {"type": "TrailRenderer", "time": 0.18, "startWidth": 0.14, "endWidth": 0.0,
         "startColor": "#E8F4FFC0", "endColor": "#6FD3FF00", "minVertexDistance": 0.02,
         "emitting": False}]}
    root = {"name": "WeaponHolder", "components": [
        {"type": "WeaponOb_Set", "WeaponOb": ["@Cat0", "@Cat1", "@Cat2", "@Cat3"]},
        {"type": "AudioSource"},
        {"type": "GunSfx_InGame", "GunFire_1_SFX": firing_sounds(0), "GunFire_2_SFX": firing_sounds(1),
         "GunFire_3_SFX": firing_sounds(2), "GunFire_4_SFX": firing_sounds(3)},
        {"type": "GunCS", "shotParticles": "@Muzzle:ParticleSystem",
         "shotParticles_Bim": "@Muzzle/MuzzleSmoke:ParticleSystem", "Light_FX_Fire": "@Muzzle:Light",
         "projectileOrigin": "@Muzzle", "Trail_Weapon": "@BladeTrail:TrailRenderer",
         "Ob_Bim": ["$combat/projectiles/Rocket", "$combat/projectiles/GrenadeShell",
                    "$combat/projectiles/Bolt"],
         "Ob_Melee": ["$combat/projectiles/Shockwave"]}],
        "children": cats + [muzzle, blade_trail]}
    write("weapons/WeaponHolder", root,
          "The player's weapon holder: the gun (GunCS), its firing sounds (GunSfx_InGame, by slot and\n"
          "weapon number) and one weapon object per slot, each with a\n"
          "model per weapon number (W0 is the empty slot); models follow the atlas pictures\n"
          "G_<cat>_<num>, on the ViewModel layer, with the named points of the hands, the muzzle and\n"
          "the blade trail. Put it under the player's view camera and set GunCS's CamOb and Aimani\n"
          "on the copy (without CamOb the main camera is used). Ob_Bim: 0 rocket, 1 launcher shell,\n"
          "2 bolt; Ob_Melee 0: the hammers' shockwave.")


def target():
    zone = lambda name, tag, pos, scale, mesh, colour, kind: {
        "name": name, "tag": tag, "layer": 10, "position": pos, "scale": scale,
        "components": [{"type": "BoxCollider"}, {"type": "Rigidbody", "isKinematic": True},
                       {"type": "HitMark", "Type_this": kind, "EnemyBodyOb": "@."},
                       {"type": "MeshRenderer", "mesh": mesh, "material": colour}]}
    root = {"name": "TargetDummy", "components": [
        {"type": "TrainingTarget", "label": "@Label:TextMesh", "resetAfter": 3}],
        "children": [
            part("Post", "Cylinder", [0, 0.45, 0], [0.12, 0.45, 0.12], "#5B4632"),
            zone("Body", "Enemy", [0, 1.35, 0], [0.7, 0.9, 0.35], "Box", "#C9A25E", 1),
            zone("Plate", "Enemy", [0, 1.45, -0.19], [0.5, 0.5, 0.04], "Box", "#59626E", 0),
            zone("Head", "EnemyHead", [0, 2.1, 0], [0.4, 0.4, 0.4], "Box", "#E0C080", 1),
            {"name": "Label", "position": [0, 2.7, 0], "components": [
                {"type": "TextMesh", "text": "0", "characterSize": 0.35}]}]}
    write("targets/TargetDummy", root,
          "A training dummy: body zone \"Enemy\" (flesh), an armour plate on its back (\"Enemy\",\n"
          "armoured) and a head zone \"EnemyHead\", all forwarding to the TrainingTarget on the root,\n"
          "which shows the last hit and the sum over its head and clears after 3 quiet seconds.")


if __name__ == "__main__":
    effects()
    volumes()
    projectiles()
    shell("Shell_Rifle", "#C9A94E", 0.08)
    shell("Shell_Shotgun", "#B23A2E", 0.12)
    holder()
    target()
