#!/usr/bin/env python3
"""Each blend loop's time by each set of loops over its time by the scalar loops, from
one run of bench_sdl_blit's loop/<loop>/<set> benchmarks (medians of 5 repetitions):

    loop_ratios.py [LAUNCHER] BENCH_SDL_BLIT

LAUNCHER (one argument, split at spaces) runs the bench, e.g. "qemu-aarch64 -L ROOT" for
an arm64 build: only the ratio means something there, not the time.
"""
import json
import shlex
import subprocess
import sys


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    launcher = shlex.split(sys.argv[1]) if len(sys.argv) == 3 else []
    command = launcher + [sys.argv[-1], "--benchmark_filter=^loop/",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true",
                          "--benchmark_format=json"]
    report = json.loads(subprocess.run(command, check=True, capture_output=True, text=True).stdout)
    median = {b["run_name"]: b["cpu_time"] for b in report["benchmarks"]
              if b.get("aggregate_name") == "median"}
    loops, sets = {}, []
    for name in median:
        _, loop, loop_set = name.split("/")
        loops.setdefault(loop, None)
        if loop_set not in sets:
            sets.append(loop_set)
    wide = [s for s in sets if s != "scalar"]
    print("loop".ljust(18) + "".join(f"{s}/scalar".rjust(14) for s in wide))
    for loop in loops:
        scalar = median[f"loop/{loop}/scalar"]
        print(loop.ljust(18) + "".join(f"{median[f'loop/{loop}/{s}'] / scalar:14.2f}" for s in wide))


if __name__ == "__main__":
    main()
