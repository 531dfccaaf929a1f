#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds Glimmerfall and then
#   run    starts the program
#   test   runs every test headless (under Xvfb)
#   bench  runs the benchmarks (under Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-qpa-plugins libqt6opengl6-dev qt6-declarative-dev
  qt6-speech-dev qt6-speech-flite-plugin qt6-speech-speechd-plugin
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qt6-positioning-dev qt6-sensors-dev
  libgl-dev libgl1-mesa-dri fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j "$(nproc)"
}

case "${1:-}" in
  run)
    install_missing
    build
    exec build/src/app/glimmerfall
    ;;
  test)
    install_missing
    build
    # Tests that show OpenGL need a real X server: Xvfb with Mesa's software renderer.
    xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600
    ;;
  bench)
    install_missing
    build
    for b in build/tools/bench/startup_bench build/tools/bench/bench_*; do
      [ -f "$b" ] && [ -x "$b" ] || continue
      echo "== $(basename "$b")"
      xvfb-run -a -s "-screen 0 1280x1024x24" "$b"
    done
    ;;
  *)
    echo "usage: $0 run|test|bench" >&2
    exit 2
    ;;
esac
