#!/usr/bin/env python3
"""Climbs the championship by autoplay from a fresh save for each seed and writes the markdown tables of
docs/championship.md: a summary a seed, the race that earned each stage's stars, and every race.

    tools/championship_report.py [RACER] [SEEDS...] > docs/championship.md
"""
import os
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

INTRO = """# The championship by autoplay

`build/racer --headless --autoplay --championship --seed S --data-dir "$(mktemp -d)"`, seeds 1-5, each from a
fresh save (made by `tools/championship_report.py build/racer 1 2 3 4 5`): the menu tutorial (its quick race
in the lent Hyper, the gift of 15 gems, the Hatch bought with them), then every stage in order from the
season screen, up to three tries a stage, the tank filled before each race (as for a player who waits for
the gas), the garage visited before each race to buy, through its buttons, the next car of the catalogue
after the one driven that the coins pay for. A stage with no star in three tries sends the player back to
the last stage won to save up for the next car (`saving` rows). No upgrades are bought. Each race has its
own seed (the run's seed x 1000 + the race's number), so a second try is not the same race again."""

racer = sys.argv[1] if len(sys.argv) > 1 else "build/racer"
seeds = [int(s) for s in sys.argv[2:]] or [1, 2, 3, 4, 5]


def climb_range(seeds):
    """Climbs a run of consecutive seeds in one process (--seeds FIRST-LAST), each from a fresh save."""
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([racer, "--headless", "--autoplay", "--championship",
                              "--seeds", f"{seeds[0]}-{seeds[-1]}", "--data-dir", data],
                             capture_output=True, text=True).stdout
    runs, races = [], []
    for line in out.splitlines():
        fields = dict(f.split("=", 1) for f in line.split()[1:] if "=" in f)
        if line.startswith("RACE "):
            fields["race"] = ("try " + fields["try"]) if "try" in fields else ("saving " + fields["saving"])
            races.append(fields)
        elif line.startswith("CHAMPIONSHIP "):
            runs.append((seeds[len(runs)], races, fields))
            races = []
    return runs


# Consecutive seeds share a process; as many processes as the machine has cores (or seeds).
def shards(seeds, count):
    runs, shard = [], []
    for seed in seeds:
        if shard and (seed != shard[-1] + 1 or len(shard) >= -(-len(seeds) // count)):
            runs.append(shard)
            shard = []
        shard.append(seed)
    return runs + [shard]


with ThreadPoolExecutor() as pool:
    runs = [run for shard in pool.map(climb_range, shards(seeds, os.cpu_count() or 1)) for run in shard]

print(INTRO)
print("\n| seed | result | races | cars (bought before the stage) |\n|---|---|---|---|")
for seed, races, summary in runs:
    won = "won, \"firstseason\" stored" if summary.get("firstseason") == "yes" else "not won"
    cars = ["Hatch (tutorial, 15 gems)"] + [f"{r['bought']} ({r['stage']})" for r in races if r["bought"] != "-"]
    print(f"| {seed} | {won} | {summary.get('races', len(races))} | {', '.join(cars)} |")

stages = []
for _, races, _ in runs:
    for r in races:
        if r["stage"] not in stages:
            stages.append(r["stage"])
print("\nStage by stage: position, stars and coins of the race that earned the stage its stars (the tutorial:"
      " its one race), its car, and the tries when more than one:\n")
print("| stage | " + " | ".join(f"seed {s}" for s, _, _ in runs) + " |")
print("|---|" + "---|" * len(runs))
for stage in stages:
    cells = []
    for _, races, _ in runs:
        tries = [r for r in races if r["stage"] == stage and r["race"].startswith("try")]
        earned = next((r for r in tries if int(r["stars"]) > 0 or stage == "tutorial"), None)
        if earned is None:
            cells.append("-")
            continue
        more = f" ({len(tries)} tries)" if len(tries) > 1 else ""
        cells.append(f"P{earned['position']} {earned['stars']}★ {earned['coins']} {earned['car']}{more}")
    print(f"| {stage} | " + " | ".join(cells) + " |")

print("\nEvery race (position, stars, coins paid, coins in the wallet after it):\n")
print("| seed | stage | race | car | bought before | position | stars | coins | wallet |")
print("|---|---|---|---|---|---|---|---|---|")
for seed, races, _ in runs:
    for r in races:
        print(f"| {seed} | {r['stage']} | {r['race']} | {r['car']} | {r['bought']} | {r['position']} | "
              f"{r['stars']} | {r['coins']} | {r.get('wallet', '-')} |")
