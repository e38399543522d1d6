#!/usr/bin/python3
"""Plots the measured difficulty curve of a level set and prints the table by
band of twenty for docs/levels.md.

Reads a level index (the levels.index that `stackpop levels generate` writes
beside the levels, default assets/levels/levels.index). Run by hand after
regenerating the set:

    /usr/bin/python3 scripts/levels/plot_curve.py [INDEX] [--png docs/levels-curve.png] [--table]

Needs python3-matplotlib (Debian) for the PNG; the table needs nothing.
"""
import argparse
import statistics
import sys
from pathlib import Path


def read_index(path):
    rows = []
    for line in Path(path).read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        f = line.split("\t")
        rows.append({
            "file": f[0], "number": int(f[1]), "fewest": int(f[2]), "budget": int(f[3]),
            "reachable": int(f[4]), "dead": int(f[5]) / 1000, "forced": int(f[6]),
            "bits": int(f[7]) / 1000, "greedy": int(f[8]) / 100, "ahead": int(f[9]) / 100,
            "label": "" if f[10] == "-" else f[10],
        })
    return rows


def kind(number):
    if number <= 30:
        return "teaching"
    if number % 50 == 0:
        return "boss"
    if number % 10 == 6:
        return "rest"
    return "normal"


def bands(rows, size=20):
    for start in range(0, len(rows), size):
        yield rows[start:start + size]


def trio(values):
    return f"{min(values):g} / {statistics.median(values):g} / {max(values):g}"


def table(rows):
    print("| levels | fewest moves | reachable boards | choice bits | dead-end share (median) | greedy / lookahead wins |")
    print("|---|---|---|---|---|---|")
    for band in bands(rows):
        first, last = band[0]["number"], band[-1]["number"]
        print(f"| {first}–{last} | {trio([r['fewest'] for r in band])} | {trio([r['reachable'] for r in band])} | "
              f"{trio([round(r['bits'], 1) for r in band])} | {statistics.median(r['dead'] for r in band):.2f} | "
              f"{statistics.mean(r['greedy'] for r in band):.0%} / {statistics.mean(r['ahead'] for r in band):.0%} |")


def plot(rows, png):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    numbers = [r["number"] for r in rows]
    fig, axes = plt.subplots(3, 1, figsize=(11, 11), sharex=True)
    ax = axes[0]
    colours = {"teaching": "#9e9e9e", "normal": "#1f77b4", "rest": "#2ca02c", "boss": "#d62728"}
    for k in ("teaching", "normal", "rest", "boss"):
        pts = [r for r in rows if kind(r["number"]) == k]
        ax.scatter([r["number"] for r in pts], [r["bits"] for r in pts], s=9 if k in ("normal", "teaching") else 22,
                   c=colours[k], label=k, alpha=0.75, edgecolors="none")
    centres, medians = [], []
    for band in bands(rows):
        centres.append((band[0]["number"] + band[-1]["number"]) / 2)
        medians.append(statistics.median(r["bits"] for r in band))
    ax.step(centres, medians, where="mid", color="black", linewidth=1.6, label="band median (20 levels)")
    ax.set_ylabel("choice bits (difficulty)")
    ax.set_title("Measured difficulty by level number")
    ax.legend(loc="upper left", fontsize=9)
    ax.grid(alpha=0.3)

    ax = axes[1]
    ax.scatter(numbers, [r["fewest"] for r in rows], s=6, c="#ff7f0e", alpha=0.6, edgecolors="none", label="fewest moves")
    ax.step(centres, [statistics.median(r["fewest"] for r in b) for b in bands(rows)], where="mid", color="black", linewidth=1.2)
    ax.set_ylabel("fewest moves")
    ax.grid(alpha=0.3)
    ax2 = ax.twinx()
    ax2.set_yscale("log")
    ax2.step(centres, [statistics.median(r["reachable"] for r in b) for b in bands(rows)], where="mid", color="#8c564b",
             linewidth=1.2, label="reachable boards (band median, log)")
    ax2.set_ylabel("reachable boards within budget")
    ax2.legend(loc="upper left", fontsize=9)

    ax = axes[2]
    ax.plot(centres, [statistics.mean(r["greedy"] for r in b) for b in bands(rows)], label="greedy player wins")
    ax.plot(centres, [statistics.mean(r["ahead"] for r in b) for b in bands(rows)], label="one-move lookahead player wins")
    ax.plot(centres, [statistics.median(r["dead"] for r in b) for b in bands(rows)], label="dead-end share (median)")
    ax.set_ylim(0, 1.05)
    ax.set_xlabel("level number")
    ax.legend(loc="lower left", fontsize=9)
    ax.grid(alpha=0.3)
    fig.tight_layout()
    fig.savefig(png, dpi=90)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("index", nargs="?", default="assets/levels/levels.index")
    parser.add_argument("--png", help="where to write the plot")
    parser.add_argument("--table", action="store_true", help="print the table by band of twenty (Markdown)")
    args = parser.parse_args()
    rows = read_index(args.index)
    if not rows:
        sys.exit(f"{args.index}: no levels")
    if args.png:
        plot(rows, args.png)
    if args.table or not args.png:
        table(rows)


if __name__ == "__main__":
    main()
