#!/usr/bin/python3
"""The window's sound against its targets, on the virtual X server of the
end-to-end tests and a PulseAudio null sink of its own, whose monitor is
read here as it plays (parec, 5 ms of latency asked for) and each block
timestamped on arrival.

For the typical road, typed as the tests type it, with "Ozvučit kreslení"
on (Ctrl+Shift+O) and, in alternate runs, off:

  trace wall     Space on OK until the trace's last point turns black
  trace CPU time the program's CPU over that time, all threads
  sound start    when the sink first hears the tone, after the moment the
                 trace's point reaches the picture (tick 45, 45 ms after OK)
  sound end      when the sink last hears it, after the last point turned
                 black on screen

Targets: trace wall with sound at most 1.005 x 2.99 s; its CPU at most 2x
without; the sound's start and end each within 50 ms.

Usage: sound_timing.py SPIRALA [--runs N]
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

import numpy

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from compare_programs import (  # noqa: E402
    BLACK, LAST_POINT, POLL_SECONDS, WITH_X_SESSION, Run, XSession, cpu_seconds_since,
    in_x_session, thread_cpu_ns, wait_until)

RATE = 48000
FIRST_AUDIBLE_TICK = 45


class SoundServer:
    """PulseAudio with one null sink, its monitor read in a thread."""

    def __init__(self, scratch, env):
        self.env = dict(env, HOME=os.path.join(scratch, "home"), PULSE_RUNTIME_PATH=os.path.join(scratch, "pulse"))
        self.env.pop("PULSE_SERVER", None)
        os.makedirs(self.env["HOME"], exist_ok=True)
        self.server = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "-n",
             "--load=module-null-sink sink_name=spirala_bench rate=48000 channels=2",
             "--load=module-native-protocol-unix", f"--log-target=file:{scratch}/pulse.log"],
            env=self.env)
        wait_until(lambda: subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0,
                   "the sound server")
        subprocess.run(["pactl", "set-default-sink", "spirala_bench"], env=self.env, check=True)
        self.blocks = []  # (arrival time, samples)
        self.reader = subprocess.Popen(
            ["parec", "--device=spirala_bench.monitor", "--rate=48000", "--channels=1",
             "--format=float32le", "--latency-msec=5", "--raw"], env=self.env, stdout=subprocess.PIPE)
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        while True:
            data = self.reader.stdout.read1(4096)
            if not data:
                return
            self.blocks.append((time.perf_counter(), numpy.frombuffer(data[:len(data) // 4 * 4], "<f4")))

    def heard_between(self, start, end):
        """When the first and the last loud sample arrived, between two
        times; None when nothing was loud."""
        loud = []
        for arrival, samples in self.blocks:
            if start <= arrival <= end:
                above = numpy.flatnonzero(numpy.abs(samples) > 0.01)
                for index in (above[:1].tolist() + above[-1:].tolist()):
                    # A block arrives once its last sample has been played.
                    loud.append(arrival - (len(samples) - 1 - index) / RATE)
        return (min(loud), max(loud)) if loud else None

    def close(self):
        for process in (self.reader, self.server):
            process.terminate()
            process.wait()


def measure(session, sound, program, scratch, sound_on):
    session.env.update(HOME=sound.env["HOME"], PULSE_RUNTIME_PATH=sound.env["PULSE_RUNTIME_PATH"])
    run = Run(session, program, scratch)
    try:
        run.wait_for_first_frame()
        if sound_on:
            session.xdotool("windowactivate", str(run.window.id))
            wait_until(lambda: session.active_window_id() == run.window.id, "the window to become active")
            session.xdotool("key", "ctrl+shift+o")
        run.type_entries()
        pid = run.process.pid
        cpu_before = thread_cpu_ns(pid)
        session.press_and_release("space")
        pressed = time.perf_counter()
        wait_until(lambda: session.pixel(run.window, LAST_POINT) == BLACK, "the end of the trace", poll=POLL_SECONDS)
        ended = time.perf_counter()
        figures = {"trace wall": ended - pressed, "trace CPU time": 1000 * cpu_seconds_since(pid, cpu_before)}
        time.sleep(0.5)
        heard = sound.heard_between(pressed, time.perf_counter())
        if sound_on:
            if heard is None:
                raise RuntimeError("the sink heard nothing with the sound on")
            figures["sound start"] = 1000 * (heard[0] - pressed - FIRST_AUDIBLE_TICK / 1000)
            figures["sound end"] = 1000 * (heard[1] - ended)
        elif heard is not None:
            raise RuntimeError("the sink heard the trace with the sound off")
    finally:
        run.end()
    return figures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("spirala")
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    if not in_x_session():
        os.execv(WITH_X_SESSION, [WITH_X_SESSION, sys.executable, os.path.abspath(__file__), *sys.argv[1:]])
    program = os.path.abspath(arguments.spirala)
    results = {True: [], False: []}
    with tempfile.TemporaryDirectory() as scratch:
        session = XSession(scratch)
        sound = SoundServer(scratch, session.env)
        try:
            # One unmeasured run, so that neither the sound server's first
            # stream nor a cold file cache counts.
            measure(session, sound, program, scratch, True)
            for run in range(1, arguments.runs + 1):
                for sound_on in (True, False):
                    figures = measure(session, sound, program, scratch, sound_on)
                    results[sound_on].append(figures)
                    print(f"run {run} sound {'on ' if sound_on else 'off'} " +
                          "  ".join(f"{key} {value:.3f}" for key, value in figures.items()), flush=True)
        finally:
            sound.close()
            session.close()
    on = {key: statistics.median(f[key] for f in results[True]) for key in results[True][0]}
    off = {key: statistics.median(f[key] for f in results[False]) for key in results[False][0]}
    print(f"\nthe window's sound, medians of {arguments.runs} runs")
    print(f"trace wall, sound on   {on['trace wall']:.3f} s     target <= {1.005 * 2.99:.3f} s")
    print(f"trace wall, sound off  {off['trace wall']:.3f} s")
    ratio = on["trace CPU time"] / off["trace CPU time"]
    print(f"trace CPU, on / off    {on['trace CPU time']:.0f} / {off['trace CPU time']:.0f} ms = {ratio:.2f}"
          "   target <= 2")
    print(f"sound start            {on['sound start']:.1f} ms after the point reaches the picture   target <= 50")
    print(f"sound end              {on['sound end']:.1f} ms after the last point shows   target <= 50")


if __name__ == "__main__":
    sys.exit(main())
