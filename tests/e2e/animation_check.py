"""What animation_menu.sh cannot see with ImageMagick alone.

  animation_check.py gif GIF GOLDEN [LAST_FRAME.png]
      The saved animation: a GIF that loops forever, of many frames, the
      first the picture right after OK, the last (as a viewer composes it)
      the golden picture pixel for pixel, held for 3 s. A mismatching last
      frame is written to LAST_FRAME.png.
  animation_check.py partial PICTURE GOLDEN
      Status 0 when PICTURE is part of the way to GOLDEN: it differs only
      where GOLDEN shows the black spiral, as a trace still running shows
      it; 1 when it is GOLDEN; 2 when anything else is on it.
  animation_check.py message PID TITLE
      Prints, a line each, the labels of the program's message box named
      TITLE as the accessibility bus has them (the box's text is not
      selectable, so a screen reader's view is the one way to read it).

Debian's Pillow and pyatspi are seen by /usr/bin/python3.
"""

import sys

from PIL import Image, ImageChops

# The trace runs about 3 s, a frame each 20 ms; frames that change nothing
# are merged, so fewer are left, but far more than a few.
FEWEST_FRAMES = 100
LAST_FRAME_MILLISECONDS = 3000
BLACK = (0, 0, 0)


def rgb(path):
    with Image.open(path) as image:
        return image.convert("RGB")


def check_gif(path, golden_path, last_frame_path=None):
    golden = rgb(golden_path)
    problems = []
    with Image.open(path) as gif:
        if gif.format != "GIF":
            return [f"{path} is {gif.format}, not GIF"]
        # Pillow reads the NETSCAPE2.0 block's count; 0 is for ever.
        if gif.info.get("loop") != 0:
            problems.append(f"it does not loop for ever (loop {gif.info.get('loop')})")
        frames = gif.n_frames
        if frames < FEWEST_FRAMES:
            problems.append(f"only {frames} frames")
        first = gif.convert("RGB")
        if first.size != golden.size:
            return problems + [f"size {first.size}, the picture's is {golden.size}"]
        if ImageChops.difference(first, golden).getbbox() is None:
            problems.append("the first frame is already the finished picture")
        # Seeking composes each frame over those before it, disposal and all.
        gif.seek(frames - 1)
        last = gif.convert("RGB")
        duration = gif.info.get("duration")
    if duration != LAST_FRAME_MILLISECONDS:
        problems.append(f"the finished picture stays {duration} ms, not {LAST_FRAME_MILLISECONDS}")
    box = ImageChops.difference(last, golden).getbbox()
    if box is not None:
        where = ""
        if last_frame_path:
            last.save(last_frame_path)
            where = f", see {last_frame_path}"
        problems.append(f"the last frame differs from {golden_path} within {box}{where}")
    if not problems:
        print(f"{path}: {frames} frames, loops for ever, ends on the golden picture")
    return problems


def partial_state(picture_path, golden_path):
    picture, golden = rgb(picture_path), rgb(golden_path)
    if picture.size != golden.size:
        return 2
    differing = [
        expected
        for shown, expected in zip(picture.getdata(), golden.getdata())
        if shown != expected
    ]
    if not differing:
        return 1
    return 0 if all(expected == BLACK for expected in differing) else 2


def message_labels(pid, title):
    import pyatspi

    from spirala_atspi import Program, RoadError, role, wait_for

    program = Program(pid)

    def box():
        for child in program.app:
            if child is not None and role(child) == "alert" and child.name == title:
                return child
        return None

    try:
        alert = wait_for(
            box, 10, lambda: f"no alert named '{title}'; the program shows {program.top_levels()}"
        )
    except RoadError as error:
        print(f"animation_check message: {error}", file=sys.stderr)
        return None
    return [label.name for label in pyatspi.findAllDescendants(alert, lambda a: role(a) == "label")]


def main(arguments):
    command = arguments[0] if arguments else ""
    if command == "gif" and len(arguments) in (3, 4):
        problems = check_gif(*arguments[1:])
        for problem in problems:
            print(f"{arguments[1]}: {problem}", file=sys.stderr)
        return 1 if problems else 0
    if command == "partial" and len(arguments) == 3:
        return partial_state(*arguments[1:])
    if command == "message" and len(arguments) == 3:
        labels = message_labels(int(arguments[1]), arguments[2])
        if labels is None:
            return 1
        print("\n".join(labels))
        return 0
    print(__doc__, file=sys.stderr)
    return 64


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
