#!/usr/bin/env python3
"""F11 twice in a real window: each time the piano's keys are drawn where a layout for the
window's real size puts them, inside the window.

The app runs in the piano under a private Xvfb, with no window manager or with openbox.
The window's real size comes from the X server (xwininfo), its pixels from xwd; the keys'
places come from the app's own display-tree dump, mapped to the window as the letterbox
maps the content. A layout made for a size the window never got (full screen that no
manager granted) draws the keys elsewhere, or below the window.

Exits 77 (skipped) with a message when Xvfb, the manager or the X tools are missing.
"""
import argparse
import ctypes
import ctypes.util
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

CONTENT_W, CONTENT_H = 720, 480
SCREEN = (1920, 1080)


def skip(why):
    print(f"SKIPPED: {why}")
    sys.exit(77)


class TimedOut(Exception):
    pass


def wait_for(what, check, seconds=20.0):
    """Polls `check` until it returns something true; fails the test after `seconds`
    (generous: a loaded machine runs many such tests at once)."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise TimedOut(f"timed out waiting for {what}")


def start_x(env, screen=SCREEN, extra=()):
    """A private X server; its display goes into `env`. It never resets: a server that
    resets when its last client leaves (a polling xdotool) refuses a client that is
    connecting meanwhile, and the app, starting then, found no display."""
    read, write = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                             f"{screen[0]}x{screen[1]}x24", "-nolisten", "tcp", "-noreset",
                             *extra],
                            pass_fds=[write], stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as f:
        number = f.readline().strip()
    if not number:
        skip("Xvfb did not start")
    env["DISPLAY"] = f":{number}"
    return xvfb


def xlib():
    """libX11 through ctypes, for what the X tools installed here do not do (set a resource,
    make a window)."""
    x = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    display, window, atom = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong
    for name, result, args in (
            ("XOpenDisplay", display, [ctypes.c_char_p]),
            ("XCloseDisplay", ctypes.c_int, [display]),
            ("XDefaultRootWindow", window, [display]),
            ("XInternAtom", atom, [display, ctypes.c_char_p, ctypes.c_int]),
            ("XChangeProperty", ctypes.c_int, [display, window, atom, atom, ctypes.c_int,
                                               ctypes.c_int, ctypes.c_char_p, ctypes.c_int]),
            ("XCreateSimpleWindow", window, [display, window, ctypes.c_int, ctypes.c_int,
                                             ctypes.c_uint, ctypes.c_uint, ctypes.c_uint,
                                             ctypes.c_ulong, ctypes.c_ulong]),
            ("XSelectInput", ctypes.c_int, [display, window, ctypes.c_long]),
            ("XMapWindow", ctypes.c_int, [display, window]),
            ("XFlush", ctypes.c_int, [display]),
            ("XPending", ctypes.c_int, [display]),
            ("XNextEvent", ctypes.c_int, [display, ctypes.c_void_p])):
        getattr(x, name).restype = result
        getattr(x, name).argtypes = args
    return x


def wait_for_manager(env):
    """Until the window manager maps a window asked of it. Openbox names itself on the root
    window before it answers requests, and a window mapped in between is never shown (SDL,
    showing its window then, waits for the map for good): the probe asks again until its
    window is mapped."""
    wait_for("the window manager", lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in
             run(env, "xprop", "-root", "_NET_SUPPORTING_WM_CHECK"))
    structure_notify, map_notify = 1 << 17, 19
    x = xlib()
    display = x.XOpenDisplay(env["DISPLAY"].encode())
    if not display:
        raise TimedOut("the display cannot be opened to probe the window manager")
    try:
        probe = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 16, 16, 0, 0, 0)
        x.XSelectInput(display, probe, structure_notify)
        event = ctypes.create_string_buffer(192)  # an XEvent

        def mapped():
            x.XMapWindow(display, probe)
            x.XFlush(display)
            deadline = time.monotonic() + 0.5
            while time.monotonic() < deadline:
                while x.XPending(display):
                    x.XNextEvent(display, event)
                    if struct.unpack_from("i", event)[0] == map_notify:
                        return True
                time.sleep(0.02)
            return False

        wait_for("the window manager to map a window", mapped)
    finally:
        x.XCloseDisplay(display)  # the probe goes with its connection


def stop(procs):
    for p in reversed(procs):
        p.terminate()
    for p in procs:
        try:
            p.wait(timeout=5)
        except subprocess.TimeoutExpired:
            p.kill()


def run(env, *args):
    return subprocess.run(args, env=env, capture_output=True, text=True).stdout


def geometry(env, window):
    """The window's real place and size, as the X server has it."""
    out = run(env, "xwininfo", "-id", window)
    fields = {}
    for line in out.splitlines():
        key, _, value = line.strip().partition(":")
        fields[key] = value.strip()
    try:
        return (int(fields["Absolute upper-left X"]), int(fields["Absolute upper-left Y"]),
                int(fields["Width"]), int(fields["Height"]))
    except (KeyError, ValueError):
        return None


def capture(env, window):
    """The window's pixels: (width, height, pixel(x, y) -> (r, g, b))."""
    data = subprocess.run(["xwd", "-silent", "-id", window], env=env, capture_output=True).stdout
    if len(data) < 100:
        return None
    h = struct.unpack(">25I", data[:100])
    header_size, width, height = h[0], h[4], h[5]
    byte_order, bits_per_pixel, bytes_per_line = h[7], h[11], h[12]
    masks, ncolors = h[14:17], h[19]
    if bits_per_pixel != 32:
        sys.exit(f"FAILED: xwd gave {bits_per_pixel} bits a pixel")
    pixels = data[header_size + ncolors * 12:]
    order = "<I" if byte_order == 0 else ">I"

    def channel(value, mask):
        shift = (mask & -mask).bit_length() - 1
        return (value & mask) >> shift

    def pixel(x, y):
        (value,) = struct.unpack_from(order, pixels, y * bytes_per_line + x * 4)
        return tuple(channel(value, m) for m in masks)

    return width, height, pixel


def key_centres(dump_path):
    """The keys' centres in content units; None while the dump is still being written."""
    try:
        with open(dump_path) as f:
            tree = json.load(f)
    except (OSError, ValueError):
        return None
    keys = []

    def walk(node):
        if str(node.get("name", "")).startswith("key "):
            keys.append((node["name"], node["x"], node["y"]))
        for child in node.get("children", []):
            walk(child)

    walk(tree)
    return keys or None


def to_window(x, y, width, height):
    scale = min(width / CONTENT_W, height / CONTENT_H)
    return (int(x * scale + (width - CONTENT_W * scale) / 2),
            int(y * scale + (height - CONTENT_H * scale) / 2))


def key_colours(env, window, keys):
    """Each key's colour at the place a layout for the window's real size gives it."""
    shot = capture(env, window)
    place = geometry(env, window)
    if not shot or not place or (shot[0], shot[1]) != place[2:]:
        return None
    width, height, pixel = shot
    colours = {}
    for name, x, y in keys:
        px, py = to_window(x, y, width, height)
        if not (0 <= px < width and 0 <= py < height):
            return None
        colours[name] = pixel(px, py)
    return colours


def close(a, b):
    return all(abs(p - q) <= 24 for p, q in zip(a, b))


def drawn(colours):
    """The piano as it draws itself: the keys not all one colour and the two octaves alike
    (not a window still black, nor one exposed and not yet drawn again)."""
    first = next(iter(colours.values()))
    octaves_alike = all(close(c, colours[name.replace("2", "3")])
                        for name, c in colours.items() if name.replace("2", "3") in colours)
    return octaves_alike and not all(close(c, first) for c in colours.values())


def check_fullscreen(env, dump):
    """F11 twice, checking the window and its keys each time."""
    # The window as mapped (it is made hidden and shown once dressed), and its place once
    # its first frame is on it: the window manager has placed it by then.
    window = wait_for("the window", lambda: run(env, "xdotool", "search", "--onlyvisible",
                                                "--name", "^Tobbelkin$").split()[:1])[0]
    keys = wait_for("the tree dump", lambda: os.path.exists(dump) and key_centres(dump))
    expected = wait_for("the keys drawn",
                        lambda: (c := key_colours(env, window, keys)) and drawn(c) and c)
    windowed = geometry(env, window)

    for step, want_full in (("first F11", True), ("second F11", False)):
        run(env, "xdotool", "key", "--window", window, "F11")
        if want_full:
            wait_for(f"full screen after the {step}",
                     lambda: (g := geometry(env, window)) and g[2:] == SCREEN)
        else:
            wait_for(f"the window back after the {step}",
                     lambda: geometry(env, window) == windowed)

        def keys_in_place():
            colours = key_colours(env, window, keys)
            return colours and all(close(colours[k], expected[k]) for k in expected)

        wait_for(f"the keys inside the window after the {step}", keys_in_place)
        print(f"{step}: window {geometry(env, window)}, {len(keys)} keys in place")


def run_app(binary, env, scratch, procs):
    """The app in the piano, checked; its errors printed when a wait runs out."""
    dump = os.path.join(scratch, "tree.json")
    script = os.path.join(scratch, "script.txt")
    with open(script, "w") as f:
        # Dumped again and again: on a loaded machine the piano may not be up yet at the
        # first one.
        f.write(f"wait 300\ndump {dump}\n" * 80 + "wait 60000\n")
    with open(os.path.join(scratch, "errors.txt"), "w+") as errors:
        app = subprocess.Popen([binary, "--scene", "piano", "--data-dir", scratch,
                                "--script", script], env=env,
                               stdout=subprocess.DEVNULL, stderr=errors)
        procs.append(app)
        try:
            check_fullscreen(env, dump)
        except TimedOut as e:
            errors.seek(0)
            state = "still runs" if app.poll() is None else f"ended with {app.poll()}"
            sys.exit(f"FAILED: {e}; the app {state}; its errors:\n{errors.read()}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("binary")
    parser.add_argument("--manager", choices=["none", "openbox"], default="none")
    args = parser.parse_args()
    needed = ["Xvfb", "xwininfo", "xwd", "xdotool"]
    if args.manager != "none":
        needed += [args.manager, "xprop"]
    missing = [tool for tool in needed if not shutil.which(tool)]
    if missing:
        skip("not installed: " + ", ".join(missing))

    with tempfile.TemporaryDirectory() as scratch:
        home = os.path.join(scratch, "home")
        # A home of its own: the manager keeps its state there, and runs side by side.
        env = dict(os.environ, SDL_AUDIODRIVER="dummy", HOME=home,
                   XDG_CONFIG_HOME=f"{home}/config", XDG_CACHE_HOME=f"{home}/cache",
                   XDG_RUNTIME_DIR=home)
        env.pop("WAYLAND_DISPLAY", None)
        os.mkdir(home, 0o700)
        procs = [start_x(env)]
        try:
            if args.manager == "openbox":
                procs.append(subprocess.Popen(["openbox"], env=env, stdout=subprocess.DEVNULL,
                                              stderr=subprocess.DEVNULL))
                try:
                    wait_for_manager(env)
                except TimedOut as e:
                    sys.exit(f"FAILED: {e}")
            run_app(args.binary, env, scratch, procs)
        finally:
            stop(procs)  # before the folder goes: the app writes its dumps there
    print("passed")


if __name__ == "__main__":
    main()
