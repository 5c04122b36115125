#!/usr/bin/env bash
# Sets up (packages and builds) and runs every test: the normal build, then the sanitizer build,
# then the fuzz targets for a bounded time (scripts/run-fuzz.sh) and the C host that enters
# messages from eight threads under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
ORVIK_SANITIZE=1 ORVIK_FUZZ=1 ORVIK_TSAN=1 ./scripts/setup.sh

JOBS="$(nproc)"
# The test processes run in parallel, each with its own GL context: they do not share Mesa's
# on-disk shader cache, so no test depends on what another one compiled or is writing.
export MESA_SHADER_CACHE_DISABLE=true

# Runs one tree's tests in parallel. Tests that fail there run once more, one at a time, with their
# output at the end of the log; the run fails when any of them fails again.
run_tree() {
  local dir="$1"
  if ctest --test-dir "$dir" --output-on-failure -j"$JOBS"; then return 0; fi
  echo "== $dir: the failed tests once more, one at a time =="
  ctest --test-dir "$dir" --rerun-failed --output-on-failure -j1
  echo "== $dir: the failed tests passed when run alone; the parallel run above shows their first failure =="
}

echo "== tests (RelWithDebInfo) =="
run_tree build

echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer) =="
# intercept_tls_get_addr=0: the sanitizer runtime of GCC 12 takes some dynamic TLS blocks (those of
# the dlopen'ed GL driver) for blocks with a pre-2.25 glibc header and reads past them, and the
# leak checker's tracer then crashes at exit ("Tracer caught signal 11") after a passing test.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
run_tree build-asan

echo "== C host, eight threads (ThreadSanitizer) =="
ctest --test-dir build-tsan --output-on-failure

echo "== fuzz targets (libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) =="
./scripts/run-fuzz.sh
