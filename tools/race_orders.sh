#!/bin/sh
# Finishing orders and times of a fixed set of headless races (every track, Circuit and Checkpoints,
# three seeds, eight cars; Harbour with its full grid too), one block per race, for diffing one build
# against another: a change that should not alter the racing leaves this output the same line for line.
#   tools/race_orders.sh RACER [JOBS] > orders.txt
set -eu
racer=$1
jobs=${2:-4}
root=$(dirname "$0")/..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{
for track in $(ls "$root/resources/Tracks" | sed 's/\.json$//'); do
    for type in Circuit Checkpoints; do
        for seed in 1 2 3; do
            echo "$track $type $seed 7"
        done
    done
done
# Harbour's full grid, where the cars meet most.
for seed in 1 2 3; do echo "Harbour Circuit $seed 31"; done
} | xargs -P "$jobs" -L 1 sh -c '
    "$0" --headless --race --autoplay --track "$2" --race-type "$3" --seed "$4" --laps 2 --opponents "$5" \
        --data-dir "$1/$2-$3-$4-$5" >"$1/$2-$3-$4-$5.txt" 2>&1 || echo "exit $?" >>"$1/$2-$3-$4-$5.txt"' "$racer" "$work"
for f in $(ls "$work"/*.txt | sort); do
    echo "== $(basename "$f" .txt)"
    grep -v "^\[" "$f" || true
done
