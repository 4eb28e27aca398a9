#!/usr/bin/python3
"""Compares the whole spirala program with a bare Qt program that traces the
same spiral, on a virtual X server with a window manager: the one the
end-to-end tests use, from scripts/with-x-session, which this script runs
itself under.

Both programs are driven alike: the same keys (the typical road's entries,
typed by scripts/x_session.sh, then Space on OK) and watched from outside
through their pixels, so neither needs to know it is measured. For each
program and run it takes:

  idle before  CPU over IDLE seconds after start-up, before any key
  idle settled CPU over the next IDLE seconds, still before any key (a
               caret left alone stops blinking after ten seconds)
  trace wall   Space on OK until the trace's last point turns black on screen
  trace CPU    CPU over that time, in % of one core and in milliseconds
  trace X server CPU  the X server's CPU over that time, in milliseconds,
               less what the same watching of a still window costs it (the
               pixel is read once a millisecond, which the server pays for)
  trace wake-ups      the program's context switches over that time, all
               threads: each time it slept and was woken, or was preempted
  idle after   CPU over IDLE seconds after the trace
  peak memory  VmHWM just before the program is ended

Start-up, from launch until the form colour shows at a control-free spot,
varies more from launch to launch, so it gets launches of its own.
Launches and runs alternate between the programs, and the medians are
printed with the ratio program / bare.

Usage: compare_programs.py SPIRALA BARE_SPIRAL [--runs N] [--launches N] [--idle SECONDS]
"""
import argparse
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, XK, display as xdisplay, error as xerror
from Xlib.ext import xtest

FORM_COLOUR = (240, 240, 240)
FORM_SPOT = (30, 500)        # client pixel with no control over it
LAST_POINT = (537, 387)      # picture pixel (121, 347) at Image1's (416, 40)
BLACK = (0, 0, 0)
POLL_SECONDS = 0.001
TIMEOUT_SECONDS = 20
WITH_X_SESSION = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "with-x-session")


def wait_until(condition, what, timeout=TIMEOUT_SECONDS, poll=0.01):
    deadline = time.perf_counter() + timeout
    while time.perf_counter() < deadline:
        result = condition()
        if result:
            return result
        time.sleep(poll)
    raise RuntimeError(f"timed out waiting for {what}")


def in_x_session():
    """Whether scripts/with-x-session started the X server of this run."""
    session = os.environ.get("X_SESSION_DISPLAY")
    return bool(session) and session == os.environ.get("DISPLAY")


class XSession:
    """The X server and openbox that scripts/with-x-session started."""

    def __init__(self, scratch):
        self.name = os.environ["DISPLAY"]
        # The programs get the environment they always got, without the
        # typing functions the session exports for bash.
        plain = {key: value for key, value in os.environ.items() if not key.startswith("BASH_FUNC_")}
        self.env = dict(plain, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=scratch)
        self.server_pid = int(os.environ["X_SESSION_SERVER_PID"])
        self.display = xdisplay.Display(self.name)
        self.root = self.display.screen().root

    def close(self):
        self.display.close()

    def window_of(self, pid):
        """The managed top-level window whose _NET_WM_PID is pid, or None."""
        clients = self.root.get_full_property(self.display.intern_atom("_NET_CLIENT_LIST"), X.AnyPropertyType)
        wm_pid = self.display.intern_atom("_NET_WM_PID")
        for window_id in (clients.value if clients else []):
            window = self.display.create_resource_object("window", window_id)
            try:
                owner = window.get_full_property(wm_pid, X.AnyPropertyType)
            except xerror.XError:
                continue
            if owner and owner.value[0] == pid:
                return window
        return None

    def pixel(self, window, spot):
        """(r, g, b) at a client pixel, or None while the window is not viewable."""
        try:
            image = window.get_image(spot[0], spot[1], 1, 1, X.ZPixmap, 0xFFFFFFFF)
        except xerror.XError:
            return None
        blue, green, red = image.data[0], image.data[1], image.data[2]
        return (red, green, blue)

    def active_window_id(self):
        active = self.root.get_full_property(self.display.intern_atom("_NET_ACTIVE_WINDOW"), X.AnyPropertyType)
        return active.value[0] if active else None

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True)

    def type_typical_entries(self):
        """Types with the shell function the session exports, so the
        end-to-end tests, the run without a display and this comparison
        all press the same keys."""
        subprocess.run(["bash", "-ec", "type_typical_entries"], check=True)

    def press_and_release(self, key):
        keycode = self.display.keysym_to_keycode(XK.string_to_keysym(key))
        xtest.fake_input(self.display, X.KeyPress, keycode)
        xtest.fake_input(self.display, X.KeyRelease, keycode)
        self.display.sync()


def thread_cpu_ns(pid):
    """CPU time of each of the process's threads, in nanoseconds, by thread
    id. /proc/PID/stat's utime + stime count in clock ticks (10 ms), too
    coarse for an idle program over ten seconds, so the threads' run times
    come from schedstat."""
    times = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                times[task] = int(schedstat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # the thread ended meanwhile
    return times


def cpu_seconds_since(pid, before):
    """CPU time used since the sample `before`, thread by thread: a thread
    that ends in between would otherwise take its whole past with it and
    make the difference negative. What an ended thread used after `before`
    is lost; the programs' threads outlive the measurements."""
    now = thread_cpu_ns(pid)
    return sum(ns - before.get(task, 0) for task, ns in now.items()) / 1e9


def context_switches(pid):
    """Voluntary and involuntary context switches of all the process's
    threads so far, by thread id."""
    switches = {}
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                switches[task] = sum(int(line.split()[1]) for line in status if "ctxt_switches:" in line)
        except (FileNotFoundError, ProcessLookupError):
            pass
    return switches


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def cpu_percent_over(pid, seconds):
    before = thread_cpu_ns(pid)
    time.sleep(seconds)
    return 100 * cpu_seconds_since(pid, before) / seconds


class Run:
    """One launch of one program, measured from start-up to its end."""

    def __init__(self, session, program, scratch):
        self.session = session
        self.log = open(os.path.join(scratch, os.path.basename(program) + ".log"), "a")
        self.started = time.perf_counter()
        self.process = subprocess.Popen([program], env=session.env, stdout=self.log, stderr=self.log)
        self.window = None

    def wait_for_first_frame(self):
        """Seconds from launch until the form colour shows on screen."""
        def painted():
            if self.process.poll() is not None:
                raise RuntimeError(f"the program ended with status {self.process.returncode}")
            if self.window is None:
                self.window = self.session.window_of(self.process.pid)
                if self.window is None:
                    return False
            return self.session.pixel(self.window, FORM_SPOT) == FORM_COLOUR
        wait_until(painted, "the first frame", poll=POLL_SECONDS)
        return time.perf_counter() - self.started

    def type_entries(self):
        session = self.session
        session.xdotool("windowactivate", str(self.window.id))
        wait_until(lambda: session.active_window_id() == self.window.id, "the window to become active")
        time.sleep(0.3)
        session.type_typical_entries()
        time.sleep(0.3)
        if self.session.pixel(self.window, LAST_POINT) == BLACK:
            raise RuntimeError("the trace's last point is black before OK")

    def trace(self):
        """Presses OK with Space; returns the trace's figures."""
        pid = self.process.pid
        server = self.session.server_pid
        self.session.press_and_release("space")
        pressed = time.perf_counter()
        cpu_before = thread_cpu_ns(pid)
        server_before = thread_cpu_ns(server)
        switches_before = context_switches(pid)
        wait_until(lambda: self.session.pixel(self.window, LAST_POINT) == BLACK, "the end of the trace",
                   poll=POLL_SECONDS)
        wall = time.perf_counter() - pressed
        switches = context_switches(pid)
        cpu = 100 * cpu_seconds_since(pid, cpu_before) / wall
        server_during_trace = cpu_seconds_since(server, server_before)
        server_watching = self.server_cpu_watching_for(wall)
        return {
            "trace wall": wall,
            "trace CPU": cpu,
            "trace CPU time": wall * cpu * 10,
            "trace X server CPU": 1000 * max(0.0, server_during_trace - server_watching),
            "trace wake-ups": sum(count - switches_before.get(task, 0) for task, count in switches.items()),
        }

    def server_cpu_watching_for(self, seconds):
        """The X server's CPU seconds for reading the still picture's pixel
        as often as the trace was watched, for as long."""
        before = thread_cpu_ns(self.session.server_pid)
        end = time.perf_counter() + seconds
        while time.perf_counter() < end:
            self.session.pixel(self.window, LAST_POINT)
            time.sleep(POLL_SECONDS)
        return cpu_seconds_since(self.session.server_pid, before)

    def end(self):
        self.process.send_signal(signal.SIGTERM)
        self.process.wait()
        self.log.close()


def measure(session, program, scratch, idle_seconds):
    run = Run(session, program, scratch)
    try:
        run.wait_for_first_frame()
        figures = {}
        time.sleep(1)
        figures["idle before"] = cpu_percent_over(run.process.pid, idle_seconds)
        figures["idle settled"] = cpu_percent_over(run.process.pid, idle_seconds)
        run.type_entries()
        figures.update(run.trace())
        time.sleep(1)
        figures["idle after"] = cpu_percent_over(run.process.pid, idle_seconds)
        figures["peak memory"] = peak_memory_kib(run.process.pid)
    finally:
        run.end()
    return figures


def start_up_seconds(session, program, scratch):
    run = Run(session, program, scratch)
    try:
        return run.wait_for_first_frame()
    finally:
        run.end()


# measure, unit, how to show it, target for the ratio (or for spirala alone)
ROWS = [
    ("idle before", "% core", "{:.3f}", "spirala < 0.1 %"),
    ("idle settled", "% core", "{:.3f}", "spirala < 0.1 %"),
    ("idle after", "% core", "{:.3f}", "spirala < 0.1 %"),
    ("trace CPU", "% core", "{:.1f}", "ratio <= 0.25"),
    ("trace CPU time", "ms", "{:.0f}", ""),
    ("trace X server CPU", "ms", "{:.0f}", "ratio <= 0.3"),
    ("trace wake-ups", "count", "{:.0f}", "spirala <= 1000"),
    ("trace wall", "s", "{:.3f}", "spirala <= 3.005 (1.005 x 2990 ticks of 1 ms)"),
    ("start-up", "s", "{:.3f}", "ratio <= 1.1"),
    ("peak memory", "KiB", "{:.0f}", "ratio <= 1.1"),
]


def print_table(medians, runs, launches):
    print(f"\nspirala vs bare Qt, medians of {runs} runs (start-up: of {launches} launches)")
    print(f"{'measure':<20}{'unit':<8}{'spirala':>10}{'bare':>10}{'ratio':>9}   target")
    for name, unit, shown, target in ROWS:
        ours, bare = medians["spirala"][name], medians["bare"][name]
        ratio = f"{ours / bare:.3f}" if bare > 0 else "-"
        print(f"{name:<20}{unit:<8}{shown.format(ours):>10}{shown.format(bare):>10}{ratio:>9}   {target}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("spirala")
    parser.add_argument("bare")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--launches", type=int, default=9, help="launches to time the start-up")
    parser.add_argument("--idle", type=float, default=10, help="seconds of each idle measurement")
    arguments = parser.parse_args()
    if not in_x_session():
        os.execv(WITH_X_SESSION, [WITH_X_SESSION, sys.executable, os.path.abspath(__file__), *sys.argv[1:]])
    programs = {"spirala": os.path.abspath(arguments.spirala), "bare": os.path.abspath(arguments.bare)}

    with tempfile.TemporaryDirectory() as scratch:
        session = XSession(scratch)
        try:
            # One unmeasured launch each, so neither pays for a cold file cache.
            for program in programs.values():
                start_up_seconds(session, program, scratch)
            start_ups = {name: [] for name in programs}
            for _ in range(arguments.launches):
                for name, program in programs.items():
                    start_ups[name].append(start_up_seconds(session, program, scratch))
            results = {name: [] for name in programs}
            for run in range(1, arguments.runs + 1):
                for name, program in programs.items():
                    figures = measure(session, program, scratch, arguments.idle)
                    results[name].append(figures)
                    print(f"run {run} {name:<8}" + "  ".join(
                        f"{key} {shown.format(figures[key])}" for key, _, shown, _ in ROWS if key in figures),
                        flush=True)
        finally:
            session.close()
    medians = {name: {key: statistics.median(figures[key] for figures in runs)
                      for key, _, _, _ in ROWS if key != "start-up"}
               for name, runs in results.items()}
    for name, times in start_ups.items():
        medians[name]["start-up"] = statistics.median(times)
    print_table(medians, arguments.runs, arguments.launches)


if __name__ == "__main__":
    sys.exit(main())
