#!/usr/bin/env bash
# Builds one configuration: scripts/build.sh [release|asan] (default release) into build/<name>.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
jobs=$(nproc 2>/dev/null || echo 2)
case "$kind" in
  release) flags=(-DCMAKE_BUILD_TYPE=Release -DQQ_BENCHMARKS=ON) ;;
  asan) flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DQQ_SANITIZE=ON) ;;
  *) echo "build: unknown configuration '$kind' (release or asan)" >&2; exit 2 ;;
esac
cmake -S . -B "build/$kind" "${flags[@]}" >/dev/null
cmake --build "build/$kind" -j"$jobs"
