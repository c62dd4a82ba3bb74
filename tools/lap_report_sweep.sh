#!/bin/sh
# Races 8-car Circuit races of 3 laps on every track and its mirror, with the starter car and the fastest
# car, for each seed given, and prints one CSV line per lap of each race from `racer --lap-report`:
#   track,car,seed,lap,respawns,rear_end_penalties,carcollision_penalties,car_contacts,wall_contacts
# Usage: tools/lap_report_sweep.sh RACER "SEEDS"   e.g. tools/lap_report_sweep.sh build/racer "1 2 3"
set -eu
racer=$1
seeds=${2:-1}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
echo "track,car,seed,lap,respawns,rear_end_penalties,carcollision_penalties,car_contacts,wall_contacts"
for track in Harbour "Harbour Mirror" Canyon "Canyon Mirror" Forest "Forest Mirror" Airfield "Airfield Mirror"; do
    for car in Rookie Hyper; do
        for seed in $seeds; do
            rm -rf "$data"/*
            "$racer" --headless --race --track "$track" --race-type Circuit --opponents 7 --laps 3 \
                --seed "$seed" --autoplay --player-car "$car" --lap-report --data-dir "$data" 2>/dev/null |
                awk -v t="$track" -v c="$car" -v s="$seed" -F'|' '
                    /^\| lap /{table=1; next}
                    /^\| racer /{table=0}
                    table && $2 ~ /^ *[0-9]+ *$/ {
                        gsub(/ /, "");
                        printf "%s,%s,%s,%s,%s,%s,%s,%s,%s\n", t, c, s, $2, $3, $4, $5, $6, $7
                    }'
        done
    done
done
