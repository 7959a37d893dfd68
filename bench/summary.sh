#!/usr/bin/env bash
# The playback-following figures in one sitting: the monitor, its grid page, the ends of ranges
# through libmpv and the launcher, each printed as a ratio or figure beside its goal. Builds
# nothing: run it on a Release build made with -DORVA_BUILD_BENCH=ON.
# Usage: bench/summary.sh [bench build folder (build-bench)] [monitor seconds per phase (30)]
# CPUS=2,3 pins every bench to those cores (taskset); DISPLAY is used when set, else an Xvfb of
# its own is started.
set -euo pipefail
build=${1:-build-bench}
seconds=${2:-30}
bin=$build/bench
for b in bench_monitor bench_grid bench_media_accuracy bench_launcher; do
  [[ -x $bin/$b ]] || { echo "no $bin/$b: build with -DORVA_BUILD_BENCH=ON first" >&2; exit 1; }
done

xvfb=
if [[ -z ${DISPLAY:-} ]]; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 2>/dev/null & echo "pid $!")
  read -r _ xvfb <&3
  read -r n <&3
  export DISPLAY=:$n
fi
work=$(mktemp -d)
trap '[[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=xcb ORVA_AUDIO_OUT=null

pin=()
[[ -n ${CPUS:-} ]] && pin=(taskset -c "$CPUS")
load() { cut -d' ' -f1-3 /proc/loadavg; }

run() {  # name, command...: output kept for reading, load average beside it
  local name=$1
  shift
  echo "== $name (load $(load))"
  "${pin[@]}" "$@" >"$work/$name" 2>&1 || { cat "$work/$name"; echo "$name failed" >&2; exit 1; }
}

run monitor "$bin/bench_monitor" "$seconds"
run grid "$bin/bench_grid" 5
run media "$bin/bench_media_accuracy" 50
run launcher "$bin/bench_launcher"
echo "== done (load $(load))"

# the number after "key=" or "key " in the first line matching a pattern
value() { grep -m1 -E "$2" "$work/$1" | grep -oE "$3[= ]+-?[0-9.]+" | head -1 | grep -oE -- '-?[0-9.]+$'; }
verdict() { awk -v a="$1" -v b="$2" 'BEGIN { print (a + 0 <= b + 0) ? "met" : "NOT met" }'; }
row() { printf '%-62s %12s   goal %-14s %s\n' "$1" "$2" "$3" "$4"; }

echo
printf '%-62s %12s   %s\n' "measure" "now" "goal"
r=$(value monitor '^hidden' 'follow/hidden')
row "monitor following / same playback, monitor hidden" "${r}x" "<= 1.5x" "$(verdict "$r" 1.5)"
r=$(value monitor '^poll +cpu' 'follow/poll')
row "monitor following / bare 10 ms poller" "${r}x" "<= 1.2x" "$(verdict "$r" 1.2)"
r=$(value monitor '^bare' 'idle/bare')
row "monitor shown, player stopped / bare window of its size" "${r}x" "<= 2x" "$(verdict "$r" 2)"
m=$(value monitor '^monitor +drift' 'p95')
p=$(value monitor '^poll +drift' 'p95')
row "drift at phrase changes p95, monitor vs poller (ms)" "$m vs $p" "<= $p + 10" \
  "$(verdict "$m" "$(awk -v p="$p" 'BEGIN { print p + 10 }')")"
row "repaints while following" "$(sed -n 's/^frames\/s \([0-9.]*\);.*/\1/p' "$work/monitor") fr/s" \
  "only changes" ""
sed -n 's/^frames\/s [0-9.]*; painted\/s:/    widgets painted per second:/p' "$work/monitor"
for set in 'follow tick ms' 'follow tick, texts shown before'; do
  wall=$(value grid "^$set" 'p99')
  cpu=$(grep -A1 -m1 "^$set" "$work/grid" | tail -1 | grep -oE 'p99=[0-9.]+' | cut -d= -f2)
  label="grid page follow tick"
  [[ $set == *before* ]] && label="$label, texts shown before"
  row "$label, p99 cpu / wall (ms)" "$cpu / $wall" "<= 1 / <= 2" \
    "$(verdict "$cpu" 1) / $(verdict "$wall" 2)"
done
med=$(value media '^\|stop position' 'median')
worst=$(value media '^\|stop position' 'worst')
signed=$(value media '^stop position' 'median')
row "stop at a range's end, |error| median / worst (ms)" "$med / $worst" "<= 5 / <= 20" \
  "$(verdict "$med" 5) / $(verdict "$worst" 20)"
echo "    signed median ${signed} ms (negative: early)"
r=$(grep -m1 'launcher opened and painted' "$work/launcher" | grep -oE '\(([0-9.]+)x' | tr -d '(x')
row "launcher of 300 titles opened and painted / reading its files" "${r}x" "<= 1.5x" \
  "$(verdict "$r" 1.5)"
