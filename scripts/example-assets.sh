#!/usr/bin/env bash
# Makes the example project's generated assets when they are missing (run from the repository
# root, after the build). The video layer shows assets/clip.mp4, which the engine's clip tool
# writes; the text layers' font and emoji pictures are not kept in the repository: the project
# script copies DejaVu Sans from the package fonts-dejavu-core into assets/ and draws the emoji
# pictures of assets/emoji/ (named by their emoji text, as an emoji folder must be, so the
# repository's own file names stay ASCII). The project script rewrites the same project files.
set -euo pipefail
if [[ ( ! -f examples/project/assets/clip.mp4 && -x build/bin/orvik_make_clip ) ||
      ! -f examples/project/assets/DejaVuSans.ttf || ! -d examples/project/assets/emoji ]]; then
    ORVIK_MAKE_CLIP="$PWD/build/bin/orvik_make_clip" python3 scripts/make_example_project.py
fi
