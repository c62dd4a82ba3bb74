#!/bin/sh
# Resident memory of the game in a window over a long unattended run: the game at 1280x720 under Xvfb
# (Mesa's software renderer when no GPU is present), the computer racing quick race after quick race,
# for MINUTES (default 10). Samples VmRSS every INTERVAL seconds (default 30) and prints one line per
# sample with the time, the game's resident size, the largest seen so far, the X server's and the races
# finished so far, then a summary line.
#
# The first race loads what every later race reuses (the track meshes, the shaders, the font atlas, the
# driver's bins), so growth is counted from the second sample after the first race is back in the menu
# (the first may catch the race's scene still going): a game whose memory stays flat ends with growth_mb
# near 0. growth_from_start_mb keeps the whole run.
#
# KEEP_LOG=FILE keeps the game's log there (which race was on which track).
#
#   [INTERVAL=30] [KEEP_LOG=FILE] tools/memory_watch.sh [MINUTES] [path/to/racer] [more racer options...]
set -eu
minutes="${1:-10}"
racer="${2:-build/racer}"
interval="${INTERVAL:-30}"
[ $# -gt 0 ] && shift
[ $# -gt 0 ] && shift
data="$(mktemp -d)"
log="$data/window.log"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || echo 0; }
mb() { awk -v kb="$1" 'BEGIN { printf "%.1f", kb / 1024 }'; }
races_done() { grep -c 'back in the menu' "$log" || true; }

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
trap 'kill "$game" 2>/dev/null || true; wait "$runner" 2>/dev/null || true
      [ -n "${KEEP_LOG:-}" ] && cp "$log" "$KEEP_LOG"; rm -rf "$data"' EXIT

first=0
settled=0
back=0  # samples taken since the first race was back in the menu
peak=0
now=0
end=$((minutes * 60))
t=0
while [ "$t" -lt "$end" ]; do
    sleep "$interval"
    t=$((t + interval))
    kill -0 "$game" 2>/dev/null || { echo "memory_watch: the game stopped after $t s" >&2; exit 1; }
    now="$(rss_kb "$game")"
    races="$(races_done)"
    [ "$first" -eq 0 ] && first="$now"
    [ "$races" -gt 0 ] && back=$((back + 1))
    [ "$settled" -eq 0 ] && [ "$back" -eq 2 ] && settled="$now"
    [ "$now" -gt "$peak" ] && peak="$now"
    xs=0
    [ -n "$server" ] && xs="$(rss_kb "$server")"
    echo "RSS t=${t}s game_mb=$(mb "$now") peak_mb=$(mb "$peak") xvfb_mb=$(mb "$xs") races=$races"
done
[ "$settled" -eq 0 ] && settled="$first"
echo "RSS summary first_mb=$(mb "$first") after_first_race_mb=$(mb "$settled") last_mb=$(mb "$now")" \
    "peak_mb=$(mb "$peak") growth_mb=$(mb $((now - settled))) growth_from_start_mb=$(mb $((now - first)))" \
    "races=$(races_done)"
