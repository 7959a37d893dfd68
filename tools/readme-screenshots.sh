#!/usr/bin/env bash
# Makes the README's pictures again: the launcher of the demo disc and the monitor following its
# first title, taken from the real program on a display of its own (Xvfb, openbox), driven by
# X11 input as a user would drive it.
#
#   tools/readme-screenshots.sh [BUILD FOLDER] [DISPLAY]
#
# BUILD FOLDER holds the built program (default: build). DISPLAY is a free display number such as
# :99; without it Xvfb picks a free one. Needs xdotool and ImageMagick (apt-get install xdotool
# imagemagick). Writes docs/launcher.png and docs/monitor.png.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
out=$top/docs
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# The display: the one given, or the first free one, which Xvfb names on the descriptor given.
if [ -n "${2:-}" ]; then
  Xvfb "$2" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  pids+=($!)
  export DISPLAY=$2
else
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  export DISPLAY=:$(head -n1 "$work/display")
fi
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)

# A fresh Orva root with the demo disc in synthetic tones (the same bytes every time), and no
# sound card or host folders of the machine.
export ORVA_ROOT=$work/root ORVA_MOUNTS=none ORVA_HOME_FOLDERS=$work/home ORVA_AUDIO_OUT=null
mkdir -p "$ORVA_ROOT" "$ORVA_HOME_FOLDERS"
"$build/tools/make-demo-disc/make-demo-disc" --tones >/dev/null
"$build/tools/make-pictures/make-pictures" >/dev/null

# Waits until a visible window matches: by its name or class (--name or --class, then a regular
# expression) and its size (an extended regular expression such as "1024x768"); at most about a
# minute, a slow machine's first start included.
wait_window() {
  for _ in $(seq 300); do
    for w in $(xdotool search --onlyvisible "$1" "$2" 2>/dev/null); do
      if xdotool getwindowgeometry "$w" | grep -Eq "Geometry: ($3)\$"; then
        return 0
      fi
    done
    sleep 0.2
  done
  echo "readme-screenshots: no window $1 '$2' of $3 came up" >&2
  return 1
}
# The whole screen, as a small PNG of at most 256 colours.
shoot() {
  import -window root -resize 800x600 -colors 256 -depth 8 "png8:$out/$1"
}

(cd "$work" && exec "$build/orva") >"$work/orva.log" 2>&1 &
pids+=($!)

# First start: the box that asks the learner's name, then the disc's contents table (the
# launcher) over the whole screen.
wait_window --name '^Orva$' '[0-9]{3}x1[0-9]{2}'
xdotool type --delay 50 "Hanako"
xdotool key Return
wait_window --class '^orva$' 1024x768
sleep 2
shoot launcher.png

# The first chapter's view button: the title plays through, and the monitor follows it over the
# whole screen; its last phrase, with its picture, stays when the play ends.
xdotool mousemove 121 369 click 1
wait_window --name 'Monitor' 1024x768
sleep 20
shoot monitor.png
echo "readme-screenshots: wrote $out/launcher.png and $out/monitor.png"
