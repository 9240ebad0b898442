#!/usr/bin/env bash
# Runs the benchmark programs (comparisons with a peer library or a naïve
# method, and times against their targets), each with repetitions on two
# pinned cores, and prints their tables of medians in Markdown, as
# docs/PERFORMANCE.md shows them.
#
#   bash scripts/bench_ratios.sh [build dir]        (default: build)
#
# Environment: CORES (default 6,7: two cores for taskset), REPS (default 5
# repetitions of every benchmark), ONLY (a space-separated list of programs,
# e.g. ONLY="bench_evaluator bench_triples"). Without ONLY every program of
# bench/ that prints a table runs, so a new one cannot be left out; each must
# be built (one that is not makes the script fail):
#   cmake --build build --target <program> ...
# The machine may be shared: ratios from one binary are what count, and the
# load average before and after the run is printed with the tables. A program
# whose two sides compute different results fails, and so does this script.
set -euo pipefail
build=${1:-build}
cores=${CORES:-6,7}
reps=${REPS:-5}
if [ -n "${ONLY:-}" ]; then
  programs=$ONLY
else
  # The sources that print tables (after zw::bench::kTableMarker).
  src=$(cd "$(dirname "$0")/../bench" && pwd)
  programs=$(grep -l -E 'zw::bench::(Print(Ratios|Figures)|kTableMarker)' "$src"/bench_*.cpp | xargs -r -n1 basename | sed 's/\.cpp$//' || true)
  [ -n "$programs" ] || { echo "bench_ratios.sh: no benchmark sources in $src" >&2; exit 1; }
fi
log=$(mktemp -d)
trap 'rm -rf "$log"' EXIT

load() { cut -d' ' -f1-3 /proc/loadavg; }
echo "Benchmark ratios, $(date -u '+%Y-%m-%d %H:%M UTC'), cores $cores of $(nproc), $reps repetitions, load average $(load)"
echo "CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
status=0
for p in $programs; do
  bin="$build/bin/$p"
  if [ ! -x "$bin" ]; then
    echo "bench_ratios.sh: $bin is not built" >&2
    status=1
    continue
  fi
  echo
  echo "### $p"
  if ! QT_QPA_PLATFORM=offscreen taskset -c "$cores" "$bin" --benchmark_repetitions="$reps" \
      --benchmark_report_aggregates_only=true >"$log/$p.txt" 2>"$log/$p.err"; then
    echo "bench_ratios.sh: $p failed:" >&2
    cat "$log/$p.err" >&2
    status=1
    continue
  fi
  # The tables follow each marker line; the console table before them is left out.
  awk '/^--- ratios ---$/ { on = 1; next } on' "$log/$p.txt"
done
echo
echo "Load average at the end: $(load)"
exit $status
