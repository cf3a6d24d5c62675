#!/usr/bin/env bash
# Installs every Debian 12 package needed to build, run and test Brevinkart.
# Idempotent: does nothing when everything is present; runs `apt-get update`
# once otherwise; fails loudly when a package cannot be had.
set -euo pipefail

PACKAGES=(
  # toolchain
  build-essential cmake pkg-config ninja-build ccache lld
  # Qt 6.4: core, gui, network, concurrent, quick, controls, svg, positioning, multimedia, test
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools
  qt6-svg-dev qt6-positioning-dev qt6-multimedia-dev libqt6opengl6-dev
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-templates qml6-module-qtquick-window qml6-module-qtqml-workerscript
  qml6-module-qtquick-shapes qml6-module-qtmultimedia qml6-module-qtpositioning
  qt6-qpa-plugins libqt6svg6 qt6-image-formats-plugins
  # the QtQml module's type descriptions: without them qmllint knows neither
  # `point`, `size` nor `easing`, nor the Qt namespace's enums (Qt.LeftButton)
  qml6-module-qtqml
  # async/await over Qt
  qcoro-qt6-dev
  # storage
  libsqlite3-dev libsqlitecpp-dev
  # barcodes
  libzxing-dev
  # sample web service
  libcpp-httplib-dev libssl-dev zlib1g-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the layer-rules check
  python3
  # fuzzing with libFuzzer (scripts/fuzz.sh)
  clang libclang-rt-14-dev
  # a fixed font so screenshots look the same everywhere
  fonts-dejavu-core
  # a display for machines without one
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
