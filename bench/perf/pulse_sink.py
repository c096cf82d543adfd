"""A PulseAudio server of our own with one null sink, for the benches that need a sound
server that takes buffers at a device's pace (and its monitor, to hear what was played)."""
import os
import shutil
import subprocess
import sys
import time


def start_pulse(work, log_level="debug"):
    """Starts the server in `work`; returns (process, environment for its clients, log).
    The sink is named "quiet"; its monitor is "quiet.monitor"."""
    if not shutil.which("pulseaudio"):
        sys.exit("pulseaudio is not installed (apt-get install pulseaudio)")
    socket, log = os.path.join(work, "native"), os.path.join(work, "pulse.log")
    env = dict(os.environ, PULSE_RUNTIME_PATH=os.path.join(work, "run"),
               PULSE_STATE_PATH=os.path.join(work, "state"))
    proc = subprocess.Popen(
        ["pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
         f"--log-target=file:{log}", f"--log-level={log_level}", "--log-time=1",
         "-L", "module-null-sink sink_name=quiet",
         "-L", f"module-native-protocol-unix auth-anonymous=1 socket={socket}"],
        env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(50):
        if os.path.exists(socket):
            break
        time.sleep(0.1)
    # The server's sink thread is real-time, its main thread (which tells the app when to
    # write) only niced: under load it came late itself. Raised, the server is as steady
    # as a device; without the right to, it stays as it is.
    subprocess.run(["chrt", "-f", "-p", "3", str(proc.pid)], capture_output=True)
    client = dict(os.environ, SDL_AUDIODRIVER="pulseaudio", PULSE_SERVER=f"unix:{socket}")
    return proc, client, log
