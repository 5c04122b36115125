#!/usr/bin/env bash
# Sets up (packages and build) and runs the main job: renders the example project through the
# command-line host, exactly as a host application drives the engine (size, frame rate,
# background, "LoadEntity", then one exporting "RenderFrame" per frame), and writes every frame
# as out/frames/frame-NNNNN.png. The example project is rebuilt by
# scripts/make_example_project.py (after the build, when its clip or its font is missing).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
# The example's video layer shows assets/clip.mp4, which the engine's clip tool writes; the
# project script makes it (and rewrites the same project files) when it is missing.
# The text layers' font and emoji pictures are not kept in the repository: the project script
# copies DejaVu Sans from the package fonts-dejavu-core into assets/ and draws the emoji pictures
# of assets/emoji/ (named by their emoji text, as an emoji folder must be, so the repository's own
# file names stay ASCII).
if [[ ( ! -f examples/project/assets/clip.mp4 && -x build/bin/orvik_make_clip ) ||
      ! -f examples/project/assets/DejaVuSans.ttf || ! -d examples/project/assets/emoji ]]; then
    ORVIK_MAKE_CLIP="$PWD/build/bin/orvik_make_clip" python3 scripts/make_example_project.py
fi
mkdir -p out/frames
build/bin/orvik render examples/project --out out/frames "$@"
