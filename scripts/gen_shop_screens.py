#!/usr/bin/env python3
"""Writes the upgrade screen (scene 11_Upgrade), the gem mine (scene 10_Mine, with the miner
template meta/shop/Miner), the shop (scene 4_Shop) and the reward log (scene 16_RewardLog).
Run from the repository root after changing the layout; the output is checked in.

Layout rules shared with the other screens: the 1280 x 720 reference screen, buttons at least
88 units tall, 28 units in from the edges, fixed texts from the UI text table shrinking into
their boxes."""
import json

import ui_widgets as widgets

WHITE = "#FFFFFF"


# ---------------------------------------------------------------- widgets
obj, sprite, send = widgets.obj, widgets.sprite, widgets.send


def label(size, font=26, *rest, **style):
    return widgets.label(size, font, *rest, **style)


def text(name, csv, size, pos=(0, 0), font=26, anchor=(0.5, 0.5), align=None, color=WHITE):
    return obj(name, pos, [label(size, font, anchor, align=align, color=color),
                           {"type": "Language_Set_Csv", "CSVNUM": csv}])


def plain(name, size, pos=(0, 0), font=26, anchor=(0.5, 0.5), align=None, color=WHITE, txt=""):
    return obj(name, pos, [label(size, font, anchor, align=align, color=color, text=txt)])


def button(name, pos, size, frame, anchor, on_click=None, children=None, extra=None, active=None):
    comps = [sprite(frame, size, anchor, sliced=True)] + (extra or [])
    comps.append({"type": "UIButton", "onClick": on_click} if on_click else {"type": "UIButton"})
    return obj(name, pos, comps, children, active)


def panel(name, depth, children, comps=None):
    return obj(name, None, [{"type": "UIPanel", "depth": depth}] + (comps or []), children)


def back_button(scene):
    """The top-left arrow that leads back, as the draw screen has it."""
    return panel("Back", 40, [
        button("Back", (28, 20), (92, 92), "Button_Blue", (0, 0), None,
               [obj("Icon", None, [sprite("Arrow_Left", (52, 52))])],
               [{"type": "Button_ToScene", "NEXTSCENE": scene}]),
    ], [{"type": "ToBackBtn", "BackScene": scene}])


def title(csv):
    return panel("Title", 30, [
        obj("Bar", (136, 20), [sprite("Panel", (400, 92), (0, 0), sliced=True, color="#1B2230D8")],
            [text("Label", csv, (360, 60), font=40)])])


def currencies(path, gold=True, gem=True, block=False):
    """The currency bar of the lobby: gold, gems and, where they are spent, gray blocks."""
    items = []
    if block:
        items.append(("BlockGray", "Block_Gray", "LABEL_B2", "#D6DCE4"))
    if gem:
        items.append(("Gem", "Gem_01", "LABEL_GEM", "#9FE7FF"))
    if gold:
        items.append(("Gold", "Gold_01", "LABEL_GOLD", "#FFE08A"))
    kids, fields, x = [], {}, 0
    for name, icon, field, colour in items:
        kids.append(obj(name, (x, 28), [sprite("Panel", (200, 56), (1, 0), (1, 0.5), True,
                                                "#1B2230D8")], [
            obj("Icon", (6, 0), [sprite(icon, (46, 46), (0, 0.5))]),
            obj("Value", (-10, 0), [label((140, 40), 28, (1, 0.5), align="Right", color=colour,
                                          text="0")])]))
        fields[field] = "@%s/%s/Value:UILabel" % (path, name)
        x -= 212
    comp = {"type": "UI_TOPFORM", "WithBlock": block}
    comp.update(fields)
    return obj("Currency", (-28, 20),
               [{"type": "UIWidget", "anchor": [1, 0], "pivot": [1, 0], "size": [640, 56]}, comp],
               kids)


# The persistent services live in the start-up scene; a screen started on its own (a developer's
# --scene) brings its own copy, which stands down when the start-up one is alive.
MINE_MANAGER = {"name": "MineManager", "components": [{"type": "MineManager"}]}
REWARD_MANAGER = {"name": "RewardManager", "components": [{"type": "RewardManager"}]}


def camera(sky):
    return [
        {"template": "$meta/DataTableManager"},
        {"template": "$localization/FontManager"},
        {"name": "Main Camera", "position": [0, 1.5, -4], "tag": "MainCamera",
         "components": [{"type": "Camera", "fieldOfView": 50}]},
        {"name": "Sun", "rotation": [40, -30, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": "#FFE2C0",
                         "intensity": 1.0}]},
    ], {"render": dict(sky)}


DARK_SKY = {"skyTop": "#141B2A", "skyHorizon": "#3B4A5E", "skyGround": "#1E232B",
            "ambientSky": "#6A7A96", "ambientGround": "#2E2A26"}


def tabs(path, csvs, target, method, field_sprites):
    """A row of tab buttons centred under the title; returns the objects and the sprite refs."""
    kids, refs = [], []
    n = len(csvs)
    width = 250
    for i, csv in enumerate(csvs):
        x = (i - (n - 1) / 2) * (width + 16)
        name = "Tab%d" % i
        kids.append(button(name, (x, 128), (width, 88), "Button_Blue", (0.5, 0),
                           send(target, method, i),
                           [text("Label", csv, (width - 24, 48), font=28)]))
        refs.append("@%s/%s:UISprite" % (path, name))
    return obj("Tabs", None, [], kids), refs


def write(path, header, data):
    with open(path, "w", encoding="utf-8") as f:
        f.write(header)
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- the upgrade screen
ROW_W, ROW_H, ROW_GAP = 1060, 100, 12


def upgrade_row(page_path, k, icon, y, on_click):
    """One upgrade: icon, level, what it gives, and the buy button with its price in gray
    blocks; a capped upgrade's button hides."""
    me = "%s/Row%d" % (page_path, k)
    return obj("Row%d" % k, (0, y), [sprite("Panel", (ROW_W, ROW_H), (0.5, 0), sliced=True,
                                             color="#1B2230E0")], [
        obj("Icon", (20, 0), [sprite(icon, (72, 72), (0, 0.5))]),
        plain("Lv", (400, 40), (108, -20), font=28, anchor=(0, 0.5), align="Left",
              color="#FFE08A", txt=""),
        plain("Infor", (560, 40), (108, 22), font=26, anchor=(0, 0.5), align="Left"),
        button("Buy", (-20, 0), (240, 88), "BB_UI_Button_Green2", (1, 0.5), on_click, [
            obj("Icon", (18, 0), [sprite("Block_Gray", (44, 44), (0, 0.5))]),
            plain("Price", (150, 44), (-16, 0), font=30, anchor=(1, 0.5), align="Right",
                  txt="10"),
        ]),
    ]), me


def upgrade_page(name, comp_type, rows, extra=None):
    path = "Ui/Pages/" + name
    kids, lv, infor, price, btn = [], [], [], [], []
    y0 = 232
    for k, (icon, method) in enumerate(rows):
        row, me = upgrade_row(path, k, icon, y0 + k * (ROW_H + ROW_GAP) - 0,
                              send(path, method))
        row["position"][1] = y0 + k * (ROW_H + ROW_GAP)
        kids.append(row)
        lv.append("@%s/Lv:UILabel" % me)
        infor.append("@%s/Infor:UILabel" % me)
        price.append("@%s/Buy/Price:UILabel" % me)
        btn.append("@%s/Buy" % me)
    comp = {"type": comp_type, "Label_LV_TEXT": lv, "Label_INFOR_TEXT": infor,
            "Label_Price_Upgrade": price, "BTN_UPGRADE": btn}
    comp.update(extra or {})
    return obj(name, None, [{"type": "UIWidget", "stretch": True}, comp], kids)


def upgrade_scene():
    objects, settings = camera(DARK_SKY)
    tab_row, tab_refs = tabs("Ui/Tabs", [135, 260, 233], "Upgrade", "SelectUpgrade", True)
    pages = obj("Pages", None, [{"type": "UIWidget", "stretch": True}], [
        upgrade_page("Potion", "Upgrade_Potion",
                     [("Heart", "Upgrade_PU_1"), ("Heart", "Upgrade_PU_2"),
                      ("Heart", "Upgrade_PU_3")], {"Price_Potion": 100}),
        upgrade_page("Skill", "Upgrade_Skill_1",
                     [("Icon_Kick", "Upgrade_SU2_1"), ("Icon_Kick", "Upgrade_SU2_2"),
                      ("Icon_Kick", "Upgrade_SU2_3"), ("Icon_Roll", "Upgrade_SU2_4")]),
        upgrade_page("Special", "Upgrade_Speacial",
                     [("Icon_Fire", "Upgrade_SU_1"), ("Gold_01", "Upgrade_SU_2"),
                      ("Shield_01", "Upgrade_SU_3"), ("Exp_01", "Upgrade_SU_4")]),
    ])
    ui = panel("Ui", 20, [tab_row, pages, currencies("Ui/Currency", block=True)])
    objects += [
        {"name": "Upgrade", "components": [{
            "type": "Upgrade_Script",
            "UI_UPGRADE": ["@Ui/Pages/Potion", "@Ui/Pages/Skill", "@Ui/Pages/Special"],
            "Sprite_Upside": tab_refs}]},
        ui, title(204), back_button("3_Lobby")]
    write("scenes/11_Upgrade.json",
          "// The upgrade screen: potions, the kick and roll skills and the special abilities,\n"
          "// bought with gray blocks; the lobby's buttons open it on a page (\"UPGRADE\").\n"
          "// Written by scripts/gen_shop_screens.py.\n",
          {"settings": settings, "objects": objects})


# ---------------------------------------------------------------- the gem mine
def miner_template():
    """A low-poly miner in a hard hat who swings a pickaxe at a rock while the mine works."""
    def part(name, mesh, pos, scale, colour, rot=None, children=None, extra=None):
        o = {"name": name, "position": pos, "scale": scale,
             "components": [{"type": "MeshRenderer", "mesh": mesh,
                             "material": {"color": colour}}] + (extra or [])}
        if rot:
            o["rotation"] = rot
        if children:
            o["children"] = children
        return o

    axe = {"name": "Axe", "position": [0, -0.62, 0.18],
           "components": [
               {"type": "SphereCollider", "isTrigger": True, "radius": 0.12},
               {"type": "AudioSource", "clip": "#clip:ui_mine_tap"},
               {"type": "Mine_Axe", "SFX_HIT": "#clip:ui_mine_tap",
                "FX_HIT": "$combat/effects/ArmourSpark"}],
           "children": [
               part("Head", "Box", [0, 0, 0], [0.08, 0.08, 0.46], "#9AA3AD"),
               part("Handle", "Cylinder", [0, 0.3, -0.02], [0.05, 0.32, 0.05], "#7A4E2A")]}
    arm_r = {"name": "ArmR", "position": [0.3, 1.32, 0], "rotation": [-60, 0, 0],
             "children": [part("Sleeve", "Capsule", [0, -0.26, 0], [0.13, 0.28, 0.13],
                               "#2F6DB5"), axe]}
    arm_l = {"name": "ArmL", "position": [-0.3, 1.32, 0], "rotation": [-40, 0, 0],
             "children": [part("Sleeve", "Capsule", [0, -0.26, 0], [0.13, 0.28, 0.13],
                               "#2F6DB5")]}
    body = [
        part("LegL", "Capsule", [-0.12, 0.42, 0], [0.15, 0.42, 0.15], "#3B3A36"),
        part("LegR", "Capsule", [0.12, 0.42, 0], [0.15, 0.42, 0.15], "#3B3A36"),
        part("Torso", "Box", [0, 1.06, 0], [0.5, 0.6, 0.3], "#2F6DB5"),
        part("Belt", "Box", [0, 0.78, 0], [0.52, 0.08, 0.32], "#5A3A1E"),
        part("Head", "Sphere", [0, 1.55, 0], [0.3, 0.3, 0.3], "#E0B58F"),
        part("Helmet", "Sphere", [0, 1.63, 0], [0.34, 0.22, 0.34], "#F2C230"),
        part("Lamp", "Cylinder", [0, 1.66, 0.17], [0.07, 0.03, 0.07], "#FFF6C8",
             rot=[90, 0, 0]),
        arm_l, arm_r]
    write("assets/controllers/Miner.json", "", {
        "parameters": [{"name": "Start_Mine", "type": "trigger"},
                       {"name": "End_Mine", "type": "trigger"}],
        "poses": [
            # The swing: the axe arm goes up and down about once a second while mining.
            {"parameter": "Start_Mine", "target": "ArmR", "motion": "bob", "frequency": 1.1,
             "duration": 0.3, "rotation": [-55, 0, 0]},
            {"parameter": "Start_Mine", "target": "ArmL", "motion": "bob", "frequency": 1.1,
             "duration": 0.3, "rotation": [-25, 0, 0]},
            {"parameter": "Start_Mine", "target": "", "motion": "bob", "frequency": 2.2,
             "duration": 0.3, "position": [0, -0.03, 0]},
            # Collected: a short cheer with the arms up.
            {"parameter": "End_Mine", "target": "ArmL", "motion": "pulse", "duration": 0.8,
             "peak": 0.3, "rotation": [-130, 0, 0]},
            {"parameter": "End_Mine", "target": "", "motion": "pulse", "duration": 0.8,
             "peak": 0.3, "position": [0, 0.15, 0]}]})
    write("templates/meta/shop/Miner.json",
          "// The gem mine's miner: a low-poly figure whose Animator (controller Miner) swings\n"
          "// the pickaxe while the mine works; the axe head strikes sparks from the rock.\n"
          "// Written by scripts/gen_shop_screens.py.\n",
          {"name": "Miner", "components": [{"type": "Animator",
                                           "runtimeAnimatorController": "#controller:Miner"}],
           "children": body})


def mine_scene():
    objects, settings = camera(DARK_SKY)
    objects[2]["position"] = [0.9, 1.5, -4.2]
    objects += [
        MINE_MANAGER,
        {"name": "Ground", "scale": [30, 1, 30],
         "components": [{"type": "MeshRenderer", "mesh": "Plane",
                         "material": {"color": "#3A3128", "texture": "#texture:ground",
                                      "textureScale": [20, 20]}}]},
        {"name": "Lamp", "position": [0.4, 2.4, -1.2],
         "components": [{"type": "Light", "lightType": "Point", "color": "#FFC77A",
                         "intensity": 1.6, "range": 7}]},
        {"name": "Rock", "position": [0.5, 0.32, -0.12], "rotation": [10, 30, 5],
         "scale": [1.2, 1.0, 1.1],
         "components": [{"type": "MeshRenderer", "mesh": "Sphere",
                         "material": {"color": "#6B625A"}},
                        {"type": "SphereCollider", "radius": 0.5}],
         "children": [
             {"name": "Gem%d" % i, "position": p, "scale": [0.14, 0.2, 0.14],
              "rotation": [0, 45, 20],
              "components": [{"type": "MeshRenderer", "mesh": "Box",
                              "material": {"color": "#5FE0FF"}}]}
             for i, p in enumerate([[0.35, 0.2, -0.3], [-0.2, 0.35, -0.35],
                                    [0.1, -0.1, -0.48]])] + [
             {"name": "Hit%d" % i, "position": p}
             for i, p in enumerate([[0.2, 0.3, -0.45], [-0.25, 0.1, -0.45],
                                    [0.0, 0.4, -0.4]])]},
        {"template": "$meta/shop/Miner", "name": "Miner", "position": [-0.15, 0, 0.2],
         "rotation": [0, 75, 0]},
    ]
    ui = panel("Ui", 20, [
        currencies("Ui/Currency", gold=False, block=True),
        # The rock: a large touch area over it (the rock itself is in the world).
        obj("RockTap", (-160, 40), [sprite("White", (560, 430), (0.5, 0.5), color="#FFFFFF01",
                                           raycast=True),
                                    {"type": "UIButton",
                                     "onClick": send("Mine", "touch_mine")}]),
        text("Hint", 264, (520, 40), (-160, -200), font=24, color="#C8D0DA"),
        # Production: what is pending, the interval and the capacity, start and collect.
        obj("Produce", (-28, -28), [sprite("Panel", (440, 300), (1, 1), sliced=True,
                                           color="#1B2230E0")], [
            obj("GemIcon", (28, 40), [sprite("Gem_01", (56, 56), (0, 0))]),
            plain("Pending", (150, 56), (96, 40), font=44, anchor=(0, 0), align="Left",
                  txt="0"),
            plain("Max", (150, 40), (-28, 48), font=26, anchor=(1, 0), align="Right",
                  color="#C8D0DA", txt=""),
            plain("Regen", (380, 40), (0, 112), font=28, anchor=(0.5, 0), color="#FFE08A",
                  txt=""),
            button("Start", (0, -28), (384, 96), "Button_Orange", (0.5, 1),
                   send("Mine", "tostart"), [text("Label", 252, (340, 56), font=36)]),
            button("Collect", (0, -28), (384, 96), "BB_UI_Button_Green2", (0.5, 1),
                   send("Mine", "GetGem"), [text("Label", 253, (340, 56), font=36)],
                   active=False),
        ]),
        # The two mine upgrades.
        obj("Shop", (-28, 96), [sprite("Panel", (440, 290), (1, 0), sliced=True,
                                       color="#1B2230E0")], [
            mine_upgrade("Speed", 254, 20, "upgrade_speed"),
            mine_upgrade("Max", 255, 150, "upgrade_max"),
        ]),
    ])
    p = "Ui/Shop/"
    objects += [
        {"name": "Mine", "components": [
            {"type": "Mine_Script", "BTN_START": "@Ui/Produce/Start",
             "BTN_GETGEM": "@Ui/Produce/Collect",
             "LABEL_GETGEM": "@Ui/Produce/Pending:UILabel",
             "LABEL_REGENGEM": "@Ui/Produce/Regen:UILabel",
             "LABEL_MAXGEM": "@Ui/Produce/Max:UILabel", "MinerAni": "@Miner:Animator",
             "POS_EF": ["@Rock/Hit0", "@Rock/Hit1", "@Rock/Hit2"],
             "EF_HIT": "$combat/effects/ArmourSpark", "LobbyScene": "3_Lobby"},
            {"type": "Mine_Shop",
             "Label_SpeedLv": "@%sSpeed/Lv:UILabel" % p, "Label_MaxLv": "@%sMax/Lv:UILabel" % p,
             "Label_Price_Speed": "@%sSpeed/Buy/Price:UILabel" % p,
             "Label_Price_Max": "@%sMax/Buy/Price:UILabel" % p,
             "Label_NowSpeed": "@%sSpeed/Now:UILabel" % p,
             "Label_NowMax": "@%sMax/Now:UILabel" % p,
             "UI_UPGRADEBTN_SPEED": "@%sSpeed/Buy" % p,
             "UI_UPGRADELABEL_SPEED": "@%sSpeed/MaxPlate" % p,
             "UI_UPGRADEBTN_MAX": "@%sMax/Buy" % p, "UI_UPGRADELABEL_MAX": "@%sMax/MaxPlate" % p}]},
        ui, title(205),
        # The lobby button of this screen leads to the lobby, as every other back button.
        panel("Back", 40, [
            button("Back", (28, 20), (92, 92), "Button_Blue", (0, 0), send("Mine", "tolobby"),
                   [obj("Icon", None, [sprite("Arrow_Left", (52, 52))])])],
            [{"type": "ToBackBtn", "BackScene": "3_Lobby"}]),
    ]
    write("scenes/10_Mine.json",
          "// The gem mine: the miner at his rock, the pending gems with start and collect, taps\n"
          "// on the rock, and the speed and capacity upgrades for gray blocks. Production itself\n"
          "// runs in the persistent MineManager of the start-up scene.\n"
          "// Written by scripts/gen_shop_screens.py.\n",
          {"settings": settings, "objects": objects})


def mine_upgrade(name, csv, y, method):
    return obj(name, (0, y), [{"type": "UIWidget", "anchor": [0, 0], "pivot": [0, 0],
                                "size": [440, 120]}], [
        text("Title", csv, (250, 36), (24, 0), font=26, anchor=(0, 0), align="Left"),
        plain("Lv", (100, 36), (-24, 0), font=26, anchor=(1, 0), align="Right",
              color="#FFE08A", txt=""),
        plain("Now", (190, 40), (24, 56), font=22, anchor=(0, 0), align="Left",
              color="#C8D0DA"),
        obj("MaxPlate", (-24, 40), [sprite("Panel_Light", (200, 88), (1, 0), sliced=True,
                                           color="#55606EFF")],
            [text("Label", 259, (170, 48), font=30, color="#C8D0DA")], active=False),
        button("Buy", (-24, 40), (200, 88), "BB_UI_Button_Green2", (1, 0),
               send("Mine", method), [
                   obj("Icon", (14, 0), [sprite("Block_Gray", (40, 40), (0, 0.5))]),
                   plain("Price", (120, 40), (-14, 0), font=28, anchor=(1, 0.5),
                         align="Right", txt="10")]),
    ])


# ---------------------------------------------------------------- the shop
PACKS = [(500, 20), (2500, 100), (25000, 1000), (125000, 5000)]


def shop_scene():
    objects, settings = camera(DARK_SKY)
    objects.append(REWARD_MANAGER)
    tab_row, tab_refs = tabs("Ui/Tabs", [261, 256, 250, 251], "Shop_Scrpt", "SelectBtn", True)
    cards = []
    for i, (gold, gems) in enumerate(PACKS):
        x = (i - 1.5) * 270
        cards.append(obj("Pack%d" % i, (x, 236), [sprite("Panel", (250, 340), (0.5, 0),
                                                           sliced=True, color="#1B2230E0")], [
            obj("Icon", (0, 30), [sprite("Gold_01", (96 + 16 * i, 96 + 16 * i), (0.5, 0))]),
            plain("Gold", (220, 48), (0, 164), font=36, anchor=(0.5, 0), color="#FFE08A",
                  txt="+%d" % gold),
            button("Buy", (0, -20), (220, 96), "BB_UI_Button_Green2", (0.5, 1),
                   send("Shop_Scrpt", "GetGold", i), [
                       obj("Icon", (16, 0), [sprite("Gem_01", (44, 44), (0, 0.5))]),
                       plain("Price", (130, 44), (-16, 0), font=30, anchor=(1, 0.5),
                             align="Right", txt=str(gems))]),
        ]))
    gold_page = obj("Gold", None, [{"type": "UIWidget", "stretch": True}], cards)
    gem_page = obj("Gems", None, [{"type": "UIWidget", "stretch": True}], [
        obj("Card", (0, 250), [sprite("Panel", (560, 360), (0.5, 0), sliced=True,
                                      color="#1B2230E0")], [
            obj("Icon", (0, 30), [sprite("Gem_01", (140, 140), (0.5, 0))]),
            text("Text", 263, (500, 48), (0, 186), font=30, anchor=(0.5, 0)),
            button("Watch", (0, -20), (360, 96), "Button_Orange", (0.5, 1),
                   send("Shop_Scrpt", "ShowGemVideo"),
                   [plain("Label", (300, 56), font=36, txt="+200")]),
        ])])

    def draw_page(name, box, csv):
        # The weapon draw has a screen of its own; this page leads there.
        return obj(name, None, [{"type": "UIWidget", "stretch": True}], [
            obj("Card", (0, 250), [sprite("Panel", (560, 360), (0.5, 0), sliced=True,
                                          color="#1B2230E0")], [
                obj("Icon", (0, 30), [sprite(box, (160, 160), (0.5, 0))]),
                text("Text", csv, (500, 48), (0, 200), font=32, anchor=(0.5, 0)),
                button("Open", (0, -20), (360, 96), "Button_Orange", (0.5, 1),
                       None,
                       [text("Label", 203, (300, 56), font=34)],
                       [{"type": "Button_ToScene", "NEXTSCENE": "WeaponDraw"}]),
            ])])

    pages = obj("Pages", None, [{"type": "UIWidget", "stretch": True}],
                [gold_page, gem_page, draw_page("Normal", "Box_01", 250),
                 draw_page("Premium", "Box_02", 251)])
    ui = panel("Ui", 20, [tab_row, pages, currencies("Ui/Currency"),
                          button("Log", (28, -28), (240, 88), "Button_Blue", (0, 1),
                                 None,
                                 [text("Label", 262, (210, 48), font=28)],
                                 [{"type": "Button_ToScene", "NEXTSCENE": "16_RewardLog"}])])
    objects += [
        {"name": "Shop_Scrpt", "components": [{
            "type": "Shop_Script", "SPRITE_BTN": tab_refs,
            "UI_SHOP": ["@Ui/Pages/Gold", "@Ui/Pages/Gems", "@Ui/Pages/Normal",
                        "@Ui/Pages/Premium"]}, {"type": "Coupon_Test"}]},
        # The offerwall services' receivers: wall A pays its rewards to GetGold here, once per
        # reward key; wall B delivers its points to its own GetGold (an object of its own, so a
        # reward of wall A is not paid twice).
        {"name": "Offerwall", "components": [
            {"type": "OfferA_Main", "SdkName": "offerwall-a", "PlacementName": "shop"},
            {"type": "OfferA_Listener", "SENDGETGOLDOB": "@Offerwall"},
            {"type": "OfferA_Script"}]},
        {"name": "OfferwallB", "components": [
            {"type": "OfferB_Script", "SdkName": "offerwall-b", "PlacementName": "shop"}]},
        ui, title(206), back_button("3_Lobby")]
    write("scenes/4_Shop.json",
          "// The shop: gold for gems in four packs, the gem video, and the two weapon boxes that\n"
          "// lead to the draw screen; the lobby's buttons open it on a page (\"SHOP\"). The host\n"
          "// answers a watched gem video with AdsGem to the object \"Shop_Scrpt\".\n"
          "// Written by scripts/gen_shop_screens.py.\n",
          {"settings": settings, "objects": objects})


def reward_log_scene():
    objects, settings = camera(DARK_SKY)
    objects.append(REWARD_MANAGER)
    lines = [plain("Line%d" % i, (1100, 44), (0, 40 + i * 46), font=24, anchor=(0.5, 0),
                   align="Left") for i in range(10)]
    # What the list says while it has no entry yet.
    empty = obj("Empty", None, [{"type": "UIWidget", "size": [1100, 200]}], [
        obj("Icon", (0, -50), [sprite("Gem_01", (72, 72))]),
        text("Title", 360, (900, 50), (0, 20), font=34),
        text("Hint", 361, (1000, 40), (0, 72), font=24, color="#B8C4D6")], active=False)
    ui = panel("Ui", 20, [obj("List", (0, 130), [sprite("Panel", (1160, 520), (0.5, 0),
                                                        sliced=True, color="#1B2230E0")],
                              lines + [empty])])
    objects += [
        {"name": "RewardScene", "components": [{
            "type": "RewardScene", "BackScene": "4_Shop",
            "Label_Reard": ["@Ui/List/Line%d:UILabel" % i for i in range(10)],
            "EmptyNote": "@Ui/List/Empty"}]},
        ui, title(262),
        panel("Back", 40, [
            button("Back", (28, 20), (92, 92), "Button_Blue", (0, 0), None,
                   [obj("Icon", None, [sprite("Arrow_Left", (52, 52))])],
                   [{"type": "Button_ToScene", "NEXTSCENE": "4_Shop"}])])]
    write("scenes/16_RewardLog.json",
          "// The reward log: the ten newest rewards earned outside battle, newest first.\n"
          "// Written by scripts/gen_shop_screens.py.\n",
          {"settings": settings, "objects": objects})


if __name__ == "__main__":
    upgrade_scene()
    miner_template()
    mine_scene()
    shop_scene()
    reward_log_scene()
