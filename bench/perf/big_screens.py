#!/usr/bin/env python3
"""Memory and long frames of every scene at three screen sizes, headless.

    python3 bench/perf/big_screens.py build/release [--seconds N] [--runs N]

Runs `tobbelkin --headless --screen WxH --scene NAME --seed 1 --stats` for each scene (and
the piano's guided learning, `--modo guiado`), each run with a data folder of its own, at
1280 x 720, 2400 x 1080 and 3840 x 2160, at rest for --seconds of the simulated clock,
--runs times each, and prints from the --stats report, as medians of the runs: the first
frame, the longest frame after it and how many frames after it took over 16 ms, peak
resident memory, the peak of what is kept for drawing, and the copies' cap; the scene's
entry: the longest the loop spent on it at once (a step of its preparation or its first
frame), the first frame itself and how long it was prepared beside the loop ("-" for a
build that does not prepare entries); then each scene's peak at 3840 x 2160 over its
peak at 1280 x 720. `--app BINARY` runs another build on this one's resource folder. The clock moves only by the
script, so the frames drawn are the same every run; their times depend on the machine.
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import tempfile

SCENES = {
    "cat-menu": ["--scene", "cat-menu"],
    "piano": ["--scene", "piano"],
    "guided": ["--scene", "piano", "--modo", "guiado"],
    "purrbox": ["--scene", "purrbox"],
    "magic": ["--scene", "magic"],
    "galaxy": ["--scene", "galaxy"],
}
SIZES = ["1280x720", "2400x1080", "3840x2160"]

FIGURES = {
    "first frame ms": r"first frame ([0-9.]+) ms\)",
    "longest after ms": r"after the first frame, max ([0-9.]+) ms",
    "over 16 ms": r"after the first frame, max [0-9.]+ ms, ([0-9]+) frames over 16 ms",
    "peak MB": r"resident memory peak ([0-9.]+) MB",
    "kept peak MB": r"kept for drawing peak ([0-9.]+) MB",
    "copies cap MB": r"copies cap ([0-9.]+) MB",
}
# The scene's entry (the engine's scene name in it), from builds that prepare it.
ENTRY = {
    "entry longest ms": r"entering {scene} \(\d+ times\): longest ([0-9.]+) ms",
    "entry frame ms": r"entering {scene} .*\(entry frame ([0-9.]+) ms",
    "prepared ms": r"entering {scene} .*; prepared ([0-9.]+) ms",
}


def run(binary, script, scene, size, env):
    # A data folder of its own: a second copy on the same folder would end at once.
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run(
            [binary, "--headless", "--data-dir", data, "--screen", size, "--seed", "1",
             "--script", script, "--stats"] + SCENES[scene],
            capture_output=True, text=True, timeout=600, env=env)
    if out.returncode != 0:
        sys.exit(f"{scene} at {size}: exit {out.returncode}\n{out.stderr[-2000:]}")
    figures = {}
    for name, pattern in FIGURES.items():
        m = re.search(pattern, out.stderr)
        if not m:
            sys.exit(f"{scene} at {size}: no '{name}' in the --stats report")
        figures[name] = float(m.group(1))
    for name, pattern in ENTRY.items():
        m = re.search(pattern.format(scene=re.escape(SCENES[scene][1])), out.stderr)
        figures[name] = float(m.group(1)) if m else None
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("build", help="the release build folder")
    parser.add_argument("--seconds", type=int, default=10)
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--app", help="another build's binary, run on this build's resources")
    args = parser.parse_args()
    binary = args.app or os.path.join(args.build, "app", "tobbelkin")
    env = dict(os.environ, TOBBELKIN_RESOURCE_DIR=os.path.abspath(os.path.join(args.build, "res")))
    columns = list(FIGURES) + list(ENTRY)
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(f"wait {args.seconds * 1000}\nquit\n")
        script = f.name
    try:
        print("| scene | screen | " + " | ".join(columns) + " |")
        print("|---|---|" + "---|" * len(columns))
        peaks = {}
        for scene in SCENES:
            for size in SIZES:
                runs = [run(binary, script, scene, size, env) for _ in range(args.runs)]
                median = {}
                for k in columns:
                    values = [r[k] for r in runs if r[k] is not None]
                    median[k] = f"{statistics.median(values):g}" if values else "-"
                peaks[(scene, size)] = float(median["peak MB"])
                print(f"| {scene} | {size} | " + " | ".join(median[k] for k in columns) + " |",
                      flush=True)
        print()
        for scene in SCENES:
            ratio = peaks[(scene, SIZES[-1])] / peaks[(scene, SIZES[0])]
            print(f"{scene}: peak at {SIZES[-1]} / at {SIZES[0]} = {ratio:.2f}")
    finally:
        os.unlink(script)


if __name__ == "__main__":
    main()
