#!/bin/sh
# Climbs the whole championship the way a player would, with the computer driving the player's car:
# from a fresh save, every stage in order from the season screen, each retried up to ATTEMPTS times
# until it earns a star (which opens the next one). The tank is filled before each race, as for a player
# who waits for the gas to come back. Prints one row per stage and seed: position, stars, coins paid.
#
#   tools/championship_climb.sh [RACER] [SEEDS] [CAR]
#   tools/championship_climb.sh build/racer "1 2 3 4 5" car_rookie
set -eu
racer=${1:-build/racer}
seeds=${2:-"1 2 3 4 5"}
car=${3:-car_rookie}
attempts=${ATTEMPTS:-3}
stages=$(ls "$(dirname "$0")/../resources/Stages" | wc -l)

printf '%-5s %-8s %-8s %-9s %-6s %-6s %s\n' seed stage attempt position stars coins total
for seed in $seeds; do
    data=$(mktemp -d)
    if [ "$car" != car_rookie ]; then
        printf 'False' > "$data/selected_car_rookie.dat"
        printf 'True' > "$data/selected_$car.dat"
        printf 'True' > "$data/unlocked_$car.dat"
    fi
    total=0
    stage=1
    while [ "$stage" -le "$stages" ]; do
        attempt=1
        stars=0
        while [ "$attempt" -le "$attempts" ]; do
            rm -f "$data/gasAmount.dat"
            line=$("$racer" --headless --autoplay --stage "$stage" --seed $((seed * 100 + attempt)) \
                --data-dir "$data" 2>/dev/null | grep '^RESULT' || true)
            position=$(echo "$line" | sed -n 's/.*position=\([0-9]*\).*/\1/p')
            state=$(echo "$line" | sed -n 's/.*state=\([A-Za-z]*\).*/\1/p')
            stars=$(echo "$line" | sed -n 's/.*stars=\([0-9]*\).*/\1/p')
            coins=$(echo "$line" | sed -n 's/.*coins=+\([0-9]*\).*/\1/p')
            [ -n "$stars" ] || { stars=0; coins=0; position="?"; }
            [ "$state" = KnockedOut ] && position="out($position)"
            total=$((total + coins))
            printf '%-5s %-8s %-8s %-9s %-6s %-6s %s\n' "$seed" "$stage" "$attempt" "$position" "$stars" \
                "$coins" "$total"
            [ "$stars" -gt 0 ] && break
            attempt=$((attempt + 1))
        done
        [ "$stars" -gt 0 ] || break
        stage=$((stage + 1))
    done
    rm -rf "$data"
done
