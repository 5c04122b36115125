#!/usr/bin/env python3
"""Wall time and peak memory of every hostile project (tests/apps/hostile/HostileCase.h).

Each case runs alone in a process of its own, `test_apps --gtest_filter=<its test>` (the project is
written, rendered with `orvik render` over the real engine and checked), and the process's wall
time and peak resident memory are read when it ends. The writing of the project counts too, so the
figures are an upper bound of the render's own. A case fails when its test fails, or when it takes
longer than --max-seconds (5) or more than --max-mib (1024) of memory.

    python3 bench/hostile_cases.py [BUILD_DIR] [--filter SUBSTRING] [--max-seconds S] [--max-mib M]
"""
import argparse
import os
import resource
import subprocess
import sys
import time

SUITE = "Projects/HostileCaseTest."
TEST = "EndsWithEveryFrameAndNamesEachRefusal/"


def case_names(binary):
    listing = subprocess.run([binary, "--gtest_list_tests", "--gtest_filter=" + SUITE + "*"],
                             check=True, capture_output=True, text=True).stdout
    names = []
    for line in listing.splitlines():
        # "  EndsWithEveryFrameAndNamesEachRefusal/text_load_size_16000  # GetParam() = ..."
        if line.startswith("  " + TEST):
            names.append(line.split()[0][len(TEST):])
    return names


def run_case(binary, name, env):
    start = time.monotonic()
    proc = subprocess.Popen([binary, "--gtest_filter=" + SUITE + TEST + name], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, env=env)
    output = proc.stdout.read()
    _, status, usage = os.wait4(proc.pid, 0)
    seconds = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    text = output.decode(errors="replace")
    if code == 0 and "[  PASSED  ] 1 test." not in text:
        code = -1  # the filter ran no test
    return seconds, usage.ru_maxrss / 1024.0, code, text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--filter", default="")
    parser.add_argument("--max-seconds", type=float, default=5.0)
    parser.add_argument("--max-mib", type=float, default=1024.0)
    args = parser.parse_args()

    binary = os.path.join(args.build, "bin", "test_apps")
    env = dict(os.environ, MESA_SHADER_CACHE_DISABLE="true")
    names = [n for n in case_names(binary) if args.filter in n]
    if not names:
        print("no hostile case matches", file=sys.stderr)
        return 2
    failed = 0
    print(f"{'case':44} {'seconds':>8} {'peak MiB':>9}  result")
    for name in names:
        seconds, mib, code, output = run_case(binary, name, env)
        problems = []
        if code != 0:
            problems.append(f"test failed (exit {code})")
        if seconds > args.max_seconds:
            problems.append(f"over {args.max_seconds:g} s")
        if mib > args.max_mib:
            problems.append(f"over {args.max_mib:g} MiB")
        print(f"{name:44} {seconds:8.2f} {mib:9.0f}  {'; '.join(problems) or 'ok'}", flush=True)
        if problems:
            failed += 1
            if code != 0:
                print(output[-4000:])
    print(f"{len(names) - failed} of {len(names)} cases within {args.max_seconds:g} s and {args.max_mib:g} MiB")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
