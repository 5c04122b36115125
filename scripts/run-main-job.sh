#!/usr/bin/env bash
# Sets up (packages and build) and runs the main job: renders the bundled example project to PNG files
# under out/frames/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
mkdir -p out/frames
build/bin/orvik render examples/project --out out/frames "$@"
echo "frames written to $(pwd)/out/frames"
