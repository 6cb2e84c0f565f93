#!/usr/bin/env bash
# The window start-up under Xvfb: from starting the process to the first shown frame of level 1
# (fresh data folder each run), median of RUNS runs (default 10), beside the floor program's
# (SDL, the fonts and a window only). Runs alternate between the programs, so a load on the
# machine falls on both alike.
#
#   scripts/measure-start.sh [QUIRKQUEST ...]    default build/release/app/quirkquest
#
# Also measures the peak memory of playing all 140 levels in the window (MEMORY=0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${RUNS:-10}
floor=${FLOOR:-build/release/bench/quirkquest_window_floor}
games=("$@")
[ ${#games[@]} -gt 0 ] || games=(build/release/app/quirkquest)
for p in "$floor" "${games[@]}"; do
  [ -x "$p" ] || { echo "measure-start: no program $p (scripts/build.sh release builds it)" >&2; exit 2; }
done
command -v Xvfb >/dev/null || { echo "measure-start: Xvfb is not installed (apt-get install xvfb)" >&2; exit 2; }

work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
[ -s "$work/display" ] || { echo "measure-start: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# Milliseconds from exec to the JSON line's presented_ns.
once() {
  local start line
  rm -rf "$work/data"
  start=$(date +%s%N)
  line=$("$@" 2>/dev/null | grep -m1 '"measure": "start"') || { echo "measure-start: $* failed" >&2; return 1; }
  line=${line##*\"presented_ns\": }
  echo $(( (${line%\}} - start) / 1000 ))
}

median() { sort -n | awk '{ v[NR] = $1 } END { m = int((NR + 1) / 2); printf "%.1f", v[m] / 1000 }'; }

names=(floor "${games[@]}")
for _ in $(seq "$runs"); do
  once "$floor" >>"$work/0"
  i=1
  for g in "${games[@]}"; do
    once "$g" --measure start --data-dir "$work/data" >>"$work/$i"
    i=$((i + 1))
  done
done
base=$(median <"$work/0")
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-40s %9s ms (median of %d)\n' "floor ($floor)" "$base" "$runs"
i=1
for g in "${games[@]}"; do
  m=$(median <"$work/$i")
  printf '%-40s %9s ms  %.2f x floor\n' "$g" "$m" "$(awk -v a="$m" -v b="$base" 'BEGIN { print a / b }')"
  i=$((i + 1))
done

if [ "${MEMORY:-1}" != 0 ]; then
  for g in "${games[@]}"; do
    rm -rf "$work/data"
    line=$("$g" --measure levels --data-dir "$work/data" 2>/dev/null | grep -m1 '"measure": "levels"') || true
    echo "$g: 140 levels in a window: $line"
  done
fi
