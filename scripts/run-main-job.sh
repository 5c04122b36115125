#!/usr/bin/env bash
# Sets up (packages and build) and runs the main job: renders the example project through the
# command-line host, exactly as a host application drives the engine (size, frame rate,
# background, "LoadEntity", then one exporting "RenderFrame" per frame), and writes every frame
# as out/frames/frame-NNNNN.png. The example project is rebuilt by
# scripts/make_example_project.py (after the build, when its clip or its font is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# The example's generated assets (its clip, font and emoji pictures) when they are missing.
./scripts/example-assets.sh
mkdir -p out/frames
build/bin/orvik render examples/project --out out/frames "$@"
