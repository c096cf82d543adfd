#!/usr/bin/env python3
"""A MIDI keyboard in a headless, scripted run: the script's `midi` lines play the piano
as a keyboard would (the device's ports are not opened headless, where the clock is the
script's): each note-on is traced and sounds its key, a chord sounds every note, middle C moves the
octave up, a note beyond the keyboard sounds the key of its name nearest to it, and the
run ends cleanly.
"""
import os
import subprocess
import sys
import tempfile

SCRIPT = """wait 1500
midi on 60 100
wait 100
midi on 48 90
midi on 52 90
midi on 55 90
wait 100
shot chord.png
midi off 48
midi off 52
midi off 55
midi off 60
wait 100
midi on 84 40
wait 200
quit
"""


def main():
    binary = sys.argv[1]
    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "keys.txt")
        with open(script, "w") as f:
            f.write(SCRIPT)
        trace = os.path.join(work, "trace.txt")
        run = subprocess.run([binary, "--headless", "--screen", "1024x768", "--scene", "piano", "--modo", "pentagrama",
                              "--seed", "1", "--data-dir", os.path.join(work, "data"), "--trace", trace,
                              "--script", script], cwd=work, capture_output=True, text=True, timeout=120)
        if run.returncode != 0:
            sys.exit(f"FAILED: status {run.returncode}\n{run.stderr[-2000:]}")
        lines = open(trace).read().splitlines()
        events = [l.split(" ", 2)[1:] for l in lines]
        heard = [" ".join(e) for e in events if len(e) == 2 and
                 (e[0] == "midi" or (e[0] == "sound" and "/purrbox/" in e[1]))]
        expected = ["midi on 60 100", "sound assets/audio/purrbox/25-C4.mp3",  # the octave up: C3..B4 shown
                    "midi on 48 90", "sound assets/audio/purrbox/13-C3.mp3",
                    "midi on 52 90", "sound assets/audio/purrbox/17-E3.mp3",
                    "midi on 55 90", "sound assets/audio/purrbox/20-G3.mp3",
                    "midi off 48", "midi off 52", "midi off 55", "midi off 60",
                    "midi on 84 40", "sound assets/audio/purrbox/25-C4.mp3"]  # C6: the C nearest it shown
        if heard != expected:
            sys.exit("FAILED: heard\n  " + "\n  ".join(heard))
        if os.path.getsize(os.path.join(work, "chord.png")) < 50000:
            sys.exit("FAILED: the picture of the chord is missing or empty")
    print("passed")


if __name__ == "__main__":
    main()
