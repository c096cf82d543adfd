#!/usr/bin/env python3
"""A windowed run on a real X display ends cleanly: status 0 and, in the sanitized build,
no leak report (SDL's X11 video pulls in libdbus, which keeps a block of its own to the
end; the leak check must not fail every run for it).

Exits 77 (skipped) with a message when Xvfb is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from fullscreen_test import skip, start_x, stop  # noqa: E402


def main():
    binary = sys.argv[1]
    if not shutil.which("Xvfb"):
        skip("no Xvfb")
    env = dict(os.environ)
    env.pop("WAYLAND_DISPLAY", None)
    env["SDL_AUDIODRIVER"] = "dummy"
    xvfb = start_x(env)
    try:
        with tempfile.TemporaryDirectory() as work:
            script = os.path.join(work, "script.txt")
            with open(script, "w") as f:
                f.write("wait 500\nquit\n")
            run = subprocess.run([binary, "--script", script, "--data-dir",
                                  os.path.join(work, "data")],
                                 env=env, capture_output=True, text=True, timeout=60)
    finally:
        stop([xvfb])
    if run.returncode != 0 or "LeakSanitizer" in run.stderr:
        sys.exit(f"FAILED: status {run.returncode}\n{run.stderr[-3000:]}")
    print("passed")


if __name__ == "__main__":
    main()
