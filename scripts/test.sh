#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test; CI runs
# exactly this (.ci/run). Warnings are errors in both builds (ZW_WERROR,
# on by default).
#
#   1. The layer check.
#   2. The optimised build (build-rel/, RelWithDebInfo, GCC): the program,
#      its settings writer, the developer tools, the benchmark programs and
#      the test programs of the Qt-free layers (kernel, numerics, common),
#      which run here too: GCC at -O2 compiles their code differently from
#      the sanitized build (the block evaluation's vector functions are
#      GCC's alone), and the extended functions' oracle samples 25 times
#      as densely outside the sanitizers. The test programs of the Qt
#      layers are left out here (ZW_QT_TESTS=OFF): they are built and run
#      in the sanitized build, whose warnings are errors too.
#      Then every benchmark program runs once with a minimal time
#      (scripts/bench_once.sh): its results are checked, its times are not
#      judged, and a benchmark that cannot run fails here.
#   3. The worst inputs (tools/worst_inputs) on the optimised build:
#      every registered window and mode must compute at its worst accepted
#      input without a block of the event loop or an ESC over 200 ms, the
#      rule itself, judged by the interface thread's CPU time.
#   4. The sanitized build (build-asan/, AddressSanitizer, UndefinedBehavior-
#      Sanitizer and leak checking, -O1 with line tables), compiled by clang
#      where it is installed (it is for the fuzz targets): the program, its
#      settings writer and every test program, which all run here. It
#      begins with the optimised build, at the lowest priority, on what
#      the stages in front leave of the cores.
#   5. The install check (scripts/check_install.sh): the sanitized build
#      installed into a temporary prefix, the tree, the menu entry's and the
#      AppStream file's validators, and a start of the installed program as
#      an ordinary user, under the sanitizers.
#   6. Short fuzz runs (scripts/fuzz.sh).
#
# Both builds compile the program's libraries and the test programs in
# batches (unity build, ZW_UNITY_BUILD and ZW_UNITY_TESTS): it takes a
# fraction of the time, and a clash of file-local names between sources
# fails here, not in a newcomer's first build. Both
# carry line tables only (-g1), which is what a report of a failure needs.
set -euo pipefail
cd "$(dirname "$0")/.."
# Fuzzing is part of the run: a missing script is a fault, not a skip.
[ -f scripts/fuzz.sh ] || { echo "test.sh: scripts/fuzz.sh is missing" >&2; exit 1; }
bash scripts/deps.sh --tests
# Layers point one way: fails with the offending include before anything is built.
python3 scripts/check_layers.py
jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen
SECONDS=0
stage() { echo "=== test.sh: $1 (after ${SECONDS} s)"; }
# Ninja where installed: it starts a library's sources while the libraries
# it links are still being compiled, which keeps two cores busy where make
# waits for each library in turn.
generator="Unix Makefiles"
command -v ninja >/dev/null && generator=Ninja
# configure DIR COMPILER CMAKE-ARGS...: a build folder made by another
# generator or compiler is made anew (CMake switches neither in place).
configure() {
  local dir=$1 cxx=$2
  shift 2
  if [ -f "$dir/CMakeCache.txt" ] &&
    ! { grep -qx "CMAKE_GENERATOR:INTERNAL=$generator" "$dir/CMakeCache.txt" &&
      grep -qE "^CMAKE_CXX_COMPILER:[A-Z]+=$cxx\$" "$dir/CMakeCache.txt"; }; then
    rm -rf "$dir"
  fi
  cmake -G "$generator" -S . -B "$dir" "-DCMAKE_CXX_COMPILER=$cxx" "$@" >/dev/null
}

# lowest PROGRAM ARGS...: runs a command in the background at the lowest
# priority, in a process group of its own (job control), so that a failing
# stage ends it too; not in a session of its own (setsid), which the
# scheduler would weigh as a group equal to this one whatever its nice
# value. Its process id is in $!.
background=()
lowest() {
  set -m
  nice -n 19 "$@" &
  set +m
  background+=("$!")
}
trap 'for p in "${background[@]}"; do kill -- "-$p" 2>/dev/null || true; done' EXIT

# The optimised build (GCC): the program's code at -O2, as users build it;
# the program, the tools, the benchmarks and the test programs of the
# Qt-free layers (kernel, numerics, common), whose own sources are compiled
# at -O1 (GCC takes little more than half the time). The test programs of
# the Qt layers are built and run in the sanitized build only.
configure build-rel "$(command -v g++)" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZW_UNITY_BUILD=ON -DZW_UNITY_TESTS=ON \
  -DZW_BUILD_BENCH=ON -DZW_BUILD_TOOLS=ON "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DZW_TEST_COMPILE_OPTIONS=-O1 \
  -DZW_QT_TESTS=OFF
# The sanitized build (clang where installed, which the fuzz targets need
# anyway: with the sanitizers it compiles this code in about two thirds of
# GCC's time, and a second compiler reads every line for its own warnings):
# Debug without assertions switched off, at -O1 (a sanitized test run at -O0
# takes several times as long) with line tables for the reports; the tests'
# own sources stay at -O1 too: at -O0 they compile in half the time, but
# their oracles then run two to three times as long under the sanitizers,
# which costs more than it saves.
configure build-asan "$(command -v clang++ || command -v g++)" -DZW_SANITIZE=ON -DZW_BUILD_BENCH=OFF -DZW_BUILD_TOOLS=OFF \
  -DZW_UNITY_BUILD=ON -DZW_UNITY_TESTS=ON -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1"

stage "optimised build"
# The sanitized build begins at once, at the lowest priority: it takes the
# cores whenever the stages in front leave one free (a build's waits for a
# precompiled header or a link, a single test program or benchmark, the
# worst inputs' one thread) and slows none of them. The worst inputs count
# the interface thread's CPU time, which such a neighbour does not stretch
# (TFPseudo's OK took 107 ms alone and 109 ms beside two such compiles on
# the same two cores); the benchmarks' times are not judged here.
lowest cmake --build build-asan --parallel "$jobs" >build-asan/build.log 2>&1
asan_build=$!
cmake --build build-rel --parallel "$jobs"
stage "optimised tests"
ctest --test-dir build-rel --output-on-failure --parallel "$jobs" -LE worst_inputs
stage "benchmarks, once each"
bash scripts/bench_once.sh build-rel
stage "worst inputs"
ctest --test-dir build-rel --output-on-failure -L worst_inputs

stage "sanitized build"
asan_status=0
wait "$asan_build" || asan_status=$?
cat build-asan/build.log
[ "$asan_status" = 0 ] || { echo "test.sh: the sanitized build failed" >&2; exit 1; }
# The fuzz targets compile beside the sanitized tests, in the same way.
lowest bash scripts/fuzz.sh --build >build-asan/fuzz-build.log 2>&1
fuzz_build=$!
stage "sanitized tests"
ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

stage "install check"
bash scripts/check_install.sh build-asan

stage "fuzzing"
fuzz_status=0
wait "$fuzz_build" || fuzz_status=$?
[ "$fuzz_status" = 0 ] || { cat build-asan/fuzz-build.log; echo "test.sh: the fuzz targets did not build" >&2; exit 1; }
# Their objects are in the compiler cache now; this links and runs them.
bash scripts/fuzz.sh 60
stage "done"
