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

fc=tests/forecast/data/3-day-forecast-2025-07-03-0030.txt
# figure width height tab moment(UT) seconds kp camera-z lat lon [NAME=VALUE ...]
figures=(
  "1  320 529 1 2026-12-21T12:00:00Z 6 -1 0 69.65 18.96"
  "2  320 529 1 2026-12-21T00:00:00Z 6 -1 0 69.65 18.96"
  "3  320 529 1 2026-12-21T21:30:00Z 6 3 -12 69.65 18.96"
  "4  320 529 1 2026-12-21T21:30:00Z 6 5 0 69.65 18.96"
  "5  320 529 2 2026-12-26T20:00:00Z 6 -1 0 69.65 18.96"
  "6  320 529 1 2026-12-21T21:30:00Z 6 7 -12 69.65 18.96"
  "7  320 529 2 2026-12-21T21:00:00Z 6 -1 0 69.65 18.96"
  "8  320 529 3 2026-03-20T12:00:00Z 6 -1 0 69.65 18.96"
  # Figure 9 looks from far above South America past the Earth and the Moon
  # at Venus (a crescent), Saturn and Neptune.
  "9  320 529 1 2026-12-21T12:00:00Z 6 -1 -130 -10 -68"
  "10 320 529 2 2026-03-15T18:30:00Z 6 -1 0 69.65 18.96"
  "11 320 529 1 2026-12-21T21:00:00Z 8 -1 0 69.65 18.96 GLIMMERFALL_SHOT_LASER=0"
  "12 320 529 1 2026-12-21T12:00:00Z 8 -1 0 69.65 18.96 GLIMMERFALL_SHOT_BODY=5"
  "13 320 529 1 2026-12-21T12:00:00Z 9 -1 0 69.65 18.96 GLIMMERFALL_SHOT_BODY=6 GLIMMERFALL_SHOT_FLY=1"
  "14 320 529 5 2026-12-21T12:00:00Z 6 -1 0 69.65 18.96 GLIMMERFALL_SHOT_QUIZ=4"
  "15 320 529 4 2025-07-03T10:00:00Z 6 -1 0 69.65 18.96 GLIMMERFALL_SHOT_FORECAST=$fc"
  "16 320 529 1 2025-07-03T10:00:00Z 8 -1 0 69.65 18.96 GLIMMERFALL_SHOT_FORECAST=$fc GLIMMERFALL_SHOT_TICKER=2.5"
  "17 320 529 2 2026-12-21T21:30:00Z 6 5 0 69.65 18.96"
  "18 320 529 3 2026-06-21T12:00:00Z 6 -1 0 69.65 18.96"
)
pids=()
for f in "${figures[@]}"; do
  read -r n w h tab when secs kp cz lat lon extra <<<"$f"
  # shellcheck disable=SC2086
  env ${extra:-} xvfb-run -a -s "-screen 0 1280x1024x24" "$shot" "$out/Figure${n}k.png" \
    "$w" "$h" "$tab" "$when" "$secs" "$kp" "$cz" "$lat" "$lon" >/dev/null 2>&1 &
  pids+=($!)
  # A few at a time: each runs its own X server and software renderer.
  if [ ${#pids[@]} -ge 6 ]; then wait "${pids[@]}"; pids=(); fi
done
[ ${#pids[@]} -gt 0 ] && wait "${pids[@]}"
ls -l "$out"/Figure*k.png
