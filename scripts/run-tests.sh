#!/usr/bin/env bash
# Sets up (packages and builds) and runs every test: the normal build, then the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
ORVIK_SANITIZE=1 ./scripts/setup.sh

JOBS="$(nproc)"
echo "== tests (RelWithDebInfo) =="
ctest --test-dir build --output-on-failure -j"$JOBS"

echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer) =="
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
ctest --test-dir build-asan --output-on-failure -j"$JOBS"
