#!/usr/bin/env bash
# Installs the Debian 12 packages that are missing, only those not yet there.
#
#   bash scripts/deps.sh           what building and running the program needs
#                                  (scripts/start.sh)
#   bash scripts/deps.sh --tests   that, and what the tests, the benchmarks,
#                                  the fuzz targets and the install check need
#                                  (scripts/test.sh, CI)
#
# docs/DEVELOPING.md's package table says what each package is for.
set -euo pipefail
program=(
  cmake g++ make
  qt6-base-dev libgl-dev        # windows, dialogs, painting, printing, clipboard
  qt6-svg-dev                   # SVG export of charts
  qt6-translations-l10n         # Qt's own dialogs and buttons in German and French
  zlib1g-dev libjpeg-dev        # about-box picture (inflate) and the subject tiles (JPEG)
  libboost-dev                  # exact rationals for polynomial work
  libmpfr-dev                   # bounded evaluation at any precision (brings libgmp-dev)
  fonts-liberation2 fonts-dejavu-core
  fonts-symbola                 # pictographs DejaVu lacks (the construction mark of a mapping)
)
tests=(
  libgtest-dev libgmock-dev     # the tests
  libbenchmark-dev              # the benchmarks
  libeigen3-dev                 # test oracle for ranks, determinants, inverses
  libgsl-dev libprimesieve-dev  # test oracles and benchmark peers only (never linked into the program)
  libmuparser-dev libgmp-dev    # benchmark comparisons only
  libqcustomplot-dev            # chart benchmark peer
  libcsv-dev                    # benchmark peer of the point-file readers only
  libpari-dev                   # benchmark peer of the factorisation only (PARI's factorint)
  clang libclang-rt-14-dev      # the fuzz targets (libFuzzer)
  ccache                        # CI's and a developer's rebuilds
  lld                           # links the test programs in a fraction of the time
  ninja-build                   # CI's builds: keeps every core busy across the libraries
  python3                       # the layer check
  desktop-file-utils appstream-util  # the install check's validators of the menu entry and AppStream file
)
pkgs=("${program[@]}")
case "${1:-}" in
  "") ;;
  --tests) pkgs+=("${tests[@]}") ;;
  *) echo "usage: bash scripts/deps.sh [--tests]" >&2; exit 2 ;;
esac
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
