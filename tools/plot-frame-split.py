#!/usr/bin/env python3
"""Draws where one frame's time goes, from globe_bench's JSON output.

    tools/plot-frame-split.py BENCH.json OUT.png

The frame is BM_RenderFrame, split by the medians of the other benchmarks:
  fault pass                 BM_ApplyFaults
  our vertex work            BM_DrawNoContext - BM_DrawReplayNoContext (what
                             Draw computes beyond making its 500,002 calls)
  counter, overlay, swap     BM_RenderFrameRest (RenderFrame less its globe,
                             measured pairwise in the frame's own context)
  GL driver and rasteriser   the remainder of BM_RenderFrame
globe_bench prints the same split after its run. The picture is made with
ImageMagick's convert (-draw), as a small palette PNG.
"""

import json
import shutil
import subprocess
import sys

SEGMENTS = [
    ("fault pass", "#d62728"),
    ("our vertex work", "#ff7f0e"),
    ("GL driver and rasteriser", "#1f77b4"),
    ("counter, overlay, swap", "#2ca02c"),
]


def medians(path):
    """Median real time in seconds of each benchmark, by function name."""
    with open(path) as f:
        data = json.load(f)
    to_seconds = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    found, single = {}, {}
    for b in data["benchmarks"]:
        if b.get("error_occurred"):
            continue
        name = b["run_name"].split("/")[0]
        seconds = b["real_time"] * to_seconds[b["time_unit"]]
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") == "median":
            found[name] = seconds
        elif b.get("run_type") == "iteration":
            single[name] = seconds
    for name, seconds in single.items():
        found.setdefault(name, seconds)
    return found, data.get("context", {})


def split(m):
    faults = m["BM_ApplyFaults"]
    vertices = max(0.0, m["BM_DrawNoContext"] - m["BM_DrawReplayNoContext"])
    rest = m["BM_RenderFrameRest"]
    driver = m["BM_RenderFrame"] - faults - vertices - rest
    return [faults, vertices, driver, rest]


def font_file():
    if shutil.which("fc-match"):
        result = subprocess.run(["fc-match", "-f", "%{file}", "DejaVu Sans"], capture_output=True, text=True)
        if result.returncode == 0 and result.stdout:
            return result.stdout
    return None


def milliseconds(seconds):
    return f"{seconds * 1e3:.2f} ms" if seconds < 0.01 else f"{seconds * 1e3:.1f} ms"


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: plot-frame-split.py BENCH.json OUT.png")
    m, context = medians(sys.argv[1])
    needed = ["BM_RenderFrame", "BM_RenderFrameRest", "BM_ApplyFaults", "BM_DrawNoContext", "BM_DrawReplayNoContext"]
    missing = [name for name in needed if name not in m]
    if missing:
        sys.exit("plot-frame-split.py: no median for " + ", ".join(missing))
    parts = split(m)
    total = sum(max(0.0, p) for p in parts)
    frame = m["BM_RenderFrame"]

    width, left, right = 720, 20, 700
    bar_width = right - left
    draw = []

    def text(x, y, s, size=13, colour="black"):
        s = s.replace("\\", "\\\\").replace("'", "\\'")
        draw.extend(["-fill", colour, "-pointsize", str(size), "-draw", f"text {x},{y} '{s}'"])

    def rect(x0, y0, x1, y1, colour):
        draw.extend(["-fill", colour, "-draw", f"rectangle {x0},{y0},{x1},{y1}"])

    def ticks(y0, y1, span, step, unit, scale):
        """A tick and its value every `step` seconds below a bar that shows `span` seconds."""
        if span <= 0:
            return
        n = 0
        while n * step <= span * 1.0001:
            x = round(left + bar_width * n * step / span)
            draw.extend(["-fill", "#444444", "-draw", f"rectangle {x},{y1 + 1},{x},{y1 + 4}"])
            label = f"{n * step * scale:g}" + (f" {unit}" if n == 0 else "")
            text(max(left, x - 3 * len(label)), y1 + 14, label, 9, "#444444")
            n += 1

    renderer = context.get("gl_renderer", "")
    cores = context.get("num_cpus", "?")
    text(left, 24, f"One frame: {milliseconds(frame)} (median), {cores} cores", 15)
    if renderer:
        text(left, 42, renderer, 11, "#555555")

    # The whole frame.
    x = float(left)
    for (label, colour), seconds in zip(SEGMENTS, parts):
        w = bar_width * max(0.0, seconds) / total
        if w >= 0.5:
            rect(round(x), 54, max(round(x), round(x + w) - 1), 90, colour)
        x += w

    ticks(54, 90, total, 10e-3, "ms", 1e3)

    # Our own code only, magnified.
    ours = parts[0] + parts[1]
    text(left, 128, f"of which our own code: {milliseconds(ours)} ({100 * ours / frame:.1f} %), magnified:", 12)
    x = float(left)
    for (label, colour), seconds in zip(SEGMENTS[:2], parts[:2]):
        w = bar_width * seconds / ours if ours > 0 else 0
        if w >= 0.5:
            rect(round(x), 136, max(round(x), round(x + w) - 1), 156, colour)
        x += w

    ticks(136, 156, ours, 0.1e-3, "ms", 1e3)

    y = 198
    for (label, colour), seconds in zip(SEGMENTS, parts):
        rect(left, y - 11, left + 12, y + 1, colour)
        text(left + 20, y, f"{label}: {milliseconds(seconds)} ({100 * seconds / frame:.1f} %)", 13)
        y += 20
    height = y

    command = ["convert", "-size", f"{width}x{height}", "xc:white"]
    font = font_file()
    if font:
        command += ["-font", font]
    command += draw + ["-strip", "-colors", "32", "PNG8:" + sys.argv[2]]
    subprocess.run(command, check=True)


if __name__ == "__main__":
    main()
