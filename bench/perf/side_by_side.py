#!/usr/bin/env python3
"""The app's scenes against a plain SDL program, in one run, in one X server.

    xvfb-run -a -s "-screen 0 1920x1080x24" python3 bench/perf/side_by_side.py build/release \
        [--before OLD/tobbelkin]

Runs, each in a 1280 x 720 window with SDL's dummy audio driver: the reference program
bare and drawing as many pictures as the menu does, then every scene at rest and while
touched all over, touch to sound and to picture on the piano (clicks sent through X by
xdotool), and
memory after 5 and 20 menu <-> piano round trips. Prints the figures and their ratios to
the reference. PERF_SECONDS sets how long each run at rest lasts (default 10). With
--before, an older build of the app runs the menu and the piano too, measured from outside
(its CPU and peak memory as the kernel counts them for a child), for before/after figures.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

SCREEN = "1280x720"
SECONDS = int(os.environ.get("PERF_SECONDS", "10"))
ARGS = sys.argv[1:]
BEFORE = ARGS[ARGS.index("--before") + 1] if "--before" in ARGS else None
BUILD = ARGS[0] if ARGS and not ARGS[0].startswith("--") else "build/release"
APP = os.path.join(BUILD, "app", "tobbelkin")
REFERENCE = os.path.join(BUILD, "bench", "perf_reference")
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy")
WORK = tempfile.mkdtemp(prefix="tobbelkin-perf-")

# Scenes at rest, and the scene names the app knows (a scene not yet built is skipped).
SCENES = [("main menu", "cat-menu", []), ("piano, free play", "piano", ["--modo", "pentagrama"]),
          ("piano, guided", "piano", ["--modo", "guiado"]), ("Kitty Room", "purrbox", []),
          ("Magic Town", "magic", []), ("Galaxy", "galaxy", [])]


def write(name, lines):
    path = os.path.join(WORK, name)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\nquit\n")
    return path


def data_dir():
    """A documents folder past the first launch's rating prompt."""
    d = tempfile.mkdtemp(dir=WORK)
    script = write("first.txt", ["wait 3000", "tap 163 370", "wait 1500"])
    subprocess.run([APP, "--headless", "--data-dir", d, "--scene", "cat-menu", "--script", script],
                   env=ENV, capture_output=True)
    return d


BASE = None


def run_app(scene, flags, script, clicks=None, app=APP):
    d = tempfile.mkdtemp(dir=WORK)
    shutil.copytree(BASE, d, dirs_exist_ok=True)
    cmd = [app, "--screen", SCREEN, "--data-dir", d, "--scene", scene, "--script", script,
           "--stats"] + flags
    err = os.path.join(WORK, "stderr.txt")
    with open(err, "w") as out:
        start = time.monotonic()
        proc = subprocess.Popen(cmd, env=ENV, stdout=subprocess.DEVNULL, stderr=out)
        if clicks:
            threading.Thread(target=clicks, daemon=True).start()
        _, _, usage = os.wait4(proc.pid, 0)
        wall = time.monotonic() - start
    figures = parse(open(err).read())
    # As the kernel counts them, launch included: the same for any build.
    figures["outside_cpu"] = 100 * (usage.ru_utime + usage.ru_stime) / wall
    figures["outside_peak"] = usage.ru_maxrss / 1024
    return figures


def parse(text):
    figures = {}
    patterns = {
        "cpu": r"cpu ([\d.]+) %", "p50": r"frame p50 ([\d.]+)", "p95": r"p95 ([\d.]+) ms, p99",
        "p99": r"p99 ([\d.]+)", "max": r"max ([\d.]+)", "peak": r"peak ([\d.]+) MB",
        "final": r"final ([\d.]+) MB", "textures": r"textures ([\d.]+) MB",
        "pictures": r"([\d.]+) pictures a frame", "first": r"first frame ([\d.]+) ms \(",
        "t50": r"touch to sound p50 ([\d.]+)", "t95": r"touch to sound p50 [\d.]+ ms, p95 ([\d.]+)",
        "v50": r"touch to picture p50 ([\d.]+)",
        "v95": r"touch to picture p50 [\d.]+ ms, p95 ([\d.]+)",
        "touches": r"over (\d+) touches", "gap": r"longest gap between two ([\d.]+)",
        "renderer": r"renderer (\w+)",
    }
    for key, pattern in patterns.items():
        m = re.search(pattern, text)
        if m:
            figures[key] = m.group(1) if key == "renderer" else float(m.group(1))
    return figures


def run_reference(*args):
    out = subprocess.run([REFERENCE, *args], env=ENV, capture_output=True, text=True).stdout
    m = re.search(r"renderer (\w+), cpu ([\d.]+) %.*final ([\d.]+) MB", out)
    return {"renderer": m.group(1), "cpu": float(m.group(2)), "final": float(m.group(3))}


def known_scenes():
    known = []
    for label, scene, flags in SCENES:
        trace = os.path.join(WORK, "trace.txt")
        script = write("probe.txt", ["wait 100"])
        subprocess.run([APP, "--headless", "--data-dir", BASE, "--scene", scene, "--script", script,
                        "--trace", trace], env=ENV, capture_output=True)
        if f" scene {scene}" in open(trace).read():
            known.append((label, scene, flags))
    return known


def clicker(count, x, y, every=0.37):
    def click():
        time.sleep(3)
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "Tobbelkin"],
                                capture_output=True, text=True).stdout.split()
        if not window:
            return
        for _ in range(count):
            subprocess.run(["xdotool", "mousemove", "--window", window[0], str(x), str(y),
                            "click", "1"], capture_output=True)
            time.sleep(every)
    return click


def round_trips(n):
    lines = ["wait 1000"]
    for _ in range(n):
        lines += ["tap 360 198", "wait 2500", "key back down", "key back up", "wait 700",
                  "tap 220 325", "wait 2500"]
    lines.append("wait 4000")  # what the piano left behind goes
    return write(f"trips{n}.txt", lines)


def busy_script():
    """A child touching everything: a tap every 150 ms over a grid of the screen."""
    lines = ["wait 1500"]
    for i in range(SECONDS * 1000 // 150):
        lines += [f"tap {40 + (i * 97) % 640} {40 + (i * 53) % 400}", "wait 150"]
    return write("busy.txt", lines)


def main():
    global BASE
    if not os.path.exists(REFERENCE):
        sys.exit(f"{REFERENCE} is missing: build the bench targets first")
    BASE = data_dir()
    rest = write("rest.txt", [f"wait {SECONDS * 1000}"])
    busy = busy_script()
    scenes = known_scenes()

    bare = run_reference("bare", str(SECONDS), SCREEN)
    results = [(label, run_app(scene, flags, rest), run_app(scene, flags, busy))
               for label, scene, flags in scenes]
    menu_pictures = int(results[0][1].get("pictures", 100))
    drawing = run_reference("pictures", str(SECONDS), str(menu_pictures), SCREEN)
    clicks = 20
    touch = run_app("piano", ["--modo", "pentagrama"],
                    write("touch.txt", [f"wait {int((3 + clicks * 0.37 + 2) * 1000)}"]),
                    clicker(clicks, 400, 650))
    trips5 = run_app("cat-menu", [], round_trips(5))
    trips20 = run_app("cat-menu", [], round_trips(20))

    print(f"reference: bare window, renderer {bare['renderer']}: cpu {bare['cpu']:.1f} %, "
          f"resident {bare['final']:.1f} MB")
    print(f"reference: {menu_pictures} moving pictures, renderer {drawing['renderer']}: "
          f"cpu {drawing['cpu']:.1f} %, resident {drawing['final']:.1f} MB")
    print()
    print("| scene | renderer | cpu at rest | x bare | x pictures | touched: cpu, frame p95 / p99 / max"
          " | frame p95 at rest | resident final | peak at rest / touched | x bare | textures"
          " | first frame |")
    print("|---|---|---|---|---|---|---|---|---|---|---|---|")
    for label, r, b in results:
        print(f"| {label} | {r.get('renderer')} | {r.get('cpu', 0):.1f} % | "
              f"{r.get('cpu', 0) / max(bare['cpu'], 0.1):.1f} | "
              f"{r.get('cpu', 0) / max(drawing['cpu'], 0.1):.1f} | "
              f"{b.get('cpu', 0):.1f} %, {b.get('p95', 0):.1f} / {b.get('p99', 0):.1f} / "
              f"{b.get('max', 0):.0f} ms | {r.get('p95', 0):.1f} ms | {r.get('final', 0):.0f} MB | "
              f"{r.get('peak', 0):.0f} / {b.get('peak', 0):.0f} MB | "
              f"{r.get('final', 0) / max(bare['final'], 0.1):.1f} | {r.get('textures', 0):.0f} MB | "
              f"{r.get('first', 0):.0f} ms |")
    print()
    print(f"touch to sound (piano, {int(touch.get('touches', 0))} clicks through X): "
          f"p50 {touch.get('t50', 0):.1f} ms, p95 {touch.get('t95', 0):.1f} ms; "
          f"longest gap between audio buffers {touch.get('gap', 0):.1f} ms")
    print(f"touch to picture (the press entering SDL's queue to the present that shows it): "
          f"p50 {touch.get('v50', 0):.1f} ms, p95 {touch.get('v95', 0):.1f} ms")
    growth = trips20.get("final", 0) - trips5.get("final", 0)
    print(f"memory after menu <-> piano round trips: 5 trips {trips5.get('final', 0):.1f} MB, "
          f"20 trips {trips20.get('final', 0):.1f} MB, growth over trips 5 to 20 {growth:.1f} MB "
          f"(peak {trips20.get('peak', 0):.1f} MB)")
    if BEFORE:
        print()
        print("before and after, measured from outside (launch included):")
        print("| scene | cpu before | cpu after | ratio | peak memory before | after |")
        print("|---|---|---|---|---|---|")
        for (label, scene, flags), (_, after, _) in zip(scenes, results):
            if scene not in ("cat-menu", "piano"):
                continue
            old = run_app(scene, flags, rest, app=BEFORE)
            print(f"| {label} | {old['outside_cpu']:.1f} % | {after['outside_cpu']:.1f} % | "
                  f"{old['outside_cpu'] / max(after['outside_cpu'], 0.1):.1f} | "
                  f"{old['outside_peak']:.0f} MB | {after['outside_peak']:.0f} MB |")
        old5 = run_app("cat-menu", [], round_trips(5), app=BEFORE)
        old20 = run_app("cat-menu", [], round_trips(20), app=BEFORE)
        print(f"round trips before: peak after 5 trips {old5['outside_peak']:.0f} MB, after 20 "
              f"{old20['outside_peak']:.0f} MB; after: {trips5['outside_peak']:.0f} MB, "
              f"{trips20['outside_peak']:.0f} MB")
    shutil.rmtree(WORK, ignore_errors=True)


if __name__ == "__main__":
    main()
