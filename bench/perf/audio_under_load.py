#!/usr/bin/env python3
"""Ten voices in the app itself while the Galaxy boosts, counting the buffers that came late.

    cmake --build build/release --target tobbelkin
    AUDIO_SECONDS=600 xvfb-run -a -s "-screen 0 1920x1080x24" \\
        python3 bench/perf/audio_under_load.py build/release \\
        [--dummy] [--voices N] [--busy N] [--app BINARY]

Runs the app in a 1280 x 720 window in the Galaxy with `--voices 10 --stats`. A click through
X on the speed button every 14.5 s starts a boost (the Galaxy's heaviest frames, for 12 s of
every 14.5) and its sound; clicks over the sky every 0.3 s between them chime the stars they
hit and wake the planets, so touch to sound is measured under the same load.

The sound goes to a PulseAudio null sink started here on a private socket: it takes buffers
at the pace of a device and logs each underrun (a buffer it needed that had not come). With
--dummy it goes to SDL's dummy driver instead, which sleeps between buffers, so a late buffer
shows only as a long gap between two. AUDIO_SECONDS sets the length (default 60).

--app runs another build of the app (an older one, for before and after). --busy N spins
N processes beside the app on the cores the script may use: under `taskset -c 5 ...
--busy 3` one core is as crowded as fifteen are at a load of 30 (three spinners beside
the app, Xvfb and the server), and the other cores are left alone.
"""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from pulse_sink import start_pulse

SECONDS = int(os.environ.get("AUDIO_SECONDS", "60"))
ARGS = sys.argv[1:]
BUILD = ARGS[0] if ARGS and not ARGS[0].startswith("--") else "build/release"
APP = ARGS[ARGS.index("--app") + 1] if "--app" in ARGS else os.path.join(BUILD, "app", "tobbelkin")
VOICES = ARGS[ARGS.index("--voices") + 1] if "--voices" in ARGS else "10"
DUMMY = "--dummy" in ARGS
BUSY = int(ARGS[ARGS.index("--busy") + 1]) if "--busy" in ARGS else 0
WORK = tempfile.mkdtemp(prefix="tobbelkin-audio-")
WINDOW = (1280, 720)
# The speed button at content (736, 45), in the window: the 720 x 480 picture is scaled
# by 1.5 and centred.
SPEED_BUTTON = (100 + 1.5 * 736, 1.5 * 45)
BOOST_EVERY = 14.5  # a boost and its slowing down last 14.04 s
SKY_CLICK_EVERY = 0.3


def pulse_underruns(log):
    """The seconds into the stream of each underrun while the app played: each one the
    sink logs that the app's next buffer then ended (the stream's start and its close
    are not the app coming late)."""
    stamped = []
    for line in open(log, errors="replace"):
        m = re.match(r"\(\s*([\d.]+)\|", line)
        if m:
            stamped.append((float(m.group(1)), line))
    start = next((t for t, line in stamped if "Created input" in line), 0)
    ended = [t for t, line in stamped if "end of underrun" in line]
    last_end = ended[-1] if ended else -1
    return [t - start for t, line in stamped if "Implicit underrun" in line and t < last_end]


def clicker(stop):
    """A child at the screen: the speed button every 14.5 s, the sky in between."""
    def click(x, y):
        subprocess.run(["xdotool", "mousemove", "--window", window, str(int(x)), str(int(y)),
                        "click", "1"], capture_output=True)

    time.sleep(3)
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                            "Tobbelkin"],
                           capture_output=True, text=True).stdout.split()
    if not found:
        return
    window = found[0]
    rng = random.Random(1)
    next_boost = time.monotonic()
    while not stop.is_set():
        if time.monotonic() >= next_boost:
            click(*SPEED_BUTTON)
            next_boost += BOOST_EVERY
        else:
            click(rng.uniform(150, WINDOW[0] - 150), rng.uniform(120, WINDOW[1] - 60))
        time.sleep(SKY_CLICK_EVERY)


def main():
    pulse, env, log = (None, dict(os.environ, SDL_AUDIODRIVER="dummy"), None) if DUMMY \
        else start_pulse(WORK)
    script = os.path.join(WORK, "run.txt")
    with open(script, "w") as f:
        f.write(f"wait {(SECONDS + 3) * 1000}\nquit\n")
    data = os.path.join(WORK, "data")
    os.makedirs(data)
    stop = threading.Event()
    threading.Thread(target=clicker, args=(stop,), daemon=True).start()
    spinners = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(BUSY)]
    load_before = os.getloadavg()[0]
    cmd = [APP, "--screen", f"{WINDOW[0]}x{WINDOW[1]}", "--data-dir", data, "--scene", "galaxy",
           "--voices", VOICES, "--script", script, "--stats"]
    result = subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True)
    stop.set()
    load_after = os.getloadavg()[0]
    for spinner in spinners:
        spinner.kill()
        spinner.wait()
    stats = [line for line in result.stderr.splitlines() if line.startswith("stats:")]
    print(f"{SECONDS} s in the Galaxy, {VOICES} voices, "
          f"{'dummy driver' if DUMMY else 'pulse null sink'}, {BUSY} spinning beside it, "
          f"load {load_before:.0f} -> {load_after:.0f} on {os.cpu_count()} cores")
    for line in stats:
        if re.search(r"frame p50|audio|touch to sound|cpu", line):
            print(line)
    if pulse:
        pulse.terminate()
        pulse.wait()
        times = pulse_underruns(log)
        shown = ", ".join(f"{t:.1f}" for t in times[:12]) + (" ..." if len(times) > 12 else "")
        print(f"pulse: {len(times)} underruns while the app played, "
              f"{sum(1 for t in times if t < 5)} of them in its first 5 s (at {shown} s)")
    shutil.rmtree(WORK, ignore_errors=True)
    sys.exit(result.returncode)


if __name__ == "__main__":
    main()
