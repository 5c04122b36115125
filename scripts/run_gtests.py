#!/usr/bin/env python3
"""Runs every GoogleTest binary of a build tree (<tree>/bin/test_*) in parallel shards.

Each binary's tests are listed (--gtest_list_tests) and cut into shards of a few seconds each, run
as `<binary> --gtest_filter=<the shard's tests>`, as many at once as there are jobs. Many tests
share a process, not their state: the test main gives every test a GPU device of its own
(tests/support/GpuTestEnvironment.h), so the process and driver start is paid per shard.

The log holds one line per binary, then every failed test's output in full, then a total line:
  test_curves: 212 passed in 4 shards, 3.1 s
A test that fails fails the run; nothing is run again to make it pass. A test that crashes or
hangs its process is reported with the output it printed (a sanitizer's report included), and the
shard's remaining tests go on in a new process, so every test reports a result once.

Times of the last run are kept in <tree>/test-times.json and cut the next run's shards; a tree
without them can borrow another tree's (--times-from), as the sanitizer tree does from the
normal one: shards of even length keep every job busy until the end.
"""

import argparse
import concurrent.futures
import json
import os
import queue
import re
import signal
import subprocess
import sys
import threading
import time

RUN = "[ RUN      ] "
ENDINGS = {"[       OK ] ": "passed", "[  FAILED  ] ": "failed", "[  SKIPPED ] ": "skipped"}
DEFAULT_SECONDS = 0.3  # a test the times file does not know yet


def list_tests(binary, env):
    out = subprocess.run([binary, "--gtest_list_tests"], env=env, capture_output=True, text=True,
                         timeout=120)
    if out.returncode != 0:
        raise RuntimeError(f"{binary} --gtest_list_tests exited with {out.returncode}:\n{out.stdout}{out.stderr}")
    tests, suite = [], None
    for line in out.stdout.splitlines():
        if not line.strip():
            continue
        name = line.split("  #", 1)[0].rstrip()
        if not line.startswith(" "):
            suite = name.strip()
        elif suite is not None:
            full = suite + name.strip()
            if "DISABLED_" not in full:
                tests.append(full)
    return tests


def cut_shards(tests, seconds_of, target):
    """Consecutive runs of tests of about `target` seconds (at most 64 tests each)."""
    shards, current, cost = [], [], 0.0
    for test in tests:
        current.append(test)
        cost += seconds_of(test)
        if cost >= target or len(current) >= 64:
            shards.append((cost, current))
            current, cost = [], 0.0
    if current:
        shards.append((cost, current))
    return shards


class Result:
    def __init__(self, name):
        self.name = name
        self.outcome = None  # passed, failed, skipped, crashed, timed out
        self.seconds = 0.0
        self.output = []


def run_shard(binary, tests, env, test_timeout):
    """Runs the tests in one process. Returns (results by test, tests left unstarted)."""
    results = {}
    cmd = [binary, "--gtest_filter=" + ":".join(tests), "--gtest_color=no"]
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            stdin=subprocess.DEVNULL, start_new_session=True)
    lines = queue.Queue()

    def pump():
        for raw in proc.stdout:
            lines.put(raw.decode("utf-8", "replace").rstrip("\n"))
        lines.put(None)

    threading.Thread(target=pump, daemon=True).start()
    current, started, preamble, timed_out = None, time.monotonic(), [], False
    while True:
        try:
            line = lines.get(timeout=max(0.1, started + test_timeout - time.monotonic()))
        except queue.Empty:
            timed_out = True
            os.killpg(proc.pid, signal.SIGKILL)
            break
        if line is None:
            break
        if line.startswith(RUN):
            current = Result(line[len(RUN):].strip())
            current.output.append(line)
            started = time.monotonic()
            continue
        if current is None:
            preamble.append(line)
            continue
        current.output.append(line)
        for marker, outcome in ENDINGS.items():
            if line.startswith(marker):
                rest = line[len(marker):]
                # "Suite.Name (12 ms)" or "Suite.Name/0, where GetParam() = 3 (12 ms)"
                if rest.split(" (", 1)[0].split(", where ", 1)[0] == current.name:
                    current.outcome = outcome
                    m = re.search(r"\((\d+) ms\)\s*$", rest)
                    current.seconds = int(m.group(1)) / 1000 if m else time.monotonic() - started
                    results[current.name] = current
                    current = None
                break
    code = proc.wait()
    problems = []  # what went wrong outside any one test
    if current is not None:
        current.outcome = f"timed out after {test_timeout:.0f} s" if timed_out else f"crashed (exit status {code})"
        current.seconds = time.monotonic() - started
        results[current.name] = current
    unstarted = [t for t in tests if t not in results]
    if not results or (unstarted and code == 0 and not timed_out):
        # No test started (the process failed before its first one), or the process ended well
        # without running some (a name the filter did not match): they are reported, not retried.
        for name in unstarted:
            missing = Result(name)
            missing.outcome = f"never ran (exit status {code})"
            missing.output = preamble
            results[name] = missing
        unstarted = []
    elif current is None and (code != 0 or timed_out) and not any(r.outcome == "failed" for r in results.values()):
        # Between tests or at exit (a leak report, a crash in a destructor, a hang): blamed on the
        # process, with the output that followed its last test.
        blame = Result(f"the process of {len(tests)} tests ({tests[0]} ...)")
        blame.outcome = f"timed out after {test_timeout:.0f} s" if timed_out else f"exit status {code}"
        blame.output = preamble
        problems.append(blame)
    return results, unstarted, problems


def self_test():
    """Builds scripts/testdata/run_gtests_fixture.cpp and checks what the runner says of it."""
    import tempfile
    here = os.path.dirname(os.path.abspath(__file__))
    with tempfile.TemporaryDirectory() as tree:
        os.makedirs(os.path.join(tree, "bin"))
        binary = os.path.join(tree, "bin", "test_fixture")
        subprocess.run(["c++", "-std=c++20", "-O0", os.path.join(here, "testdata", "run_gtests_fixture.cpp"),
                        "-o", binary, "-lgtest", "-lgtest_main", "-pthread"], check=True)
        # One shard for all of them: the crash and the hang must not take the tests after them along.
        run = subprocess.run([sys.executable, os.path.abspath(__file__), tree, "-j2", "--test-timeout", "3",
                              "--shard-seconds", "1000"], capture_output=True, text=True, timeout=120)
        out = run.stdout
        problems = []

        def expect(cond, what):
            if not cond:
                problems.append(what)

        expect(run.returncode == 1, f"exit status {run.returncode}, not 1")
        expect("test_fixture: 6 passed, 1 skipped, 5 FAILED in 3 shards," in out, "the binary's line")
        expect("==== test_fixture: Failing.PrintsItsExpectation: failed" in out, "the failed test")
        expect("the answer is off by one" in out, "the failed test's message")
        expect("==== test_fixture: Crashing.Aborts: crashed (exit status -6)" in out
               and "about to abort" in out, "the crashed test and its output")
        expect("==== test_fixture: Hanging.SleepsPastTheTimeout: timed out after 3 s" in out, "the hung test")
        expect("==== test_fixture: Numbers/Params.AreEven/1: failed" in out, "the failed parameter")
        expect("==== test_fixture: Passing.Second: two tests of this binary have this name" in out,
               "the name two tests share")
        expect(": 11 tests in 1 binaries and 3 processes, 5 failed," in out, "the total line")
        expect("AfterTheCrash.StillRuns" not in out and "AfterTheHang.StillRuns" not in out,
               "tests after the crash and the hang ran and passed")
        with open(os.path.join(tree, "test-times.json")) as f:
            times = json.load(f)["test_fixture"]
        expect(len(times) == 11 and times["Hanging.SleepsPastTheTimeout"] >= 3, "the times file")
    if problems:
        print("run_gtests self-test FAILED: " + "; ".join(problems) + "\n--- its output:\n" + out + run.stderr)
        return 1
    print("run_gtests self-test: passed")
    return 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tree", help="a build tree (its bin/test_* are run)")
    parser.add_argument("-j", "--jobs", type=int, default=os.cpu_count())
    parser.add_argument("-R", "--regex", default="", help="only the binaries whose name matches")
    parser.add_argument("--test-timeout", type=float, default=120.0, help="seconds one test may take")
    parser.add_argument("--times-from", help="a times file to cut shards by when the tree has none")
    parser.add_argument("--shard-seconds", type=float, default=0.0,
                        help="the length of a shard (default: what keeps every job busy)")
    args = parser.parse_args()

    bindir = os.path.join(args.tree, "bin")
    binaries = sorted(os.path.join(bindir, f) for f in os.listdir(bindir)
                      if f.startswith("test_") and re.search(args.regex, f)
                      and os.access(os.path.join(bindir, f), os.X_OK))
    if not binaries:
        print(f"no test binaries in {bindir}", file=sys.stderr)
        return 2
    env = dict(os.environ, GTEST_COLOR="no")
    times_path = os.path.join(args.tree, "test-times.json")
    known = {}
    for path in ([times_path] if os.path.exists(times_path) else []) + ([args.times_from] if args.times_from else []):
        if os.path.exists(path):
            with open(path) as f:
                for b, t in json.load(f).items():
                    known.setdefault(b, t)

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        listed = dict(zip(binaries, pool.map(lambda b: list_tests(b, env), binaries)))

    def seconds_of(binary):
        own = known.get(os.path.basename(binary), {})
        return lambda test: own.get(test, DEFAULT_SECONDS)

    total = sum(seconds_of(b)(t) for b, tests in listed.items() for t in tests)
    target = args.shard_seconds or max(1.0, min(8.0, total / (args.jobs * 8)))
    work = []  # (estimated seconds, binary, tests)
    duplicates = {}
    for binary, tests in listed.items():
        seen = set()
        duplicates[binary] = sorted({t for t in tests if t in seen or seen.add(t)})
        tests = listed[binary] = list(dict.fromkeys(tests))
        for cost, shard in cut_shards(tests, seconds_of(binary), target):
            work.append((cost, binary, shard))
    # Longest first, so the last shards to start are short ones.
    work.sort(key=lambda w: -w[0])

    results = {b: {} for b in binaries}
    problems = {b: [] for b in binaries}
    shards = {b: 0 for b in binaries}
    reported = set()
    for binary, names in duplicates.items():
        for name in names:
            # Both run under one name: neither can be run, filtered or reported alone.
            twice = Result(name)
            twice.outcome = "two tests of this binary have this name"
            problems[binary].append(twice)
    lock = threading.Lock()
    started = time.monotonic()
    pending = set()

    def report(binary):
        rs = list(results[binary].values())
        counts = {}
        for r in rs + problems[binary]:
            key = r.outcome if r.outcome in ("passed", "skipped") else "FAILED"
            counts[key] = counts.get(key, 0) + 1
        parts = [f"{counts[k]} {k}" for k in ("passed", "skipped", "FAILED") if k in counts]
        cpu = sum(r.seconds for r in rs)
        print(f"{os.path.basename(binary)}: {', '.join(parts) or 'no tests'} in {shards[binary]} "
              f"shard{'s' if shards[binary] != 1 else ''}, {cpu:.1f} s", flush=True)

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        def submit(binary, tests):
            pending.add(pool.submit(shard_task, binary, tests))

        def shard_task(binary, tests):
            got, unstarted, trouble = run_shard(binary, tests, env, args.test_timeout)
            with lock:
                shards[binary] += 1
                results[binary].update(got)
                problems[binary].extend(trouble)
                done = binary not in reported and all(t in results[binary] for t in listed[binary])
                if done:
                    reported.add(binary)
                    report(binary)
            return binary, unstarted

        for binary in binaries:
            if not listed[binary]:
                report(binary)
        for _, binary, tests in work:
            submit(binary, tests)
        while pending:
            finished, _ = concurrent.futures.wait(pending, return_when=concurrent.futures.FIRST_COMPLETED)
            for future in finished:
                pending.discard(future)
                binary, unstarted = future.result()
                if unstarted:  # after a crash or a hang: the rest in a new process
                    submit(binary, unstarted)

    failed = [(b, r) for b in binaries
              for r in list(results[b].values()) + problems[b] if r.outcome not in ("passed", "skipped")]
    for binary, r in failed:
        print(f"\n==== {os.path.basename(binary)}: {r.name}: {r.outcome}")
        print("\n".join(r.output))
    n = sum(len(r) for r in results.values())
    wall = time.monotonic() - started
    print(f"\n{args.tree}: {n} tests in {len(binaries)} binaries and {sum(shards.values())} processes, "
          f"{len(failed)} failed, {wall:.0f} s")
    if failed:
        print("failed: " + " ".join(f"{os.path.basename(b)}:{r.name}" for b, r in failed))

    merged = {os.path.basename(b): {t: r.seconds for t, r in results[b].items()} for b in binaries}
    if os.path.exists(times_path):
        with open(times_path) as f:
            old = json.load(f)
        for b, t in old.items():
            merged.setdefault(b, t)
    with open(times_path + ".tmp", "w") as f:
        json.dump(merged, f, indent=0, sort_keys=True)
    os.replace(times_path + ".tmp", times_path)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
