"""What a screen reader finds in the running program, read over the AT-SPI
bus: each part's role, name and the relation or action it reads with it, the
picture's description as it changes along the typical road, and the close
question. The whole road goes through the bus: the fields get their texts by
EditableText and every button is pressed by its action.

Usage: /usr/bin/python3 screen_reader.py PID
"""

import sys
from collections import namedtuple

import pyatspi

from spirala_atspi import (
    ANGLE_LABEL,
    CAPTION,
    COEFFICIENT_LABEL,
    EMPTY_PICTURE,
    END,
    GROUP,
    NEW_INPUT,
    NO,
    OK,
    PICTURE,
    QUESTION,
    QUESTION_CAPTION,
    STEP_SECONDS,
    TRACE_SECONDS,
    YES,
    Program,
    RoadError,
    action_names,
    relation_targets,
    role,
    text_of,
    traced,
    tracing,
    wait_for,
)

# role, name, and a relation (its type, the target's role and name) that a
# screen reader reads with it, and its action. The rows are found within the
# window they stand under, each exactly once.
Row = namedtuple("Row", "role name relation action", defaults=(None, None))

MAIN_WINDOW = [
    Row("frame",       CAPTION),
    Row("label",       ANGLE_LABEL,       ("label-for", "text", ANGLE_LABEL)),
    Row("text",        ANGLE_LABEL,       ("labelled-by", "label", ANGLE_LABEL)),
    Row("label",       COEFFICIENT_LABEL, ("label-for", "text", COEFFICIENT_LABEL)),
    Row("text",        COEFFICIENT_LABEL, ("labelled-by", "label", COEFFICIENT_LABEL)),
    Row("panel",       GROUP),
    Row("push button", OK,                ("labelled-by", "panel", GROUP), "Press"),
    Row("push button", NEW_INPUT,         ("labelled-by", "panel", GROUP), "Press"),
    Row("push button", END,               None, "Press"),
    Row("image",       PICTURE),
]  # fmt: skip

CLOSE_QUESTION = [
    Row("alert",       QUESTION_CAPTION),
    Row("label",       QUESTION),
    Row("push button", YES, None, "Press"),
    Row("push button", NO,  None, "Press"),
]  # fmt: skip

FI, A = "3000", "5"


def check_rows(root, rows):
    for row in rows:
        found = [root] if role(root) == row.role and root.name == row.name else []
        found += pyatspi.findAllDescendants(
            root, lambda a, row=row: role(a) == row.role and a.name == row.name
        )
        if len(found) != 1:
            raise RoadError(
                f"{len(found)} accessibles of role {row.role} are named '{row.name}' under "
                f"'{root.name}', not one; it holds {sorted(set(summary(root)))}"
            )
        accessible = found[0]
        if row.relation:
            relation, *target = row.relation
            targets = relation_targets(accessible, relation)
            if tuple(target) not in targets:
                raise RoadError(
                    f"the {row.role} '{row.name}' is {relation} {targets}, not {tuple(target)}"
                )
        if row.action and row.action not in action_names(accessible):
            raise RoadError(
                f"the {row.role} '{row.name}' has the actions {action_names(accessible)}, "
                f"not {row.action}"
            )


def summary(root):
    return [(role(a), a.name) for a in pyatspi.findAllDescendants(root, lambda a: True)]


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def road(program):
    check_rows(program.window, MAIN_WINDOW)
    picture = program.picture()

    def enter_and_press_ok():
        program.type_into(ANGLE_LABEL, FI)
        program.type_into(COEFFICIENT_LABEL, A)
        program.press(OK)

    def nothing():
        pass

    def new_input():
        program.press(NEW_INPUT)

    # What the picture tells at each moment of the road, how long it may take
    # to say so, and whether it is on screen: "Nové zadání" hides it.
    moments = [
        # moment                step                description     seconds        on screen
        ("at start",            nothing,            EMPTY_PICTURE,  STEP_SECONDS,  True),
        ("after OK",            enter_and_press_ok, tracing(FI, A), STEP_SECONDS,  True),
        ("when the trace ends", nothing,            traced(FI, A),  TRACE_SECONDS, True),
        ("after Nové zadání",   new_input,          EMPTY_PICTURE,  STEP_SECONDS,  False),
    ]  # fmt: skip
    for moment, step, description, seconds, shown in moments:
        try:
            step()
            program.wait_for_description(description, seconds)
            wait_for(
                lambda shown=shown: showing(picture) == shown,
                STEP_SECONDS,
                f"the picture is {'not ' if shown else ''}on screen",
            )
        except RoadError as error:
            raise RoadError(f"{moment}: {error}") from None

    for label in (ANGLE_LABEL, COEFFICIENT_LABEL):
        left = text_of(program.entry(label))
        if left:
            raise RoadError(f"after Nové zadání the field '{label}' still holds '{left}'")

    # Again with ten thousand leading zeros, which the description quotes by
    # the text's start and end only, and the program ends from the middle of
    # the trace.
    long_fi = "0" * 10000 + FI
    program.type_into(ANGLE_LABEL, long_fi)
    program.type_into(COEFFICIENT_LABEL, A)
    program.press(OK)
    program.wait_for_description(tracing(long_fi[:20] + "…" + long_fi[-20:], A))
    program.press(END)
    question = program.question()
    check_rows(question, CLOSE_QUESTION)
    program.press(YES, question)


def main(arguments):
    if len(arguments) != 1:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    try:
        road(Program(int(arguments[0])))
    except RoadError as error:
        print(f"screen_reader: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
