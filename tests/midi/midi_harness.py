"""What the end-to-end MIDI tests share: skipping with a reason, waiting for the app, and
starting the app on the piano with a trace and a log to read."""
import os
import subprocess
import sys
import time

C4_CAT = "sound assets/audio/purrbox/25-C4.mp3"  # middle C raises the octave in free play


def skip(why):
    print(f"SKIPPED: {why}")
    sys.exit(77)


def wait_for(what, check, seconds):
    """Polls `check` until it is true; the harness's own patience, not a figure."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if check():
            return
        time.sleep(0.05)
    raise TimeoutError(what)


def read(path):
    try:
        with open(path, errors="replace") as f:
            return f.read()
    except FileNotFoundError:
        return ""


def stop(proc):
    if proc and proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


def app_env(system):
    """The environment of a windowed run with no display or sound card, on one MIDI system."""
    env = dict(os.environ)
    env["SDL_VIDEODRIVER"] = "dummy"
    env["SDL_AUDIODRIVER"] = "dummy"
    env["TOBBELKIN_MIDI"] = system
    env.pop("WAYLAND_DISPLAY", None)
    return env


def start_app(binary, work, env):
    """The app on the piano in free play for a minute at most; returns it with the paths of
    its trace and its log."""
    trace, err = os.path.join(work, "trace.txt"), os.path.join(work, "err.txt")
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("wait 60000\nquit\n")
    with open(err, "w") as errors:
        app = subprocess.Popen([binary, "--script", script, "--data-dir", os.path.join(work, "data"),
                                "--trace", trace, "--scene", "piano", "--modo", "pentagrama",
                                "--seed", "1"], env=env, stdout=subprocess.DEVNULL, stderr=errors)
    wait_for("the piano", lambda: "scene piano" in read(trace), 30)
    return app, trace, err


def middle_c_heard(trace, times):
    """Whether middle C came `times` times, the first followed by the sound of its key."""
    lines = read(trace).splitlines()
    ons = [i for i, l in enumerate(lines) if " midi on 60 " in l]
    return len(ons) >= times and any(C4_CAT in l for l in lines[ons[0] + 1:ons[0] + 4])


def end_cleanly(app, trace, err):
    """SIGTERM ends the run through the app's own path, with status 143."""
    if app.poll() is not None:
        sys.exit(f"FAILED: the app ended early (status {app.returncode})\n" + read(err)[-2000:])
    app.terminate()
    status = app.wait(timeout=20)
    if status != 143 or " exit" not in read(trace):
        sys.exit(f"FAILED: status {status} at the end\n" + read(err)[-2000:])


def failed_waiting(waited, work):
    sys.exit(f"FAILED: waited in vain for {waited}\n--- trace\n" + read(os.path.join(work, "trace.txt"))[-2000:]
             + "\n--- stderr\n" + read(os.path.join(work, "err.txt"))[-2000:])
