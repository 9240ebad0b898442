#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer and runs each for a while:
#   formula   the term readers (formula evaluator, checked input, bounded evaluations, symbolic derivative)
#   ini       settings files, worksheets and memory.dat (IniFile)
#   language  external language files
#   csv       grid exchange: CSV files and pasted text, quoting, the cell store
#   xml       the tag reader of the matrix files
#   datatable the data-table reader of the curve-fit store
#   matfiles  the vector and matrix files: text, binary stream, XML, sparse, the number scanners
#   bash scripts/fuzz.sh 60        # what CI runs: 60 s for the term readers, 30 s for each other
#   bash scripts/fuzz.sh 3600      # a longer run by hand
#   bash scripts/fuzz.sh 600 csv   # one target
#   bash scripts/fuzz.sh --build   # only compiles and links them (CI does it beside
#                                  # other work; the run after it then finds every
#                                  # object in the compiler cache)
# One allocation above 1 GB is a fault; the process as a whole may hold up
# to 4 GB, since the sanitizer keeps freed blocks for a while.
# Exits non-zero only when a fuzzer finds a crash, a hang or a sanitizer
# report; the input that caused it is left in build-fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
if [ "${1:-}" = "--build" ]; then
  build_only=1
  shift
fi
seconds="${1:-60}"
only="${2:-}"
out=build-fuzz
# Sizes read from files are limited to 2^20 cells here instead of 2^26 (see
# numerics/NumberText.h): the same checks, without gigabytes of zeros. Set
# for every target, so that the sources several targets share (the term
# reader) are compiled once.
flags=(-std=c++20 -O1 -gline-tables-only -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
       -DZW_MAX_FILE_CELLS_LOG2=20)
read -r -a qt <<<"$(pkg-config --cflags --libs Qt6Core) -fPIC"

kernel=(kernel/Evaluator.cpp kernel/Formula*.cpp kernel/ExtendedMath.cpp kernel/CheckedInput.cpp kernel/KernelMessages.cpp
        kernel/ExactNumber.cpp kernel/ExactTerm.cpp kernel/Format.cpp kernel/TextSigns.cpp
        kernel/BasicMath.cpp kernel/Erf.cpp kernel/KernelState.cpp kernel/PowersOfTen.cpp kernel/TermEnclosure.cpp kernel/Interval.cpp
        kernel/CloseTerm.cpp kernel/WideTerm.cpp kernel/WideInterval.cpp kernel/PiRational.cpp kernel/GrowingEnclosure.cpp kernel/MatrixBounds.cpp
        kernel/ExactMatrix.cpp kernel/WideMatrix.cpp kernel/WideFloat.cpp
        platform/symbolic/*.cpp)

# Every source is compiled once for each set of compile flags it is used
# with (through ccache where present), then the targets are linked, then the
# fuzzers run; each phase keeps every core busy (one clang or one fuzzer per
# core). The kernel and the numeric layer serve several targets.
jobs=$(nproc)
launcher=()
command -v ccache >/dev/null && launcher=(ccache)
names=() secs_of=() maxlen_of=() objs_of=() libs_of=()
declare -A compile_of=()  # object -> "flags|source", each compiled once
throttle() { while (($(jobs -rp | wc -l) >= jobs)); do wait -n || true; done; }

# target NAME SECONDS MAXLEN SOURCES... [-- EXTRA FLAGS...]: registers it;
# of the extra flags, -l… and -L… go to the link, the rest to each compile.
target() {
  local name=$1 secs=$2 maxlen=$3
  shift 3
  [ -n "$only" ] && [ "$only" != "$name" ] && return 0
  local src=() cflags=() libs=()
  while (($#)) && [ "$1" != "--" ]; do src+=("$1"); shift; done
  (($#)) && shift
  for f in "$@"; do
    case "$f" in -l* | -L*) libs+=("$f") ;; *) cflags+=("$f") ;; esac
  done
  # Objects of the same flags share a folder.
  local key
  key=$(printf '%s\n' "${cflags[@]}" | md5sum | cut -c1-8)
  local objs=() s o
  for s in "${src[@]}"; do
    o="$out/obj/$key/${s%.cpp}.o"
    objs+=("$o")
    compile_of[$o]="${cflags[*]}|$s"
  done
  mkdir -p "$out/corpus/$name" "$out/artifacts/$name" "$out/logs"
  names+=("$name") secs_of+=("$secs") maxlen_of+=("$maxlen") objs_of+=("${objs[*]}") libs_of+=("${libs[*]} ${cflags[*]}")
}

# build: compiles every object, then links every target.
build() {
  local o
  rm -f "$out"/logs/build_*.txt
  for o in "${!compile_of[@]}"; do
    local spec=${compile_of[$o]}
    local src=${spec##*|} cf
    read -r -a cf <<<"${spec%|*}"
    mkdir -p "$(dirname "$o")"
    throttle
    { "${launcher[@]}" clang++ "${flags[@]}" "${cf[@]}" -c "$src" -o "$o" ||
      echo "$src" >>"$out/logs/build_failed.txt"; } >>"$out/logs/build_compile.txt" 2>&1 &
  done
  wait
  if [ -s "$out/logs/build_failed.txt" ]; then
    cat "$out/logs/build_compile.txt"; echo "fuzz.sh: these did not compile:" >&2
    cat "$out/logs/build_failed.txt" >&2; exit 1
  fi
  local i
  for i in "${!names[@]}"; do
    local name=${names[$i]} objs libs
    read -r -a objs <<<"${objs_of[$i]}"
    read -r -a libs <<<"${libs_of[$i]}"
    rm -f "$out/fuzz_$name"
    throttle
    clang++ "${flags[@]}" "${objs[@]}" "${libs[@]}" -o "$out/fuzz_$name" >"$out/logs/build_$name.txt" 2>&1 &
  done
  wait
}

# fuzz INDEX: runs one compiled target, its status in logs/status_NAME.
fuzz() {
  local name=${names[$1]} secs=${secs_of[$1]} maxlen=${maxlen_of[$1]}
  local seeds=()
  [ -d "fuzz/seeds/$name" ] && seeds=("fuzz/seeds/$name")
  local dict=()
  [ -f "fuzz/$name.dict" ] && dict=("-dict=fuzz/$name.dict")
  # New inputs go to the build folder's corpus; the seeds in fuzz/seeds stay as they are.
  local status=0
  "$out/fuzz_$name" "$out/corpus/$name" "${seeds[@]}" "${dict[@]}" \
    -max_total_time="$secs" -max_len="$maxlen" -timeout=10 -rss_limit_mb=4096 -malloc_limit_mb=1024 \
    -artifact_prefix="$out/artifacts/$name/" -print_final_stats=1 >"$out/logs/run_$name.txt" 2>&1 || status=$?
  echo "$status" >"$out/logs/status_$name"
}

half=$(( seconds / 2 > 0 ? seconds / 2 : 1 ))
target formula "$seconds" 512 fuzz/fuzz_formula.cpp "${kernel[@]}" -- -lmpfr -lgmp -lmvec
target ini "$half" 4096 fuzz/fuzz_ini.cpp platform/ini/IniFile.cpp platform/files/WriteFile.cpp common/AtomicFile.cpp \
  -- "${qt[@]}"
target language "$half" 4096 fuzz/fuzz_language.cpp shell/texts/LanguageFiles.cpp shell/texts/Texts.cpp \
  shell/texts/TextTables.cpp shell/State.cpp platform/files/WriteFile.cpp common/AtomicFile.cpp -- "${qt[@]}"
target csv "$half" 4096 fuzz/fuzz_csv.cpp shell/gridexchange/CsvText.cpp shell/kit/GridCellStore.cpp \
  kernel/PastedLine.cpp -- "${qt[@]}"
target xml "$half" 4096 fuzz/fuzz_xml_tags.cpp common/XmlTagReader.cpp common/StringHelpers.cpp
# The numeric layer evaluates terms (TermSteps), so the term reader comes along.
numerics=(numerics/*.cpp common/AtomicFile.cpp common/StringHelpers.cpp common/MathHelpers.cpp common/XmlTagReader.cpp kernel/Random.cpp
          "${kernel[@]}")
target datatable "$half" 4096 fuzz/fuzz_data_table.cpp "${numerics[@]}" -- -lz -lmpfr -lgmp -lmvec
target matfiles "$half" 4096 fuzz/fuzz_matrix_files.cpp "${numerics[@]}" -- -lz -lmpfr -lgmp -lmvec
build
for name in "${names[@]}"; do
  if [ ! -x "$out/fuzz_$name" ]; then
    cat "$out/logs/build_$name.txt"; echo "fuzz.sh: fuzz_$name did not compile" >&2; exit 1
  fi
done
((build_only)) && exit 0
for i in "${!names[@]}"; do
  throttle
  fuzz "$i" &
done
wait
failed=0
for name in "${names[@]}"; do
  echo "=== fuzz_$name"
  tail -n 12 "$out/logs/run_$name.txt"
  [ "$(cat "$out/logs/status_$name")" = 0 ] || { echo "fuzz.sh: fuzz_$name found a fault" >&2; failed=1; }
done
exit "$failed"
