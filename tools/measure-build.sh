#!/usr/bin/env bash
# What a clean clone costs CI: configures, builds and runs every test from nothing in a scratch
# folder, pinned to two cores like CI's smallest machine and with no compiler cache. Prints the wall
# and processor time (user + system) of the build and of the tests separately, the ten costliest
# translation units and links, and the ten slowest test processes.
#
#   tools/measure-build.sh [--cores LIST] [--jobs N] [--source DIR] [--scratch DIR] [--keep]
#                          [--build-only] [-- ctest arguments...]
#
#   --cores LIST   the processors to pin to, as taskset takes them (default 0,1)
#   --jobs N       parallel compiles and tests (default: as many as the cores named)
#   --source DIR   the source tree to measure (default: this one), e.g. an exported older commit
#   --scratch DIR  the scratch folder (default: a new one under /tmp); it must not hold a build yet
#   --keep         keep the scratch folder (its logs: units.log, ctest.log, build/Testing/...)
#   --build-only   configure and build, run no tests
#
# On a machine shared with other work the wall times grow; processor time is the steadier figure.
set -euo pipefail

# The compiler and linker launcher: runs one command and appends its processor and wall time.
if [ "${1:-}" = "--record" ]; then
  log=$2
  shift 2
  out="" prev=""
  for a in "$@"; do
    [ "$prev" = "-o" ] && out=$a
    prev=$a
  done
  start=$(date +%s%N)
  rc=0
  "$@" || rc=$?
  end=$(date +%s%N)
  # The second line of `times` holds the children's user and system time, as "1m2.345s 0m0.678s".
  # (Asked of this shell itself: a subshell would count no children.)
  times >"$log.$$"
  { read -r _ _; read -r cu cs; } <"$log.$$"
  rm -f "$log.$$"
  secs() { awk -v t="$1" 'BEGIN { split(t, p, "m"); sub("s", "", p[2]); printf "%.3f", p[1] * 60 + p[2] }'; }
  printf '%s %s %.3f %s\n' "$(secs "$cu")" "$(secs "$cs")" "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", (b - a) / 1e9 }')" \
    "${out#"$PWD"/}" >>"$log"
  exit $rc
fi

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cores=0,1 jobs="" src=$top scratch="" keep=0 build_only=0
while [ $# -gt 0 ]; do
  case $1 in
    --cores) cores=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    --source) src=$(cd "$2" && pwd); shift 2 ;;
    --scratch) scratch=$2; shift 2 ;;
    --keep) keep=1; shift ;;
    --build-only) build_only=1; shift ;;
    --) shift; break ;;
    *) echo "measure-build: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -n "$jobs" ] || jobs=$(taskset -c "$cores" nproc)
if [ -z "$scratch" ]; then
  scratch=$(mktemp -d /tmp/orva-measure.XXXXXX)
else
  mkdir -p "$scratch"
  scratch=$(cd "$scratch" && pwd)
fi
[ -e "$scratch/build" ] && { echo "measure-build: $scratch/build exists already" >&2; exit 2; }
[ "$keep" = 1 ] || trap 'rm -rf "$scratch"' EXIT
export CCACHE_DISABLE=1
# The launcher runs from a copy, so that editing this script meanwhile does not disturb the build.
self="$scratch/measure-build.sh"
cp "$top/tools/measure-build.sh" "$self"

# Runs a command pinned to the cores; leaves "wall user system" (seconds) in the named file.
timed() {
  local file=$1
  shift
  local TIMEFORMAT='%R %U %S'
  { time taskset -c "$cores" "$@" 2>&4; } 4>&2 2>"$file"
}
fmt() { awk '{ printf "wall %7.1f s   processor %7.1f s (user %.1f + system %.1f)\n", $1, $2 + $3, $2, $3 }' "$1"; }

echo "Measuring $src in $scratch on cores $cores, $jobs jobs, no compiler cache"
cd "$scratch"
: >units.log
status=0
timed configure.time cmake -S "$src" -B build -G Ninja \
  "-DCMAKE_C_COMPILER_LAUNCHER=$self;--record;$scratch/units.log" \
  "-DCMAKE_CXX_COMPILER_LAUNCHER=$self;--record;$scratch/units.log" \
  "-DCMAKE_CXX_LINKER_LAUNCHER=$self;--record;$scratch/units.log" >configure.log ||
  { cat configure.log; exit 1; }
timed build.time cmake --build build -j "$jobs" >build.log || { tail -50 build.log; exit 1; }
if [ "$build_only" = 0 ]; then
  (cd build && timed ../tests.time ctest -j "$jobs" --output-junit "$scratch/ctest.xml" "$@") >ctest.log ||
    status=$?
fi

echo
echo "== Ten costliest translation units and links (processor seconds, wall seconds)"
awk 'NF == 4 { printf "%8.1f %8.1f  %s\n", $1 + $2, $3, $4 }' units.log | sort -k1,1 -g -r | sed -n 1,10p
awk 'NF == 4 && $4 ~ /\.o$/ { n++; c += $1 + $2 } NF == 4 && $4 !~ /\.o$/ { l++; k += $1 + $2 }
     END { printf "%d translation units: %.1f processor s; %d links: %.1f processor s\n", n, c, l, k }' units.log
if [ "$build_only" = 0 ]; then
  echo
  echo "== Ten slowest test processes (wall seconds)"
  grep -o '<testcase name="[^"]*" classname="[^"]*" time="[^"]*"' ctest.xml |
    sed 's/<testcase name="\([^"]*\)" classname="[^"]*" time="\([^"]*\)"/\2 \1/' |
    sort -g -r | sed -n 1,10p | awk '{ printf "%8.2f  %s\n", $1, $2 }'
  echo
  echo "== Tests"
  grep -E 'tests passed|tests failed' ctest.log | tail -1
  # Each GoogleTest case says "[ RUN      ]" once and "[       OK ]" when it passed, whichever
  # process it ran in.
  last=build/Testing/Temporary/LastTest.log
  echo "test processes: $(grep -c '<testcase ' ctest.xml)  GoogleTest cases run: $(grep -c '^\[ RUN      \]' "$last")  passed: $(grep -c '^\[       OK \]' "$last")  skipped: $(grep -c '^\[  SKIPPED \] .*(' "$last" || true)"
fi
echo
echo "== Figures"
echo "configure: $(fmt configure.time)"
echo "build:     $(fmt build.time)"
if [ "$build_only" = 0 ]; then
  echo "tests:     $(fmt tests.time)"
  echo "total:     $(cat configure.time build.time tests.time | awk '{ w += $1; u += $2; s += $3 } END { print w, u, s }' >total.time; fmt total.time)"
  if [ "$status" != 0 ]; then
    echo
    grep -A200 'tests passed' ctest.log | head -60
  fi
else
  echo "total:     $(cat configure.time build.time | awk '{ w += $1; u += $2; s += $3 } END { print w, u, s }' >total.time; fmt total.time)"
fi
exit "$status"
