#!/usr/bin/env python3
"""A MIDI keyboard through a real JACK server (its dummy driver, no sound card): the app
runs on the piano before there is any JACK server (it says so once and keeps trying,
quietly); the server is started after it, then a keyboard (jack_midiseq, a client that
plays middle C over and over) is plugged in and must be found and heard, each note-on
writing a "midi on 60" trace line followed by the sound of the key it pressed; then it
is unplugged and the app plays on and ends cleanly.

Exits 77 (skipped) with a message where jackd or its example clients are missing or no
JACK server can start.
"""
import os
import shutil
import subprocess
import sys
import tempfile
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


def main():
    binary = sys.argv[1]
    for tool in ("jackd", "jack_wait", "jack_midiseq"):
        if not shutil.which(tool):
            skip(f"no {tool} (Debian's jackd2)")
    env = dict(os.environ)
    env["JACK_DEFAULT_SERVER"] = f"tobbelkin-test-{os.getpid()}"
    env["JACK_NO_AUDIO_RESERVATION"] = "1"
    env["SDL_VIDEODRIVER"] = "dummy"
    env["SDL_AUDIODRIVER"] = "dummy"
    env["TOBBELKIN_MIDI"] = "jack"
    env.pop("WAYLAND_DISPLAY", None)
    jackd = keyboard = app = None
    with tempfile.TemporaryDirectory() as work:
        try:
            trace, err = os.path.join(work, "trace.txt"), os.path.join(work, "err.txt")
            script = os.path.join(work, "script.txt")
            with open(script, "w") as f:
                f.write("wait 60000\nquit\n")
            with open(err, "w") as errors:
                app = subprocess.Popen([binary, "--script", script, "--data-dir", os.path.join(work, "data"),
                                        "--trace", trace, "--scene", "piano", "--modo", "pentagrama",
                                        "--seed", "1"], env=env, stdout=subprocess.DEVNULL, stderr=errors)
            wait_for("the piano", lambda: "scene piano" in read(trace), 30)
            wait_for("no JACK said", lambda: "MIDI: no JACK" in read(err), 15)

            # The server comes after the app, as when a musician starts JACK later.
            jackd = subprocess.Popen(["jackd", "--no-realtime", "-d", "dummy", "-r", "48000", "-p", "256"],
                                     env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            up = subprocess.run(["jack_wait", "-w", "-t", "10"], env=env, capture_output=True, text=True)
            if up.returncode != 0 or jackd.poll() is not None:
                stop(jackd)
                stop(app)
                skip("no JACK server could start: " + (jackd.stderr.read() if jackd.stderr else "")[-500:])

            # Plugged in after the launch: a note of 6000 frames every half second.
            keyboard = subprocess.Popen(["jack_midiseq", "kbd", "24000", "0", "60", "6000"], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wait_for("the keyboard found", lambda: "MIDI keyboard: kbd:" in read(err), 15)
            said = read(err)
            if said.count("MIDI: no JACK") != 1 or "Cannot connect to server" in said:
                sys.exit("FAILED: the tries before the server were not quiet\n" + said[-2000:])

            def heard():
                lines = read(trace).splitlines()
                ons = [i for i, l in enumerate(lines) if " midi on 60 " in l]
                return len(ons) >= 2 and any(C4_CAT in l for l in lines[ons[0] + 1:ons[0] + 4])
            wait_for("two middle Cs heard", heard, 15)
            lines = read(trace).splitlines()
            if not any(" midi off 60" in l for l in lines):
                sys.exit("FAILED: no note-off reached the app\n" + "\n".join(lines[-20:]))

            stop(keyboard)  # unplugged
            wait_for("the keyboard let go", lambda: "MIDI keyboard gone: kbd:" in read(err), 15)
            if app.poll() is not None:
                sys.exit(f"FAILED: the app ended when the keyboard went (status {app.returncode})\n" + read(err)[-2000:])
            app.terminate()  # ends through the app's own path, with status 143
            status = app.wait(timeout=20)
            if status != 143 or " exit" not in read(trace):
                sys.exit(f"FAILED: status {status} at the end\n" + read(err)[-2000:])
        except TimeoutError as waited:
            sys.exit(f"FAILED: waited in vain for {waited}\n--- trace\n" + read(os.path.join(work, "trace.txt"))[-2000:]
                     + "\n--- stderr\n" + read(os.path.join(work, "err.txt"))[-2000:])
        finally:
            stop(keyboard)
            stop(app)
            stop(jackd)
    print("passed")


if __name__ == "__main__":
    main()
