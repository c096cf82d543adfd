#!/usr/bin/env python3
"""A MIDI keyboard through a real JACK server (its dummy driver, no sound card): the app
runs on the piano before there is any JACK server (it says so once and keeps trying,
quietly); the server is started after it, then a keyboard (jack_midiseq, a client that
plays middle C over and over) is plugged in and must be found and heard, each note-on
writing a "midi on 60" trace line followed by the sound of the key it pressed; then it
is unplugged and the app plays on. The server is stopped (the app lets it go) and
started again: a keyboard plugged into the new server is heard too, and the app ends
cleanly.

Exits 77 (skipped) with a message where jackd or its example clients are missing or no
JACK server can start.
"""
import os
import shutil
import subprocess
import sys
import tempfile

from midi_harness import (app_env, end_cleanly, failed_waiting, middle_c_heard, read, skip, start_app, stop,
                          wait_for)


def start_jackd(env):
    """A JACK server on its dummy driver, or None (stopped) when it does not come up."""
    jackd = subprocess.Popen(["jackd", "--no-realtime", "-d", "dummy", "-r", "48000", "-p", "256"],
                             env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    up = subprocess.run(["jack_wait", "-w", "-t", "10"], env=env, capture_output=True, text=True)
    if up.returncode != 0 or jackd.poll() is not None:
        stop(jackd)
        return None, (jackd.stderr.read() if jackd.stderr else "")[-500:]
    return jackd, ""


def plug_keyboard(env, name):
    """A keyboard that plays middle C, a note of 6000 frames every half second."""
    return subprocess.Popen(["jack_midiseq", name, "24000", "0", "60", "6000"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def main():
    binary = sys.argv[1]
    for tool in ("jackd", "jack_wait", "jack_midiseq"):
        if not shutil.which(tool):
            skip(f"no {tool} (Debian's jackd2)")
    env = app_env("jack")
    env["JACK_DEFAULT_SERVER"] = f"tobbelkin-test-{os.getpid()}"
    env["JACK_NO_AUDIO_RESERVATION"] = "1"
    jackd = keyboard = app = None
    with tempfile.TemporaryDirectory() as work:
        try:
            app, trace, err = start_app(binary, work, env)
            wait_for("no JACK said", lambda: "MIDI: no JACK" in read(err), 15)

            # The server comes after the app, as when a musician starts JACK later.
            jackd, why = start_jackd(env)
            if not jackd:
                stop(app)
                skip("no JACK server could start: " + why)

            keyboard = plug_keyboard(env, "kbd")
            wait_for("the keyboard found", lambda: "MIDI keyboard: kbd:" in read(err), 15)
            said = read(err)
            if said.count("MIDI: no JACK") != 1 or "Cannot connect to server" in said:
                sys.exit("FAILED: the tries before the server were not quiet\n" + said[-2000:])
            wait_for("two middle Cs heard", lambda: middle_c_heard(trace, 2), 15)
            lines = read(trace).splitlines()
            if not any(" midi off 60" in l for l in lines):
                sys.exit("FAILED: no note-off reached the app\n" + "\n".join(lines[-20:]))

            stop(keyboard)  # unplugged
            wait_for("the keyboard let go", lambda: "MIDI keyboard gone: kbd:" in read(err), 15)

            # The server stops and comes back: the app lets the old one go and finds the new.
            stop(jackd)
            wait_for("the server let go", lambda: "MIDI: the JACK server stopped" in read(err), 15)
            jackd, why = start_jackd(env)
            if not jackd:
                sys.exit("FAILED: the JACK server did not start a second time: " + why)
            heard_before = read(trace).count(" midi on 60 ")
            keyboard = plug_keyboard(env, "kbd2")
            wait_for("the keyboard on the new server", lambda: "MIDI keyboard: kbd2:" in read(err), 15)
            wait_for("middle C from the new server", lambda: read(trace).count(" midi on 60 ") > heard_before, 15)
            end_cleanly(app, trace, err)
        except TimeoutError as waited:
            failed_waiting(waited, work)
        finally:
            stop(keyboard)
            stop(app)
            stop(jackd)
    print("passed")


if __name__ == "__main__":
    main()
