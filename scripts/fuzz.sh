#!/usr/bin/env bash
# Builds one libFuzzer target with clang (AddressSanitizer + UBSan) and runs it:
#   scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]
# TARGET is one of prefs_reader, save_record, script_lines, japanese_layout, sound_definitions,
# skeleton (fuzz/TARGET.cpp). The seeds in fuzz/corpus/TARGET are read, never written; inputs
# that reach new code go to build/fuzz/corpus/TARGET, and a crash or leak is written to
# build/fuzz/findings/ and makes the script exit non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: scripts/fuzz.sh TARGET SECONDS [libFuzzer options...]" >&2
  exit 2
fi
target=$1 seconds=$2
shift 2
if [ ! -f "fuzz/$target.cpp" ]; then
  echo "fuzz: no target '$target' (one of: $(cd fuzz && ls *.cpp | sed 's/\.cpp$//' | tr '\n' ' '))" >&2
  exit 2
fi
case "$seconds" in
  ''|*[!0-9]*) echo "fuzz: SECONDS must be a whole number, got '$seconds'" >&2; exit 2 ;;
esac
jobs=$(nproc 2>/dev/null || echo 2)
if [ ! -f build/fuzz/CMakeCache.txt ]; then
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQQ_FUZZ=ON \
    -DQQ_TESTS=OFF >/dev/null
fi
cmake --build build/fuzz --target "fuzz_$target" -j"$jobs"
mkdir -p "build/fuzz/corpus/$target" build/fuzz/findings
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
exec "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="build/fuzz/findings/$target-" "$@" \
  "build/fuzz/corpus/$target" "fuzz/corpus/$target"
