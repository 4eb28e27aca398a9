#!/usr/bin/python3
"""The whole trace as a sound, written by the command line and analysed
here with numpy, from the README's description of the sound alone:

- tick n of the trace sounds n ms after OK (the length sped up to 20 s,
  or --duration), n / FACTOR ms with --speed FACTOR; the trace's ticks run from t = 0.1 in steps of 0.01 to
  the target, and one more draws the last point;
- pitch: 110 Hz · 16^(ln d / ln dMax), d the point's distance from the
  origin in pixels (at least 1), dMax the picture's farthest pixel's;
- stereo: equal-power panning by the cosine of the point's direction;
- a click (8 kHz, 2 ms) where the point completes a full turn;
- 48 kHz, 16-bit stereo PCM, nothing clipped.

The point's pixel is worked out here as the README's plot has it: with
p = π·t/180 and k = a/p, x = x0 + trunc(cos t·k), y = y0 − trunc(sin t·k),
the origin at (W/2 − 160, H/2 + 50) on the window's 561 × 577 picture.

Usage: wav_export.py PROGRAM CASE
"""
import atexit
import math
import os
import re
import resource
import shutil
import struct
import subprocess
import sys
import tempfile

import numpy

RATE = 48000
WIDTH, HEIGHT = 561, 577
X0, Y0 = WIDTH // 2 - 160, HEIGHT // 2 + 50
LOWEST, HIGHEST = 110.0, 1760.0
CLICK_HZ = 8000.0

case = sys.argv[2] if len(sys.argv) > 2 else "?"
program = sys.argv[1] if len(sys.argv) > 1 else "spirala"
work = tempfile.mkdtemp(prefix="spirala-wav-")
atexit.register(shutil.rmtree, work, ignore_errors=True)


def fail(message):
    print(f"wav_export {case}: {message}", file=sys.stderr)
    sys.exit(1)


def expect(condition, message):
    if not condition:
        fail(message)


def export(fi, a, name="road.wav", *extra, limit=None):
    path = os.path.join(work, name)

    def limited():
        if limit is not None:
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

    completed = subprocess.run([program, "--fi", fi, "--a", a, "--export", path, *extra],
                               capture_output=True, timeout=300, preexec_fn=limited)
    return completed, path


def read_wav(path):
    """The samples as floats, one row per channel, after checking the header."""
    data = open(path, "rb").read()
    expect(data[:4] == b"RIFF" and data[8:16] == b"WAVEfmt ", "not a RIFF WAVE file")
    fmt, channels, rate, byte_rate, block, bits = struct.unpack("<HHIIHH", data[20:36])
    expect((fmt, channels, rate, bits) == (1, 2, RATE, 16),
           f"format {fmt}, {channels} channels, {rate} Hz, {bits} bits")
    expect(byte_rate == RATE * 4 and block == 4, "byte rate or block size")
    expect(data[36:40] == b"data", "no data chunk where expected")
    size = struct.unpack("<I", data[40:44])[0]
    expect(struct.unpack("<I", data[4:8])[0] == 36 + size and len(data) == 44 + size,
           "the chunk sizes do not match the file")
    samples = numpy.frombuffer(data[44:], dtype="<i2").reshape(-1, 2)
    expect(numpy.abs(samples.astype(int)).max() < 32767, "a sample is clipped")
    return samples.T.astype(float) / 32767.0


# --- The trace, worked out here ------------------------------------------

def ticks_to(target):
    """The angle after each tick: t[0] right after OK, t[n] after tick n."""
    angles = [0.1]
    t = 0.1
    while t < target:
        t += 0.01
        angles.append(t)
    angles.append(t)  # the tick that draws the last point
    return numpy.array(angles)


def pixel(a, t):
    k = a / (math.pi * t / 180)
    return X0 + math.trunc(math.cos(t) * k), Y0 - math.trunc(math.sin(t) * k)


def farthest():
    return math.hypot(max(X0, WIDTH - 1 - X0), max(Y0, HEIGHT - 1 - Y0))


def expected_pitch(a, t):
    x, y = pixel(a, t)
    if not (0 <= x < WIDTH and 0 <= y < HEIGHT):
        return None
    d = max(1.0, math.hypot(x - X0, y - Y0))
    return LOWEST * (HIGHEST / LOWEST) ** (math.log(d) / math.log(farthest()))


def turn_ticks(angles):
    turns = numpy.floor(angles / (2 * math.pi))
    return [n for n in range(1, len(angles)) if turns[n] != turns[n - 1]]


# --- What the sound holds ------------------------------------------------

def measured_pitch(mono, centre, expected):
    """The strongest frequency within a quarter of `expected` in 40 ms
    around sample `centre`, refined between FFT bins."""
    half = int(0.02 * RATE)
    window = mono[centre - half:centre + half] * numpy.hanning(2 * half)
    size = 1 << 20
    spectrum = numpy.abs(numpy.fft.rfft(window, size))
    low, high = (int(expected * f * size / RATE) for f in (0.8, 1.25))
    peak = low + int(numpy.argmax(spectrum[low:high]))
    left, mid, right = numpy.log(spectrum[peak - 1:peak + 2])
    offset = 0.5 * (left - right) / (left - 2 * mid + right)
    return (peak + offset) * RATE / size


def click_onsets(mono):
    """Where the 8 kHz band rises, in samples."""
    n = numpy.arange(len(mono))
    shifted = mono * numpy.exp(-2j * math.pi * CLICK_HZ * n / RATE)
    kernel = numpy.hanning(96)
    envelope = numpy.abs(numpy.convolve(shifted, kernel / kernel.sum(), mode="same"))
    loud = envelope > 0.25 * envelope.max() if envelope.max() > 0.02 else numpy.zeros(len(mono), bool)
    starts = numpy.flatnonzero(loud[1:] & ~loud[:-1]) + 1
    # The arch's peak is half a click after it starts.
    return [int(s) for s in starts]


def pan_at(channels, centre, pitch):
    """The pan of the tone in 10 ms around sample `centre`, from each
    channel's strength at its pitch: the rustle and the clicks, the same
    in both channels, are at other frequencies."""
    half = int(0.005 * RATE)
    size = 1 << 18
    low, high = (int(pitch * f * size / RATE) for f in (0.9, 1.1))
    left, right = (numpy.abs(numpy.fft.rfft(c[centre - half:centre + half] * numpy.hanning(2 * half),
                                            size))[low:high].max() for c in channels)
    return 4 / math.pi * math.atan2(right, left) - 1


def check_road(fi, a, target):
    completed, path = export(fi, str(a))
    expect(completed.returncode == 0, f"status {completed.returncode}: {completed.stderr!r}")
    channels = read_wav(path)
    angles = ticks_to(target)
    ticks = len(angles) - 1
    expect(abs(channels.shape[1] - ticks * RATE // 1000) <= RATE // 1000,
           f"{channels.shape[1]} samples for {ticks} ticks")

    mono = channels.sum(axis=0)
    turns = turn_ticks(angles)
    checked = 0
    for t in (1.0, 2.5, 4.0, 7.0, 11.0, 16.0, 21.0, 26.0):
        n = int(round((t - 0.1) / 0.01))
        # The pitch glides from tick to tick, in pixel steps that are large
        # close to the origin: what 40 ms around tick n hold, weighted as
        # the window weighs them.
        around = [expected_pitch(a, angles[m]) for m in range(n - 20, n + 21)]
        if None in around or any(abs(n - turn) < 25 for turn in turns):
            continue
        weights = numpy.hanning(43)[1:-1]
        pitch = float(numpy.exp(numpy.average(numpy.log(around), weights=weights)))
        found = measured_pitch(mono, n * RATE // 1000, pitch)
        expect(abs(found / pitch - 1) < 0.01, f"t = {t}: {found:.1f} Hz, not {pitch:.1f} Hz")
        direction = math.copysign(1, a) * math.cos(angles[n])
        pan = pan_at(channels, n * RATE // 1000, found)
        expect(abs(pan - direction) < 0.03, f"t = {t}: panned {pan:.3f}, not {direction:.3f}")
        checked += 1
    expect(checked >= 5, f"only {checked} moments to check")

    onsets = click_onsets(mono)
    expect(len(onsets) == len(turns), f"{len(onsets)} clicks for {len(turns)} turns")
    for onset, turn in zip(onsets, turns):
        expect(abs(onset / RATE - turn / 1000) <= 0.002,
               f"a click at {onset / RATE * 1000:.1f} ms for the turn at {turn} ms")


def sped_up_case():
    # 100,000 ticks at the window's pace: sped up to 20 s; and --duration.
    for extra, seconds in (((), 20.0), (("--duration", "1.5"), 1.5)):
        completed, path = export("100000", "50", "long.wav", *extra)
        expect(completed.returncode == 0, f"{extra}: status {completed.returncode}")
        length = read_wav(path).shape[1] / RATE
        expect(abs(length - seconds) < 0.001, f"{extra}: {length} s, not {seconds} s")


def speed_case():
    # At 0.5 the typical road lasts twice as long, at 2 half as long, its
    # turns clicking at the same parameter values; at 1 the file is the one
    # written without --speed, byte for byte.
    completed, plain = export("3000", "5", "plain.wav")
    expect(completed.returncode == 0, f"without --speed: status {completed.returncode}")
    angles = ticks_to(30.0)
    ticks = len(angles) - 1
    turns = turn_ticks(angles)
    for text, factor in (("0,5", 0.5), ("2", 2.0), ("1", 1.0)):
        completed, path = export("3000", "5", f"speed{factor}.wav", "--speed", text)
        expect(completed.returncode == 0, f"--speed {text}: status {completed.returncode}")
        if factor == 1.0:
            expect(open(path, "rb").read() == open(plain, "rb").read(),
                   "--speed 1: not the file written without it")
            continue
        channels = read_wav(path)
        tick_samples = RATE / 1000 / factor
        expect(abs(channels.shape[1] - ticks * tick_samples) <= tick_samples,
               f"--speed {text}: {channels.shape[1]} samples for {ticks} ticks")
        onsets = click_onsets(channels.sum(axis=0))
        expect(len(onsets) == len(turns), f"--speed {text}: {len(onsets)} clicks for {len(turns)} turns")
        for onset, turn in zip(onsets, turns):
            expect(abs(onset - turn * tick_samples) <= 0.002 * RATE,
                   f"--speed {text}: a click at {onset / RATE * 1000:.1f} ms for the turn at tick "
                   f"{turn}, due at {turn * tick_samples / RATE * 1000:.1f} ms")


def old_file_kept_case():
    old = bytes(range(256)) * 8
    path = os.path.join(work, "road.wav")
    with open(path, "wb") as file:
        file.write(old)
    completed, _ = export("3000", "5", limit=100000)
    expect(completed.returncode == 1, f"status {completed.returncode}")
    expect(completed.stderr.decode() == f"spirala: Zvuk se nepodařilo uložit do souboru „{path}“: "
           "File too large.\n",
           f"said {completed.stderr!r}")
    expect(open(path, "rb").read() == old, "the old file was changed")
    expect(sorted(os.listdir(work)) == ["road.wav"], f"left behind: {os.listdir(work)}")


def shortest_sound_case():
    # However short the trace, the sound lasts a still point's second,
    # which every player starts: the ticks at their own pace, then the
    # last point held.
    for fi, a in (("10", "5"), ("20", "5"), ("3000", "0"), ("3000", "1e-300"), ("0", "5")):
        completed, path = export(fi, a, "short.wav")
        expect(completed.returncode == 0, f"fi {fi}, a {a}: status {completed.returncode}")
        frames = read_wav(path).shape[1]
        expect(frames == RATE, f"fi {fi}, a {a}: {frames} frames, not a second's {RATE}")


def open_files_in(pid, folder):
    """The files of `folder` the process has open, as /proc names them."""
    names = []
    try:
        for fd in os.listdir(f"/proc/{pid}/fd"):
            try:
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
            except OSError:
                continue
            if target.startswith(folder + "/"):
                names.append(target)
    except OSError:
        pass
    return names


def killed_mid_write_case():
    # Ten minutes of sound, 115 MB: killed once it has its file open,
    # while it writes, the program leaves nothing and the old file as it
    # was.
    old = b"the old sound"
    path = os.path.join(work, "long.wav")
    with open(path, "wb") as file:
        file.write(old)
    process = subprocess.Popen([program, "--fi", "3000", "--a", "5", "--export", path,
                                "--duration", "600"], stderr=subprocess.PIPE)
    writing = []
    while process.poll() is None and not writing:
        writing = open_files_in(process.pid, work)
    process.kill()
    process.wait()
    expect(writing, "the program ended before it was seen writing")
    expect(sorted(os.listdir(work)) == ["long.wav"],
           f"writing {writing}, left behind: {os.listdir(work)}")
    expect(open(path, "rb").read() == old, "the old file was changed")


def too_long_case():
    # An export that would take hours is ended within seconds, saying how
    # long it would be, unless asked for; one over a minute says how long
    # before it goes on.
    old = b"the old sound"
    for extension in ("wav", "png"):
        path = os.path.join(work, "far." + extension)
        with open(path, "wb") as file:
            file.write(old)
        completed, _ = export("1e13", "1e300", "far." + extension)
        said = completed.stderr.decode()
        expect(completed.returncode == 2, f"{extension}: status {completed.returncode}: {said!r}")
        expect(re.fullmatch(r"spirala: zápis by trval asi \d+ d \d+ h, déle než hodinu; na tak "
                            r"dlouhý zápis je třeba volba --allow-long\n", said),
               f"{extension}: said {said!r}")
        expect(open(path, "rb").read() == old, f"{extension}: the old file was changed")
        expect(sorted(os.listdir(work)) == ["far." + extension],
               f"{extension}: left behind: {os.listdir(work)}")
        os.remove(path)
    for fi, extra, days in (("1e12", ("--allow-long",), r"\d+ d \d+ h"),
                            ("1e9", (), r"(\d+ h )?\d+ min( \d+ s)?")):
        path = os.path.join(work, "long.wav")
        process = subprocess.Popen([program, "--fi", fi, "--a", "1e300", "--export", path, *extra],
                                   stderr=subprocess.PIPE)
        line = process.stderr.readline().decode()
        process.kill()
        process.wait()
        expect(re.fullmatch(r"spirala: zápis potrvá asi " + days + r"\n", line),
               f"fi {fi} {extra}: said {line!r}")
        expect(os.listdir(work) == [], f"fi {fi}: left behind: {os.listdir(work)}")


CASES = {
    "typical_road": lambda: check_road("3000", 5, 30.0),
    "negative_coefficient": lambda: check_road("3000", -5, 30.0),
    "sped_up": sped_up_case,
    "speed": speed_case,
    "old_file_kept": old_file_kept_case,
    "shortest_sound": shortest_sound_case,
    "killed_mid_write": killed_mid_write_case,
    "too_long": too_long_case,
}

if case not in CASES:
    fail(f"no case {case}; cases: {', '.join(CASES)}")
CASES[case]()
print(f"wav_export {case}: passed")
