#!/usr/bin/env python3
"""The window a parent first sees, on an ordinary screen and on a 4K one at 192 dpi.

The app starts with no --screen under a private Xvfb of 3840 x 2160 whose X resources say
Xft.dpi (what a desktop's scaling sets); the window's size comes from the X server
(xwininfo), its smallest size from the hints the app gave the window manager (xprop),
read the moment the window is mapped: the window manager places and sizes it by them then.
On the 4K screen a window of the ordinary 1080 x 720 pixels is a stamp a child cannot
play on.

Exits 77 (skipped) with a message when Xvfb or the X tools are missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fullscreen_test import geometry, run, skip, start_x, stop, wait_for, xlib  # noqa: E402

SCREEN = (3840, 2160)


def set_xft_dpi(display, dpi):
    """Xft.dpi in the root window's RESOURCE_MANAGER, as xrdb (not installed) would set it."""
    x = xlib()
    d = x.XOpenDisplay(display.encode())
    if not d:
        skip("cannot open the display to set Xft.dpi")
    data = f"Xft.dpi:\t{dpi}\n".encode()
    x.XChangeProperty(d, x.XDefaultRootWindow(d), x.XInternAtom(d, b"RESOURCE_MANAGER", 0),
                      x.XInternAtom(d, b"STRING", 0), 8, 0, data, len(data))
    x.XCloseDisplay(d)  # flushes the change (the server keeps it: it never resets)


def window_at(binary, dpi):
    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("WAYLAND_DISPLAY", None)
    with tempfile.TemporaryDirectory() as scratch:
        procs = [start_x(env, SCREEN)]
        try:
            set_xft_dpi(env["DISPLAY"], dpi)
            script = os.path.join(scratch, "script.txt")
            with open(script, "w") as f:
                f.write("wait 60000\n")
            procs.append(subprocess.Popen([binary, "--data-dir", scratch, "--script", script],
                                          env=env, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
            window = wait_for("the window", lambda: run(env, "xdotool", "search", "--onlyvisible",
                                                        "--name", "^Tobbelkin$").split()[:1])[0]
            hints = run(env, "xprop", "-id", window, "WM_NORMAL_HINTS")
            size = wait_for("the window's size", lambda: geometry(env, window))[2:]
            return size, hints
        finally:
            stop(procs)  # before the folder goes: the app keeps its lock there


def main():
    missing = [t for t in ["Xvfb", "xwininfo", "xprop", "xdotool"] if not shutil.which(t)]
    if missing:
        skip("not installed: " + ", ".join(missing))
    binary = sys.argv[1]
    failed = False
    for dpi, want in ((96, (1080, 720)), (192, (2160, 1440))):
        size, hints = window_at(binary, dpi)
        print(f"{dpi} dpi: window {size[0]} x {size[1]}")
        if size != want:
            print(f"FAILED: at {dpi} dpi the window is {size}, not {want}")
            failed = True
        if "minimum size: 480 by 320" not in hints:
            print(f"FAILED: no smallest size of 480 x 320 in the hints:\n{hints}")
            failed = True
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
