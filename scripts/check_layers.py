#!/usr/bin/env python3
"""Checks that the engine's folders include one another in one direction only.

    platform -> common -> curves -> project -> render -> effects
             -> (text, shapes, particles, native) -> host -> apps

A file under one of these folders may include (#include "<folder>/...") only its own folder and
the folders to its left; the four folders in parentheses are one level and do not include one
another. tests/ and bench/ may include anything, and nothing else may include them.

Usage: python3 scripts/check_layers.py [--root DIR] [--self-test]
Prints one line per offending include (file:line: the rule broken) and exits 1 when there is any;
exits 0 otherwise.
"""
import argparse
import os
import re
import sys

# Level of each folder: a folder may include the folders of a lower level and itself.
LEVELS = {
    "platform": 0,
    "common": 1,
    "curves": 2,
    "project": 3,
    "render": 4,
    "effects": 5,
    "text": 6,
    "shapes": 6,
    "particles": 6,
    "native": 6,
    "host": 7,
    "apps": 8,
}
# Folders only the test and benchmark code may include.
TOP_ONLY = ("tests", "bench")
EXTENSIONS = (".h", ".hpp", ".inl", ".cpp", ".c")

# Includes that break the order and must stay, as (including file, included path): reason.
# Every entry must still match an include, so the table cannot outlive its reason.
EXCEPTIONS = {
}

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([A-Za-z0-9_.+-]+)/([^">]*)[">]')


def check_text(path, text, exceptions, used):
    """The offences of one file (path relative to the root, with '/'), as (line, message)."""
    folder = path.split("/", 1)[0]
    level = LEVELS[folder]
    offences = []
    for number, line in enumerate(text.splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        target = match.group(1)
        included = target + "/" + match.group(2)
        if target in TOP_ONLY:
            rule = f"{folder}/ must not include {target}/ (only tests/ and bench/ may)"
        elif target in LEVELS and target != folder and LEVELS[target] >= level:
            if LEVELS[target] == level:
                rule = f"{folder}/ must not include {target}/ (same level: the two do not include each other)"
            else:
                rule = f"{folder}/ must not include {target}/ ({target} is above {folder} in the order)"
        else:
            continue
        key = (path, included)
        if key in exceptions:
            used.add(key)
            continue
        offences.append((number, f'#include "{included}": {rule}'))
    return offences


def source_files(root):
    for folder in LEVELS:
        base = os.path.join(root, folder)
        for directory, subdirs, files in os.walk(base):
            subdirs.sort()
            for name in sorted(files):
                if name.endswith(EXTENSIONS):
                    full = os.path.join(directory, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/"), full


def run(files, exceptions):
    """files: iterable of (relative path, text). Returns the report lines."""
    used = set()
    report = []
    for path, text in files:
        for number, message in check_text(path, text, exceptions, used):
            report.append(f"{path}:{number}: {message}")
    for path, included in sorted(set(exceptions) - used):
        report.append(f'{path}: stale exception: it no longer includes "{included}"; remove its row from EXCEPTIONS')
    return report


def read_all(root):
    for path, full in source_files(root):
        with open(full, encoding="utf-8", errors="replace") as f:
            yield path, f.read()


def self_test():
    fixture = [
        ("project/a.h", '#include "common/x.h"\n#include "project/b.h"\n  #  include "render/c.h"\n'),
        ("render/d.cpp", '#include "project/a.h"\n#include <vector>\n#include "host/e.h"\n'),
        ("text/f.h", '#include "shapes/g.h"\n#include "effects/h.h"\n'),
        ("platform/i.cpp", '// #include "apps/j.h"\n#include "tests/k.h"\n'),
        ("apps/l.cpp", '#include "host/m.h"\n#include "platform/n.h"\n'),
        ("curves/o.cpp", '#include <project/p.h>\n'),
    ]
    expected = [
        "project/a.h:3: render",
        "render/d.cpp:3: host",
        "text/f.h:1: shapes",
        "platform/i.cpp:2: tests",
        "curves/o.cpp:1: project",
    ]
    report = run(fixture, {})
    got = [f"{line.split(': ', 1)[0]}: {line.split(chr(34))[1].split('/')[0]}" for line in report]
    failures = []
    if got != expected:
        failures.append(f"offences {got} != {expected}")
    # An exception silences its include; one that matches nothing is reported as stale.
    report = run(fixture, {("render/d.cpp", "host/e.h"): "fixture", ("apps/l.cpp", "effects/q.h"): "stale"})
    if any(line.startswith("render/d.cpp:3:") for line in report):
        failures.append("the exception did not silence render/d.cpp:3")
    if not any("stale exception" in line and line.startswith("apps/l.cpp") for line in report):
        failures.append("the stale exception was not reported")
    for failure in failures:
        print(f"check_layers self-test: {failure}")
    print("check_layers self-test: " + ("failed" if failures else "passed"))
    return 1 if failures else 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--self-test", action="store_true", help="check the checker on an in-memory fixture")
    args = parser.parse_args()
    if args.self_test:
        return self_test()
    report = run(read_all(args.root), EXCEPTIONS)
    for line in report:
        print(line)
    if report:
        print(f"check_layers: {len(report)} include(s) against the folder order", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
