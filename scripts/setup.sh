#!/usr/bin/env bash
# Installs the Debian packages the engine needs and builds it into build/ (build/bin/orvik).
#   ORVIK_SKIP_APT=1   skip the package installation (packages already present)
#   ORVIK_SANITIZE=1   also build build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
#   ORVIK_FUZZ=1       also build build-fuzz/: the libFuzzer targets (clang, ASan and UBSan; tests/fuzz)
#   ORVIK_TSAN=1       also build build-tsan/: the C-host thread test under ThreadSanitizer
#   ORVIK_WERROR=1     build every tree with warnings as errors (CI)
#   ORVIK_PRUNE_OBJECTS=1  delete each tree's object files once it is linked (CI: the disk then holds
#                      linked trees, not four trees of objects; the next build of a tree starts over)
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${ORVIK_SKIP_APT:-}" ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  # shellcheck disable=SC2046
  $SUDO apt-get install -y --no-install-recommends $(grep -v '^#' scripts/packages.txt)
  # A comma-decimal locale, so the tests can prove that host texts never follow the process locale.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $SUDO localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: could not generate de_DE.UTF-8" >&2
  fi
fi

JOBS="$(nproc)"
WERROR="-DORVIK_WERROR=$([ -n "${ORVIK_WERROR:-}" ] && echo ON || echo OFF)"
prune_objects() {
  if [ -n "${ORVIK_PRUNE_OBJECTS:-}" ]; then find "$1" -name '*.o' -delete; fi
}
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$WERROR"
cmake --build build -j"$JOBS"
prune_objects build

if [ -n "${ORVIK_SANITIZE:-}" ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVIK_SANITIZE=ON -DORVIK_BUILD_BENCH=OFF "$WERROR"
  cmake --build build-asan -j"$JOBS"
  prune_objects build-asan
fi

if [ -n "${ORVIK_FUZZ:-}" ]; then
  # Only what the targets link: the engine library and the command-line host's library.
  cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_BUILD_FUZZ=ON "$WERROR" \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  cmake --build build-fuzz -j"$JOBS" --target orvik_fuzz
  prune_objects build-fuzz
fi

if [ -n "${ORVIK_TSAN:-}" ]; then
  # The engine library and the one program that drives it from eight threads.
  cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_BUILD_TSAN=ON "$WERROR" \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
  cmake --build build-tsan -j"$JOBS" --target orvik_c_host_threads
  prune_objects build-tsan
fi
