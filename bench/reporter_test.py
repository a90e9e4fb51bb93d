#!/usr/bin/env python3
"""Runs one benchmark and its floor through a suite's reporter with the
library's standard flags, and checks each report: JSON that parses, with
the ratio as the counter floor_ratio; console text with the ratio line
after the table, coloured only when asked.
Usage: reporter_test.py <benchmark binary> <benchmark> [<benchmark> ...]"""
import json
import os
import re
import subprocess
import sys
import tempfile

binary, names = sys.argv[1], sys.argv[2:]
failures = []


def run(*flags):
    pattern = "^(" + "|".join(names) + ")(Floor)?$"
    args = [binary, "--benchmark_filter=" + pattern, "--benchmark_min_time=0.01", *flags]
    done = subprocess.run(args, capture_output=True, timeout=120)
    if done.returncode != 0:
        sys.exit(f"{' '.join(args)} failed:\n{done.stderr.decode(errors='replace')}")
    return done.stdout


def check(ok, what):
    if not ok:
        failures.append(what)


def check_json(data, where):
    try:
        report = json.loads(data)
    except ValueError as error:
        failures.append(f"{where}: not JSON ({error})")
        return
    runs = {run["name"]: run for run in report["benchmarks"]}
    for name in names:
        check(name in runs and name + "Floor" in runs, f"{where}: {name} or its floor missing")
        check(runs.get(name, {}).get("floor_ratio", 0) > 0, f"{where}: {name} has no floor_ratio")
        check("floor_ratio" not in runs.get(name + "Floor", {}), f"{where}: a floor has a ratio of its own")


def check_console(text, where, colour):
    check((b"\x1b[" in text) == colour, f"{where}: colour codes {'missing' if colour else 'present'}")
    plain = re.sub(rb"\x1b\[[0-9;]*m", b"", text).decode()
    lines = plain.strip().splitlines()
    tail = lines[-len(names):]
    for name, line in zip(sorted(names), tail):
        check(re.fullmatch(re.escape(name[3:]) + r" +\d+\.\d\d x its floor", line) is not None,
              f"{where}: no ratio line for {name} after the table: {line!r}")
    check(any(line.startswith(names[0] + "Floor ") for line in lines[:-len(names)]), f"{where}: no table")


check_json(run("--benchmark_format=json"), "--benchmark_format=json")
check_console(run("--benchmark_color=false"), "--benchmark_color=false", colour=False)
check_console(run("--benchmark_color=true"), "--benchmark_color=true", colour=True)
with tempfile.TemporaryDirectory() as scratch:
    out = os.path.join(scratch, "out")
    shown = run("--benchmark_color=true", "--benchmark_out=" + out)
    check_console(shown, "display beside --benchmark_out", colour=True)
    with open(out, "rb") as written:
        check_json(written.read(), "--benchmark_out")
    run("--benchmark_color=true", "--benchmark_out=" + out, "--benchmark_out_format=console")
    with open(out, "rb") as written:
        check_console(written.read(), "--benchmark_out_format=console", colour=False)

for failure in failures:
    print("reporter:", failure, file=sys.stderr)
sys.exit(1 if failures else 0)
