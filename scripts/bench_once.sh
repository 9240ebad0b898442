#!/usr/bin/env bash
# Runs every benchmark program once, with a minimal time per benchmark: each
# program checks before it times anything that its two sides compute the
# same results (and the estimate benchmarks that their estimates hold), so a
# program that cannot run or computes something else fails here. The times
# are not judged; scripts/bench_ratios.sh measures them.
#
#   bash scripts/bench_once.sh [build dir]        (default: build)
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
shopt -s nullglob
programs=("$build"/bin/bench_*)
((${#programs[@]})) || { echo "bench_once.sh: no benchmark programs in $build/bin" >&2; exit 1; }
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT
status=0
for bin in "${programs[@]}"; do
  name=$(basename "$bin")
  SECONDS=0
  if "$bin" --benchmark_repetitions=1 --benchmark_min_time=0.001 >"$log/$name.txt" 2>"$log/$name.err"; then
    echo "$name: ran (${SECONDS} s)"
  else
    # The reason is on the error stream; the tables only for context.
    echo "bench_once.sh: $name failed:" >&2
    tail -n 30 "$log/$name.txt" >&2
    grep -v XDG_RUNTIME_DIR "$log/$name.err" >&2 || true
    status=1
  fi
done
exit $status
