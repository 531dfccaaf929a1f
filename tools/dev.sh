#!/usr/bin/env bash
# Installs what a fresh Debian 12 machine lacks, builds Glimmerfall and then
#   run    starts the program
#   test   runs every test headless: all of them under Xvfb, then the window
#          and OpenGL programs once more on Qt's offscreen platform (no
#          display, no OpenGL)
#   bench  runs the benchmarks (under Xvfb)
#   sanitize  builds into build-asan with AddressSanitizer and
#          UndefinedBehaviorSanitizer and runs every test under them; fails
#          on any "runtime error" line (leak reports are switched off: the
#          leaks reported come from the system's graphics and font libraries)
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  qt6-base-dev qt6-qpa-plugins libqt6opengl6-dev qt6-declarative-dev
  qt6-speech-dev qt6-speech-flite-plugin qt6-speech-speechd-plugin
  qt6-multimedia-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  qt6-positioning-dev qt6-sensors-dev
  libgl-dev libgl1-mesa-dri libxcb1-dev fonts-dejavu-core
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

# with_xvfb CMD...: runs CMD with DISPLAY set to an Xvfb server of its own.
# The server picks a free display number itself and tells it (-displayfd), so
# several of these may start at once without taking the same number; set
# GLIMMERFALL_XVFB_DISPLAY to use one given number instead.
with_xvfb() {
  local dir pid n status=0
  dir=$(mktemp -d)
  if [ -n "${GLIMMERFALL_XVFB_DISPLAY:-}" ]; then
    Xvfb ":${GLIMMERFALL_XVFB_DISPLAY}" -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
      3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  else
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
  fi
  pid=$!
  # The number is written once the server accepts connections.
  for _ in $(seq 300); do
    grep -q '^[0-9][0-9]*$' "$dir/display" 2>/dev/null && break
    if ! kill -0 "$pid" 2>/dev/null; then
      echo "Xvfb did not start:" >&2
      cat "$dir/xvfb.log" >&2
      rm -rf "$dir"
      return 1
    fi
    sleep 0.1
  done
  n=$(head -n 1 "$dir/display")
  if [ -z "$n" ]; then
    echo "Xvfb gave no display number" >&2
    kill "$pid" 2>/dev/null || true
    rm -rf "$dir"
    return 1
  fi
  DISPLAY=":$n" "$@" || status=$?
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  rm -rf "$dir"
  return "$status"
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
    status=0
    with_xvfb ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600 || status=$?
    # The window and OpenGL programs again where there is no OpenGL at all;
    # the other programs never use a display, so their first run holds.
    echo "== again on the offscreen platform (no display, no OpenGL)"
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
      ctest --test-dir build --output-on-failure -j "$(nproc)" --timeout 600 -L display || status=$?
    exit "$status"
    ;;
  bench)
    install_missing
    build
    # startup_bench prints the start-up figures, the processor time in the
    # first 10 s and 20 s and each tab's processor time at rest, and fails
    # when one is over its budget (figures for Mesa's software renderer,
    # on a fresh home folder); the other benchmarks still run after it.
    status=0
    for b in build/tools/bench/startup_bench build/tools/bench/bench_*; do
      [ -f "$b" ] && [ -x "$b" ] || continue
      echo "== $(basename "$b")"
      if [ "$(basename "$b")" = startup_bench ]; then
        home=$(mktemp -d)
        HOME="$home" LIBGL_ALWAYS_SOFTWARE=1 with_xvfb "$b" || status=$?
        rm -rf "$home"
      else
        with_xvfb "$b" || status=$?
      fi
    done
    exit "$status"
    ;;
  sanitize)
    install_missing
    cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
      -DGLIMMERFALL_BUILD_BENCHMARKS=OFF \
      -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-omit-frame-pointer -O1" \
      -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
    cmake --build build-asan -j "$(nproc)"
    log=build-asan/sanitize.log
    export ASAN_OPTIONS=detect_leaks=0
    export UBSAN_OPTIONS=print_stacktrace=1
    status=0
    with_xvfb ctest --test-dir build-asan --output-on-failure -j "$(nproc)" --timeout 1200 >"$log" 2>&1 || status=$?
    tail -n 3 "$log"
    # ctest keeps the output of passing tests in its own log.
    if grep -h "runtime error" "$log" build-asan/Testing/Temporary/LastTest.log; then
      echo "sanitizer: runtime errors found (see $log)" >&2
      exit 1
    fi
    exit "$status"
    ;;
  *)
    echo "usage: $0 run|test|bench|sanitize" >&2
    exit 2
    ;;
esac
