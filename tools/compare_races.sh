#!/bin/sh
# Races the same 30 seeded races and plays every screen script of tests/e2e/scripts with two builds of
# the racer, and diffs what they print: the finishing order, times and results of each race, and each
# script's output (its RACE and STATE lines among it) with its exit code. A change that should not alter
# the game (moving code between files, say) leaves both the same; the exit code is 1 when anything differs.
#   tools/compare_races.sh OLD_RACER NEW_RACER [JOBS]
# The races mix the five modes over the four tracks, with grids of 4 and 8 cars, a season stage, a quick
# race and another car, each with its own seed; they run in one process per build (--races-from), each
# race from a fresh save.
set -eu
old=$1
new=$2
jobs=${3:-4}
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The scripts read the texts in English, whatever the machine's language.
export LANG=en_US.UTF-8
unset LC_ALL LC_MESSAGES 2>/dev/null || true

# 20 races of the five modes on the four tracks (4 and 8 cars by turns), 7 more with full grids, then a
# season stage, a quick race and another car.
tracks="Harbour Canyon Forest Airfield"
{
    i=0
    for type in Circuit LapKnockout SpeedTrap Checkpoints Elimination; do
        for track in $tracks; do
            i=$((i + 1))
            opponents=$((i % 2 == 0 ? 3 : 7))
            echo "--race --track $track --race-type $type --opponents $opponents --laps 2 --seed $i"
        done
    done
    for type in Circuit Checkpoints; do
        for track in $tracks; do
            i=$((i + 1))
            [ "$i" -gt 27 ] && break
            echo "--race --track $track --race-type $type --opponents 7 --laps 2 --seed $((i * 7))"
        done
    done
    echo "--race --stage 3 --seed 28"
    echo "--quick-race --seed 29"
    echo "--race --track Forest --race-type Circuit --opponents 5 --laps 2 --player-car GT --seed 30"
} >"$work/races.txt"

races() {
    mkdir -p "$work/$2.races"
    "$1" --headless --autoplay --races-from "$work/races.txt" --data-dir "$work/$2.races" \
        >"$work/$2.races.txt" 2>"$work/$2.races.err" || echo "exit $?" >>"$work/$2.races.txt"
}

# One script, with the seed its test gives it (1 when no test names one): every line it prints (its
# steps, `focus`, RACE and STATE lines, and what is on screen when a step fails) but the log, and its exit
# code. Scripts whose test first writes a save (an opened stage, coins) stop where that save is missing,
# the same way with both builds; their e2e tests check them on the new build.
script_lines() {
    racer=$1
    script=$2
    name=$(basename "$script" .txt)
    data=$(mktemp -d "$work/data.XXXXXX")
    case $name in
        consent_first_start | menu_tutorial | first_session | tutorial_after_stages) options="" ;;
        dev_*) options="--past-tutorial --dev" ;;
        *) options="--past-tutorial" ;;
    esac
    seed=$(grep -rhoE "Script\(\"$name.txt\"\), [0-9]+" "$root/tests/e2e" | head -n 1 |
        grep -oE '[0-9]+$' || true)
    code=0
    "$racer" --headless $options --seed "${seed:-1}" --ui-script "$script" --data-dir "$data" \
        >"$data/out" 2>"$data/err" || code=$?
    echo "== $name seed ${seed:-1}"
    cat "$data/out"
    grep -v '^\[' "$data/err" || true
    echo "exit $code"
    rm -rf "$data"
}

scripts() {
    ls "$root"/tests/e2e/scripts/*.txt |
        awk -v jobs="$jobs" -v out="$work/$2.shard" '{ print > (out (NR - 1) % jobs) }'
    for shard in "$work/$2.shard"*; do
        while read -r script; do script_lines "$1" "$script"; done <"$shard" >"$shard.out" &
    done
    wait
    cat "$work/$2.shard"*.out | awk '/^== / { name = $2 } { print name "\t" $0 }' | sort -s -k1,1 |
        cut -f2- >"$work/$2.scripts.txt"
}

races "$old" old &
races "$new" new &
wait
scripts "$old" old
scripts "$new" new

status=0
count=$(grep -c '^Race: ' "$work/new.races.txt" || true)
results=$(grep -c '^RESULT ' "$work/new.races.txt" || true)
if diff -u "$work/old.races.txt" "$work/new.races.txt"; then
    echo "races: $results of $(wc -l <"$work/races.txt") gave a RESULT line," \
        "$count with their finishing order; all the same"
else
    echo "races: the finishing orders differ (above)"
    status=1
fi
ran=$(grep -c '^== ' "$work/new.scripts.txt" || true)
states=$(grep -c '^STATE ' "$work/new.scripts.txt" || true)
drives=$(grep -c '^RACE ' "$work/new.scripts.txt" || true)
if diff -u "$work/old.scripts.txt" "$work/new.scripts.txt"; then
    echo "scripts: $ran played, $drives RACE and $states STATE lines among their output, all the same"
else
    echo "scripts: their output differs (above)"
    status=1
fi
exit "$status"
