#!/usr/bin/env bash
# Installs what the program needs and is missing, builds the program and
# starts it. The tests' packages and build are scripts/test.sh's.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
# A warning stops CI and the landing of a change, never a user's build. The
# libraries are compiled in batches (unity build): the first build takes a
# fraction of the time.
cmake -S . -B build -DZW_BUILD_TESTS=OFF -DZW_BUILD_BENCH=OFF -DZW_BUILD_TOOLS=OFF -DZW_WERROR=OFF \
  -DZW_UNITY_BUILD=ON >/dev/null
cmake --build build --parallel "$(nproc)" --target zahlwerk
exec ./build/bin/zahlwerk "$@"
