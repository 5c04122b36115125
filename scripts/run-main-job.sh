#!/usr/bin/env bash
# Sets up (packages and build) and runs the main job.
#
# Layers cannot render yet, so the main job runs the bundled example message script through the
# command-line host, exactly as a host application would send it, and prints every callback as one
# JSON line. Once layers render, this renders examples/project to out/frames/*.png
# (build/bin/orvik render examples/project --out out/frames).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build/bin/orvik messages examples/messages/hello.jsonl --project examples/project "$@"
