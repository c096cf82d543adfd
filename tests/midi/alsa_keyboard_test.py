#!/usr/bin/env python3
"""A MIDI keyboard through the ALSA sequencer: the app runs on the piano, finds the
sequencer's "Midi Through" port (snd-seq-dummy's, which passes on whatever is played into
it), and aplaymidi plays a small file of three middle Cs into that port; each note-on
must write a "midi on 60" trace line followed by the sound of the key it pressed, the
note-offs must come too, and the app ends cleanly.

Exits 77 (skipped) with a message where the machine has no ALSA sequencer (no
/dev/snd/seq: a container, or a kernel without snd-seq), no Midi Through port
(`modprobe snd-seq-dummy` gives one) or no aplaymidi (Debian's alsa-utils).
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

from midi_harness import (app_env, end_cleanly, failed_waiting, middle_c_heard, read, skip, start_app, stop,
                          wait_for)


def three_middle_cs():
    """A format 0 file at 120 beats a minute: middle C three times, a beat each."""
    events = b""
    for _ in range(3):
        events += bytes([0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0])  # on, then off 480 ticks later
    events += bytes([0x00, 0xFF, 0x2F, 0x00])
    return (b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) +
            b"MTrk" + struct.pack(">I", len(events)) + events)


def through_port():
    """The address of the sequencer's Midi Through port ("14:0"), or None."""
    listing = subprocess.run(["aplaymidi", "-l"], capture_output=True, text=True).stdout
    for line in listing.splitlines():
        found = re.match(r"\s*(\d+:\d+)\s+.*Midi Through", line)
        if found:
            return found.group(1)
    return None


def main():
    binary = sys.argv[1]
    if not os.path.exists("/dev/snd/seq"):
        skip("no ALSA sequencer on this machine (no /dev/snd/seq); where the kernel has sound, "
             "`sudo modprobe snd-seq-dummy` gives one")
    if not shutil.which("aplaymidi"):
        skip("no aplaymidi (Debian's alsa-utils)")
    port = through_port()
    if not port:
        skip("the sequencer has no Midi Through port (`sudo modprobe snd-seq-dummy` gives one)")
    app = None
    with tempfile.TemporaryDirectory() as work:
        try:
            app, trace, err = start_app(binary, work, app_env("alsa"))
            wait_for("the Midi Through port found", lambda: "MIDI keyboard: Midi Through" in read(err), 15)
            song = os.path.join(work, "three.mid")
            with open(song, "wb") as f:
                f.write(three_middle_cs())
            played = subprocess.run(["aplaymidi", "-p", port, song], capture_output=True, text=True, timeout=30)
            if played.returncode != 0:
                sys.exit("FAILED: aplaymidi could not play into " + port + ": " + played.stderr)
            wait_for("three middle Cs heard", lambda: middle_c_heard(trace, 3), 15)
            if read(trace).count(" midi off 60") < 3:
                sys.exit("FAILED: the note-offs did not all reach the app\n" + read(trace)[-2000:])
            end_cleanly(app, trace, err)
        except TimeoutError as waited:
            failed_waiting(waited, work)
        finally:
            stop(app)
    print("passed")


if __name__ == "__main__":
    main()
