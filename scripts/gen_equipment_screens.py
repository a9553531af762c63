#!/usr/bin/env python3
"""Writes the equipment screens (scenes 5_Weapon, 6_Character, 12_Armor), the weapon draw
screen (template meta/equipment/WeaponDrawScreen and scene WeaponDraw), the reveal card and
the dressed model with its weapon holder. Run from the repository root after changing the
layout; the output is checked in."""
import colorsys
import copy
import json
import math
import re

import ui_widgets as widgets

GRID_COLS, GRID_ROWS = 4, 3
PER_PAGE = GRID_COLS * GRID_ROWS
WEAPON_SLOTS = 100
SKIN_BUTTONS = 60  # the most skins of a part (54 helmets), in whole pages
SKIN_COUNTS = [38, 54, 1, 5, 1]
CELL, GAP = 104, 8  # slot button size and gap, reference units


# ---------------------------------------------------------------- widgets
obj, sprite, send = widgets.obj, widgets.sprite, widgets.send


def label(size, font=24, *rest, **style):
    return widgets.label(size, font, *rest, **style)


def text_label(name, csv, size, pos=(0, 0), font=24, anchor=(0.5, 0.5), align=None, color="#FFFFFF"):
    return obj(name, pos, [label(size, font, anchor, align=align, color=color),
                           {"type": "Language_Set_Csv", "CSVNUM": csv}])


def button(name, pos, size, frame, anchor, on_click=None, children=None, extra=None, active=None):
    comps = [sprite(frame, size, anchor, sliced=True)]
    comps += extra or []
    comps.append({"type": "UIButton", "onClick": on_click} if on_click else {"type": "UIButton"})
    return obj(name, pos, comps, children, active)


def stars(name, pos, size=22):
    kids = [obj("S%d" % i, ((i - 2) * (size + 2), 0), [sprite("star_empty", (size, size))])
            for i in range(5)]
    return kids, name, pos


def star_row(path, name, pos, size=22, active=None, anchor=(0.5, 0.5)):
    kids = [obj("S%d" % i, ((i - 2) * (size + 2), 0), [sprite("star_empty", (size, size))])
            for i in range(5)]
    me = path + "/" + name
    comp = {"type": "SetGradeStar",
            "Sprite_Star": ["@%s/S%d:UISprite" % (me, i) for i in range(5)]}
    box = {"type": "UIWidget", "anchor": list(anchor), "pivot": list(anchor),
           "size": [5 * (size + 2), size]}
    return obj(name, pos, [box, comp], kids, active)


# ---------------------------------------------------------------- the model
# The colour series of the skin pictures (assets/atlas/skins.json): the soldier wears the
# colour of the picture the player picked. Each series walks the colour wheel by the golden
# angle from its own start, as the atlas does.
SERIES = {"outfit": (0.28, 0.5, 0.72), "helmet": (0.3, 0.5, 0.75), "face": (0.58, 0.15, 0.8),
          "vest": (0.25, 0.45, 0.7), "boots": (0.08, 0.5, 0.55)}


def series_color(series, i, value_scale=1.0, hue_shift=0.0):
    h0, s, v = SERIES[series]
    r, g, b = colorsys.hsv_to_rgb((h0 + 0.6180339 * i + hue_shift) % 1.0, s, min(1.0, v * value_scale))
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def box(name, pos, scale, color, mesh="Box", rotation=None):
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshRenderer", "mesh": mesh, "material": color}]}
    if rotation:
        o["rotation"] = list(rotation)
    return o


def read_json(path):
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"^\s*//.*$", "", text, flags=re.M)
    return json.loads(text)


# Shoulder pivots of the soldier (model space, +z forward, +x the soldier's right) and the
# length from a shoulder to the middle of the hand.
SHOULDERS = {"R": (0.42, 1.68, 0.02), "L": (-0.42, 1.68, 0.02)}
ARM_REACH = 0.85
WEAPON_SCALE = 1.45  # the battle's first-person models, a little larger than life to read
GRIP_AHEAD = 0.1  # how far the models' grips sit ahead of the holder's origin, unscaled


def weapon_base():
    return POSES[0]["hand"]


def model_weapons():
    """The battle's weapon holder models, for showing only: no gun, sounds or effects."""
    holder = read_json("templates/combat/weapons/WeaponHolder.json")

    def rewrite(node):
        comps = []
        for c in node.get("components", []):
            if c["type"] == "Skin_Set":
                comps.append({"type": "GetWeaponData",
                              "WeaponOb": ["@Weapons/" + r[1:] for r in c["SkinOb"]]})
            elif c["type"] == "WeaponOb_Set":
                comps.append({"type": "WeaponOb_Set", "TESTMODE": True,
                              "WeaponOb": ["@Weapons/" + r[1:] for r in c["WeaponOb"]]})
            elif c["type"] in ("MeshRenderer",):
                comps.append(c)
        node["components"] = comps
        # The battle draws them on its view-model layer; here they are part of the scene.
        node.pop("layer", None)
        for child in node.get("children", []):
            rewrite(child)

    holder["children"] = [c for c in holder["children"] if c["name"].startswith("Cat")]
    rewrite(holder)
    holder["name"] = "Weapons"
    holder["position"] = list(weapon_base())
    holder["scale"] = [WEAPON_SCALE] * 3
    return holder


# How the soldier holds each weapon category: where the weapon's grip is (the right hand),
# where its +z (the muzzle or blade) points, and where the left hand rests (None: it hangs).
POSES = [
    # Rifles and launchers: at port arms, across the chest with the muzzle up by the left
    # shoulder and the left hand on the fore-end.
    {"name": "Rifle", "hand": (0.22, 1.08, 0.36), "aim": (-0.6, 0.75, 0.15), "support": 0.34},
    # Pistols: raised by the right shoulder, muzzle up.
    {"name": "Pistol", "hand": (0.36, 1.42, 0.42), "aim": (-0.05, 0.92, 0.38), "support": None},
    # Melee weapons: in both hands at the right hip, the blade raised across the body.
    {"name": "Melee", "hand": (0.3, 0.98, 0.36), "aim": (-0.35, 0.85, 0.38), "support": 0.1},
    # Grenades: raised in the right hand at the chest.
    {"name": "Grenade", "hand": (0.34, 1.36, 0.48), "aim": (-0.2, 0.0, 1.0), "support": None},
]


# How the soldier stands on the armor pages, the weapon put away: both hands at rest a little
# out from the hips, so the arms hide neither the vest nor the outfit.
STAND = {"name": "Stand", "hands": {"R": (0.48, 0.86, 0.08), "L": (-0.48, 0.86, 0.08)}}


def unit(v):
    n = math.sqrt(sum(c * c for c in v))
    return tuple(c / n for c in v)


def aim_rotation(aim):
    """Euler angles (pitch, yaw, 0) that turn +z onto `aim`."""
    x, y, z = unit(aim)
    return (round(math.degrees(math.asin(-y)), 2), round(math.degrees(math.atan2(x, z)), 2), 0)


def arm_pose(side, hand):
    """The shoulder's rotation and stretch that put the hand at `hand` (the arm hangs along -y)."""
    s = SHOULDERS[side]
    d = tuple(hand[i] - s[i] for i in range(3))
    length = math.sqrt(sum(c * c for c in d))
    x, y, z = unit(d)
    rotation = (round(-math.degrees(math.acos(max(-1.0, min(1.0, -y)))), 2),
                round(math.degrees(math.atan2(x, z)), 2), 0)
    return rotation, round(length / ARM_REACH, 3)


def pose_controller(pose):
    """An animator controller that holds the soldier in `pose` while its Hold bool is on (it is
    on from the start), blending in over a quarter of a second when the category changes."""
    hand = pose["hand"]
    base = weapon_base()
    rules = [{"parameter": "Hold", "target": "Weapons", "motion": "hold", "duration": 0.25,
              "position": [round(hand[i] - base[i], 3) for i in range(3)],
              "rotation": list(aim_rotation(pose["aim"]))}]
    # The weapon's own grip sits a little ahead of the holder's origin along the aim.
    a = unit(pose["aim"])
    rot, stretch = arm_pose("R", tuple(hand[i] + a[i] * GRIP_AHEAD * WEAPON_SCALE for i in range(3)))
    rules.append({"parameter": "Hold", "target": "ShoulderR", "motion": "hold", "duration": 0.25,
                  "rotation": list(rot), "scale": [1, stretch, 1]})
    if pose["support"] is not None:
        grip = tuple(hand[i] + a[i] * pose["support"] * WEAPON_SCALE for i in range(3))
        rot, stretch = arm_pose("L", grip)
        rules.append({"parameter": "Hold", "target": "ShoulderL", "motion": "hold", "duration": 0.25,
                      "rotation": list(rot), "scale": [1, stretch, 1]})
    return {"parameters": [{"name": "Hold", "type": "bool", "default": 1}], "poses": rules}


def stand_controller():
    """An animator controller that lets both arms hang at rest (STAND), blending in as the
    held weapon's poses do."""
    rules = []
    for side, hand in sorted(STAND["hands"].items(), reverse=True):
        rot, stretch = arm_pose(side, hand)
        rules.append({"parameter": "Hold", "target": "Shoulder" + side, "motion": "hold",
                      "duration": 0.25, "rotation": list(rot), "scale": [1, stretch, 1]})
    return {"parameters": [{"name": "Hold", "type": "bool", "default": 1}], "poses": rules}


def arm(side, color):
    s = SHOULDERS[side]
    return {"name": "Shoulder" + side, "position": list(s), "children": [
        box("Arm" + side, (0, -0.42, 0), (0.16, 0.48, 0.16), color, "Capsule")]}


def model():
    parts = []
    outfit0 = series_color("outfit", 0)
    # Helmets: shells in the colours of their pictures, every third with a crest or a band.
    helmets = []
    for i in range(SKIN_COUNTS[1]):
        kids = [box("Shell", (0, 0, 0), (1, 1, 1), series_color("helmet", i), "Sphere")]
        if i % 3 == 1:
            kids.append(box("Crest", (0, 0.45, 0), (0.18, 0.35, 0.9), series_color("helmet", i, hue_shift=0.5)))
        if i % 3 == 2:
            kids.append(box("Band", (0, 0.05, 0), (1.05, 0.22, 1.05), series_color("helmet", i, 0.55), "Cylinder"))
        helmets.append({"name": "H%d" % i, "active": i == 0, "children": kids})
    parts.append({"name": "Helmet", "position": [0, 2.06, 0], "scale": [0.5, 0.32, 0.52],
                  "components": [{"type": "Skin_Set",
                                  "SkinOb": ["@Helmet/H%d" % i for i in range(SKIN_COUNTS[1])]}],
                  "children": helmets})
    parts.append({"name": "FaceGuard", "position": [0, 1.9, 0.19],
                  "components": [{"type": "Skin_Set", "SkinOb": ["@FaceGuard/F0"]}],
                  "children": [{"name": "F0", "children": [
                      box("Visor", (0, 0, 0), (0.34, 0.1, 0.06), "#20262E")]}]})
    vests = []
    for i in range(SKIN_COUNTS[3]):
        kids = [box("Plate", (0, 0, 0), (1, 1, 1), series_color("vest", i))]
        if i >= 1:
            kids.append(box("Pouches", (0, -0.3, 0.55), (0.8, 0.25, 0.2), series_color("vest", i, 0.55)))
        if i >= 3:
            kids.append(box("Collar", (0, 0.5, 0), (0.9, 0.15, 0.9), "#C8A040"))
        vests.append({"name": "V%d" % i, "active": i == 0, "children": kids})
    parts.append({"name": "Vest", "position": [0, 1.35, -0.05], "scale": [0.62, 0.5, 0.42],
                  "components": [{"type": "Skin_Set",
                                  "SkinOb": ["@Vest/V%d" % i for i in range(SKIN_COUNTS[3])]}],
                  "children": vests})
    for side, x in (("L", -0.17), ("R", 0.17)):
        parts.append({"name": "Boot" + side, "position": [x, 0.12, 0.03],
                      "components": [{"type": "Skin_Set", "SkinOb": ["@Boot%s/B0" % side]}],
                      "children": [{"name": "B0", "children": [
                          box("Boot", (0, 0, 0), (0.27, 0.24, 0.36), series_color("boots", 0, 0.7))]}]})
    outfits = [{"color": series_color("outfit", i)} for i in range(SKIN_COUNTS[0])]
    return {
        "name": "Model",
        "components": [
            {"type": "PlayerSkinSet",
             "Ob_Skinob": ["@Body:MeshRenderer", "@LegL:MeshRenderer", "@LegR:MeshRenderer",
                           "@ShoulderL/ArmL:MeshRenderer", "@ShoulderR/ArmR:MeshRenderer"],
             "PlayerSkin": outfits,
             "SkinOb": ["@Helmet", "@FaceGuard", "@Vest", "@BootL", "@BootR"]},
            {"type": "Animator", "runtimeAnimatorController": "#controller:EquipPose_Rifle"}],
        "children": [
            box("LegL", (-0.17, 0.5, 0), (0.24, 0.8, 0.28), outfit0),
            box("LegR", (0.17, 0.5, 0), (0.24, 0.8, 0.28), outfit0),
            box("Body", (0, 1.3, 0), (0.7, 0.45, 0.45), outfit0, "Capsule"),
            arm("L", outfit0),
            arm("R", outfit0),
            box("Head", (0, 1.92, 0), (0.4, 0.4, 0.4), "#E2B48C", "Sphere"),
        ] + parts + [model_weapons()],
    }


# ---------------------------------------------------------------- equipment screen
def grid_cell(i):
    col, row = i % GRID_COLS, (i // GRID_COLS) % GRID_ROWS
    x = (col - (GRID_COLS - 1) / 2) * (CELL + GAP)
    y = (row - (GRID_ROWS - 1) / 2) * (CELL + GAP)
    return (round(x), round(y))


def weapon_slot(path, n):
    me = "%s/Slot%d" % (path, n)
    return obj("Slot%d" % n, grid_cell(n), [
        sprite("Slot", (CELL, CELL), sliced=True),
        {"type": "BTN_Weapon", "num": n, "functionName": "SelectI_Btn", "target": "@Equipment",
         "StarOb": "@%s/Stars" % me, "FrameOb": "@%s" % me,
         "Sprite_Item": "@%s/Picture:UISprite" % me, "Sprite_Color": "@%s:UISprite" % me,
         "Label_Plus": "@%s/Plus:UILabel" % me},
        {"type": "UIButton"}], [
        obj("Picture", (0, -8), [sprite("G_0", (92, 66))]),
        obj("Plus", (-6, 6), [label((60, 28), 22, (1, 0), align="Right")]),
        star_row(me, "Stars", (0, 38), 16),
    ])


def skin_slot(path, n):
    me = "%s/Skin%d" % (path, n)
    soul = "%s/Souls" % me
    return obj("Skin%d" % n, grid_cell(n), [
        sprite("Slot", (CELL, CELL), sliced=True),
        {"type": "BTN_Skin", "num": n, "functionName": "Select_S_Btn", "target": "@Equipment",
         "FrameOb": "@%s/Worn" % me, "LockOb": "@%s/Lock" % me,
         "Sprite_Item": "@%s/Picture:UISprite" % me, "Sprite_Color": "@%s:UISprite" % me,
         "Label_Plus": "@%s/Plus:UILabel" % me, "SoulOb": "@" + soul},
        {"type": "UIButton"}], [
        obj("Picture", (0, -4), [sprite("None", (80, 80))]),
        obj("Worn", (-6, -6), [sprite("Check", (30, 30), (1, 1))]),
        obj("Lock", (6, 6), [sprite("Lock", (30, 30), (0, 0))]),
        obj("Plus", (-6, 6), [label((60, 26), 20, (1, 0), align="Right")]),
        obj("Souls", (0, -4), [
            {"type": "BTN_SkinSoul", "thisnum": n, "Label_Num": "@%s/Count:UILabel" % soul,
             "UI_LOCK": "@%s/Icon" % soul, "UI_UNLOCK": "@%s/Open" % soul}], [
            obj("Icon", (8, 0), [sprite("Soul_01", (22, 22), (0, 1))]),
            obj("Open", (8, 0), [sprite("Soul_01", (22, 22), (0, 1), color="#80FF80")]),
            obj("Count", (32, 0), [label((70, 24), 18, (0, 1), align="Left")]),
        ]),
    ])


def grid(name, pages, make, path):
    me = path + "/" + name
    kids = []
    for p in range(pages):
        pp = "%s/Page%d" % (me, p)
        kids.append(obj("Page%d" % p, None, [], [make(pp, p * PER_PAGE + i) for i in range(PER_PAGE)
                                                if p * PER_PAGE + i < (WEAPON_SLOTS if make is weapon_slot else SKIN_BUTTONS)],
                        active=p == 0))
    return obj(name, None, [], kids), ["@%s/Page%d" % (me, p) for p in range(pages)]


def row(path, name, y, csv):
    me = path + "/" + name
    return obj(name, (0, y), [{"type": "UIWidget", "anchor": [0, 0], "pivot": [0, 0], "size": [330, 34]}], [
        text_label("Name", csv, (150, 30), (16, 0), 22, (0, 0), "Left", "#B8C4D6"),
        obj("Value", (-16, 0), [label((140, 30), 24, (1, 0), align="Right")]),
    ]), "@%s/Value:UILabel" % me


def weapon_info(path):
    me = path + "/Weapon"
    rows, refs = [], {}
    for i, (field, csv) in enumerate([("Label_1_W_Dps", 258), ("Label_1_W_Damage", 222),
                                      ("Label_1_W_FireRate", 223), ("Label_1_W_Clip", 224),
                                      ("Label_1_W_Speacial", 233)]):
        r, ref = row(me + "/Rows", "Row%d" % i, i * 38, csv)
        rows.append(r)
        refs[field] = ref
    actions = me + "/Actions"
    price = lambda p, n, icon: obj(n, (0, -8), [{"type": "UIWidget", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [120, 30]}], [
        obj("Icon", (-34, 0), [sprite(icon, (26, 26), (0.5, 1))]),
        obj("Value", (0, 0), [label((90, 28), 22, (0.5, 1), pivot=(0, 1), align="Left", color="#FFE14D")])])
    node = obj("Weapon", None, [sprite("Panel", (330, 560), (1, 0), sliced=True)], [
        # The level ("+10" at most) keeps a narrow column, so a long name has the rest.
        obj("Name", (70, 20), [label((250, 40), 28, (0, 0), align="Left")]),
        obj("Lv", (18, 20), [label((52, 36), 26, (0, 0), align="Left", color="#99FF66")]),
        star_row(me, "Stars", (0, 72), anchor=(0.5, 0)),
        obj("Rows", (0, 110), [{"type": "UIWidget", "anchor": [0, 0], "pivot": [0, 0],
                                "size": [330, 200]}], rows),
        obj("Actions", (0, 0), [{"type": "UIWidget", "stretch": True}], [
            button("Equip", (20, -112), (140, 92), "Button_Blue", (0, 1), send(me, "toselect_weapon"),
                   [text_label("Label", 228, (128, 40), font=26)]),
            obj("Equipped", (20, -112), [sprite("BB_UI_Button_Gray", (140, 92), (0, 1), sliced=True)],
                [text_label("Label", 229, (128, 40), font=24)]),
            # Shows where the upgrade button was once the weapon is at the top level.
            obj("Max", (-20, -112), [sprite("BB_UI_Button_Gray", (140, 92), (1, 1), sliced=True)],
                [text_label("Label", 259, (128, 40), font=26, color="#99FF66")]),
            button("Upgrade", (-20, -112), (140, 92), "Button_Orange", (1, 1), send(me, "toupgrade_w"),
                   [text_label("Label", 204, (128, 36), (0, -14), 24),
                    price(actions + "/Upgrade", "Price", "Gold_01")]),
            button("Sell", (20, -14), (290, 88), "Button_Red", (0, 1), send(me, "tosell_inven"),
                   [text_label("Label", 230, (140, 36), (-50, 0), 24),
                    obj("Price", (40, 0), [{"type": "UIWidget", "size": [130, 40]}], [
                        obj("Icon", (-30, 0), [sprite("Gold_01", (26, 26))]),
                        obj("Value", (0, 0), [label((100, 30), 24, pivot=(0, 0.5), align="Left", color="#FFE14D")])])]),
        ]),
    ])
    refs.update({
        "Label_1_W_Name": "@%s/Name:UILabel" % me, "Label_1_W_Lv": "@%s/Lv:UILabel" % me,
        "Ob_Star_W": "@%s/Stars" % me,
        "BTN_W_EQUIP": "@%s/Equip" % actions, "BTN_W_EQUIPED": "@%s/Equipped" % actions,
        "BTN_W_UPGRADE": "@%s/Upgrade" % actions, "BTN_W_SELL": "@%s/Sell" % actions,
        "Label_1_W_Price_Upgrade": "@%s/Upgrade/Price/Value:UILabel" % actions,
        "Label_1_W_Price_Sell": "@%s/Sell/Price/Value:UILabel" % actions,
        "UI_W_NOTSELL": "@" + actions,
    })
    # The equip, upgrade and sell buttons wire to the controller, not the panel.
    return node, refs


MATERIALS = 4  # material counters on the skin panel, materials 0 to 3


def materials(path):
    """The material counters (BTN_Material) under the skin's figures."""
    me = path + "/Materials"
    chips = []
    for i in range(MATERIALS):
        chip = "%s/M%d" % (me, i)
        chips.append(obj("M%d" % i, (16 + i * 76, 32), [
            sprite("Panel", (72, 46), (0, 0), sliced=True),
            {"type": "BTN_Material", "thisnum": i, "Label_Num": "@%s/Count:UILabel" % chip}], [
            obj("Icon", (4, 0), [sprite("Material_%d" % i, (34, 34), (0, 0.5))]),
            obj("Count", (-4, 0), [label((32, 30), 22, (1, 0.5), align="Right")]),
        ]))
    return obj("Materials", (0, 252), [{"type": "UIWidget", "anchor": [0, 0], "pivot": [0, 0],
                                        "size": [330, 80]}],
               [text_label("Caption", 265, (298, 28), (16, 0), 20, (0, 0), "Left", "#B8C4D6")] + chips)


def skin_info(path):
    me = path + "/Skin"
    rows, refs = [], {}
    for i, (field, csv) in enumerate([("Label_S_HP", 225), ("Label_S_SHIELD", 226),
                                      ("Label_S_MOVESPEED", 227), ("Label_S_CSPEACIAL", 233)]):
        r, ref = row(me + "/Rows", "Row%d" % i, i * 40, csv)
        rows.append(r)
        refs[field] = ref
    node = obj("Skin", None, [sprite("Panel", (330, 560), (1, 0), sliced=True)], [
        # The level ("+10" at most) keeps a narrow column, so a long name has the rest and,
        # above the figures, room for a second line ("Marksman Combat Helmet").
        obj("Name", (70, 8), [label((250, 80), 26, (0, 0), align="Left")]),
        obj("Lv", (18, 8), [label((52, 80), 26, (0, 0), align="Left", color="#99FF66")]),
        obj("Rows", (0, 90), [{"type": "UIWidget", "anchor": [0, 0], "pivot": [0, 0],
                               "size": [330, 200]}], rows),
        materials(me),
        button("Equip", (20, -112), (140, 92), "Button_Blue", (0, 1), send(me, "toselect_Skin"),
               [text_label("Label", 228, (128, 40), font=26)]),
        obj("Equipped", (20, -112), [sprite("BB_UI_Button_Gray", (140, 92), (0, 1), sliced=True)],
            [text_label("Label", 229, (128, 40), font=24)]),
        button("Upgrade", (-20, -112), (140, 92), "Button_Orange", (1, 1), send(me, "toupgrade_s"),
               [text_label("Label", 204, (128, 36), (0, -14), 24),
                obj("Price", (0, -8), [{"type": "UIWidget", "anchor": [0.5, 1], "pivot": [0.5, 1], "size": [120, 30]}], [
                    obj("Icon", (-34, 0), [sprite("Gold_01", (26, 26), (0.5, 1))]),
                    obj("Value", (0, 0), [label((90, 28), 22, (0.5, 1), pivot=(0, 1), align="Left", color="#FFE14D")])])]),
        button("Buy", (20, -14), (290, 88), "Button_Blue", (0, 1), send(me, "buy_s"),
               [text_label("Label", 232, (140, 36), (-50, 0), 26),
                obj("Price", (40, 0), [{"type": "UIWidget", "size": [130, 40]}], [
                    obj("Icon", (-30, 0), [sprite("Gold_01", (26, 26))]),
                    obj("Value", (0, 0), [label((100, 30), 24, pivot=(0, 0.5), align="Left", color="#FFE14D")])])]),
    ])
    refs.update({
        "Label_S_Name": "@%s/Name:UILabel" % me, "Label_S_Lv": "@%s/Lv:UILabel" % me,
        "BTN_S_EQUIP": "@%s/Equip" % me, "BTN_S_EQUIPED": "@%s/Equipped" % me,
        "BTN_S_UPGRADE": "@%s/Upgrade" % me, "BTN_S_BUY": "@%s/Buy" % me,
        "Label_S_Price_Upgrade": "@%s/Upgrade/Price/Value:UILabel" % me,
        "Label_S_Price_Buy": "@%s/Buy/Price/Value:UILabel" % me,
        "Sprite_S_Price_Type": "@%s/Buy/Price/Icon:UISprite" % me,
    })
    return node, refs


def retarget(node, old, new):
    """Points the onClick entries that name `old` at `new`."""
    for c in node.get("components", []):
        for entry in c.get("onClick", []) or []:
            if entry["target"].startswith("@" + old):
                entry["target"] = "@" + new
    for child in node.get("children", []):
        retarget(child, old, new)


def side_tabs(path, name, texts, message):
    me = path + "/" + name
    kids = []
    for i, csv in enumerate(texts):
        kids.append(button("Tab%d" % i, (0, i * 100), (176, 92), "Button_Blue", (0, 0), None,
                           [text_label("Label", csv, (164, 40), font=24)],
                           [{"type": "UIButtonMessageInt", "num": i, "functionName": message,
                             "target": "@Equipment"}]))
    return obj(name, (28, 136), [{"type": "UIWidget", "anchor": [0, 0], "pivot": [0, 0], "size": [176, 500]}], kids), ["@%s/Tab%d:UISprite" % (me, i) for i in range(len(texts))]


def equipment_scene(start_tab, comment):
    ui = "UI"
    weapon_grid, weapon_pages = grid("Weapons", -(-WEAPON_SLOTS // PER_PAGE), weapon_slot, ui + "/Grids/Frame")
    skin_grid, skin_pages = grid("Skins", SKIN_BUTTONS // PER_PAGE, skin_slot, ui + "/Grids/Frame")
    w_info, w_refs = weapon_info(ui + "/Infor")
    s_info, s_refs = skin_info(ui + "/Infor")
    retarget(w_info, ui + "/Infor/Weapon", "Equipment")
    retarget(s_info, ui + "/Infor/Skin", "Equipment")
    w_side, w_side_sprites = side_tabs(ui + "/Side", "Weapons", [144, 145, 146, 147], "SelectSBTN")
    s_side, s_side_sprites = side_tabs(ui + "/Side", "Skins", [2, 149, 150, 151, 152], "SelectSBTN_C")
    top_tabs = []
    for i, csv in enumerate([201, 202]):
        top_tabs.append(button("Tab%d" % i, (136 + i * 196, 20), (184, 92), "Button_Blue", (0, 0), None,
                               [text_label("Label", csv, (172, 40), font=26)],
                               [{"type": "UIButtonMessageInt", "num": i, "functionName": "SelectTBTN",
                                 "target": "@Equipment"}]))
    grid_w = GRID_COLS * CELL + (GRID_COLS - 1) * GAP
    grid_h = GRID_ROWS * CELL + (GRID_ROWS - 1) * GAP
    # The shade is a sibling of the window: a widget's alpha fades everything under it.
    sell = obj("SellConfirm", None, [{"type": "UIWidget", "stretch": True}], [
        obj("Shade", None, [dict(sprite("White", (100, 100), color="#000000B0", raycast=True), stretch=True)]),
        obj("Window", None, [sprite("Panel", (520, 280), sliced=True)], [
            # A second layer of the panel, so the grid does not show through the question.
            obj("Fill", None, [sprite("Panel", (520, 280), sliced=True)]),
            text_label("Question", 231, (470, 90), (0, -50), 30),
            button("Yes", (-110, 70), (190, 92), "Button_Red", (0.5, 0.5), send("Equipment", "tosell_w"),
                   [text_label("Label", 212, (176, 40), font=28)]),
            button("No", (110, 70), (190, 92), "Button_Blue", (0.5, 0.5), send("Equipment", "tox_weaponsell"),
                   [text_label("Label", 213, (176, 40), font=28)]),
        ])], active=False)
    controller = {
        "type": "Equipment_Script", "Max_Skin_Upgrade": 10, "StartTab": start_tab,
        "PlayerObject": "@Model", "WeaponObject": "@Model/Weapons", "PlayerAni": "@Model:Animator",
        "Ani_All": ["#controller:EquipPose_%s" % pose["name"] for pose in POSES],
        "Ani_Stand": "#controller:EquipPose_%s" % STAND["name"],
        "UI_W_SELL": "@%s/SellConfirm" % ui, "UI_W_SELL_ETCBTN": "@%s/Top" % ui,
        "T_BTN_SPRITE": ["@%s/Top/Tab0:UISprite" % ui, "@%s/Top/Tab1:UISprite" % ui],
        "S_BTN_SPRITE_1": w_side_sprites, "S_BTN_SPRITE_2": s_side_sprites,
        "UI_SIDE_BTN": ["@%s/Side/Weapons" % ui, "@%s/Side/Skins" % ui],
        "Label_TopText": "@%s/Grids/Title:UILabel" % ui,
        "Label_BotNum": "@%s/Grids/Pager/Count:UILabel" % ui,
        "BTN_RIGHT": "@%s/Grids/Pager/Right" % ui, "BTN_LEFT": "@%s/Grids/Pager/Left" % ui,
        "UI_INVEN_PARENT": ["@%s/Grids/Frame/Weapons" % ui, "@%s/Grids/Frame/Skins" % ui],
        "UI_INVEN_1": weapon_pages, "UI_INVEN_2": skin_pages,
        "UI_INFOR": ["@%s/Infor/Weapon" % ui, "@%s/Infor/Skin" % ui],
    }
    controller.update(w_refs)
    controller.update(s_refs)
    objects = [
        {"template": "$meta/DataTableManager"},
        {"template": "$localization/FontManager"},
        # The soldier stands 307 units left of the screen's middle, in the gap between the side
        # tabs and the grid at every width, with the helmet clear of the top tabs.
        {"name": "Main Camera", "position": [1.44, 2.0, -4.12], "tag": "MainCamera", "rotation": [10, 0, 0],
         "components": [{"type": "Camera", "fieldOfView": 44, "nearClipPlane": 0.3, "farClipPlane": 100}]},
        {"name": "Sun", "rotation": [38, -30, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": "#FFE2C0", "intensity": 0.95}]},
        {"name": "Rim", "position": [1.8, 2.4, 1.5],
         "components": [{"type": "Light", "lightType": "Point", "color": "#6FB8FF", "intensity": 1.4, "range": 6}]},
        {"name": "Floor", "scale": [1.7, 0.05, 1.7],
         "components": [{"type": "MeshRenderer", "mesh": "Cylinder", "material": {"color": "#2C3646"}}]},
    ]
    screen = [
        {"template": "$meta/equipment/Model", "name": "Model", "position": [0, 0.03, 0], "rotation": [0, 150, 0]},
        {"name": "Equipment", "components": [controller, {"type": "ToBackBtn", "BackScene": "3_Lobby"}]},
        {"name": "SpinArea", "components": [{"type": "UIPanel", "depth": 5}], "children": [
            obj("Area", (-307, 20), [sprite("White", (250, 500), color="#FFFFFF01", raycast=True),
                                     {"type": "TouchRotation", "Playerob": "@Model", "MoveSpeed": 30}])]},
        obj(ui, None, [{"type": "UIPanel", "depth": 20}], [
            obj("Top", None, [{"type": "UIWidget", "stretch": True},
                              {"type": "UI_TOPFORM", "LABEL_GOLD": "@UI/Top/Gold/Value:UILabel",
                               "LABEL_GEM": "@UI/Top/Gem/Value:UILabel"}], [
                button("Back", (28, 20), (92, 92), "Button_Blue", (0, 0), None,
                       [obj("Icon", None, [sprite("Arrow_Left", (56, 56))])],
                       [{"type": "Button_ToScene", "NEXTSCENE": "3_Lobby"}]),
            ] + top_tabs + [
                obj("Gold", (-28, 34), [sprite("Panel", (210, 64), (1, 0), sliced=True)], [
                    obj("Icon", (10, 0), [sprite("Gold_01", (44, 44), (0, 0.5))]),
                    obj("Value", (-14, 0), [label((140, 44), 28, (1, 0.5), align="Right", color="#FFE14D")])]),
                obj("Gem", (-252, 34), [sprite("Panel", (190, 64), (1, 0), sliced=True)], [
                    obj("Icon", (10, 0), [sprite("Gem_01", (44, 44), (0, 0.5))]),
                    obj("Value", (-14, 0), [label((120, 44), 28, (1, 0.5), align="Right", color="#7FF6FF")])]),
            ]),
            obj("Side", None, [{"type": "UIWidget", "stretch": True}], [w_side, s_side]),
            obj("Grids", (-378, 0), [{"type": "UIWidget", "anchor": [1, 0.5], "pivot": [1, 0.5],
                                      "size": [grid_w, grid_h + 240]}], [
                obj("Title", (0, 6), [label((grid_w, 44), 32, (0.5, 0))]),
                obj("Frame", (0, 8), [{"type": "UIWidget", "size": [grid_w, grid_h]}], [weapon_grid, skin_grid]),
                obj("Pager", (0, -2), [{"type": "UIWidget", "anchor": [0.5, 1], "pivot": [0.5, 1],
                                        "size": [grid_w, 92]}], [
                    button("Left", (0, 0), (120, 92), "Button_Blue", (0, 0.5), send("Equipment", "toleft"),
                           [obj("Icon", None, [sprite("Arrow_Left", (52, 52))])]),
                    obj("Count", None, [label((160, 44), 30)]),
                    button("Right", (0, 0), (120, 92), "Button_Blue", (1, 0.5), send("Equipment", "toright"),
                           [obj("Icon", None, [sprite("Arrow_Right", (52, 52))])]),
                ]),
            ]),
            obj("Infor", None, [{"type": "UIWidget", "stretch": True, "insets": [0, 132, 28, 0]}], [w_info, s_info]),
            sell,
        ]),
    ]
    return objects, {"name": "EquipmentScreen", "children": screen}


# ---------------------------------------------------------------- weapon draw
def reveal_card():
    me = "Card"
    return {
        "name": "RevealCard",
        "components": [{"type": "UIPanel", "depth": 60},
                       {"type": "Weapon_Draw_Item", "lifeTime": 6,
                        "Sprite_Weapon": "@Card/Picture:UISprite", "Label_Weapon": "@Card/Name:UILabel",
                        "Sprite_Glow": "@Card/Glow:UISprite",
                        "Sprite_Star": ["@Card/Stars/S%d:UISprite" % i for i in range(5)]}],
        "children": [
            obj("Shade", None, [sprite("White", (4000, 4000), color="#000000C0", raycast=True)]),
            obj(me, None, [sprite("Panel", (460, 520), sliced=True)], [
                obj("Glow", (0, -40), [sprite("Glow", (420, 420))]),
                obj("Picture", (0, -40), [sprite("G_0", (340, 240))]),
                obj("Stars", (0, 150), [{"type": "UIWidget", "size": [290, 50]}], [obj("S%d" % i, ((i - 2) * 56, 0), [sprite("star_empty", (50, 50))])
                                            for i in range(5)]),
                obj("Name", (0, 210), [label((420, 56), 36)]),
            ]),
        ],
    }


def draw_screen():
    ui = "Controls"

    def box_button(name, x, frame, csv, box_frame, price_icon, price_field, pay_msg, token_msg, token_index):
        me = "%s/%s" % (ui, name)
        return obj(name, (x, 20), [sprite("Panel", (400, 470), sliced=True)], [
            text_label("Title", csv, (360, 50), (0, -190), 34),
            obj("Box", (0, -70), [sprite(box_frame, (170, 170))]),
            button("Buy", (0, 70), (340, 96), frame, (0.5, 0.5), send(".", pay_msg), [
                obj("Icon", (-60, 0), [sprite(price_icon, (48, 48))]),
                obj("Price", (-24, 0), [label((180, 48), 34, pivot=(0, 0.5), align="Left")]),
            ]),
            button("Token", (0, 180), (340, 92), "Button_Blue", (0.5, 0.5), send(".", token_msg), [
                obj("Icon", (-60, 0), [sprite(box_frame, (52, 52))]),
                obj("Count", (-24, 0), [label((180, 44), 30, pivot=(0, 0.5), align="Left")]),
            ]),
        ])

    return {
        "name": "WeaponDrawScreen",
        "components": [{"type": "Weapon_Draw", "Price_Normal": 1000, "Price_Primium": 100,
                        "Label_Price_Normal": "@%s/Normal/Buy/Price:UILabel" % ui,
                        "Label_Price_Primium": "@%s/Premium/Buy/Price:UILabel" % ui,
                        "WeaponDrawOb": "$meta/equipment/RevealCard",
                        "SHOPUI": "@" + ui},
                       {"type": "Weapon_Draw_Manager"}],
        "children": [obj("Controls", None, [{"type": "UIPanel", "depth": 30},
                                            {"type": "UI_TOPFORM", "InShop": True,
                                             "LABEL_GOLD": "@Controls/Gold/Value:UILabel",
                                             "LABEL_GEM": "@Controls/Gem/Value:UILabel",
                                             "LABEL_T1": "@Controls/Normal/Token/Count:UILabel",
                                             "LABEL_T2": "@Controls/Premium/Token/Count:UILabel"}], [
            obj("Gold", (-28, 34), [sprite("Panel", (210, 64), (1, 0), sliced=True)], [
                obj("Icon", (10, 0), [sprite("Gold_01", (44, 44), (0, 0.5))]),
                obj("Value", (-14, 0), [label((140, 44), 28, (1, 0.5), align="Right", color="#FFE14D")])]),
            obj("Gem", (-252, 34), [sprite("Panel", (190, 64), (1, 0), sliced=True)], [
                obj("Icon", (10, 0), [sprite("Gem_01", (44, 44), (0, 0.5))]),
                obj("Value", (-14, 0), [label((120, 44), 28, (1, 0.5), align="Right", color="#7FF6FF")])]),
            box_button("Normal", -220, "Button_Orange", 250, "Box_01", "Gold_01", "Price_Normal",
                       "todraw_n", "todraw_n_t", 0),
            box_button("Premium", 220, "Button_Red", 251, "Box_02", "Gem_01", "Price_Primium",
                       "todraw_p", "todraw_p_t", 1),
        ])],
    }


def draw_scene():
    return {"objects": [
        {"template": "$meta/DataTableManager"},
        {"template": "$localization/FontManager"},
        {"name": "Main Camera", "position": [0, 1.5, -4], "tag": "MainCamera",
         "components": [{"type": "Camera", "fieldOfView": 50}]},
        {"name": "Back", "components": [{"type": "UIPanel", "depth": 40}], "children": [
            button("Back", (28, 20), (92, 92), "Button_Blue", (0, 0), None,
                   [obj("Icon", None, [sprite("Arrow_Left", (56, 56))])],
                   [{"type": "Button_ToScene", "NEXTSCENE": "3_Lobby"}])]},
        {"name": "Keys", "components": [{"type": "ToBackBtn", "BackScene": "3_Lobby"}]},
        {"template": "$meta/equipment/WeaponDrawScreen"},
        video_offers(),
    ]}


def video_offers():
    """The rewarded videos beside the boxes: free gold once per run (grey while the service
    answers) and a free draw. The host answers a watched video at the object "REELCASTADS"."""
    me = "REELCASTADS"

    def offer(name, y, frame, icon, csv, message, active=None):
        return button(name, (28, y), (180, 100), frame, (0, 0.5), send(me, message) if message else None, [
            obj("Icon", (0, -22), [sprite(icon, (44, 44))]),
            text_label("Label", csv, (164, 40), (0, 26), 24),
        ], active=active)

    gray = offer("FreeGoldGray", 70, "BB_UI_Button_Gray", "Gold_01", 401, None, active=False)
    gray["components"] = [c for c in gray["components"] if c["type"] != "UIButton"]
    return {"name": me, "components": [
        {"type": "UIPanel", "depth": 35},
        {"type": "ReelcastAds_Marlowbay2", "AD_ID": "draw-video", "GiveGold": 500,
         "FREEGOLDOB": "@%s/FreeGold" % me, "FREEGOLDOB_GRAY": "@%s/FreeGoldGray" % me,
         "Sprite_WatchVideo": "@%s/FreeDraw:UISprite" % me}], "children": [
        offer("FreeDraw", -70, "Button_Blue", "Box_01", 402, "ViewViedeo_WeaponDraw"),
        offer("FreeGold", 70, "Button_Orange", "Gold_01", 401, "ViewViedeo"),
        gray,
    ]}


def dump(value, indent=0):
    """JSON with one line per leaf object or component, nested objects indented."""
    pad = " " * indent
    if isinstance(value, dict):
        if not any(isinstance(v, (dict, list)) and k in ("children", "objects", "components")
                   for k, v in value.items()):
            return json.dumps(value, ensure_ascii=False)
        items = ['%s "%s": %s' % (pad, k, dump(v, indent + 1)) for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list) and any(isinstance(v, dict) for v in value):
        items = [pad + " " + dump(v, indent + 1) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value, ensure_ascii=False)


def write(path, header, data):
    with open(path, "w", encoding="utf-8") as f:
        for line in header:
            f.write("// " + line + "\n")
        f.write("// Written by scripts/gen_equipment_screens.py.\n")
        f.write(dump(data))
        f.write("\n")


def write_controller(name, what, controller):
    path = "assets/controllers/EquipPose_%s.json" % name
    with open(path, "w", encoding="utf-8") as f:
        f.write("// %s\n" % what)
        f.write("// Written by scripts/gen_equipment_screens.py.\n")
        f.write(json.dumps(controller, indent=2))
        f.write("\n")


def main():
    write("templates/meta/equipment/Model.json",
          ["The soldier of the equipment screens: the outfit is the material of body, arms and",
           "legs (PlayerSkinSet), the helmet, face guard, vest and two boots are Skin_Set parts with",
           "one model per skin, and the weapon holder shows the battle's weapon models (GetWeaponData)."],
          model())
    for pose in POSES:
        write_controller(pose["name"], "How the soldier of the equipment screens holds a weapon of "
                         "this category: %s." % pose["name"].lower(), pose_controller(pose))
    write_controller(STAND["name"], "How the soldier of the equipment screens stands on the armor "
                     "pages: the weapon put away, hands at rest.", stand_controller())
    stage, screen = equipment_scene(0, "")
    write("templates/meta/equipment/EquipmentScreen.json",
          ["The equipment screen: top tabs (weapons, armor skins), side tabs (category or armor",
           "part), a paged grid of slot buttons, the information panel with its actions and the",
           "sale confirmation; the soldier wears the previewed skins, holds the selected weapon (on",
           "the armor pages none) and turns when dragged. Buttons are at least 92 units; texts",
           "shrink to their boxes."],
          screen)
    # The lobby's OUTFIT button opens the outfits, its ARMOR button the armor pieces.
    for name, tab, part, what in (("5_Weapon", 0, 0, "weapons"), ("6_Character", 1, 0, "outfits"),
                                  ("12_Armor", 1, 1, "armor pieces, from the helmet")):
        objects = copy.deepcopy(stage)
        instance = {"template": "$meta/equipment/EquipmentScreen"}
        if tab:
            start = {"StartTab": tab}
            if part:
                start["StartPart"] = part
            instance["set"] = {"Equipment:Equipment_Script": start}
        objects.append(instance)
        write("scenes/%s.json" % name,
              ["The equipment screen opening on the %s, on a lit stand." % what],
              {"objects": objects})
    write("templates/meta/equipment/RevealCard.json",
          ["The weapon draw's reveal card: the drawn weapon's picture on a glow tinted by rarity,",
           "its stars and name, over a shade that takes touches; it goes after six seconds."],
          reveal_card())
    write("templates/meta/equipment/WeaponDrawScreen.json",
          ["The weapon draw: a normal box for gold or a normal box token, a premium box for gems",
           "or a premium box token. Place it in any screen that sells boxes; the controls hide",
           "while a reveal card shows."],
          draw_screen())
    write("scenes/WeaponDraw.json", ["The weapon draw screen on its own, with a way back to the lobby."],
          draw_scene())


if __name__ == "__main__":
    main()
