#!/usr/bin/env bash
# Measures what the window costs under Xvfb: the share of one core the game uses on a still screen (a returning
# player's home) and on an animated one (the settings popup opening and closing over and over), sampled from
# /proc after the start-up has settled.
#   bench/window-cost.sh [path/to/glimmora]      (default build/release/app/glimmora; needs xvfb-run)
set -euo pipefail

binary=${1:-build/release/app/glimmora}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
hz=$(getconf CLK_TCK)
settle=5     # seconds of start-up left out: launching bar, home screen, the ad layer's first answers
window=10    # seconds measured

{
    echo "until-scene HomeScene 20"
    echo "wait 1"
} >"$work/still.script"
{
    echo "until-scene HomeScene 20"
    for _ in $(seq 1 $((settle + window + 5))); do
        echo "tap SettingsButton"
        echo "wait 0.5"
        echo "tap SettingsPopup/AnimatedGroup/Card/Close"
        echo "wait 0.5"
    done
} >"$work/animated.script"

measure() { # name script -> percent of one core
    local name=$1 script=$2
    mkdir -p "$work/data-$name"
    cp -R content/scripts/gallery/seed/returning/. "$work/data-$name/"
    xvfb-run -a -s "-screen 0 1280x1024x24" env SDL_AUDIODRIVER=dummy "$binary" --data-dir "$work/data-$name" \
        --script "$script" --seconds $((settle + window + 3)) >"$work/$name.out" 2>&1 &
    local wrapper=$!
    local pid=""
    for _ in $(seq 1 50); do
        pid=""
        for candidate in $(pgrep -f -- "--data-dir $work/data-$name" || true); do
            if [ "$(cat "/proc/$candidate/comm" 2>/dev/null)" = glimmora ]; then
                pid=$candidate
            fi
        done
        [ -n "$pid" ] && break
        sleep 0.1
    done
    [ -n "$pid" ] || { echo "$name: the game did not start" >&2; cat "$work/$name.out" >&2; exit 1; }
    sleep "$settle"
    local a b
    a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$window"
    b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    wait "$wrapper" || true
    awk -v d=$((b - a)) -v hz="$hz" -v s="$window" 'BEGIN { printf "%.1f", 100 * d / hz / s }'
}

still=$(measure still "$work/still.script")
animated=$(measure animated "$work/animated.script")
echo "window cost under Xvfb: still screen ${still} % of a core (want <= 10), animated ${animated} % (want <= 50)"
