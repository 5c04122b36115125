#!/usr/bin/env bash
# Installs the Debian packages the engine needs and builds it into build/ (build/bin/orvik).
#   ORVIK_SKIP_APT=1   skip the package installation (packages already present)
#   ORVIK_SANITIZE=1   also build build-asan/ with AddressSanitizer and UndefinedBehaviorSanitizer
#   ORVIK_FUZZ=1       also build build-fuzz/: the libFuzzer targets (clang, ASan and UBSan; tests/fuzz)
#   ORVIK_TSAN=1       also build build-tsan/: the C-host thread test under ThreadSanitizer
#   ORVIK_WERROR=1     build every tree with warnings as errors (CI)
#   ORVIK_PRUNE_OBJECTS=1  delete each tree's object files once it is linked (CI: the disk then holds
#                      linked trees, not four trees of objects; the next build of a tree starts over)
#   ORVIK_PHASE_LOG=<file>  append each phase's time to the file (scripts/phases.sh)
# Outside a terminal (a CI log) the builds print their warnings and errors only, not a line per step.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/phases.sh
. scripts/phases.sh

install_packages() {
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q &&
  # shellcheck disable=SC2046
  $sudo apt-get install -y -q --no-install-recommends $(grep -v '^#' scripts/packages.txt) || return 1
  # A comma-decimal locale, so the tests can prove that host texts never follow the process locale.
  if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
    $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "warning: could not generate de_DE.UTF-8" >&2
  fi
}
if [ -z "${ORVIK_SKIP_APT:-}" ]; then
  phase "packages" install_packages
fi

JOBS="$(nproc)"
WERROR="-DORVIK_WERROR=$([ -n "${ORVIK_WERROR:-}" ] && echo ON || echo OFF)"
NINJA_ARGS=()
if [ ! -t 1 ]; then NINJA_ARGS=(-- --quiet); fi

# build_tree <dir> <jobs> <target or ""> <cmake options...>: configures, builds and (with
# ORVIK_PRUNE_OBJECTS) prunes one tree, each step a phase of its own.
build_tree() {
  local dir="$1" jobs="$2" target="$3"
  shift 3
  phase "configure $dir/" cmake -S . -B "$dir" -G Ninja "$WERROR" "$@" >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log"; return 1; }
  phase "build $dir/" cmake --build "$dir" -j"$jobs" ${target:+--target "$target"} "${NINJA_ARGS[@]}" || return 1
  if [ -n "${ORVIK_PRUNE_OBJECTS:-}" ]; then find "$dir" -name '*.o' -delete; fi
}
mkdir -p build
build_tree build "$JOBS" "" -DCMAKE_BUILD_TYPE=RelWithDebInfo

if [ -n "${ORVIK_SANITIZE:-}" ]; then
  mkdir -p build-asan
  build_tree build-asan "$JOBS" "" -DCMAKE_BUILD_TYPE=Debug -DORVIK_SANITIZE=ON -DORVIK_BUILD_BENCH=OFF
fi

# The fuzz tree: only what the targets link, the engine library and the command-line host's library.
# The TSan tree: the engine library and the one program that drives it from eight threads. Both
# are clang trees of the engine alone; built side by side, each fills the other's idle cores while
# its last long files compile and link.
pids=()
if [ -n "${ORVIK_FUZZ:-}" ]; then
  mkdir -p build-fuzz
  build_tree build-fuzz "$JOBS" orvik_fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_BUILD_FUZZ=ON \
             -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ &
  pids+=("$!")
fi
if [ -n "${ORVIK_TSAN:-}" ]; then
  mkdir -p build-tsan
  build_tree build-tsan "$JOBS" orvik_c_host_threads -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIK_BUILD_TSAN=ON \
             -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ &
  pids+=("$!")
fi
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"
