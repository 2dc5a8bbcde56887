#!/bin/sh
# Frame, start-up and memory figures of the tours, measured on the release build with every frame drawn:
#   bench/tour-figures.sh [build/release]
# Each tour is played with --stats --render on its own data directory (chained tours first play what they follow);
# prints, per tour, the busiest frame and its drawing, the 99th percentile, launch to the first drawn frame and the
# peak resident memory; then per scene its steady frames (p99, the busiest with its drawing, frame and script line),
# its scene-activation and snapshot frames apart, and each scene change's latency beyond its minimum load time.
set -eu
build=${1:-build/release}
cmake --build "$build" --target glimmora tour_check >/dev/null
tours=content/scripts/tours
out=build/figures
rm -rf "$out" && mkdir -p "$out"
for tour in tour1-first-play tour2-contest tour3-dress-play tour4-chinese tour5-offline-then-online; do
    data="$out/$tour/data"
    mkdir -p "$data"
    chain=$tour
    list=""
    while [ -n "$chain" ]; do
        list="$chain $list"
        chain=$(sed -n 's/^# after: *//p' "$tours/$chain.script")
    done
    for step in $list; do
        "$build/app/glimmora" --headless --render --data-dir "$data" --script "$tours/$step.script" \
            --stats "$out/$tour/$step.json" >/dev/null 2>&1
        python3 - "$out/$tour/$step.json" "$step" <<'PY'
import json, sys
s = json.load(open(sys.argv[1]))
p = s.get("phases", {}).get("drawing", {})
print(f"{sys.argv[2]:28s} frames {s['frames']:6d}  max {s['max_ms']:6.1f} ms (drawing max {p.get('max_ms', 0):6.1f})"
      f"  p99 {s['p99_ms']:5.1f} ms  first frame {s['startup_to_first_frame_ms']:6.0f} ms  peak RSS {s['peak_rss_mb']:6.1f} MB")
for name, scene in s.get("scenes", {}).items():
    g = scene.get("steady")
    if g:
        top = scene["busiest_steady"][0]
        print(f"  {name:26s} steady {g['frames']:6d}  p99 {g['p99_ms']:5.1f} ms  busiest {g['max_ms']:6.1f} ms"
              f" (drawing {g['busiest_drawing_ms']:5.1f}, frame {g['busiest_frame']}, line {top['script_line']},"
              f" {top['screen'] or 'scene'})")
        over = scene.get("over_8ms_by_script_line", {})
        if over:
            print(f"  {name:26s} over 8 ms by script line: "
                  + ", ".join(f"{line}: {n}" for line, n in sorted(over.items(), key=lambda i: -i[1])))
    for kind in ("load", "capture"):
        if kind in scene:
            k = scene[kind]
            print(f"  {name:26s} {kind:7s}{k['frames']:5d}  busiest {k['max_ms']:6.1f} ms (frame {k['busiest_frame']})")
for t in s.get("transitions", []):
    beyond = t["beyond_min_ms"]
    print(f"  change {t['from']} -> {t['to']:14s} at frame {t['request_frame']:5d}: min {t['min_load_ms']:5.0f} ms"
          f"  paced {t['paced_ms']:6.0f} ms  wall {t['wall_ms']:6.0f} ms  beyond min "
          + (f"{beyond:5.0f} ms" if beyond is not None else "unfinished"))
PY
    done
done
