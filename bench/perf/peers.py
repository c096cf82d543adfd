#!/usr/bin/env python3
"""Tobbelkin beside the programs a family would use instead, in one run.

    python3 bench/perf/peers.py build/release [--seconds N] [--clicks N] [--rounds N]

Starts one Xvfb (1920 x 1080) and one PulseAudio server of our own with a null sink, then
runs, one after the other and each in a 1280 x 720 window where it can be asked for one:
Tobbelkin in every scene, and Tux Paint, GCompris and VMPK where they are installed. For
each it measures, the same way for every program:

- first drawn frame after launch: from starting the process to the first capture of its
  window (xwd) whose pixels are no longer all one colour;
- CPU at rest: the program's CPU time (all threads, /proc/PID/stat), and the X server's
  and the sound server's, over --seconds of no input after a settling time, as a share
  of one core;
- peak resident memory (VmHWM);
- click to sound (Tobbelkin's piano and the peers that sound on a click): a click sent
  through X by xdotool, and the sound as it comes out of the sink's monitor, read with
  parec in 2 ms chunks, each stamped as it arrives. The figure holds the monitor's own
  latency, the same for every program. Tobbelkin's piano also runs with --stats, whose
  touch-to-sound figures (the app's side alone, and the touches that woke a resting
  output apart) join the row.

Tobbelkin runs once as a child starts it (the splash, then the menu: "launch") and once
straight into each scene (--scene, whose first frame includes building that scene).

Prints the table of docs/performance.md ("The programs a family would use instead").
"""
import argparse
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import threading
import time

from pulse_sink import start_pulse

WINDOW = (1280, 720)
RATE = 44100
CHUNK_MS = 2


def parse_args():
    p = argparse.ArgumentParser()
    p.add_argument("build", nargs="?", default="build/release")
    p.add_argument("--seconds", type=float, default=10)
    p.add_argument("--settle", type=float, default=4)
    p.add_argument("--clicks", type=int, default=30)
    p.add_argument("--rounds", type=int, default=1)
    p.add_argument("--app", help="another build's binary, measured beside this one")
    p.add_argument("--only", help="comma-separated labels to run")
    p.add_argument("--wake-clicks", type=int, default=0,
                   help="clicks each after --wake-after seconds of silence")
    p.add_argument("--wake-after", type=float, default=10)
    return p.parse_args()


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
    except OSError:
        return 0.0


def peak_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            m = re.search(r"VmHWM:\s+(\d+) kB", f.read())
        return int(m.group(1)) / 1024 if m else 0.0
    except OSError:
        return 0.0


def windows_of(pid, env):
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                         capture_output=True, text=True).stdout.split()
    return out


def geometry(window, env):
    out = subprocess.run(["xwininfo", "-id", window], env=env, capture_output=True, text=True).stdout
    w = re.search(r"Width: (\d+)", out)
    h = re.search(r"Height: (\d+)", out)
    x = re.search(r"Absolute upper-left X:\s+(-?\d+)", out)
    y = re.search(r"Absolute upper-left Y:\s+(-?\d+)", out)
    if not (w and h and x and y):
        return None
    return int(x.group(1)), int(y.group(1)), int(w.group(1)), int(h.group(1))


def drawn(window, env):
    """Whether the window shows anything but one colour."""
    data = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True).stdout
    if len(data) < 100:
        return False
    h = struct.unpack(">25I", data[:100])
    header, ncolors, bpl, height = h[0], h[19], h[12], h[5]
    pixels = data[header + ncolors * 12:]
    if len(pixels) < bpl * height or bpl == 0:
        return False
    first = pixels[:4]
    step = max(4, (len(pixels) // 4000) // 4 * 4)
    return any(pixels[i:i + 4] != first for i in range(0, bpl * height, step))


class Monitor:
    """The sink's monitor, read in small chunks; each chunk's peak, stamped on arrival."""

    def __init__(self, env):
        self.proc = subprocess.Popen(
            ["parec", "-d", "quiet.monitor", "--raw", "--format=s16le", f"--rate={RATE}",
             "--channels=1", f"--latency-msec={CHUNK_MS}"], env=env, stdout=subprocess.PIPE,
            stderr=subprocess.DEVNULL)
        self.loud_after = None
        self.last_loud = 0.0
        self.lock = threading.Lock()
        self.chunks = 0
        threading.Thread(target=self.read, daemon=True).start()
        # The recording stream takes the better part of a second to start.
        deadline = time.monotonic() + 5
        while self.chunks < 100 and time.monotonic() < deadline:
            time.sleep(0.01)

    def read(self):
        size = RATE * CHUNK_MS // 1000 * 2
        while True:
            chunk = self.proc.stdout.read(size)
            if not chunk:
                return
            now = time.monotonic()
            self.chunks += 1
            samples = struct.unpack(f"<{len(chunk) // 2}h", chunk[:len(chunk) // 2 * 2])
            if samples and max(abs(s) for s in samples) > 300:
                with self.lock:
                    self.last_loud = now
                    if self.loud_after is not None and now > self.loud_after[0] and \
                            self.loud_after[1] is None:
                        self.loud_after[1] = now

    def quiet_for(self):
        with self.lock:
            return time.monotonic() - self.last_loud

    def arm(self, since):
        with self.lock:
            self.loud_after = [since, None]

    def heard(self):
        with self.lock:
            return self.loud_after[1] if self.loud_after else None

    def stop(self):
        self.proc.terminate()


def click_to_sound(window, point, env, monitor, clicks, silence=0.4):
    x0, y0, w, h = geometry(window, env)
    subprocess.run(["xdotool", "mousemove", "--window", window, str(point[0]), str(point[1])],
                   env=env, capture_output=True)
    figures = []
    for _ in range(clicks):
        deadline = time.monotonic() + silence + 4
        while monitor.quiet_for() < silence and time.monotonic() < deadline:
            time.sleep(0.02)
        clicker = subprocess.Popen(["xdotool", "click", "1"], env=env)
        sent = time.monotonic()
        monitor.arm(sent)
        clicker.wait()
        deadline = time.monotonic() + 1.5
        while monitor.heard() is None and time.monotonic() < deadline:
            time.sleep(0.002)
        if monitor.heard() is not None:
            figures.append((monitor.heard() - sent) * 1000)
    return figures


def percentile(values, p):
    if not values:
        return float("nan")
    v = sorted(values)
    return v[min(len(v) - 1, int(p * (len(v) - 1) + 0.5))]


def app_side_sound(stats):
    """The app's own touch-to-sound figures from its --stats output."""
    out = {}
    for key, what in (("s", "sound"), ("r", "sound after the device's rest")):
        m = re.search(r"touch to " + re.escape(what) + r" p50 ([\d.]+) ms, p95 ([\d.]+) ms over (\d+)",
                      stats)
        if m:
            out[key] = (float(m.group(1)), float(m.group(2)), int(m.group(3)))
    return out


def run_program(label, argv, env, servers, args, click=None, cwd=None):
    start = time.monotonic()
    stats = tempfile.TemporaryFile() if "--stats" in argv else None
    proc = subprocess.Popen(argv, env=env, cwd=cwd, stdout=subprocess.DEVNULL,
                            stderr=stats or subprocess.DEVNULL, stdin=subprocess.DEVNULL)
    first = None
    window = None
    while time.monotonic() - start < 30 and proc.poll() is None:
        wins = windows_of(proc.pid, env)
        for w in wins:
            if drawn(w, env):
                first, window = (time.monotonic() - start) * 1000, w
                break
        if first is not None:
            break
        time.sleep(0.005)
    result = {"label": label, "first": first}
    if window is None:
        proc.kill()
        proc.wait()
        return result
    time.sleep(args.settle)
    pids = {"app": proc.pid, **servers}
    before = {k: cpu_seconds(p) for k, p in pids.items()}
    t0 = time.monotonic()
    time.sleep(args.seconds)
    wall = time.monotonic() - t0
    after = {k: cpu_seconds(p) for k, p in pids.items()}
    for k in pids:
        result["cpu_" + k] = 100 * (after[k] - before[k]) / wall
    if click:
        monitor = Monitor(env)  # only now: the recording costs the sound server too
        sounds = click_to_sound(window, click, env, monitor, args.clicks)
        if args.wake_clicks:
            # After a silence longer than the app keeps its audio device open for.
            woken = click_to_sound(window, click, env, monitor, args.wake_clicks, args.wake_after)
            result["w50"], result["wmax"] = percentile(woken, 0.5), max(woken or [float("nan")])
        monitor.stop()
        result["c50"], result["c95"] = percentile(sounds, 0.5), percentile(sounds, 0.95)
        result["heard"] = len(sounds)
    result["peak"] = peak_mb(proc.pid)
    proc.terminate()
    try:
        proc.wait(timeout=3)
    except subprocess.TimeoutExpired:
        proc.kill()  # Tux Paint asks whether to quit
        proc.wait()
    if stats:
        stats.seek(0)
        result["app"] = app_side_sound(stats.read().decode(errors="replace"))
    return result


def past_first_launch(app, env, work):
    """A data folder past the first launch's rating prompt."""
    d = tempfile.mkdtemp(dir=work)
    script = os.path.join(work, "first.txt")
    with open(script, "w") as f:
        f.write("wait 3000\ntap 163 370\nwait 1500\nquit\n")
    subprocess.run([app, "--headless", "--data-dir", d, "--scene", "cat-menu", "--script", script],
                   env=env, capture_output=True)
    return d


def programs(args, work, env):
    app = os.path.join(args.build, "app", "tobbelkin")
    builds = [("Tobbelkin", app)] + ([("Tobbelkin (other)", args.app)] if args.app else [])
    # The piano's keys: a white key low in the keyboard, in the 1280 x 720 window.
    key = (400, 650)
    for name, binary in builds:
        data = past_first_launch(binary, env, work)
        yield (f"{name}: launch", [binary, "--screen", f"{WINDOW[0]}x{WINDOW[1]}", "--data-dir", data],
               None)
        for scene, flags, click in [("cat-menu", [], None),
                                    ("piano", ["--modo", "pentagrama", "--stats"], key),
                                    ("piano", ["--modo", "guiado"], None), ("purrbox", [], None),
                                    ("magic", [], None), ("galaxy", [], None)]:
            mode = " guided" if "guiado" in flags else ""
            yield (f"{name}: {scene}{mode}",
                   [binary, "--screen", f"{WINDOW[0]}x{WINDOW[1]}", "--data-dir", data,
                    "--scene", scene] + flags, click)
    home = os.path.join(work, "home")
    os.makedirs(home, exist_ok=True)
    if shutil.which("tuxpaint"):
        # The paint brush is chosen at start: a click on the canvas paints and sounds.
        yield ("Tux Paint", ["tuxpaint", "--windowed", f"--{WINDOW[0]}x{WINDOW[1]}", "--sound",
                             "--nolockfile"], (640, 300))
    gcompris = shutil.which("gcompris-qt") or ("/usr/games/gcompris-qt"
                                               if os.path.exists("/usr/games/gcompris-qt") else None)
    if gcompris:
        yield ("GCompris", [gcompris], None)
    if shutil.which("vmpk"):
        # Out of the box VMPK sends MIDI to nothing: its own synthesizer (Sonivox EAS,
        # through the sound server) makes the keys sound, as a family would set it up.
        conf = os.path.join(home, ".config", "vmpk.sourceforge.net")
        os.makedirs(conf, exist_ok=True)
        with open(os.path.join(conf, "VMPK-Virtual MIDI Piano Keyboard.conf"), "w") as f:
            f.write("[Connections]\nOutputDriver=SonivoxEAS\nOutPort=SonivoxEAS\n"
                    "InputDriver=\nInPort=\nInEnabled=false\nThruEnabled=false\n")
        # A white key of its keyboard, low down.
        yield ("VMPK", ["vmpk"], (30, 170))


def main():
    args = parse_args()
    for tool in ("Xvfb", "xdotool", "xwd", "xwininfo", "parec", "pulseaudio"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is not installed (scripts/install-deps installs the bench's tools)")
    work = tempfile.mkdtemp(prefix="tobbelkin-peers-")
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24",
                             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        display = ":" + f.readline().strip()
    pulse, env, _ = start_pulse(work, "info")
    env = dict(env, DISPLAY=display, HOME=os.path.join(work, "home"),
               XDG_RUNTIME_DIR=os.path.join(work, "xdg"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    servers = {"x": xvfb.pid, "pulse": pulse.pid}
    only = set(args.only.split(",")) if args.only else None
    results = []
    try:
        for _ in range(args.rounds):
            for label, argv, click in programs(args, work, env):
                if only and label not in only:
                    continue
                r = run_program(label, argv, env, servers, args, click)
                print(f"  {label}: {r}", file=sys.stderr)
                results.append(r)
    finally:
        pulse.terminate()
        xvfb.terminate()
    print("| program | first drawn frame | CPU at rest, the program | + X server + sound server"
          " | peak resident | click to sound p50 / p95 |")
    print("|---|---|---|---|---|---|")
    for r in results:
        if r.get("first") is None:
            print(f"| {r['label']} | no window | | | | |")
            continue
        total = r["cpu_app"] + r["cpu_x"] + r["cpu_pulse"]
        sound = (f"{r['c50']:.1f} / {r['c95']:.1f} ms ({r['heard']} heard)" if "c50" in r else "")
        if "w50" in r:
            sound += f"; after a silence {r['w50']:.1f} ms, at most {r['wmax']:.1f} ms"
        for key, what in (("s", "app side"), ("r", "app side after the rest")):
            if key in r.get("app", {}):
                p50, p95, n = r["app"][key]
                sound += f"; {what} {p50:.2f} / {p95:.2f} ms ({n})"
        print(f"| {r['label']} | {r['first']:.0f} ms | {r['cpu_app']:.1f} % | {total:.1f} % "
              f"| {r['peak']:.0f} MB | {sound} |")
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
