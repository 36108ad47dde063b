#!/usr/bin/python3 -I
"""Compares benchmark results with bench/budgets and prints the table of both.

Usage: check_budgets.py RESULTS_DIR [--quick] [--check]

RESULTS_DIR holds what scripts/bench wrote: core.json and gui.json from Google
Benchmark, peers.json from bench/peers, program.json from bench/program and
stamp.json from bench/stamp. A source
whose file is missing (the GUI is not built, say) is reported as not measured and does
not fail the check; a figure missing from a file that is there does.
"""

import argparse
import json
import os
import sys

BUDGETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "budgets")

# Nanosecond counters are shown in the unit their budget is given in.
SCALE_FROM_NS = {"ns": 1.0, "us": 1e-3, "ms": 1e-6}


def read_budgets(path):
    budgets = []
    with open(path, encoding="utf-8") as lines:
        for number, line in enumerate(lines, 1):
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            fields = line.split()
            if len(fields) != 6:
                sys.exit(f"{path}:{number}: sechs Spalten erwartet, {len(fields)} gefunden")
            source, figure, field, budget, quick, unit = fields
            budgets.append({"source": source, "figure": figure, "field": field,
                            "budget": float(budget), "quick": float(quick), "unit": unit})
    return budgets


def google_benchmark_values(path):
    """Counters per benchmark: the median over repetitions where there are some."""
    with open(path, encoding="utf-8") as stream:
        runs = json.load(stream)["benchmarks"]
    values = {}
    for run in runs:
        if run.get("error_occurred"):
            continue
        name = run.get("run_name", run["name"]).removesuffix("/manual_time")
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") != "median":
                continue
        elif name in values:
            continue  # a later iteration run never overrides the median
        values[name] = run
    return values


def load_source(results, source):
    path = os.path.join(results, source + ".json")
    if not os.path.exists(path):
        return None
    if source in ("core", "gui"):
        return google_benchmark_values(path)
    with open(path, encoding="utf-8") as stream:
        data = json.load(stream)
    # peers.json and program.json: {field: {figure: value}} -> {figure: {field: value}}
    flat = {}
    for field, figures in data.items():
        if isinstance(figures, dict):
            for figure, value in figures.items():
                flat.setdefault(figure, {})[field] = value
    return flat


def value_of(source_values, budget):
    run = source_values.get(budget["figure"])
    if run is None or budget["field"] not in run:
        return None
    value = float(run[budget["field"]])
    if budget["field"].startswith("ns_"):
        value *= SCALE_FROM_NS[budget["unit"]]
    return value


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results")
    parser.add_argument("--quick", action="store_true", help="die Grenzen für --quick")
    parser.add_argument("--check", action="store_true",
                        help="mit Rückgabewert 1 enden, wenn eine Grenze überschritten ist")
    args = parser.parse_args()

    sources = {}
    rows = []
    failed = 0
    for budget in read_budgets(BUDGETS):
        source = budget["source"]
        if source not in sources:
            sources[source] = load_source(args.results, source)
        limit = budget["quick"] if args.quick else budget["budget"]
        name = f"{budget['figure']} ({budget['field']})"
        if sources[source] is None:
            rows.append((source, name, limit, budget["unit"], "-", "nicht gemessen"))
            continue
        value = value_of(sources[source], budget)
        if value is None:
            failed += 1
            rows.append((source, name, limit, budget["unit"], "-", "FEHLT"))
            continue
        ok = value <= limit
        failed += 0 if ok else 1
        rows.append((source, name, limit, budget["unit"], f"{value:.3g}",
                     "ok" if ok else "ÜBERSCHRITTEN"))

    width = max(len(row[1]) for row in rows)
    mode = "--quick" if args.quick else "voll"
    print(f"\nBudgets ({mode}):")
    print(f"  {'Quelle':<7} {'Kennzahl':<{width}} {'Grenze':>9} {'Ergebnis':>9}  Einheit  Urteil")
    for source, name, limit, unit, result, verdict in rows:
        print(f"  {source:<7} {name:<{width}} {limit:>9g} {result:>9}  {unit:<7}  {verdict}")
    if failed:
        print(f"\n{failed} Kennzahl(en) außerhalb ihres Budgets.")
    else:
        print("\nAlle gemessenen Kennzahlen halten ihr Budget.")
    return 1 if failed and args.check else 0


if __name__ == "__main__":
    sys.exit(main())
