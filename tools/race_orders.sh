#!/bin/sh
# Finishing orders and times of a fixed set of headless races (every track, Circuit and Checkpoints,
# three seeds, eight cars; Harbour with its full grid too), one block per race, for diffing one build
# against another: a change that should not alter the racing leaves this output the same line for line.
# The races are dealt out to JOBS processes, each racing its share in one go (--races-from).
#   tools/race_orders.sh RACER [JOBS] > orders.txt
set -eu
racer=$1
jobs=${2:-4}
root=$(dirname "$0")/..
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# One race a line: its block's name, then its options.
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
} | awk -v jobs="$jobs" -v work="$work" '{
    shard = work "/shard" (NR - 1) % jobs
    print $1 "-" $2 "-" $3 "-" $4 > (shard ".names")
    print "--track " $1 " --race-type " $2 " --seed " $3 " --opponents " $4 > (shard ".races")
}'
for races in "$work"/shard*.races; do
    shard=${races%.races}
    mkdir "$shard.data"
    # Each race's output begins with its "Race:" line; it goes to the file of its block's name.
    { "$racer" --headless --race --autoplay --laps 2 --races-from "$races" --data-dir "$shard.data" \
          2>"$shard.err" || echo "exit $?" >>"$shard.err"; } |
        awk -v names="$shard.names" -v work="$work" '
            /^Race: / { getline name < names; out = work "/" name ".txt" }
            out != "" { print > out }' &
done
wait
for f in $(ls "$work"/*.txt | sort); do
    echo "== $(basename "$f" .txt)"
    cat "$f"
done
for err in "$work"/shard*.err; do grep -v "^\[" "$err" || true; done
