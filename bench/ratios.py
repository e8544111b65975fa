#!/usr/bin/env python3
"""Turns Google Benchmark JSON output into the table of docs/performance.md.

Every benchmark BM_<Work> that has a BM_<Work>Baseline in the same files is a
pair; its ratio is the median wall time of the work over the median wall time
of its baseline. Usage: ratios.py RESULT.json [RESULT.json ...]
"""
import json
import sys

UNIT_TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}

# What each ratio has to reach. The decode has an aim in time, not a ratio.
TARGETS = {
    "Scan": ("ratio", 1.5),
    "Decode": ("time_us", 10.0),
    "Save": ("ratio", 1.5),
    "GridEdit": ("ratio", 0.05),
    "GridEditPanelAndReader": ("ratio", 0.1),
}

# A comparison that is not a pair of its own: everything opening a file
# costs (holding it, reading it, scanning it), against the same plain read
# of the file, with the ratio it has to reach.
EXTRA = [("OpenAndScan", "ScanBaseline", 1.3)]


def median_times(paths):
    times = {}
    for path in paths:
        with open(path, encoding="utf-8") as stream:
            report = json.load(stream)
        runs = {}
        for run in report["benchmarks"]:
            # A benchmark that could not run here (the reader's edit without
            # an accessibility client) has no time.
            if run.get("error_occurred"):
                continue
            name = run.get("run_name", run["name"])
            micros = run["real_time"] * UNIT_TO_US[run.get("time_unit", "ns")]
            if run.get("run_type") == "aggregate":
                if run.get("aggregate_name") == "median":
                    times[name] = micros
            else:
                runs.setdefault(name, []).append(micros)
        for name, values in runs.items():
            if name not in times:
                values.sort()
                times[name] = values[len(values) // 2]
    return times


def fmt_us(micros):
    return f"{micros:,.1f} µs" if micros < 1000 else f"{micros / 1000:,.2f} ms"


def main(paths):
    times = median_times(paths)
    print("| Work | Time | Baseline | Ratio | To reach | Reached |")
    print("|---|---|---|---|---|---|")
    failed = False
    for name in sorted(times, key=lambda n: list(TARGETS).index(n[3:]) if n[3:] in TARGETS else 99):
        work = name[3:]
        baseline = f"BM_{work}Baseline"
        if not name.startswith("BM_") or name.endswith("Baseline") or baseline not in times:
            continue
        ratio = times[name] / times[baseline]
        kind, limit = TARGETS.get(work, ("ratio", None))
        if kind == "ratio" and limit is not None:
            reached = ratio <= limit
            goal = f"≤ {limit}"
        elif kind == "time_us":
            reached = times[name] < limit
            goal = f"< {limit:g} µs per song"
        else:
            reached, goal = True, "—"
        failed = failed or not reached
        print(f"| `{name}` | {fmt_us(times[name])} | {fmt_us(times[baseline])} "
              f"| {ratio:.3f} | {goal} | {'yes' if reached else 'NO'} |")
    for work, against, limit in EXTRA:
        name, baseline = f"BM_{work}", f"BM_{against}"
        if name in times and baseline in times:
            ratio = times[name] / times[baseline]
            reached = ratio <= limit
            failed = failed or not reached
            print(f"| `{name}` (against `{baseline}`) | {fmt_us(times[name])} "
                  f"| {fmt_us(times[baseline])} | {ratio:.3f} | ≤ {limit} "
                  f"| {'yes' if reached else 'NO'} |")
    return 1 if failed else 0


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1:]))
