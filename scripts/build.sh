#!/usr/bin/env bash
# Builds one configuration: scripts/build.sh [release|asan] (default release) into build/<name>.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
# One compile job per core, but no more than the free memory holds (about 1 GB a job), so that
# several builds side by side never run the machine out of memory.
jobs=$(nproc 2>/dev/null || echo 2)
free_gb=$(awk '/MemAvailable/ {print int($2 / 1048576)}' /proc/meminfo 2>/dev/null || echo "$jobs")
[ "$free_gb" -lt "$jobs" ] && jobs=$free_gb
[ "$jobs" -lt 1 ] && jobs=1
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DQQ_BENCHMARKS=ON) ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQQ_SANITIZE=ON) ;;
  *) echo "build: unknown configuration '$kind' (release or asan)" >&2; exit 2 ;;
esac
cmake -S . -B "build/$kind" "${flags[@]}" >/dev/null
cmake --build "build/$kind" -j"$jobs"
