#!/usr/bin/env bash
# Sets up, builds and runs every test: a Release build, then an AddressSanitizer +
# UndefinedBehaviorSanitizer build, then each fuzz target for a short while (FUZZ_SECONDS, 20 by
# default; 0 skips them).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
for kind in release asan; do
  echo "== $kind build"
  scripts/build.sh "$kind"
  echo "== $kind tests"
  ctest --test-dir "build/$kind" --output-on-failure -j"$jobs"
done
fuzz_seconds=${FUZZ_SECONDS:-20}
if [ "$fuzz_seconds" -gt 0 ]; then
  mkdir -p build/fuzz
  for target in prefs_reader save_record script_lines japanese_layout sound_definitions skeleton; do
    echo "== fuzz $target (${fuzz_seconds} s)"
    log="build/fuzz/$target.log"
    if ! scripts/fuzz.sh "$target" "$fuzz_seconds" >"$log" 2>&1; then
      tail -n 60 "$log"
      echo "fuzz: $target failed; the input is in build/fuzz/findings/" >&2
      exit 1
    fi
    grep -E "DONE|stat::number_of_executed_units" "$log" || true
  done
fi
