#!/bin/sh
# Frame time of the game in a window: quick races with 8 cars at 1280x720 under Xvfb (Mesa's software
# renderer when no GPU is present), the computer driving race after race, timed over SECONDS of racing
# (default 30). The game runs paced at the display's rate as a player sees it; each frame's time is the
# work of making and presenting it, the wait for the next slot left out. Prints per scene and for the
# racing frames the median, 95th and 99th percentile and the rate frames were shown at; a median of
# 16.7 ms or less fits 60 frames a second. A further line splits the racing frames' time into the game's
# own frame, drawing and presenting, with the slowest frame's parts; another sets the first race's opening
# five seconds apart from the rest; the last two give the CPU time per frame of every thread (the game's
# and the GL driver's) and of the game's alone, which a busy machine moves far less than the clock
# (tools/frame_cost.py splits it pass by pass and compares builds). A fresh data folder starts with the
# tutorial's first race (in the lent Hyper); PAST_TUTORIAL=1 starts past the tutorial, in the starter car.
#
#   [PAST_TUTORIAL=1] tools/frame_time.sh [SECONDS] [path/to/racer]
set -eu
seconds="${1:-30}"
racer="${2:-build/racer}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
if [ "${PAST_TUTORIAL:-0}" = 1 ]; then printf 3 > "$data/tutorial_currentState.dat"; fi
RACER_FRAME_STATS="$seconds" xvfb-run -a -s "-screen 0 1280x720x24" \
    "$racer" --autoplay --races 0 --seed 1 --data-dir "$data" 2>/dev/null | grep '^FRAMES'
