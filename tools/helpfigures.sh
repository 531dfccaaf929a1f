#!/usr/bin/env bash
# Takes the help page's eighteen figures with the screenshot tool, under
# Xvfb, into resources/help/Figure<n>k.png. Run after a build:
#   bash tools/helpfigures.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
shot="$build/tools/screenshot/glimmerfall_screenshot"
out=resources/help
mkdir -p "$out"

# figure  width height tab  moment (UT)            seconds kp  camera-z  extra
figures=(
  "1  320 529 1 2026-12-21T12:00:00Z 5 -1 0"
  "2  320 529 1 2026-12-21T00:00:00Z 5 -1 0"
  "3  320 529 1 2026-12-21T21:30:00Z 5 3 -12"
  "4  320 529 1 2026-12-21T21:30:00Z 5 5 0"
  "5  320 529 2 2026-12-26T20:00:00Z 5 -1 0"
  "6  320 529 1 2026-12-21T21:30:00Z 5 7 -12"
  "7  320 529 2 2026-12-21T21:00:00Z 5 -1 0"
  "8  320 529 3 2026-03-20T12:00:00Z 5 -1 0"
  "9  320 529 1 2026-12-21T12:00:00Z 5 -1 -90"
  "10 320 529 2 2026-03-15T19:00:00Z 5 -1 0"
  "11 320 529 1 2026-12-21T21:00:00Z 5 -1 -40"
  "12 320 529 1 2026-12-21T12:00:00Z 5 -1 -60"
  "13 320 529 1 2026-12-21T12:00:00Z 5 -1 -7"
  "14 320 529 4 now 6 -1 0"
  "15 320 529 1 now 6 -1 0"
  "16 320 529 2 2026-12-21T21:30:00Z 5 5 0"
  "17 320 529 5 2026-12-21T12:00:00Z 5 -1 0"
  "18 320 529 3 2026-06-21T12:00:00Z 5 -1 0"
)
pids=()
for f in "${figures[@]}"; do
  read -r n w h tab when secs kp cz extra <<<"$f"
  xvfb-run -a -s "-screen 0 1280x1024x24" "$shot" "$out/Figure${n}k.png" "$w" "$h" "$tab" "$when" "$secs" "$kp" "$cz" \
    ${extra:+$extra} >/dev/null &
  pids+=($!)
  # A few at a time: each runs its own X server and software renderer.
  if [ ${#pids[@]} -ge 6 ]; then wait "${pids[@]}"; pids=(); fi
done
[ ${#pids[@]} -gt 0 ] && wait "${pids[@]}"
ls -l "$out"/Figure*k.png
