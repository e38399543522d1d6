#!/usr/bin/env python3
"""The closing table of `make bench`: each figure against its goal, and the machine's load.

    bench-table.py RESULTS_DIR LOAD_BEFORE LOAD_AFTER

RESULTS_DIR holds one Google Benchmark JSON file per program (NAME.json) and
web.txt, the browser benchmark's lines ("name: value unit (target at most N unit)").
"""
import json
import os
import re
import sys

results, load_before, load_after = sys.argv[1], sys.argv[2], sys.argv[3]
here = os.path.dirname(os.path.abspath(__file__))
goals_file = os.path.join(here, "..", "bench", "goals.tsv")


def load(program):
    path = os.path.join(results, program + ".json")
    try:
        with open(path) as f:
            return json.load(f).get("benchmarks", [])
    except (OSError, ValueError):
        return None


def figure(runs, name, field):
    """The median aggregate when there are repetitions, else the run itself."""
    chosen = None
    for run in runs:
        run_name = run.get("run_name", "")
        if run_name != name and not run_name.startswith(name + "/"):
            continue
        if run.get("error_occurred"):
            return None, run.get("error_message", "error")
        if run.get("aggregate_name") == "median" or (chosen is None and run.get("run_type") == "iteration"):
            chosen = run
    if chosen is None:
        return None, "not run"
    if field in chosen:
        return float(chosen[field]), None
    return None, "no " + field


def verdict(value, bound):
    if bound == "-" or value is None:
        return ""
    limit = float(bound[2:])
    ok = value <= limit if bound.startswith("<=") else value >= limit
    return "ok" if ok else "MISSED"


rows = []
with open(goals_file) as f:
    for line in f:
        if not line.strip() or line.startswith("#"):
            continue
        program, name, field, unit, bound, what = line.rstrip("\n").split("\t")
        runs = load(program)
        value, why = (None, "no results") if runs is None else figure(runs, name, field)
        rows.append((what, value, why, unit, bound))

web = os.path.join(results, "web.txt")
if os.path.exists(web):
    pattern = re.compile(r"^(\S.*): ([0-9.]+) (\S+) \(target at most ([0-9.]+) \S+\)")
    with open(web) as f:
        for line in f:
            m = pattern.match(line)
            if m:
                rows.append(("browser: " + m.group(1), float(m.group(2)), None, m.group(3), "<=" + m.group(4)))
else:
    rows.append(("browser benchmark", None, "not run", "", "-"))

width = max(len(r[0]) for r in rows)
print()
print("== summary (load average %s before, %s after; %d cores)" % (load_before, load_after, os.cpu_count()))
print("%-*s  %12s  %-9s %-12s %s" % (width, "figure", "value", "unit", "goal", ""))
for what, value, why, unit, bound in rows:
    shown = ("%.3g" % value if value < 1000 else "%.0f" % value) if value is not None else (why or "-")
    goal = bound.replace("<=", "at most ").replace(">=", "at least ") if bound != "-" else "-"
    print("%-*s  %12s  %-9s %-12s %s" % (width, what, shown, unit, goal, verdict(value, bound)))
