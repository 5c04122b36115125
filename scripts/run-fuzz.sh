#!/usr/bin/env bash
# Runs every libFuzzer target of build-fuzz/ (scripts/setup.sh with ORVIK_FUZZ=1 builds it) for a
# bounded time, all targets at once, each from its seed corpus tests/fuzz/corpus/<target>/.
# Fails when any target reports a crash, a leak, a sanitizer report, a timeout or an
# out-of-memory input; the input is kept as build-fuzz/fuzz-out/<target>/crash-* (or leak-*,
# timeout-*, oom-*), its report in build-fuzz/fuzz-out/<target>.log.
#   ORVIK_FUZZ_SECONDS   seconds per target (default 60)
#   ORVIK_FUZZ_TARGETS   the targets to run (default: all of them)
set -euo pipefail
cd "$(dirname "$0")/.."

SECONDS_PER_TARGET="${ORVIK_FUZZ_SECONDS:-60}"
TARGETS="${ORVIK_FUZZ_TARGETS:-fuzz_message_entry fuzz_entity_json fuzz_curves fuzz_asset_files fuzz_image_shader fuzz_project fuzz_particle_layer fuzz_text3d_font fuzz_shape_readers fuzz_effect_package fuzz_text_layer}"
OUT="$PWD/build-fuzz/fuzz-out"
rm -rf "$OUT"
mkdir -p "$OUT"

export MESA_SHADER_CACHE_DISABLE=true
# The GL driver keeps some allocations until exit (scripts/lsan.supp).
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# -malloc_limit_mb: no input of a few kilobytes has a reason to ask for half a gigabyte at once
# (a decoding bomb does); -rss_limit_mb bounds the whole process.
LIMITS=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512)

pids=()
for target in $TARGETS; do
  # New inputs go to a scratch corpus; the seed folder of the source tree is only read.
  mkdir -p "$OUT/$target"
  (
    cd "$OUT/$target"
    bin="$OLDPWD/build-fuzz/bin/$target"
    seeds="$OLDPWD/tests/fuzz/corpus/$target"
    # Every seed once as it stands first: the fuzzing run below cuts inputs to -max_len, and a
    # regression seed must be replayed whole.
    "$bin" "${LIMITS[@]}" "$seeds"/*
    exec "$bin" -max_total_time="$SECONDS_PER_TARGET" "${LIMITS[@]}" \
      -max_len=4096 -print_final_stats=1 -artifact_prefix="$OUT/$target/" \
      "$OUT/$target" "$seeds"
  ) >"$OUT/$target.log" 2>&1 &
  pids+=("$!")
done

failed=0
i=0
for target in $TARGETS; do
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$OUT/$target.log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$OUT/$target.log" | tail -1)
  echo "== $target: $status, ${execs:-?} inputs, ${rate:-?} exec/s"
  if [ "$status" = FAILED ]; then
    echo "-- $OUT/$target.log (end):"
    tail -60 "$OUT/$target.log"
    ls "$OUT/$target/" | grep -E '^(crash|leak|timeout|oom|slow-unit)-' || true
  fi
  i=$((i + 1))
done
exit "$failed"
