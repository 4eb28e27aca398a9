#!/usr/bin/python3
"""The web page against its targets, with the desktop program in the same
run for the CPU the trace may cost:

  page files      the page's own files (fonts apart)     <= 500 KB
  ready           navigation until the form is usable     <= 0.5 s
  trace           Enter on OK until the trace's last tick <= 1.01 x 2.99 s
  renderer CPU    the page's renderer over the trace      <= the desktop's
  against a peer  the page's renderer and GPU CPU over the trace against
                  a plain hand-written canvas page drawing the same spiral
                  segment by segment (bench/peer-canvas/)  ratio <= 1.0
  packages        spirala-web.zip and spirala-scorm12.zip  <= 1 MB each

The pages run in headless Chromium (bench/web_page.mjs); the desktop
program on the virtual X server of the end-to-end tests, driven and
watched as bench/compare_programs.py does, alternating run by run (the
page and its peer taking turns to go first).
Medians are compared.

Usage: web_page.py BUILD_WEB_DIR SPIRALA PACKAGES_DIR [--runs N]
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_programs  # noqa: E402  (beside this script)

HERE = os.path.dirname(os.path.abspath(__file__))
TRACE_LIMIT_SECONDS = 1.01 * 2.99
READY_LIMIT_SECONDS = 0.5
FILES_LIMIT_BYTES = 500 * 1000
PACKAGE_LIMIT_BYTES = 1000 * 1000
PEER = os.path.join(HERE, "peer-canvas")


def page_files_bytes(folder):
    total = 0
    for directory, subfolders, files in os.walk(folder):
        subfolders[:] = [name for name in subfolders if name != "fonts"]
        total += sum(os.path.getsize(os.path.join(directory, name)) for name in files)
    return total


def page_runs(folder, runs):
    output = subprocess.run(["node", os.path.join(HERE, "web_page.mjs"), folder, str(runs)],
                            check=True, capture_output=True, text=True).stdout
    return [json.loads(line) for line in output.splitlines() if line.startswith("{")]


def desktop_trace_cpu_ms(session, program, scratch):
    run = compare_programs.Run(session, program, scratch)
    try:
        run.wait_for_first_frame()
        time.sleep(1)
        run.type_entries()
        return run.trace()["trace CPU time"]
    finally:
        run.end()


def verdict(passed):
    return "ok" if passed else "MISSED"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("web")
    parser.add_argument("spirala")
    parser.add_argument("packages")
    parser.add_argument("--runs", type=int, default=5)
    arguments = parser.parse_args()
    if not compare_programs.in_x_session():
        os.execv(compare_programs.WITH_X_SESSION,
                 [compare_programs.WITH_X_SESSION, sys.executable, os.path.abspath(__file__), *sys.argv[1:]])

    page, peer, desktop = [], [], []
    with tempfile.TemporaryDirectory() as scratch:
        session = compare_programs.XSession(scratch)
        try:
            for run in range(arguments.runs):
                # Each goes first in every other round: whichever follows
                # the desktop program, or the other browser, meets the
                # machine as they left it.
                if run % 2 == 0:
                    page += page_runs(arguments.web, 1)
                    peer += page_runs(PEER, 1)
                else:
                    peer += page_runs(PEER, 1)
                    page += page_runs(arguments.web, 1)
                desktop.append(desktop_trace_cpu_ms(session, os.path.abspath(arguments.spirala), scratch))
                print(f"page {page[-1]}  peer {peer[-1]}  desktop trace CPU {desktop[-1]:.0f} ms", flush=True)
        finally:
            session.close()

    files = page_files_bytes(arguments.web)
    ready = statistics.median(run["readyMs"] for run in page) / 1000
    trace = statistics.median(run["traceMs"] for run in page) / 1000
    renderer = statistics.median(run["rendererCpuMs"] for run in page)
    gpu = statistics.median(run["gpuCpuMs"] for run in page)
    desktop_cpu = statistics.median(desktop)
    page_drawing = statistics.median(run["rendererCpuMs"] + run["gpuCpuMs"] for run in page)
    peer_drawing = statistics.median(run["rendererCpuMs"] + run["gpuCpuMs"] for run in peer)
    peer_renderer = statistics.median(run["rendererCpuMs"] for run in peer)
    ratio = page_drawing / peer_drawing
    print(f"\nthe web page, medians of {arguments.runs} runs")
    print(f"page files     {files / 1000:9.1f} KB   target <= {FILES_LIMIT_BYTES / 1000:.0f} KB  {verdict(files <= FILES_LIMIT_BYTES)}")
    print(f"ready          {ready:9.3f} s    target <= {READY_LIMIT_SECONDS} s  {verdict(ready <= READY_LIMIT_SECONDS)}")
    print(f"trace          {trace:9.3f} s    target <= {TRACE_LIMIT_SECONDS:.4f} s  {verdict(trace <= TRACE_LIMIT_SECONDS)}")
    print(f"renderer CPU   {renderer:9.0f} ms   target <= desktop {desktop_cpu:.0f} ms  {verdict(renderer <= desktop_cpu)}")
    print(f"GPU process    {gpu:9.0f} ms   (for the record)")
    print(f"against a peer {page_drawing:9.0f} ms   renderer and GPU; the plain canvas page's {peer_drawing:.0f} ms"
          f" (renderer {peer_renderer:.0f}): ratio {ratio:.2f}, target <= 1.0  {verdict(ratio <= 1.0)}")
    for name in ("spirala-web.zip", "spirala-scorm12.zip"):
        size = os.path.getsize(os.path.join(arguments.packages, name))
        print(f"{name:19} {size / 1000:6.1f} KB   target <= {PACKAGE_LIMIT_BYTES / 1000:.0f} KB"
              f"  {verdict(size <= PACKAGE_LIMIT_BYTES)}")


if __name__ == "__main__":
    main()
