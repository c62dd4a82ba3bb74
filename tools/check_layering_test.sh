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
echo "check_layering_test: the checker refuses upward includes and accepts downward ones"
