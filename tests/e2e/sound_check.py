#!/usr/bin/python3
"""What a PulseAudio null sink heard of the window's sound, against the
WAV the command line writes for the same road.

  sound_check.py heard HEARD.wav EXPECTED.wav
      The recording's pitch, every 20 ms of the sound, equals the WAV's
      (within 3 %) at a moment at most 30 ms from the same time after the
      sound's start, or later in the WAV than the last moment matched: the
      live sound waits for a tick the picture is late with, so it may fall
      behind, but never runs ahead or skips back. It lasts as long as the
      WAV, less 50 ms at the most, or longer by what it waited (up to
      0.5 s).
  sound_check.py silent HEARD.wav
      Nothing reached the sink.
  sound_check.py apart HEARD.wav COUNT
      At least COUNT sounds were heard, each apart from the next by 50 ms
      of silence or more.
"""
import struct
import sys

import numpy

RATE = 48000


def fail(message):
    print(f"sound_check: {message}", file=sys.stderr)
    sys.exit(1)


def read_wav(path):
    """Mono samples as floats, whatever PCM or float format the file has."""
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        fail(f"{path} is no WAV file")
    at, fmt, channels, bits, samples = 12, None, None, None, None
    while at + 8 <= len(data):
        chunk, size = data[at:at + 4], struct.unpack("<I", data[at + 4:at + 8])[0]
        body = data[at + 8:at + 8 + size] if size != 0xFFFFFFFF else data[at + 8:]
        if chunk == b"fmt ":
            fmt, channels, rate = struct.unpack("<HHI", body[:8])
            bits = struct.unpack("<H", body[14:16])[0]
            if rate != RATE:
                fail(f"{path}: {rate} Hz")
            if fmt == 0xFFFE:  # WAVE_FORMAT_EXTENSIBLE: the real format follows
                fmt = struct.unpack("<H", body[24:26])[0]
        elif chunk == b"data":
            samples = body
            break
        at += 8 + size + (size & 1)
    if samples is None or fmt is None:
        fail(f"{path}: no format or data chunk")
    if fmt == 3 and bits == 32:
        values = numpy.frombuffer(samples[:len(samples) // 4 * 4], dtype="<f4").astype(float)
    elif fmt == 1 and bits == 16:
        values = numpy.frombuffer(samples[:len(samples) // 2 * 2], dtype="<i2").astype(float) / 32767
    else:
        fail(f"{path}: format {fmt}, {bits} bits")
    values = values[:len(values) // channels * channels].reshape(-1, channels)
    return values.mean(axis=1)


def sounding(mono):
    """The first and last samples of the sound: above a hundredth of its peak."""
    loud = numpy.flatnonzero(numpy.abs(mono) > 0.01 * numpy.abs(mono).max())
    return int(loud[0]), int(loud[-1])


def pitch_track(mono, start, end, step):
    """The strongest frequency from 90 to 2000 Hz in 40 ms around each
    `step` samples from `start`; None where the sound is too quiet."""
    half, size = int(0.02 * RATE), 1 << 16
    low, high = (int(f * size / RATE) for f in (90, 2000))
    track = []
    for centre in range(start + half, end - half, step):
        window = mono[centre - half:centre + half]
        if numpy.sqrt(numpy.mean(window ** 2)) < 0.02:
            track.append(None)
            continue
        spectrum = numpy.abs(numpy.fft.rfft(window * numpy.hanning(2 * half), size))
        track.append((low + int(numpy.argmax(spectrum[low:high]))) * RATE / size)
    return track


def heard_case(heard_path, expected_path):
    heard, expected = read_wav(heard_path), read_wav(expected_path)
    heard_start, heard_end = sounding(heard)
    expected_start, expected_end = sounding(expected)
    heard_length = (heard_end - heard_start) / RATE
    expected_length = (expected_end - expected_start) / RATE
    if not -0.05 <= heard_length - expected_length <= 0.5:
        fail(f"heard for {heard_length:.3f} s, the trace's sound lasts {expected_length:.3f} s")
    step = RATE // 200  # 5 ms
    slack = 6  # 30 ms in steps
    heard_track = pitch_track(heard, heard_start, heard_end, step)
    expected_track = pitch_track(expected, expected_start, expected_end, step)
    checked = 0
    matched = 0  # the last moment of the WAV matched
    for i in range(0, len(heard_track), 4):
        if heard_track[i] is None:
            continue
        # From 30 ms before the last match, or before the same time, up to
        # 30 ms after the same time.
        first = max(0, min(matched, i) - slack)
        candidates = [(j, f) for j, f in enumerate(expected_track[first:i + slack + 1], first)
                      if f is not None and abs(heard_track[i] / f - 1) <= 0.03]
        if not candidates:
            near = [round(f) for f in expected_track[first:i + slack + 1] if f is not None]
            fail(f"at {i * step / RATE:.3f} s after the start heard {heard_track[i]:.0f} Hz, the trace's "
                 f"sound has {near[:4]}…{near[-4:]} Hz from 30 ms before its last match to 30 ms after")
        matched = max(matched, min(j for j, _ in candidates))
        checked += 1
    if checked < 0.8 * len(expected_track) / 4:
        fail(f"only {checked} of {len(expected_track) // 4} moments had a pitch to compare")
    print(f"sound_check: {checked} moments over {heard_length:.3f} s match the trace's sound")


def silent_case(heard_path):
    heard = read_wav(heard_path)
    if len(heard) == 0:
        fail("nothing was recorded, not even silence")
    peak = numpy.abs(heard).max()
    if peak > 1e-4:
        fail(f"the sink heard a sound (peak {peak:.4f}) with the sound off")
    print(f"sound_check: {len(heard) / RATE:.1f} s of silence")


def apart_case(heard_path, count):
    heard = read_wav(heard_path)
    loud = numpy.flatnonzero(numpy.abs(heard) > 1e-3)
    if len(loud) == 0:
        fail("the sink heard nothing")
    gaps = numpy.flatnonzero(numpy.diff(loud) >= RATE // 20)
    sounds = len(gaps) + 1
    if sounds < count:
        fail(f"heard {sounds} sound(s) apart, not {count}")
    print(f"sound_check: {sounds} sounds apart")


if len(sys.argv) == 4 and sys.argv[1] == "heard":
    heard_case(sys.argv[2], sys.argv[3])
elif len(sys.argv) == 3 and sys.argv[1] == "silent":
    silent_case(sys.argv[2])
elif len(sys.argv) == 4 and sys.argv[1] == "apart":
    apart_case(sys.argv[2], int(sys.argv[3]))
else:
    fail("usage: sound_check.py heard HEARD.wav EXPECTED.wav | silent HEARD.wav"
         " | apart HEARD.wav COUNT")
