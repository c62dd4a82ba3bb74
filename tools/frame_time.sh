#!/bin/sh
# Frame time of the game in a window: a quick race with 8 cars at 1280x720 under Xvfb (Mesa's software
# renderer when no GPU is present), the computer driving, timed over SECONDS of racing (default 30).
# Prints the median and 95th percentile frame times; 16.7 ms or less is 60 frames per second.
#
#   tools/frame_time.sh [SECONDS] [path/to/racer]
set -eu
seconds="${1:-30}"
racer="${2:-build/racer}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
RACER_FRAME_STATS="$seconds" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$racer" --autoplay --seed 1 --data-dir "$data" 2>/dev/null | grep '^FRAMES'
