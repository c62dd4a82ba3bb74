#!/bin/sh
# Shows that tools/check_layering.py can fail: a tiny source tree with includes that point up (by the
# root path, by a relative path, from a scene builder into the front end) must be refused and named, and
# the same tree without them accepted.
set -eu

checker="$(cd "$(dirname "$0")" && pwd)/check_layering.py"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/engine" "$tree/platform" "$tree/game/race" "$tree/game/ui" "$tree/content" "$tree/frontend"
printf '#pragma once\n' >"$tree/engine/log.h"
printf '#pragma once\n' >"$tree/game/ui/race_ui.h"
printf '#include "engine/log.h"\n#include "log.h"\n' >"$tree/engine/log.cpp"
printf '#include "engine/log.h"\n#include "../engine/log.h"\n' >"$tree/platform/ads.cpp"
printf '#include "game/race/rules.h"\n#include "game/ui/race_ui.h"\n' >"$tree/game/race/rules.cpp"
printf '#include "../ui/race_ui.h"\n' >"$tree/game/race/rules.h"
printf '#include "../game/ui/race_ui.h"\n' >"$tree/platform/ads.h"
printf '#pragma once\n' >"$tree/frontend/ui_drawer.h"
printf '#include "game/ui/race_ui.h"\n#include "frontend/ui_drawer.h"\n' >"$tree/content/menu_screen.cpp"

fail() {
    echo "check_layering_test: $1"
    exit 1
}

if output=$(python3 "$checker" "$tree"); then fail "a tree with upward includes was accepted"; fi
for expected in 'game/race/rules.cpp:2:' 'game/race/rules.h:1:' 'platform/ads.h:1:' 'content/menu_screen.cpp:2:'; do
    echo "$output" | grep -q "^$expected" || fail "the upward include at $expected was not named"
done
[ "$(echo "$output" | grep -c 'a layer above')" -eq 4 ] || fail "downward includes were refused: $output"

printf '#pragma once\n' >"$tree/game/race/rules.h"
printf '#include "game/race/rules.h"\n' >"$tree/game/race/rules.cpp"
printf '#pragma once\n' >"$tree/platform/ads.h"
printf '#include "game/ui/race_ui.h"\n' >"$tree/content/menu_screen.cpp"
python3 "$checker" "$tree" >/dev/null || fail "a tree of downward includes was refused"

# The README's source tree: the order as the list gives it and a paragraph a folder, or named as drifted.
layers=$(grep -v '^#' "$(dirname "$checker")/layers.txt" | grep .)
readme() {
    printf '# Racer\n\n## Source tree\n\n%s\n\n' "$1"
    for layer in $layers; do [ "$layer" = "$2" ] || printf -- '- `%s/`: what it holds.\n' "$layer"; done
    printf '\n## Performance\n\n`engine` < `app`\n'
}
order=$(for layer in $layers; do printf '`%s` < ' "$layer"; done | sed 's/ < $//')
readme "$order" "" >"$tree/README.md"
python3 "$checker" "$tree" >/dev/null || fail "a README listing the layers in order was refused"
swapped=$(echo "$order" | sed 's/`engine` < `platform`/`platform` < `engine`/')
readme "$swapped" "" >"$tree/README.md"
if output=$(python3 "$checker" "$tree"); then fail "a README with the order changed was accepted"; fi
echo "$output" | grep -q "^README.md: the source tree's order is platform < engine" || fail "the drift was not named: $output"
readme "$order" "game/race" >"$tree/README.md"
if output=$(python3 "$checker" "$tree"); then fail "a README without a folder's paragraph was accepted"; fi
echo "$output" | grep -q "^README.md: the source tree has no paragraph for game/race/" || fail "the missing paragraph was not named: $output"
echo "check_layering_test: the checker refuses upward includes and a README out of step, and accepts downward ones"
