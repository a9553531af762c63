#!/usr/bin/env python3
"""Fights every mission stage with the gear rule of tests/fixtures/balance/README.md and
prints, per map and difficulty, how many of the seeds' battles were cleared and the health
lost (the share of full health, not counting the shield) on the worst clear and on average.

    scripts/balance_table.py [--program build/app/bulwark] [--pilot human] [--seeds 5]
                             [--difficulties 0-4] [--jobs 4] [--next-gear]

The stages of map 1 are fought with starter.json, those of map K with map(K-1).json; with
--next-gear, map K's with mapK.json, the gear earned by finishing it (whether a wall falls to
the next map's gear). Each (map, difficulty, seed) is one `bulwark bot --all --stages A-B` run.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
GEAR = os.path.join(ROOT, "tests", "fixtures", "balance")


def gear_of(map_number, next_gear=False):
    if next_gear:
        return "map%d.json" % map_number
    return "starter.json" if map_number == 1 else "map%d.json" % (map_number - 1)


def fight(program, pilot, difficulty, map_number, seed, jobs, folder, gear):
    first = (map_number - 1) * 10 + 1
    out = os.path.join(folder, "d%d_m%d_s%d.json" % (difficulty, map_number, seed))
    subprocess.run([program, "bot", "--all", "--stages", "%d-%d" % (first, first + 9),
                    "--difficulty", str(difficulty), "--seed", str(seed), "--jobs", str(jobs),
                    "--pilot", pilot, "--loadout", os.path.join(GEAR, gear),
                    "--json", out], check=True, stdout=subprocess.DEVNULL)
    with open(out) as f:
        return json.load(f)["stages"]


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--program", default=os.path.join(ROOT, "build", "app", "bulwark"))
    p.add_argument("--pilot", default="human")
    p.add_argument("--seeds", type=int, default=5)
    p.add_argument("--difficulties", default="0-4")
    p.add_argument("--jobs", type=int, default=4)
    p.add_argument("--next-gear", action="store_true")
    a = p.parse_args()
    lo, hi = (int(x) for x in a.difficulties.split("-"))
    print("| Difficulty | Map | Gear | Cleared | Health lost, worst clear | Health lost, mean clear |")
    print("|---|---|---|---|---|---|")
    with tempfile.TemporaryDirectory() as folder:
        for d in range(lo, hi + 1):
            for m in range(1, 6):
                gear = gear_of(m, a.next_gear)
                rows = []
                for seed in range(1, a.seeds + 1):
                    rows += fight(a.program, a.pilot, d, m, seed, a.jobs, folder, gear)
                clears = [r for r in rows if r.get("result") == "clear"]
                lost = [1 - r["healthLeft"] / r["healthFull"] for r in clears
                        if r.get("healthFull")] or [0]
                print("| %d | %d | %s | %d of %d (%d %%) | %d %% | %d %% |" % (
                    d, m, gear, len(clears), len(rows), 100 * len(clears) // len(rows),
                    round(100 * max(lost)), round(100 * sum(lost) / len(lost))))
                sys.stdout.flush()


if __name__ == "__main__":
    main()
