#!/bin/sh
# One headless race of every type on every track with the given racer, JOBS at a time; fails when any
# race fails or the program reports an error. Used by `make test-asan`.
#   tools/race_every_track.sh RACER [JOBS]
set -eu
racer=$1
jobs=${2:-3}
root=$(dirname "$0")/..
tracks=$(ls "$root/resources/Tracks" | sed 's/\.json$//')
types="Circuit LapKnockout SpeedTrap Checkpoints Elimination"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for track in $tracks; do
    for type in $types; do
        echo "$track $type"
    done
done | xargs -P "$jobs" -L 1 sh -c '
    out="$1/$2-$3.txt"
    if "$0" --headless --race --autoplay --track "$2" --race-type "$3" --laps 2 --opponents 7 \
            --data-dir "$1/$2-$3" >"$out" 2>&1 && grep -q "^RESULT" "$out"; then
        echo "ok   $2 $3: $(grep "^RESULT" "$out")"
    else
        echo "FAIL $2 $3"; cat "$out"; exit 255
    fi' "$racer" "$work"
echo "every race of every type on every track ran clean"
