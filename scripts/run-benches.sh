#!/usr/bin/env bash
# Runs every bench tool of a build tree to completion, one after another, then prints one table:
# per bench its exit, its wall time, the ratios it reports (engine / peer or / direct pass) and
# the picture difference to its peer where it measures one (counters diff_mean and diff_max).
#
#   scripts/run-benches.sh [build-dir] [filter]
#
# build-dir defaults to build; filter, a grep -E pattern, keeps only the bench tools whose names
# match it (bench_gauss_blur, ...). Each tool's console output and JSON results stay in
# $ORVIK_BENCH_RESULTS (default: a new folder under the system temp folder), whose name is printed.
# Extra arguments for every tool can be given in ORVIK_BENCH_ARGS (for example
# "--benchmark_min_time=0.1"). The exit status is 1 when a tool did not exit cleanly.
set -u

build=${1:-build}
filter=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
results=${ORVIK_BENCH_RESULTS:-$(mktemp -d "${TMPDIR:-/tmp}/orvik-benches.XXXXXX")}
mkdir -p "$results"

if [ ! -d "$build/bin" ]; then
  echo "run-benches: no folder $build/bin" >&2
  exit 2
fi

tools=()
for path in "$build"/bin/bench_*; do
  if [ ! -f "$path" ] || [ ! -x "$path" ]; then continue; fi
  name=$(basename "$path")
  if [ -n "$filter" ] && ! grep -Eq -- "$filter" <<<"$name"; then continue; fi
  tools+=("$path")
done
if [ ${#tools[@]} -eq 0 ]; then
  echo "run-benches: no bench tool in $build/bin matches '${filter}'" >&2
  exit 2
fi

echo "run-benches: ${#tools[@]} tools, results in $results" >&2
start_all=$(date +%s)
for path in "${tools[@]}"; do
  name=$(basename "$path")
  rm -f "$results/$name.json"
  start=$(date +%s%N)
  # shellcheck disable=SC2086  # ORVIK_BENCH_ARGS is a list of flags
  "$path" --benchmark_out="$results/$name.json" --benchmark_out_format=json ${ORVIK_BENCH_ARGS:-} \
    >"$results/$name.log" 2>&1 </dev/null
  status=$?
  ms=$(( ($(date +%s%N) - start) / 1000000 ))
  printf '{"exit": %d, "ms": %d}\n' "$status" "$ms" >"$results/$name.exit"
  printf 'run-benches: %-32s exit %3d  %6d.%01d s\n' "$name" "$status" $((ms / 1000)) $((ms % 1000 / 100)) >&2
done
echo "run-benches: all tools in $(( $(date +%s) - start_all )) s" >&2

python3 "$here/bench_table.py" "$results" "${tools[@]##*/}"
