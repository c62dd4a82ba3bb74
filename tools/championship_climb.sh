#!/bin/sh
# Climbs the whole championship the way a player would, with the computer driving the player's car:
# from a fresh save, every stage in order from the season screen, each retried up to ATTEMPTS times
# until it earns a star (which opens the next one). The tank is filled before each race, as for a player
# who waits for the gas to come back. Prints one row per race: position, stars, coins paid, the coins in
# the wallet and the car raced.
#
# With SHOPPING=1 the player buys, after each stage, the next car of the catalogue that the wallet pays
# for in coins alone (written to the save as the garage would), and races it from then on.
#
#   tools/championship_climb.sh [RACER] [SEEDS] [CAR]
#   SHOPPING=1 tools/championship_climb.sh build/racer "1 2 3 4 5" car_rookie
set -eu
racer=${1:-build/racer}
seeds=${2:-"1 2 3 4 5"}
car=${3:-car_rookie}
attempts=${ATTEMPTS:-3}
shopping=${SHOPPING:-0}
resources="$(dirname "$0")/../resources"
stages=$(ls "$resources/Stages" | wc -l)

# "id price" of every car sold for coins alone, cheapest first.
coin_cars() {
    for item in "$resources"/Items/*.json; do
        python3 -c 'import json,sys; d=json.load(open(sys.argv[1]))
if d.get("priceInCoins",0)>0 and d.get("priceInHardCoins",0)==0: print(d["id"], d["priceInCoins"])' "$item"
    done | sort -k2 -n
}

drive() {  # car id: the player owns it and races it
    for old in "$data"/selected_*.dat; do [ -e "$old" ] && printf 'False' > "$old"; done
    printf 'False' > "$data/selected_car_rookie.dat"
    printf 'True' > "$data/selected_$1.dat"
    printf 'True' > "$data/unlocked_$1.dat"
}

shop() {  # buys the next coin car the wallet pays for
    wallet=$(cat "$data/coins.dat" 2>/dev/null || echo 0)
    coin_cars | while read -r id price; do
        [ -e "$data/unlocked_$id.dat" ] && continue
        if [ "$wallet" -ge "$price" ]; then
            printf '%s' $((wallet - price)) > "$data/coins.dat"
            echo "$id"
        fi
        break
    done
}

printf '%-5s %-6s %-8s %-9s %-6s %-6s %-7s %s\n' seed stage attempt position stars coins wallet car
for seed in $seeds; do
    data=$(mktemp -d)
    # A player past the menu tutorial, so the car raced is the one asked for (the tutorial would give the
    # Hatch; `racer --autoplay --championship` climbs with the tutorial).
    printf '3' > "$data/tutorial_currentState.dat"
    driving=$car
    [ "$car" = car_rookie ] || drive "$car"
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
            wallet=$(cat "$data/coins.dat" 2>/dev/null || echo 0)
            printf '%-5s %-6s %-8s %-9s %-6s %-6s %-7s %s\n' "$seed" "$stage" "$attempt" "$position" "$stars" \
                "$coins" "$wallet" "$driving"
            [ "$stars" -gt 0 ] && break
            attempt=$((attempt + 1))
        done
        [ "$stars" -gt 0 ] || break
        if [ "$shopping" = 1 ]; then
            bought=$(shop)
            if [ -n "$bought" ]; then
                drive "$bought"
                driving=$bought
            fi
        fi
        stage=$((stage + 1))
    done
    rm -rf "$data"
done
