# Shared by ./run and ./test: install what is missing, configure and build.
# Sourced, not run; ORVA_BUILD_DIR may name another build folder.
set -euo pipefail
ORVA_TOP=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ORVA_BUILD_DIR=${ORVA_BUILD_DIR:-$ORVA_TOP/build}

ORVA_PACKAGES=(g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libmpv-dev libpulse-dev libcdio-dev libjpeg-dev zlib1g-dev
  libgtest-dev libbenchmark-dev fonts-ipafont-gothic fonts-ipafont-mincho espeak-ng
  pulseaudio lld
  # The source checks of ./test.
  python3
  # The screen capture's X11 calls (key map, window tree).
  libx11-dev
  # The desktop icon theme the windows take their generic pictures from (PNG sizes).
  tango-icon-theme
  # A display and a window manager for looking at the windows by hand (the screenshot tests).
  xvfb openbox)

orva_install_packages() {
  local missing=()
  for p in "${ORVA_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

orva_build() {
  if [ ! -f "$ORVA_BUILD_DIR/build.ninja" ]; then
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$ORVA_TOP" -B "$ORVA_BUILD_DIR" -G Ninja "${launcher[@]}" "$@"
  fi
  cmake --build "$ORVA_BUILD_DIR"
}

# The first start finds a disc to open: when the program folder's "vcd" folder (in the Orva root)
# holds no virtual CD yet, the demo disc is made there, spoken by espeak-ng.
orva_install_demo_disc() {
  "$ORVA_BUILD_DIR/tools/make-demo-disc/make-demo-disc" --if-none
  "$ORVA_BUILD_DIR/tools/make-pictures/make-pictures"
}
