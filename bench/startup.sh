#!/usr/bin/env bash
# Process start to the main window shown, under Xvfb, beside a bare Qt window shown by the same
# build: each program is started N times, and the time until its window is mapped is taken.
# Usage: bench/startup.sh <bench build folder> [N]
set -euo pipefail
build=${1:?build folder}
n=${2:-10}
display=:97
Xvfb $display -screen 0 1280x1024x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display
root=$(mktemp -d)
export ORVA_ROOT=$root

measure() {  # program, window name
  local total=0
  for _ in $(seq "$n"); do
    local start end
    start=$(date +%s%N)
    "$1" >/dev/null 2>&1 &
    local pid=$!
    xdotool search --sync --onlyvisible --name "$2" >/dev/null
    end=$(date +%s%N)
    kill $pid 2>/dev/null; wait $pid 2>/dev/null || true
    total=$((total + (end - start) / 1000000))
  done
  echo $((total / n))
}

bare=$(measure "$build/bench/bench_bare_window" '^BareWindow$')
orva=$(measure "$build/orva" '^Orva$')
echo "bare Qt window shown: ${bare} ms; Orva's main window shown: ${orva} ms (mean of $n)"
rm -rf "$root"
