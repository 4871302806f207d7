"""Pairs the engine's cases with their baselines and prints the ratios.

A baseline of case N is the baseline program's case "N|label", or the engine
program's own case "Baseline/N" (the restore cases, whose baseline is the
memory stream). Counters of the engine's cases are printed after the row.
"""
import json
import re
import sys

UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def load(path):
    with open(path, encoding="utf-8") as handle:
        text = handle.read()
    # A program whose cases all fell outside a filter prints nothing.
    runs = json.loads(text)["benchmarks"] if text.strip() else []
    cases = {}
    medians = {}
    for run in runs:
        # With --benchmark_repetitions the median of the repetitions stands
        # for the case.
        if run.get("run_type", "iteration") == "aggregate":
            if run.get("aggregate_name") == "median":
                medians[run["run_name"]] = run
            continue
        cases[run.get("run_name", run["name"])] = run
    cases.update(medians)
    # A case given an argument carries it after its name ("/1048576").
    return {re.sub(r"/\d+$", "", name): run for name, run in cases.items()}


def nanoseconds(run):
    return run["real_time"] * UNITS[run.get("time_unit", "ns")]


def show(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return "%.3f %s" % (ns / scale, unit)
    return "%.1f ns" % ns


def main():
    engine = load(sys.argv[1])
    baseline = load(sys.argv[2])
    print("%-36s %14s %14s %8s  %s" % ("case", "engine", "baseline", "ratio", "baseline is"))
    for name, run in engine.items():
        if name.startswith("Baseline/"):
            continue
        ours = nanoseconds(run)
        pairs = [(key.split("|", 1)[1], other) for key, other in baseline.items() if key.split("|", 1)[0] == name]
        if "Baseline/" + name in engine:
            pairs.append(("memory stream", engine["Baseline/" + name]))
        if not pairs:
            print("%-36s %14s %14s %8s" % (name, show(ours), "-", "-"))
        for label, other in pairs:
            theirs = nanoseconds(other)
            print("%-36s %14s %14s %7.2fx  %s" % (name, show(ours), show(theirs), ours / theirs, label))
        counters = {key: value for key, value in run.items()
                    if key.endswith("_per_text_byte") or key.endswith("_MB")}
        for key, value in counters.items():
            print("%-36s %s = %.2f" % ("", key, value))


if __name__ == "__main__":
    main()
