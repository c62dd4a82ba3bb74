#!/usr/bin/env python3
"""What a racing frame costs in the window, pass by pass, and one build against another as ratios.

Runs the game at 1280x720 under Xvfb (Mesa's software renderer when no GPU is present) with
RACER_FRAME_PROFILE=1: the computer races quick races stepped by a fixed 1/60 s with seed 1, so every
build draws the same frames, and each pass is finished (glFinish) before the next starts. The figures
are the process's CPU time per racing frame, the game's threads and the driver's together: the work a
frame is, which a busy machine changes far less than the clock. The clock's own figures (median and 99th
percentile of a frame's work, paced as a player sees it) come from tools/frame_time.sh.

With two or more builds the runs alternate (A B A B ...) and each build's figures are given as the median
of its runs and as the median over run pairs of its ratio to the first build.

    tools/frame_cost.py [--seconds 15] [--runs 3] [--past-tutorial] [--cpus 0-7] build/racer [other/racer]
"""
import argparse
import math
import os
import re
import statistics
import subprocess
import sys
import tempfile

PASSES = ["game", "opaque", "sky", "shadows", "effects", "post", "interface", "present"]


def run_once(racer, seconds, past_tutorial, cpus):
    """One window run; returns {figure: milliseconds} for the racing frames."""
    with tempfile.TemporaryDirectory() as data:
        if past_tutorial:
            with open(os.path.join(data, "tutorial_currentState.dat"), "w") as f:
                f.write("3")
        env = dict(os.environ, RACER_FRAME_STATS=str(seconds), RACER_FRAME_PROFILE="1")
        command = ["xvfb-run", "-a", "-s", "-screen 0 1280x720x24", racer, "--autoplay", "--races", "0",
                   "--seed", "1", "--data-dir", data]
        if cpus:
            command = ["taskset", "-c", cpus] + command
        out = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                             text=True, check=False).stdout
    figures = {}
    cpu = re.search(r"^FRAMES cpu race frames=(\d+) mean_ms=([\d.]+)", out, re.M)
    if cpu is None:
        sys.exit(f"frame_cost: {racer} printed no racing frames:\n{out}")
    figures["frames"] = float(cpu.group(1))
    # Builds from before the game thread's column was added print none: nan there.
    for name, cpu_ms, main_ms, wall_ms in re.findall(
            r"^FRAMES pass=(\w+) frames=\d+ cpu_mean_ms=([\d.]+)(?: main_mean_ms=([\d.]+))? wall_mean_ms=([\d.]+)",
            out, re.M):
        figures[name] = float(cpu_ms)
        figures[name + "_main"] = float(main_ms) if main_ms else math.nan
        figures[name + "_wall"] = float(wall_ms)
    return figures


def load_average():
    return os.getloadavg()[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seconds", type=float, default=15)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--past-tutorial", action="store_true")
    parser.add_argument("--cpus", default="", help="taskset core list for every run")
    parser.add_argument("racers", nargs="+")
    args = parser.parse_args()

    results = {racer: [] for racer in args.racers}
    loads = []
    for _ in range(args.runs):
        for racer in args.racers:
            loads.append(load_average())
            results[racer].append(run_once(racer, args.seconds, args.past_tutorial, args.cpus))

    print(f"FRAMECOST runs={args.runs} seconds={args.seconds} load_min={min(loads):.1f} "
          f"load_max={max(loads):.1f} (ms per racing frame, median of runs; ratios to the first build)")
    for title, suffix in [("cpu", ""), ("main", "_main"), ("wall", "_wall")]:
        print_table(title, [p + suffix for p in PASSES], args.racers, results)


def print_table(title, figures, racers, results):
    """One row per build and one of ratios per later build: `title` is every thread's CPU time, the game
    thread's alone, or the clock (the frames finished pass by pass)."""
    print(f"FRAMECOST {title:>9} " + " ".join(f"{f.split('_')[0]:>9}" for f in figures) + f" {'total':>9}")
    total = lambda r: sum(r[f] for f in figures)
    base = racers[0]
    for racer in racers:
        runs = results[racer]
        cells = [statistics.median(r[f] for r in runs) for f in figures] + [statistics.median(map(total, runs))]
        print(f"FRAMECOST {os.path.basename(os.path.dirname(racer)) or racer:>9} " +
              " ".join(f"{c:9.3f}" for c in cells))
    for racer in racers[1:]:
        cells = []
        for value in [lambda r, f=f: r[f] for f in figures] + [total]:
            pairs = [value(new) / value(old) for old, new in zip(results[base], results[racer]) if value(old) > 0]
            cells.append(f"{statistics.median(pairs):9.3f}" if pairs else f"{'-':>9}")
        print(f"FRAMECOST {'ratio':>9} " + " ".join(cells) + f"   ({racer} / {base})")


if __name__ == "__main__":
    main()
