#!/usr/bin/env python3
"""Checks that a project renders to the same bytes every time.

    check_determinism.py [--tree build] [--project examples/project] [--frames 2,5,7,8,last]
                         [--runs 2] [--work DIR]

Renders the project through `orvik render` (PNG level 0, so equal pixels are equal bytes) --runs
times at once, which loads the machine the way a busy host would, and renders each frame of
--frames alone (one command per frame, at the same time). Every run must give byte-identical
frames, and every frame rendered alone must equal the same frame of the first run. Exits 0 when
they do; otherwise it names the first differing frame of each comparison with the number of pixels
that differ, the largest channel difference and their bounding box (scripts/frame_diff.py), and
exits 1. A render that fails exits 1 with its stderr.

Needs the example project's generated assets (scripts/make_example_project.py makes them).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import frame_diff  # noqa: E402


def project_frames(project):
    """(frame rate, number of frames) of the project's default render range."""
    with open(os.path.join(project, "project.json"), encoding="utf-8") as f:
        data = json.load(f)
    fps = float(data.get("frameRate", 30))
    duration = float(data["duration"]) if "duration" in data else float(data["root"]["duration"])
    return fps, int(round(duration * fps))


def start(orvik, project, out, extra):
    os.makedirs(out, exist_ok=True)
    command = [orvik, "render", project, "--out", out, "--png-level", "0"] + extra
    return command, subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)


def frames_in(folder):
    return sorted(n for n in os.listdir(folder) if n.startswith("frame-") and n.endswith(".png"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.strip().splitlines()[0])
    parser.add_argument("--tree", default="build")
    parser.add_argument("--project", default="examples/project")
    parser.add_argument("--frames", default="2,5,7,8,last")
    parser.add_argument("--runs", type=int, default=2)
    parser.add_argument("--work", default=None, help="keep the renders here (default: a temporary folder)")
    args = parser.parse_args()

    orvik = os.path.join(args.tree, "bin", "orvik")
    fps, count = project_frames(args.project)
    alone = sorted({count - 1 if f == "last" else int(f) for f in args.frames.split(",")})
    if any(i < 0 or i >= count for i in alone):
        print(f"check_determinism: --frames must lie in 0..{count - 1}", file=sys.stderr)
        return 2
    work = args.work or tempfile.mkdtemp(prefix="orvik-determinism-")
    if args.work and os.path.isdir(work):
        shutil.rmtree(work)

    jobs = []
    for r in range(args.runs):
        jobs.append(("run %d" % (r + 1), os.path.join(work, "run%d" % (r + 1))) + start(
            orvik, args.project, os.path.join(work, "run%d" % (r + 1)), []))
    for i in alone:
        # The frame's own time, written as the shortest text that reads back to it.
        time = repr(i / fps)
        jobs.append(("frame %d alone" % i, os.path.join(work, "alone%d" % i)) + start(
            orvik, args.project, os.path.join(work, "alone%d" % i), ["--from", time, "--to", time]))
    failed = False
    for label, _, command, process in jobs:
        _, err = process.communicate()
        if process.returncode != 0:
            print(f"check_determinism: {label} failed ({' '.join(command)}), exit code {process.returncode}:\n{err}")
            failed = True
    if failed:
        return 1

    reference = jobs[0][1]
    names = frames_in(reference)
    if len(names) != count:
        print(f"check_determinism: run 1 wrote {len(names)} frames, the project has {count}")
        return 1
    differences = []
    for label, folder, _, _ in jobs[1:args.runs]:
        for name in names:
            line = frame_diff.describe(os.path.join(reference, name), os.path.join(folder, name))
            if line:
                differences.append(f"{label} against run 1: {line}")
                break  # the first differing frame of this run
    for (label, folder, _, _), i in zip(jobs[args.runs:], alone):
        written = frames_in(folder)
        if len(written) != 1:
            differences.append(f"{label}: wrote {len(written)} frames instead of 1")
            continue
        line = frame_diff.describe(os.path.join(reference, names[i]), os.path.join(folder, written[0]))
        if line:
            differences.append(f"{label} against run 1: {line}")
    if differences:
        print("check_determinism: the renders differ (kept in %s):" % work)
        for line in differences:
            print("  " + line)
        return 1
    print(f"check_determinism: {args.runs} runs of {count} frames and frames {', '.join(map(str, alone))} "
          f"alone are byte-identical")
    if not args.work:
        shutil.rmtree(work)
    return 0


if __name__ == "__main__":
    sys.exit(main())
