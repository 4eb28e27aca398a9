#!/usr/bin/python3
"""The whole trace as an animated GIF, written by the command line and read
back by three decoders: the file's blocks and LZW data decoded here, Pillow,
and gifsicle --info.

The frames are composed here, each drawn over the ones before it, and the
picture shown at every 20 ms of the animation is held pixel for pixel
against the trace replayed by trace_pictures: frame k (at 20·k ms) shows the
picture after floor(20·k·N / D) ticks, N being the last tick that changes a
pixel and D the animation's length (N ms, at most 20 s, or --duration). The
last frame is the PNG export of the same texts.

Usage: gif_export.py PROGRAM TRACE_PICTURES GOLDEN.png OUTPUT_FOLDER CASE

A picture that differs is written to OUTPUT_FOLDER, with the one it should
have been.
"""
import os
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import zlib

from PIL import Image, ImageChops, ImageSequence

WIDTH, HEIGHT = 561, 577
FRAME_MS = 20
LAST_FRAME_MS = 3000
LONGEST_NATURAL_MS = 20000

# name: the texts typed into the fields, the angle in radians they give,
# --duration's text (None: the default length) and the length it means.
ROADS = {
    "typical_road": [("3000", "5", 30.0, None, None)],
    "negative_coefficient": [("3000", "-5", 30.0, None, None)],
    # Far longer than 20 s at the window's pace: sped up to 20 s.
    "sped_up": [("300000", "50", 3000.0, None, None)],
    "duration": [
        ("3000", "5", 30.0, "7.5", 7500),
        ("3000", "5", 30.0, "7,5", 7500),
        # One frame for the whole trace, and ten minutes with most frames
        # the same as the one before.
        ("3000", "5", 30.0, "0.02", 20),
        ("3000", "5", 30.0, "600", 600000),
    ],
    # Nothing to trace: the picture right after OK, for 3 s.
    "no_trace": [("0", "5", 0.0, None, None), ("-3000", "5", -30.0, None, None)],
    # --speed's text last: the length is 1/FACTOR of the one at 1×, the
    # 2985 ticks' to the last change or --duration's, to the millisecond;
    # at 1 the file is the one written without it.
    "speed": [
        ("3000", "5", 30.0, None, None),
        ("3000", "5", 30.0, None, None, "1"),
        ("3000", "5", 30.0, None, 5970, "0,5"),
        ("3000", "5", 30.0, None, 746, "4"),
        ("3000", "5", 30.0, "7,5", 3750, "2"),
    ],
}

REJECTED_DURATIONS = ["0", "0.01", "0.0149", "-1", "600.001", "601", "1e9", "abc", "", "nan", "inf",
                      "7.5s", "7,5,0"]

case = sys.argv[5] if len(sys.argv) > 5 else "?"
program = trace_pictures = golden = output = work = None


def fail(message):
    print(f"gif_export {case}: {message}", file=sys.stderr)
    sys.exit(1)


def expect(condition, message):
    if not condition:
        fail(message)


# --- Running the program ---------------------------------------------------

class Run:
    def __init__(self, completed):
        self.status = completed.returncode
        self.out = completed.stdout.decode("utf-8", "replace")
        self.err = completed.stderr.decode("utf-8", "replace")


def run(*arguments, limits=None, umask=None, user=None):
    """The program with no display at all, as a user runs the export."""
    return spawn([program, *arguments], limits, umask, user)


def run_python(code, user):
    return spawn([sys.executable, "-c", code], None, None, user)


def spawn(command, limits, umask, user):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env["QT_QPA_PLATFORM"] = "xcb"
    env["XDG_RUNTIME_DIR"] = work

    def prepare():
        # A limit's signal as a shell leaves it: the program itself must
        # choose to ignore it.
        signal.signal(signal.SIGXFSZ, signal.SIG_DFL)
        if umask is not None:
            os.umask(umask)
        for limit, value in (limits or {}).items():
            resource.setrlimit(limit, (value, value))

    extra = {}
    if user is not None:
        env["HOME"] = env["XDG_CACHE_HOME"] = user["home"]
        extra = {"user": user["uid"], "group": user["gid"], "extra_groups": []}
    # The time limit only ends a program that waits for ever, on a FIFO
    # say; CTest's own limit is longer.
    try:
        completed = subprocess.run(command, env=env, preexec_fn=prepare, capture_output=True,
                                   timeout=280, **extra)
    except PermissionError as error:
        return Run(subprocess.CompletedProcess(command, 126, b"", str(error).encode()))
    return Run(completed)


def expect_status(result, status, what):
    expect(result.status == status,
           f"{what}: exit status {result.status}, not {status}; stderr: {result.err!r}")


def expect_one_error_line(result, line, what):
    expect(result.err == line + "\n", f"{what}: stderr {result.err!r}, not the line {line!r}")


def listing(folder):
    return sorted(os.listdir(folder))


# --- The file's blocks -----------------------------------------------------

class Gif:
    """What a GIF file says, block by block, as the format lays it out."""

    def __init__(self, data):
        self.data = data
        expect(data[:6] == b"GIF89a", f"not GIF89a but {data[:6]!r}")
        self.width = int.from_bytes(data[6:8], "little")
        self.height = int.from_bytes(data[8:10], "little")
        packed = data[10]
        expect(packed & 0x80, "no global colour table")
        self.palette_size = 2 << (packed & 7)
        position = 13
        table = data[position:position + 3 * self.palette_size]
        self.palette = [tuple(table[i:i + 3]) for i in range(0, len(table), 3)]
        position += 3 * self.palette_size
        self.table_end = position
        self.applications = []  # (offset, identifier, sub-blocks)
        self.frames = []
        control = None
        while True:
            expect(position < len(data), "no trailer: the file ends early")
            introducer = data[position]
            if introducer == 0x3B:
                expect(position + 1 == len(data), f"{len(data) - position - 1} bytes after the trailer")
                break
            if introducer == 0x21:
                label = data[position + 1]
                start = position
                blocks, position = self.sub_blocks(position + 2)
                if label == 0xF9:
                    expect(len(blocks) == 1 and len(blocks[0]) == 4, "a graphic control block of odd size")
                    expect(control is None, "two graphic control blocks for one frame")
                    flags = blocks[0][0]
                    control = {"disposal": (flags >> 2) & 7, "user_input": bool(flags & 2),
                               "transparent": bool(flags & 1),
                               "delay": int.from_bytes(blocks[0][1:3], "little")}
                elif label == 0xFF:
                    self.applications.append((start, blocks[0], blocks[1:]))
                continue
            expect(introducer == 0x2C, f"an unknown block 0x{introducer:02x} at {position}")
            left, top, width, height = (int.from_bytes(data[position + i:position + i + 2], "little")
                                        for i in (1, 3, 5, 7))
            flags = data[position + 9]
            expect(not flags & 0x80, f"frame {len(self.frames)} has a colour table of its own")
            minimum_code_size = data[position + 10]
            blocks, position = self.sub_blocks(position + 11)
            expect(control is not None, f"frame {len(self.frames)} has no graphic control block")
            self.frames.append({"left": left, "top": top, "width": width, "height": height,
                                "interlaced": bool(flags & 0x40), "code_size": minimum_code_size,
                                "lzw": b"".join(blocks), **control})
            control = None

    def sub_blocks(self, position):
        blocks = []
        while True:
            expect(position < len(self.data), "the file ends inside a block")
            size = self.data[position]
            position += 1
            if size == 0:
                return blocks, position
            blocks.append(self.data[position:position + size])
            position += size


def decode_lzw(minimum_code_size, data, pixels):
    """A GIF frame's colour indices from its LZW data."""
    clear = 1 << minimum_code_size
    end = clear + 1
    size = minimum_code_size + 1
    table = [bytes([i]) for i in range(clear)] + [b"", b""]
    out = bytearray()
    previous = None
    accumulator = 0
    bits = 0
    for byte in data:
        accumulator |= byte << bits
        bits += 8
        while bits >= size:
            code = accumulator & ((1 << size) - 1)
            accumulator >>= size
            bits -= size
            if code == clear:
                del table[clear + 2:]
                size = minimum_code_size + 1
                previous = None
                continue
            if code == end:
                expect(len(out) == pixels, f"{len(out)} pixels decoded, not {pixels}")
                return out
            if code < len(table):
                entry = table[code]
                if previous is not None and len(table) < 4096:
                    table.append(previous + entry[:1])
            else:
                expect(code == len(table) and previous is not None, f"LZW code {code} out of turn")
                entry = previous + previous[:1]
                table.append(entry)
            out += entry
            previous = entry
            if len(table) == 1 << size and size < 12:
                size += 1
    fail("LZW data without an end code")


# --- Pictures ----------------------------------------------------------------

# The colours as trace_pictures numbers them in its checksums.
COLOUR_NUMBERS = [(255, 255, 255), (255, 255, 0), (255, 0, 0), (0, 0, 0)]


def rgb_of(indices, palette):
    picture = Image.frombytes("P", (WIDTH, HEIGHT), bytes(indices))
    picture.putpalette([channel for colour in palette for channel in colour])
    return picture.convert("RGB")


def as_rgb(picture):
    return picture if picture.mode == "RGB" else picture.convert("RGB")


def compare_pictures(label, ours, theirs, what_ours, what_theirs):
    ours, theirs = as_rgb(ours), as_rgb(theirs)
    expect(ours.size == theirs.size, f"{label}: {what_ours} is {ours.size}, {what_theirs} {theirs.size}")
    if ours.tobytes() == theirs.tobytes():
        return
    box = ImageChops.difference(ours, theirs).getbbox()
    first = os.path.join(output, f"gif_{case}_{label}_{what_ours}.png")
    second = os.path.join(output, f"gif_{case}_{label}_{what_theirs}.png")
    ours.save(first)
    theirs.save(second)
    fail(f"{label}: {what_ours} differs from {what_theirs} within {box}; see {first} and {second}")


def trace_pictures_run(target, a, folder, ticks, to_the_end=False):
    arguments = [trace_pictures] + (["--to-the-end"] if to_the_end else [])
    arguments += [str(WIDTH), str(HEIGHT), repr(target), a, folder] + [str(t) for t in ticks]
    completed = subprocess.run(arguments, capture_output=True, check=False)
    expect(completed.returncode == 0, f"trace_pictures failed: {completed.stderr!r}")
    lines = completed.stdout.decode().split("\n")
    last_change = int(lines[0])
    crcs = {int(t): int(c) for t, c in (line.split() for line in lines[1:] if line)}
    return last_change, crcs


def trace_picture(target, a, ticks):
    folder = tempfile.mkdtemp(dir=work)
    trace_pictures_run(target, a, folder, [ticks])
    with Image.open(os.path.join(folder, f"ticks-{ticks}.ppm")) as picture:
        return picture.convert("RGB")


def changed_area(before, after, width):
    """The smallest (left, top, right, bottom) holding the pixels in which
    two runs of rows `width` long differ, relative to them; None if none."""
    rows = [y for y in range(len(before) // width)
            if before[y * width:(y + 1) * width] != after[y * width:(y + 1) * width]]
    if not rows:
        return None
    columns = [x for x in range(width)
               if any(before[y * width + x] != after[y * width + x] for y in rows)]
    return (columns[0], rows[0], columns[-1] + 1, rows[-1] + 1)


# --- The animation against the trace -----------------------------------------

def expected_schedule(last_change, duration_ms):
    """The animation's length, its last frame and the ticks each frame shows."""
    if duration_ms is None:
        duration_ms = min(last_change, LONGEST_NATURAL_MS)
    last_frame = 0 if last_change == 0 else -(-duration_ms // FRAME_MS)

    def ticks(k):
        if k >= last_frame:
            return last_change
        return min(last_change, FRAME_MS * k * last_change // duration_ms)

    return duration_ms, last_frame, ticks


def gifsicle_info(path):
    completed = subprocess.run(["gifsicle", "--info", path], capture_output=True, text=True)
    expect(completed.returncode == 0, f"gifsicle --info failed: {completed.stderr}")
    return completed.stdout


def check_blocks(gif, label):
    """The file's layout: size, palette, loop and each frame's control."""
    expect((gif.width, gif.height) == (WIDTH, HEIGHT), f"{label}: a picture of {gif.width}×{gif.height}")
    expect(gif.palette_size == 4 and set(gif.palette) == set(COLOUR_NUMBERS),
           f"{label}: the global palette {gif.palette}, not white, yellow, red and black")
    # Loop for ever, in the block right after the global colour table.
    netscape = b"\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00"
    expect(gif.table_end == 25 and gif.data[25:25 + len(netscape)] == netscape,
           f"{label}: no NETSCAPE2.0 loop block at byte 25: {gif.data[25:44]!r}")
    expect(len(gif.applications) == 1, f"{label}: {len(gif.applications)} application blocks")
    frames = gif.frames
    expect(frames, f"{label}: no frame")
    for number, frame in enumerate(frames):
        where = f"{label}: frame {number}"
        expect(frame["disposal"] == 1, f"{where}: disposal {frame['disposal']}, not 1 (do not dispose)")
        expect(not frame["transparent"], f"{where}: has a transparent colour")
        expect(not frame["user_input"], f"{where}: waits for user input")
        expect(frame["width"] > 0 and frame["height"] > 0, f"{where}: empty")
        expect(frame["left"] + frame["width"] <= WIDTH and frame["top"] + frame["height"] <= HEIGHT,
               f"{where}: reaches past the picture")
    first = frames[0]
    expect((first["left"], first["top"], first["width"], first["height"]) == (0, 0, WIDTH, HEIGHT),
           f"{label}: frame 0 is not the whole picture")
    delays = [frame["delay"] for frame in frames]
    expect(delays[-1] == LAST_FRAME_MS // 10, f"{label}: the last frame stays {delays[-1]} hundredths")
    expect(all(d > 0 and d % (FRAME_MS // 10) == 0 for d in delays[:-1]),
           f"{label}: delays not in whole frames of 20 ms: {sorted(set(delays[:-1]))}")


def check_with_gifsicle(path, gif, label):
    info = gifsicle_info(path)
    count = len(gif.frames)
    expect(re.search(rf"^\* .* {count} images?$", info, re.M),
           f"{label}: gifsicle does not count {count} frames: {info[:200]}")
    expect(re.search(r"^  loop forever$", info, re.M), f"{label}: gifsicle sees no endless loop")
    expect(re.search(r"global color table \[4\]", info), f"{label}: gifsicle sees no 4-colour table")
    expect("transparent" not in info, f"{label}: gifsicle sees transparency")
    shown = [round(float(d) * 100) for d in re.findall(r"delay ([\d.]+)s", info)]
    expect(shown == [frame["delay"] for frame in gif.frames], f"{label}: gifsicle reads other delays")
    disposals = re.findall(r"disposal (\w+)", info)
    expect(disposals == ["asis"] * count, f"{label}: gifsicle reads disposals {set(disposals)}")


def compose(gif, label):
    """Each frame drawn over the ones before it: yields the frame's number,
    the picture as colour indices, and the frame's area before and after."""
    canvas = bytearray(WIDTH * HEIGHT)
    for number, frame in enumerate(gif.frames):
        left, top, w, h = frame["left"], frame["top"], frame["width"], frame["height"]
        indices = decode_lzw(frame["code_size"], frame["lzw"], w * h)
        expect(max(indices) < gif.palette_size, f"{label}: frame {number} uses a colour past the palette")
        rows = range(h)
        if frame["interlaced"]:
            rows = [*range(0, h, 8), *range(4, h, 8), *range(2, h, 4), *range(1, h, 2)]

        def area():
            return b"".join(canvas[(top + y) * WIDTH + left:(top + y) * WIDTH + left + w]
                            for y in range(h))

        before = area()
        for source, y in enumerate(rows):
            at = (top + y) * WIDTH + left
            canvas[at:at + w] = indices[source * w:(source + 1) * w]
        yield number, canvas, before, area()


def check_animation(path, fi, a, target, duration_ms, label):
    """Everything the file must be, for the trace of these texts. Returns
    the finished picture and the trace's length in ticks."""
    with open(path, "rb") as file:
        gif = Gif(file.read())
    check_blocks(gif, label)
    check_with_gifsicle(path, gif, label)
    frames = gif.frames
    delays = [frame["delay"] for frame in frames]
    starts = [0]
    for delay in delays[:-1]:
        starts.append(starts[-1] + 10 * delay)

    # The trace: its length, the same whether it stops where the program
    # expects the last change or runs on to its own end.
    last_change, _ = trace_pictures_run(target, a, "-", [])
    if target > 0:
        to_the_end, _ = trace_pictures_run(target, a, "-", [], to_the_end=True)
        expect(to_the_end == last_change,
               f"{label}: the trace changes a pixel at tick {to_the_end}, after the {last_change} "
               "it stops at")
    duration, last_frame, ticks = expected_schedule(last_change, duration_ms)
    expect(starts[-1] <= FRAME_MS * last_frame,
           f"{label}: the last frame starts at {starts[-1]} ms, after frame {last_frame}")
    expect(sum(delays) * 10 == starts[-1] + LAST_FRAME_MS, f"{label}: the delays do not add up")

    def shown_at(k):
        """The frame on show at frame k's time, 20·k ms."""
        return max(j for j, start in enumerate(starts) if start <= FRAME_MS * k)

    # Right after OK, the first frame of the trace, one half way and the
    # finished trace are compared pixel for pixel, the others by checksum.
    sampled = sorted({0, min(1, last_frame), last_frame // 2, last_frame})
    kept = {shown_at(k) for k in sampled}

    # The frames composed here, each drawn over the ones before it, and
    # held against Pillow's. Each frame after the first covers exactly the
    # pixels that changed.
    numbering = bytes(COLOUR_NUMBERS.index(colour) for colour in gif.palette) + bytes(252)
    checksums = []
    pictures = {}
    with Image.open(path) as pillow:
        expect(pillow.info.get("loop") == 0, f"{label}: Pillow reads loop {pillow.info.get('loop')!r}")
        expect(pillow.n_frames == len(frames), f"{label}: Pillow counts {pillow.n_frames} frames")
        pillow.seek(0)
        for (number, canvas, before, after), theirs in zip(compose(gif, label),
                                                          ImageSequence.Iterator(pillow)):
            frame = frames[number]
            if number > 0:
                area = changed_area(before, after, frame["width"])
                expect(area is not None, f"{label}: frame {number} changes nothing, yet it is written")
                expect(area == (0, 0, frame["width"], frame["height"]),
                       f"{label}: frame {number} at ({frame['left']}, {frame['top']}) is "
                       f"{frame['width']}×{frame['height']}, the change within it {area}")
            ours = rgb_of(canvas, gif.palette)
            expect(theirs.info.get("duration") == 10 * delays[number],
                   f"{label}: Pillow reads frame {number} as {theirs.info.get('duration')} ms")
            compare_pictures(f"{label}_frame{number}", ours, theirs, "composed", "pillow")
            checksums.append(zlib.crc32(bytes(canvas).translate(numbering)))
            if number in kept or number == len(frames) - 1:
                pictures[number] = ours

    # The picture shown at each 20 ms of the animation.
    needed = sorted({ticks(k) for k in range(last_frame + 1)})
    _, trace_checksums = trace_pictures_run(target, a, "-", needed)
    shown = 0
    for k in range(last_frame + 1):
        while shown + 1 < len(starts) and starts[shown + 1] <= FRAME_MS * k:
            shown += 1
        if checksums[shown] != trace_checksums[ticks(k)]:
            canvas = next(canvas for number, canvas, _, _ in compose(gif, label) if number == shown)
            compare_pictures(f"{label}_at_{FRAME_MS * k}ms", rgb_of(canvas, gif.palette),
                             trace_picture(target, a, ticks(k)), "gif", f"trace_after_{ticks(k)}_ticks")
            fail(f"{label}: at {FRAME_MS * k} ms frame {shown} has another checksum than the picture "
                 f"after {ticks(k)} ticks, yet the same pixels")
    for k in sampled:
        compare_pictures(f"{label}_at_{FRAME_MS * k}ms", pictures[shown_at(k)],
                         trace_picture(target, a, ticks(k)), "gif", f"trace_after_{ticks(k)}_ticks")

    # The finished trace is the picture the PNG export writes.
    finished = pictures[len(frames) - 1]
    png = os.path.join(work, "last.png")
    result = run("--fi", fi, "--a", a, "--export", png)
    expect_status(result, 0, f"{label}: the PNG export")
    with Image.open(png) as exported:
        compare_pictures(f"{label}_last_frame", finished, exported, "gif", "png_export")
    os.unlink(png)
    print(f"{label}: N = {last_change} ticks, D = {duration} ms, frames 0..{last_frame}, "
          f"{len(frames)} written, {len(gif.data)} bytes")
    return finished, last_change


# --- The cases -----------------------------------------------------------------

def road_case(roads):
    written = {}
    for fi, a, target, duration_text, duration_ms, *speed in roads:
        label = f"fi{fi}_a{a}" + ("" if duration_text is None else f"_duration{duration_text}")
        label += "".join(f"_speed{text}" for text in speed)
        label = label.replace(",", "comma").replace(".", "point")
        folder = tempfile.mkdtemp(dir=work)
        path = os.path.join(folder, "road.gif")
        options = [] if duration_text is None else ["--duration", duration_text]
        options += [option for text in speed for option in ("--speed", text)]
        # A new file gets the mode the umask leaves.
        result = run("--fi", fi, "--a", a, "--export", path, *options, umask=0o027)
        expect_status(result, 0, label)
        expect(result.err == "" and result.out == "", f"{label}: printed {result.out!r} {result.err!r}")
        expect(listing(folder) == ["road.gif"], f"{label}: left beside it: {listing(folder)}")
        mode = stat.S_IMODE(os.stat(path).st_mode)
        expect(mode == 0o640, f"{label}: mode {mode:o} under umask 027, not 640")
        finished, last_change = check_animation(path, fi, a, target, duration_ms, label)
        if case == "sped_up":
            expect(last_change > LONGEST_NATURAL_MS,
                   f"{label}: a trace of {last_change} ticks, not long enough to be sped up")
        if case == "typical_road":
            with Image.open(golden) as picture:
                compare_pictures(f"{label}_golden", finished, picture, "gif", "golden")
        with open(path, "rb") as file:
            written.setdefault((fi, a, duration_ms), set()).add(file.read())
    # The same length, written with a decimal point or comma, gives the
    # same file, and so does --speed 1 to none.
    for key, files in written.items():
        expect(len(files) == 1, f"fi {key[0]}, a {key[1]}, {key[2]} ms: the files differ")


def rejected_duration_case():
    folder = tempfile.mkdtemp(dir=work)
    for text in REJECTED_DURATIONS:
        result = run("--fi", "3000", "--a", "5", "--export", os.path.join(folder, "road.gif"),
                     "--duration", text)
        expect_status(result, 2, f"--duration {text!r}")
        expect_one_error_line(result, "spirala: --duration chce délku animace v sekundách od 0.02 do "
                              f"600, ne „{text}“ (nápověda: spirala --help)", f"--duration {text!r}")
        expect(listing(folder) == [], f"--duration {text!r}: written: {listing(folder)}")
    for name in ("road.png", "road.svg", "road.pdf"):
        result = run("--fi", "3000", "--a", "5", "--export", os.path.join(folder, name),
                     "--duration", "7.5")
        expect_status(result, 2, f"--duration with {name}")
        expect_one_error_line(result, "spirala: volba --duration platí jen pro animaci a zvuk, "
                              "zápis do souboru .gif či .wav (nápověda: spirala --help)", f"--duration with {name}")
        expect(listing(folder) == [], f"--duration with {name}: written: {listing(folder)}")


OLD_FILE = bytes(range(256)) * 40 + b"the old animation\n"


def failure_message(path, reason):
    return f"spirala: Obrázek se nepodařilo uložit do souboru „{path}“: {reason}."


def expect_old_file_kept(folder, path, what):
    with open(path, "rb") as file:
        expect(file.read() == OLD_FILE, f"{what}: the old file changed")
    expect(listing(folder) == [os.path.basename(path)], f"{what}: left beside it: {listing(folder)}")


def unwritable_folder_case():
    folder = os.path.join(work, "pictures")
    os.mkdir(folder)
    path = os.path.join(folder, "road.gif")
    with open(path, "wb") as file:
        file.write(OLD_FILE)
    user, reason, immutable = None, "Permission denied", False
    if os.geteuid() != 0:
        os.chmod(folder, 0o555)
    else:
        # A folder's permissions do not stop root: the program runs as
        # nobody, in a folder only root may write to; or, where nobody
        # cannot reach the program, as root in a folder made immutable.
        home = os.path.join(work, "home")
        os.mkdir(home)
        os.chown(home, 65534, 65534)
        os.chmod(work, 0o755)
        user = {"uid": 65534, "gid": 65534, "home": home}
        if run("--version", user=user).status != 0:
            user, reason, immutable = None, "Operation not permitted", True
            subprocess.run(["chattr", "+i", folder], check=True)
    try:
        # The folder must stop the program's own user, or the case tests
        # nothing.
        probe = run_python(f"open({os.path.join(folder, 'probe')!r}, 'x')", user)
        expect(probe.status != 0, "the folder could be written to; no way to stop a write here")
        result = run("--fi", "3000", "--a", "5", "--export", path, user=user)
    finally:
        if immutable:
            subprocess.run(["chattr", "-i", folder], check=True)
        os.chmod(folder, 0o755)
    expect_status(result, 1, "an unwritable folder")
    expect_one_error_line(result, failure_message(path, reason), "an unwritable folder")
    expect_old_file_kept(folder, path, "an unwritable folder")


def file_size_limit_case():
    # A file size limit stands for a full disk, and binds root too: the
    # write fails at the limit, whether that comes at the first byte past
    # a block or half way through the file.
    whole = os.path.join(work, "whole.gif")
    expect_status(run("--fi", "3000", "--a", "5", "--export", whole), 0, "the whole animation")
    size = os.path.getsize(whole)
    for limit in (1024, size // 2, size - 1):
        folder = tempfile.mkdtemp(dir=work)
        path = os.path.join(folder, "road.gif")
        with open(path, "wb") as file:
            file.write(OLD_FILE)
        result = run("--fi", "3000", "--a", "5", "--export", path,
                     limits={resource.RLIMIT_FSIZE: limit})
        what = f"a file size limit of {limit} bytes for {size}"
        expect_status(result, 1, what)
        expect_one_error_line(result, failure_message(path, "File too large"), what)
        expect_old_file_kept(folder, path, what)


def not_a_file_case():
    # A FIFO would wait for a reader; a folder is no file to replace.
    folder = os.path.join(work, "pictures")
    os.mkdir(folder)
    fifo = os.path.join(folder, "road.gif")
    os.mkfifo(fifo)
    result = run("--fi", "3000", "--a", "5", "--export", fifo)
    expect_status(result, 1, "a FIFO")
    expect_one_error_line(result, failure_message(fifo, "není obyčejný soubor"), "a FIFO")
    expect(stat.S_ISFIFO(os.lstat(fifo).st_mode) and listing(folder) == ["road.gif"],
           f"a FIFO: the folder changed: {listing(folder)}")
    os.unlink(fifo)
    inner = os.path.join(folder, "folder.gif")
    os.mkdir(inner)
    result = run("--fi", "3000", "--a", "5", "--export", inner)
    expect_status(result, 1, "a folder")
    expect_one_error_line(result, failure_message(inner, "není obyčejný soubor"), "a folder")
    expect(listing(folder) == ["folder.gif"] and listing(inner) == [],
           f"a folder: changed: {listing(folder)} {listing(inner)}")


CASES = {
    "rejected_duration": rejected_duration_case,
    "unwritable_folder": unwritable_folder_case,
    "file_size_limit": file_size_limit_case,
    "not_a_file": not_a_file_case,
}


def main():
    global program, trace_pictures, golden, output, work
    if len(sys.argv) != 6:
        fail("usage: gif_export.py PROGRAM TRACE_PICTURES GOLDEN.png OUTPUT_FOLDER CASE")
    program, trace_pictures, golden, output = sys.argv[1:5]
    work = tempfile.mkdtemp()
    try:
        if case in ROADS:
            road_case(ROADS[case])
        elif case in CASES:
            CASES[case]()
        else:
            fail("no such case")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print(f"gif_export {case}: passed")


if __name__ == "__main__":
    main()
