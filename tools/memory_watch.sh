#!/bin/sh
# Resident memory of the game in a window over a long unattended run: the game at 1280x720 under Xvfb
# (Mesa's software renderer when no GPU is present), the computer racing quick race after quick race,
# for MINUTES (default 10). Samples VmRSS every 10 s and prints one line a minute with the game's
# resident size, the largest seen so far and the X server's, then a summary line; a game whose memory
# stays flat ends with growth_mb near 0.
#
#   tools/memory_watch.sh [MINUTES] [path/to/racer] [more racer options...]
set -eu
minutes="${1:-10}"
racer="${2:-build/racer}"
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
data="$(mktemp -d)"
log="$data/window.log"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }

xvfb-run -a -s "-screen 0 1280x720x24" "$racer" --autoplay --races 0 --data-dir "$data" "$@" >"$log" 2>&1 &
runner=$!
name="$(basename "$racer" | cut -c1-15)"  # the kernel keeps 15 characters of a process name
game=""
server=""
for _ in $(seq 1 100); do
    game="$(pgrep -P "$runner" -x "$name" || true)"
    server="$(pgrep -P "$runner" -x Xvfb || true)"
    [ -n "$game" ] && break
    sleep 0.1
done
if [ -z "$game" ]; then
    echo "memory_watch: the game did not start; its output:" >&2
    cat "$log" >&2
    rm -rf "$data"
    exit 1
fi
trap 'kill "$game" 2>/dev/null || true; wait "$runner" 2>/dev/null || true; rm -rf "$data"' EXIT

first=0
peak=0
samples=$((minutes * 6))
i=0
while [ "$i" -lt "$samples" ]; do
    sleep 10
    i=$((i + 1))
    kill -0 "$game" 2>/dev/null || { echo "memory_watch: the game stopped after $((i * 10)) s" >&2; exit 1; }
    now="$(rss_kb "$game")"
    [ "$first" -eq 0 ] && first="$now"
    [ "$now" -gt "$peak" ] && peak="$now"
    if [ $((i % 6)) -eq 0 ]; then
        xs=0
        [ -n "$server" ] && xs="$(rss_kb "$server")"
        echo "RSS minute=$((i / 6)) game_mb=$((now / 1024)) peak_mb=$((peak / 1024)) xvfb_mb=$((xs / 1024))"
    fi
done
races="$(grep -c 'back in the menu' "$log" || true)"
echo "RSS summary first_mb=$((first / 1024)) last_mb=$((now / 1024)) peak_mb=$((peak / 1024))" \
    "growth_mb=$(((now - first) / 1024)) races=$races"
