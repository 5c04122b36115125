#!/usr/bin/env bash
# Sets up (packages and builds) and runs every test: the normal build, then the sanitizer build,
# then the fuzz targets for a bounded time (scripts/run-fuzz.sh) and the C host that enters
# messages from eight threads under ThreadSanitizer. Every test phase runs, whatever an earlier
# one found; the run fails when any test failed, and a phase summary (time per build and per test
# tree) ends the log.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/phases.sh
. scripts/phases.sh
export ORVIK_RUN_START="${ORVIK_RUN_START:-${EPOCHREALTIME/./}}"
export ORVIK_PHASE_LOG="${ORVIK_PHASE_LOG:-$(mktemp)}"
trap phase_summary EXIT

ORVIK_SANITIZE=1 ORVIK_FUZZ=1 ORVIK_TSAN=1 ./scripts/setup.sh

# The test processes run in parallel, each with its own GL context: they do not share Mesa's
# on-disk shader cache, so no test depends on what another one compiled or is writing.
export MESA_SHADER_CACHE_DISABLE=true

# Each tree's test binaries in parallel shards (scripts/run_gtests.py): one line per binary, every
# failure in full. A test that fails there fails the run; it is not run again to pass alone.
# The runner on its own fixture first (a test that passes, fails, crashes, hangs): what it says of
# the trees below can be trusted.
python3 scripts/run_gtests.py --self-test

failed=0
echo "== tests (RelWithDebInfo) =="
phase "tests build/" python3 scripts/run_gtests.py build || failed=1

echo "== the example project renders to the same bytes every time =="
# Two whole renders at once and frames 2, 5, 7, 8 and the last alone (scripts/check_determinism.py):
# a frame must not depend on the run it is in, on the machine's load or on the pool's history.
phase "determinism" bash -c './scripts/example-assets.sh && python3 scripts/check_determinism.py' || failed=1

echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer) =="
# intercept_tls_get_addr=0: the sanitizer runtime of GCC 12 takes some dynamic TLS blocks (those of
# the dlopen'ed GL driver) for blocks with a pre-2.25 glibc header and reads past them, and the
# leak checker's tracer then crashes at exit ("Tracer caught signal 11") after a passing test.
# The shards are cut by the normal tree's test times until this tree has its own.
phase "tests build-asan/" env \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_tls_get_addr=0" \
  LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  python3 scripts/run_gtests.py build-asan --times-from build/test-times.json || failed=1

echo "== C host, eight threads (ThreadSanitizer) =="
phase "tests build-tsan/" ctest --test-dir build-tsan --output-on-failure || failed=1

echo "== fuzz targets (libFuzzer, AddressSanitizer + UndefinedBehaviorSanitizer) =="
phase "fuzz build-fuzz/" ./scripts/run-fuzz.sh || failed=1
exit "$failed"
