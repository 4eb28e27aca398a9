#!/usr/bin/python3
"""A long export run on a terminal (a pseudo-terminal), as a user runs it.

finish:    the progress line shows the share done and the time left, and is
           erased once the picture is written; nothing else is printed but,
           on a machine slow enough for it to take over a minute, the line
           that says so.
interrupt: Ctrl+C while the progress shows ends the program at once, by the
           signal, with the line erased and no file left behind.

Usage: terminal_export.py PROGRAM CASE
"""
import os
import pty
import re
import select
import signal
import sys
import tempfile
import time

CLEAR = b"\r\x1b[K"
PROGRESS = re.compile(
    r"spirala: \d+ % hotovo, zbývá asi (\d+ d )?(\d+ h )?(\d+ min )?\d+ (s|min|h)".encode())


def fail(message):
    print(f"terminal_export {sys.argv[2]}: {message}", file=sys.stderr)
    sys.exit(1)


def main():
    program, case = sys.argv[1], sys.argv[2]
    folder = tempfile.mkdtemp()
    target = os.path.join(folder, "road.png")
    # Seconds of ticks for a coefficient whose point never rests (several
    # times the quiet start, however fast the machine), or hours of them to
    # interrupt.
    angle = "4e7" if case == "finish" else "1e12"
    pid, fd = pty.fork()
    if pid == 0:
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["XDG_RUNTIME_DIR"] = folder
        # Hours of ticks are refused unless asked for.
        os.execve(program, [program, "--fi", angle, "--a", "1e300", "--export", target,
                            "--allow-long"], env)
    shown = b""
    deadline = time.monotonic() + 600
    interrupted = False
    while time.monotonic() < deadline:
        ready, _, _ = select.select([fd], [], [], 1)
        if ready:
            try:
                chunk = os.read(fd, 4096)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
        if case == "interrupt" and not interrupted and PROGRESS.search(shown):
            # What the terminal sends for Ctrl+C.
            os.write(fd, b"\x03")
            interrupted = True
    _, status = os.waitpid(pid, 0)
    if not PROGRESS.search(shown):
        fail(f"no progress shown: {shown!r}")
    if not shown.endswith(CLEAR) and not shown.endswith(CLEAR + b"^C"):
        fail(f"the line was not erased at the end: {shown[-80:]!r}")
    if case == "finish":
        if not os.WIFEXITED(status) or os.WEXITSTATUS(status) != 0:
            fail(f"status {status}: {shown[-200:]!r}")
        if not os.path.getsize(target):
            fail("no picture written")
        stray = re.sub(rb"\r\x1b\[K(spirala: \d+ % hotovo, [^\r]*)?", b"", shown)
        stray = re.sub("^spirala: zápis potrvá asi [^\r\n]*\r?\n".encode(), b"", stray)
        if stray:
            fail(f"printed more than the progress: {stray!r}")
    else:
        if not interrupted:
            fail("the progress never showed, so Ctrl+C was not tried")
        if not os.WIFSIGNALED(status) or os.WTERMSIG(status) != signal.SIGINT:
            fail(f"not ended by Ctrl+C: status {status}")
        left = os.listdir(folder)
        if left:
            fail(f"left behind: {left}")
    print(f"terminal_export {case}: passed")


main()
