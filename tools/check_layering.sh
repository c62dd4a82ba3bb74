#!/bin/sh
# Fails when a file under engine/, platform/ or game/ includes a header of a layer above its own.
# The build already refuses such includes (each library sees only the layers below it); this check
# names every offending line at once and also runs where only the sources are at hand.
#
# Usage: tools/check_layering.sh [source root]   (default: the folder above this script)
set -eu

root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# Lowest first. A file may include its own layer and any layer before it.
LAYERS="engine platform game/localisation game/services game/vehicle game/progression game/ads
game/race game/settings game/ui content frontend app"

rank_of() {
    rank=0
    for layer in $LAYERS; do
        case "$1/" in
        "$layer"/*) echo "$rank"; return ;;
        esac
        rank=$((rank + 1))
    done
    echo -1
}

# Resolves an include of `file` to a source-root path: "../x.h" and "x.h" are taken relative to the
# including file's folder when that file exists, anything else relative to the source root.
resolve() {
    file=$1
    target=$2
    dir=$(dirname "$file")
    case "$target" in
    ../* | ./*) realpath -m --relative-to=. "$dir/$target" ;;
    *)
        if [ -e "$dir/$target" ] && [ "${target#*/}" = "$target" ]; then
            realpath -m --relative-to=. "$dir/$target"
        else
            echo "$target"
        fi
        ;;
    esac
}

bad=0
for file in $(find engine platform game -type f \( -name '*.h' -o -name '*.cpp' \) | sort); do
    own=$(rank_of "$file")
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | while IFS= read -r line; do
        number=${line%%:*}
        target=$(echo "$line" | sed 's/^[^"]*"\([^"]*\)".*/\1/')
        path=$(resolve "$file" "$target")
        used=$(rank_of "$path")
        if [ "$used" -gt "$own" ]; then
            echo "$file:$number: includes \"$target\" ($path), a layer above its own"
        fi
    done
done >"${TMPDIR:-/tmp}/check_layering.$$" || true

if [ -s "${TMPDIR:-/tmp}/check_layering.$$" ]; then
    cat "${TMPDIR:-/tmp}/check_layering.$$"
    bad=1
fi
rm -f "${TMPDIR:-/tmp}/check_layering.$$"
if [ "$bad" -ne 0 ]; then
    echo "Includes must point down: $(echo $LAYERS | sed 's/ / < /g')"
    exit 1
fi
echo "Layering is clean: $(echo $LAYERS | sed 's/ / < /g')"
