#!/usr/bin/env python3
"""Writes the LevelDesign of the 50 mission stages into scenes/Mission_1.json .. Mission_5.json.

Each map scene holds the wave design of its ten stages (the director indexes LevelDesign by
stage number, so the stages of earlier maps stay empty placeholders). The design is made
here from a few rules so it can be re-tuned in one place:

Tuned against the balance bot's human pilot (a new player on mouse and keyboard), with the
gear of tests/fixtures/balance/README.md, for: difficulty 0 cleared on nine seeds in ten of
every map, 1 on three in four, 2 on about half, and 3 and 4 walls that the gear reaching a map
seldom clears and the gear earned by finishing it often does (the table in that README):

- base level: 0.4 per stage (0 at stage 1, 19 at stage 49); a boss stage (every tenth) has its
  map's first level, since the Warlord is its test;
- monsters per stage (COUNTS) are set stage by stage with the balance bot so that each stage
  of a map is cleared on about half of the seeds on difficulty 2 with the gear of the map's
  start: stages of a map alike in difficulty make each difficulty a wall for a gear rather
  than a slope over the map's stages; a boss stage ends on a wave with the Warlord and two
  guards, and is the hardest of its map;
- a stage comes in two waves, from the fifth stage of a map in three, that grow: few waves of
  many monsters, so that on a hard difficulty, where a monster takes long to kill, the ones
  behind it arrive before it falls;
- each stage stays within BUDGET of the damage that the guns of the player reaching it carry
  (heavies go first, then the dearest light monsters give way to the cheapest kind);
- variety: new kinds join as the maps go on (the newest ones weigh most), and a stage draws on
  more kinds the later it comes;
- pay: the meta game's prices were set for more monsters at higher levels, so the monsters of
  a map's stages pay a RewardPercent of their gold and experience, the one with which a clear
  of every stage of the map pays nearest to what it did with those (MAP_PAY), in gold first;
- drops: likewise a DropPercent of their chances of gems, blocks, boxes and keys, the one with
  which the expected drops by the end of each map come nearest to DROPS_BY_MAP_END;
- heavy kinds (brutes and turrets) are rationed: one in every fourth place of a wave, and one
  in the last wave at least; kinds that attack from afar, what a person loses most battles
  to, fill a third of a wave at most (one place in a small wave).

The picks are pseudo-random from the stage number, so a run of this script gives the same
scenes. With --check it prints, per stage, the damage the stage asks for against what the guns of
the player who reaches it carry (the loadout records in tests/fixtures/balance/), and per map
its pay and the drops expected by its end.

    scripts/gen_level_design.py [--check]
"""
import json
import math
import os
import random
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
MONSTER = "$combat/monsters/"
TEMPLATES = os.path.join(ROOT, "templates", "combat", "monsters")

# Kinds by the stage they first appear on, and whether they are heavy (rationed per wave).
KINDS = [
    # name, first stage, heavy
    ("Imp", 1, False),
    ("Walker", 1, False),
    ("Wasp", 1, False),
    ("Mantis", 3, False),
    ("Toad", 3, False),
    ("Hound", 4, False),
    ("Rotter", 6, False),
    ("Spore", 7, True),
    ("Scorpion", 11, False),
    ("Ghoul", 12, False),
    ("Eye", 14, True),
    ("Golem", 21, True),
    ("Hydra", 22, True),
    ("Reaper", 24, True),
    ("Ogre", 26, True),
    ("Demon", 31, True),
    ("Obelisk", 33, True),
    ("Rhino", 35, True),
    ("Lich", 37, True),
    ("Titan", 42, True),
]
BOSS = "Warlord"
# Kinds that attack from afar (an attack distance of 10 units or more).
RANGED = {"Wasp", "Toad", "Spore", "Eye", "Hydra", "Obelisk"}
MELEE_FALLBACK = "Walker"
BOSS_GUARDS = {1: "Rotter", 2: "Ghoul", 3: "Golem", 4: "Golem", 5: "Golem"}
BUDGET = 0.65  # share of the damage the reaching gear carries that a stage may ask for

# Ordinary monsters of each stage of a map (the tenth's before its boss wave), set stage by
# stage against the human pilot so that each is cleared on about half of the seeds on
# difficulty 2 with the gear that reaches it (a stage's kinds and waves follow from its count).
COUNTS = {
    1: [9, 9, 9, 11, 9, 13, 10, 10, 10, 7],
    2: [10, 8, 10, 9, 8, 11, 9, 11, 9, 6],
    3: [10, 9, 12, 9, 13, 10, 14, 10, 11, 6],
    4: [10, 10, 8, 10, 13, 14, 11, 10, 11, 6],
    5: [11, 11, 13, 10, 15, 13, 12, 12, 12, 8],
}
LEVEL_STEP = 0.4  # monster levels per stage
# What a clear of every stage of a map paid before the stages were retuned (gold, experience
# on difficulty 0): the meta game's prices were set for it, so each map's RewardPercent is
# the one that pays it again (it changes no fight).
MAP_PAY = {1: (2289, 570), 2: (4313, 1009), 3: (6137, 1411), 4: (7984, 1770), 5: (9711, 2189)}
# Drops expected by the end of each map at their chances on difficulty 0, which the loadout
# records of tests/fixtures/balance were reasoned on; each stage's DropPercent is chosen so
# its map's monsters drop them (the expected counts, not what a bot picks up).
DROPS_BY_MAP_END = {
    "Block_GRAY_Persent": [3, 9, 16, 24, 34],
    "Key_Persent": [1, 3, 5, 8, 12],
    "Box_Normal_Persent": [2, 6, 11, 18, 26],
    "GemPersent": [3, 8, 15, 23, 33],
}


def template(name):
    """The Enemy_Control_2 fields of a monster template."""
    if name not in _TEMPLATES:
        text = re.sub(r"^\s*//.*$", "", open(os.path.join(TEMPLATES, name + ".json")).read(),
                      flags=re.M)
        _TEMPLATES[name] = next(c for c in json.loads(text)["components"]
                                if c["type"] == "Enemy_Control_2")
    return _TEMPLATES[name]


_TEMPLATES = {}


def hp(name):
    """A monster's base health."""
    return template(name)["hp"]


def with_level(x, lv):
    """A reward or drop chance at a level, as the game scales it (single precision, truncated)."""
    f32 = lambda v: struct.unpack("f", struct.pack("f", v))[0]
    return x + int(f32(f32(lv * x) * f32(0.02)))


def level(stage):
    """A boss stage's monsters have the level of its map's first stage: the Warlord is the
    test, not its level."""
    if stage % 10 == 0:
        stage -= 9
    return int(LEVEL_STEP * (stage - 1))


def waves_of(count, stage_in_map):
    """Splits `count` monsters into 2 or 3 waves that grow: few waves of many monsters, so a
    monster that takes long to kill (on a hard difficulty) has company when it arrives."""
    n = 2 if stage_in_map < 4 else 3
    base = [1.0 + 0.35 * k for k in range(n)]
    total = sum(base)
    sizes = [max(2, int(round(count * b / total))) for b in base]
    sizes[-1] += count - sum(sizes)
    return sizes


def kinds_for(stage, rng):
    """The light and heavy kinds a stage draws on: more of them the later the stage, the newest
    ones likeliest."""
    def draw(pool, n):
        pool = sorted(pool, key=lambda k: -k[1])
        chosen = []
        while pool and len(chosen) < n:
            weights = [1.0 / (1 + i * 0.6) for i in range(len(pool))]
            chosen.append(pool.pop(rng.choices(range(len(pool)), weights)[0]))
        return chosen
    unlocked = [k for k in KINDS if k[1] <= stage]
    light = draw([k for k in unlocked if not k[2]], 3 + stage // 8)
    heavy = draw([k for k in unlocked if k[2]], 1 + stage // 12)
    return light, heavy


def monster_cost(name, stage, gear, bonus_levels=0):
    """Damage a monster takes to kill, with half a primary shot wasted on the last hit."""
    damage = GEAR[gear][0][0]
    return hp(name) * (1 + 0.075 * (level(stage) + bonus_levels)) + damage / 2


def carried(gear):
    return sum(d * n for d, n in GEAR[gear])


def design_stage(stage):
    rng = random.Random(stage * 7919)
    m = (stage - 1) // 10 + 1
    i = (stage - 1) % 10
    boss = i == 9
    count = COUNTS[m][i]
    light, heavy = kinds_for(stage, rng)
    sizes = waves_of(count, min(i, 6) if boss else i)
    heavy_names = {k[0] for k in heavy}
    waves = []
    for n, size in enumerate(sizes):
        # A heavy in every fourth place, and one in the last wave at least.
        last = n == len(sizes) - 1
        heavies = min(len(heavy) and max(int(last), size // 4), size - 1)
        entries = [rng.choice(heavy)[0] for _ in range(heavies)]
        # Every light kind of the stage at least once before repeats, then at random.
        order = [k[0] for k in light]
        rng.shuffle(order)
        while len(entries) < size:
            j = len(entries) - heavies
            entries.append(order[j] if j < len(order) else rng.choice(light)[0])
        # Monsters that shoot from afar are what a person loses most to: a third of a wave at
        # most (one in a small wave); the rest walk up to be shot.
        melee = [k[0] for k in light if k[0] not in RANGED] or [MELEE_FALLBACK]
        for j in [j for j, e in enumerate(entries) if e in RANGED and e not in heavy_names][
                max(1, size // 3) - sum(e in heavy_names and e in RANGED for e in entries):]:
            entries[j] = rng.choice(melee)
        waves.append(entries)
    if boss:
        waves.append([BOSS, BOSS_GUARDS[m], BOSS_GUARDS[m]])
    # Within what the reaching gear carries: drop heavies (last wave first), then swap the
    # dearest light monsters for the cheapest light kind, keeping every kind once.
    gear = gear_for(stage)
    budget = BUDGET * carried(gear)
    cost = lambda: sum(monster_cost(e, stage, gear) for w in waves for e in w)
    cheapest = min(light, key=lambda k: hp(k[0]))[0]
    for w in reversed(waves[:len(sizes)]):
        for n, e in enumerate(w):
            if cost() > budget and e in heavy_names and sum(x in heavy_names for x in w) > 1:
                w[n] = cheapest
    for w in reversed(waves[:len(sizes)]):
        for n, e in sorted(enumerate(w), key=lambda ne: -hp(ne[1])):
            seen = sum(x.count(e) for x in waves)
            if cost() > budget and e != cheapest and seen > 1:
                w[n] = cheapest
    for w in waves[:len(sizes)]:
        rng.shuffle(w)
    return {"STAGENAME": f"STAGE {stage}", "EnemyLv": level(stage), "EnemyW": waves}


def monsters(st):
    return [e for w in st["EnemyW"] for e in w]


def pay(stages, percent):
    """Gold and experience a clear of every stage pays on difficulty 0 at `percent` %."""
    paid = [0, 0]
    for st in stages:
        for e in monsters(st):
            for n, key in enumerate(("GetGold", "GetExp")):
                paid[n] += with_level(template(e)[key], st["EnemyLv"]) * percent // 100
    return paid


def expected_drops(stages, percent):
    """Drops of each kind of DROPS_BY_MAP_END the stages' monsters make at `percent` % of their
    chances."""
    return {key: sum(with_level(template(e).get(key, 0), st["EnemyLv"]) * percent // 100 / 100
                     for st in stages for e in monsters(st))
            for key in DROPS_BY_MAP_END}


def design_maps():
    """The stages of the five maps, with the share of pay and drops that keeps each map's
    totals: one RewardPercent and one DropPercent per map."""
    maps, before = {}, dict.fromkeys(DROPS_BY_MAP_END, 0.0)
    for m in range(1, 6):
        stages = [design_stage(s) for s in range((m - 1) * 10 + 1, m * 10 + 1)]
        target = MAP_PAY[m]
        # Gold first (the prices were set in it), then experience.
        miss = lambda p: [abs(a - b) / b for a, b in zip(pay(stages, p), target)]
        reward = min(range(50, 501), key=miss)
        # The drop percent that brings the expected counts by the map's end nearest to their
        # targets (so a map makes up for the rounding of the one before).
        by_end = lambda p: {k: before[k] + v
                            for k, v in expected_drops(stages, p).items()}
        error = lambda p: sum(((got - DROPS_BY_MAP_END[k][m - 1]) / DROPS_BY_MAP_END[k][m - 1]) ** 2
                              for k, got in by_end(p).items())
        drop = min(range(50, 601, 5), key=error)
        before = by_end(drop)
        for st in stages:
            st["RewardPercent"] = reward
            st["DropPercent"] = drop
        maps[m] = (stages, before)
    return maps


def stage_json(st):
    waves = ",\n".join(
        '            {"WAVENAME": "w%d", "EnemyOb": [%s]}'
        % (n + 1, ", ".join('"%s%s"' % (MONSTER, e) for e in w))
        for n, w in enumerate(st["EnemyW"]))
    return ('          { "STAGENAME": "%s", "EnemyLv": %d, "RewardPercent": %d, "DropPercent": %d,'
            ' "EnemyW": [\n%s ] }'
            % (st["STAGENAME"], st["EnemyLv"], st["RewardPercent"], st["DropPercent"], waves))


def write_map(m, designed):
    path = os.path.join(ROOT, "scenes", f"Mission_{m}.json")
    text = open(path).read()
    start = text.index('"LevelDesign": [')
    open_at = text.index("[", start)
    depth = 0
    for pos in range(open_at, len(text)):
        depth += {"[": 1, "]": -1}.get(text[pos], 0)
        if depth == 0:
            break
    stages = ['          {"STAGENAME": "-"}']
    stages += ['          {"STAGENAME": "-"}'] * ((m - 1) * 10)
    stages += [stage_json(st) for st in designed]
    block = '"LevelDesign": [\n' + ",\n".join(stages) + " ]"
    text = text[:start] + block + text[pos + 1:]
    open(path, "w").write(text)


# --- --check: what a stage asks for against the gear that reaches it ---

# The equipped primary and secondary of each loadout record: damage per shot and rounds per
# battle (the melee weapon never runs dry, so it is left out as a reserve).
GEAR = {"starter": [(50, 120), (70, 48)], "map1": [(75, 120), (70, 48)],
        "map2": [(90, 120), (210, 24)], "map3": [(112, 140), (210, 24)],
        "map4": [(140, 140), (210, 24)], "best": [(3230, 24), (960, 32)]}


def gear_for(stage):
    m = (stage - 1) // 10 + 1
    return "starter" if m == 1 else f"map{m - 1}"


def damage_needed(stage, gear, bonus_levels=0):
    st = design_stage(stage)
    return sum(monster_cost(e, stage, gear, bonus_levels) for w in st["EnemyW"] for e in w)


def check():
    for s in range(1, 51):
        gear = gear_for(s)
        st = design_stage(s)
        kinds = sorted({e for w in st["EnemyW"] for e in w})
        n = sum(len(w) for w in st["EnemyW"])
        print(f"{s:2d} lv{level(s):2d} {n:2d} monsters {len(kinds):2d} kinds  {gear:7s} "
              f"damage {damage_needed(s, gear) / 1000:5.1f}k of {carried(gear) / 1000:4.1f}k  waves "
              + " ".join(str(len(w)) for w in st["EnemyW"]))
    for gear in ("best", "starter"):
        print(f"stage 50 on difficulty 4 with {gear}: damage {damage_needed(50, gear, 120) / 1000:.1f}k"
              f" of {carried(gear) / 1000:.1f}k")
    for m, (stages, by_end) in design_maps().items():
        gold, exp = pay(stages, stages[0]["RewardPercent"])
        print(f"map {m}: RewardPercent {stages[0]['RewardPercent']} pays {gold} gold, {exp} exp "
              f"(before the retune {MAP_PAY[m][0]}, {MAP_PAY[m][1]}); DropPercent "
              f"{stages[0]['DropPercent']}, expected by the map's end: "
              + ", ".join(f"{k} {v:.1f}" for k, v in by_end.items()))


if __name__ == "__main__":
    if "--check" in sys.argv:
        check()
    else:
        for m, (stages, _) in design_maps().items():
            write_map(m, stages)
