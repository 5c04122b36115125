#!/usr/bin/env python3
"""The table of scripts/run-benches.sh: one block of rows per bench tool.

    bench_table.py RESULTS_DIR TOOL...

RESULTS_DIR holds, per tool, <tool>.log (its console output), <tool>.json (Google Benchmark's JSON
results) and <tool>.exit ({"exit": status, "ms": wall time}). Per tool the table shows:
- how it exited: "ok", "exit N" or "signal NAME" (the shell's status 128 + N);
- every ratio it reports: the lines "<label>: median ... ratio R.RRx (...)" (the tools' ratio
  reporter) and "... ratio <label> R.RRx ..." on its console, and the counter "ratio" of a
  benchmark (its median over the repetitions when there are several);
- the picture difference to its peer: the counters "diff_mean" and "diff_max" of a benchmark.
Answers 1 when a tool did not exit cleanly, else 0.
"""
import json
import re
import signal
import statistics
import sys
from pathlib import Path

# "<label>: median <a> x, <b> y, ratio 1.23x (target <= 1.00x)"
RATIO_LINE = re.compile(r"^(?P<label>.+?): median .*?\bratio (?P<ratio>[0-9]+(?:\.[0-9]+)?)x")
# "... ratio orvik/ffmpeg 0.85x ..."
RATIO_NAMED = re.compile(r"\bratio (?P<label>[^\s:]+) (?P<ratio>[0-9]+(?:\.[0-9]+)?)x")


def exit_text(status):
    if status == 0:
        return "ok"
    if status > 128:
        try:
            return "signal " + signal.Signals(status - 128).name
        except ValueError:
            pass
    return "exit %d" % status


def ratios_from_log(text):
    found = []
    for line in text.splitlines():
        m = RATIO_LINE.search(line) or RATIO_NAMED.search(line)
        if m:
            label = re.sub(r"\s*\(.*\)$", "", m.group("label").strip())  # without a note in brackets
            found.append((label, float(m.group("ratio"))))
    return found


def load_benchmarks(path):
    """The benchmark entries of a JSON results file; [] when it is missing or unreadable."""
    try:
        return json.loads(path.read_text()).get("benchmarks", [])
    except (OSError, ValueError):
        return []


def counter_by_benchmark(benchmarks, counter):
    """{run_name: value} of one counter: the median aggregate when there is one, else the median
    of the benchmark's runs."""
    medians, runs = {}, {}
    for b in benchmarks:
        if counter not in b:
            continue
        name = b.get("run_name", b.get("name", "?"))
        if b.get("run_type") == "aggregate":
            if b.get("aggregate_name") == "median":
                medians[name] = float(b[counter])
        else:
            runs.setdefault(name, []).append(float(b[counter]))
    out = {}
    for name in list(medians) + [n for n in runs if n not in medians]:
        out[name] = medians[name] if name in medians else statistics.median(runs[name])
    return out


def short(name):
    """A benchmark's name with its arguments, without Google Benchmark's own suffixes (/repeats:9,
    /iterations:1, /real_time, ...)."""
    own = ("repeats:", "iterations:", "min_time:", "threads:", "real_time", "manual_time")
    return "/".join(part for part in name.split("/") if not part.startswith(own))


def tool_rows(results, tool):
    info = {"exit": None, "ms": 0}
    try:
        info = json.loads((results / (tool + ".exit")).read_text())
    except (OSError, ValueError):
        pass
    log = ""
    try:
        log = (results / (tool + ".log")).read_text(errors="replace")
    except OSError:
        pass
    benchmarks = load_benchmarks(results / (tool + ".json"))

    ratios = ["%s %.2fx" % (label, r) for label, r in ratios_from_log(log)]
    for name, r in counter_by_benchmark(benchmarks, "ratio").items():
        ratios.append("%s (counter) %.2fx" % (short(name), r))
    means = counter_by_benchmark(benchmarks, "diff_mean")
    maxes = counter_by_benchmark(benchmarks, "diff_max")
    diffs = []
    for name in means:
        mx = maxes.get(name)
        diffs.append("%s %.3f / %s" % (short(name), means[name], "?" if mx is None else "%g" % mx))

    status = info.get("exit")
    first = [tool, "not run" if status is None else exit_text(status), "%.1f" % (info.get("ms", 0) / 1000.0)]
    rows = []
    for i in range(max(1, len(ratios), len(diffs))):
        head = first if i == 0 else ["", "", ""]
        rows.append(head + [ratios[i] if i < len(ratios) else "", diffs[i] if i < len(diffs) else ""])
    return rows, status == 0


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    results = Path(argv[1])
    header = ["bench", "exit", "s", "ratio (engine / peer or direct)", "picture diff mean / max"]
    rows, clean = [], True
    for tool in argv[2:]:
        r, ok = tool_rows(results, tool)
        rows.extend(r)
        clean = clean and ok
    widths = [max(len(row[c]) for row in rows + [header]) for c in range(len(header))]
    line = lambda row: "  ".join(cell.ljust(w) for cell, w in zip(row, widths)).rstrip()
    print(line(header))
    print(line(["-" * w for w in widths]))
    for row in rows:
        print(line(row))
    return 0 if clean else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
