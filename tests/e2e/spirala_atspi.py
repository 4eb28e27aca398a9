"""The program as a screen reader sees it: its window, fields, buttons,
picture and close question over the AT-SPI accessibility bus, and the typical
road driven through that bus alone, with no key or pointer event.

Shared by the screen reader test (on X) and the Wayland test, where the
compositor has no input devices and the bus is the only way in. Debian's
pyatspi is seen by /usr/bin/python3, so that is the interpreter to use.

As a program: spirala_atspi.py draw PID FI A   types FI and A, presses OK
                                               and waits for the trace's end
              spirala_atspi.py close PID       presses Konec, then "Yes"
"""

import sys
import time

import pyatspi

CAPTION = "Hyperbolická spirála"
ANGLE_LABEL = "Zadejte uhel pootočení spirály fi ve stupních [3000]"
COEFFICIENT_LABEL = "Zadejte a [5]"
GROUP = "Pohyb po spirále"
PICTURE = "Graf spirály"
OK, NEW_INPUT, END = "OK", "Nové zadání", "Konec"
QUESTION_CAPTION = "Confirm"
QUESTION = "Opravdu chcete skončit?"
# AT-SPI gives a button's text without the & that marks its access key.
YES, NO = "Yes", "No"

EMPTY_PICTURE = "Prázdný obrázek. Zadejte fi a a, pak stiskněte OK."


def spiral_description(fi, a, state):
    return f"Osy, asymptota a hyperbolická spirála r = a/fi pro fi = {fi} a a = {a}. {state}"


def tracing(fi, a):
    return spiral_description(fi, a, "Spirála se kreslí.")


def traced(fi, a):
    return spiral_description(fi, a, "Spirála je nakreslena.")


# A start-up and a trace under the sanitizers take several times as long.
START_SECONDS = 30
TRACE_SECONDS = 40
STEP_SECONDS = 10


class RoadError(Exception):
    pass


def wait_for(probe, seconds, failure):
    """Polls probe until it gives something true, and returns that."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            found = probe()
        except RoadError:
            raise
        except Exception:  # the program's tree changes under us
            found = None
        if found:
            return found
        if time.monotonic() > deadline:
            raise RoadError(failure() if callable(failure) else failure)
        time.sleep(0.1)


def role(accessible):
    return accessible.getRoleName()


def relation_targets(accessible, relation):
    """(role, name) of each target of the relations of that type, e.g.
    "labelled-by"."""
    targets = []
    for found in accessible.getRelationSet():
        if found.getRelationType().value_nick == relation:
            for index in range(found.getNTargets()):
                target = found.getTarget(index)
                targets.append((role(target), target.name))
    return targets


def action_names(accessible):
    try:
        actions = accessible.queryAction()
    except NotImplementedError:
        return []
    return [actions.getName(index) for index in range(actions.nActions)]


def descendants(root, role_name, name):
    return pyatspi.findAllDescendants(root, lambda a: role(a) == role_name and a.name == name)


def text_of(entry):
    return entry.queryText().getText(0, -1)


class Program:
    """The running program, found on the accessibility bus by its process."""

    def __init__(self, pid):
        self.pid = pid
        self.app = wait_for(
            self._application, START_SECONDS, f"process {pid} never showed on the accessibility bus"
        )
        self.window = wait_for(
            lambda: self._top_level("frame", CAPTION),
            START_SECONDS,
            lambda: f"no frame named '{CAPTION}'; the program shows {self.top_levels()}",
        )

    def _application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.pid and app.childCount > 0:
                return app
        return None

    def top_levels(self):
        return [(role(child), child.name) for child in self.app if child is not None]

    def _top_level(self, role_name, name):
        for child in self.app:
            if child is not None and role(child) == role_name and child.name == name:
                return child
        return None

    def find(self, role_name, name, root=None):
        """The one accessible of that role and name in the window (or root)."""
        found = descendants(root or self.window, role_name, name)
        if len(found) != 1:
            raise RoadError(
                f"{len(found)} accessibles of role {role_name} are named '{name}', not one"
            )
        return found[0]

    def entry(self, label):
        return self.find("text", label)

    def picture(self):
        return self.find("image", PICTURE)

    def press(self, accessible, root=None):
        """Presses a button by its action, as a screen reader's user does."""
        if isinstance(accessible, str):
            accessible = self.find("push button", accessible, root)
        names = action_names(accessible)
        if "Press" not in names:
            raise RoadError(f"'{accessible.name}' has no Press action, only {names}")
        if not accessible.queryAction().doAction(names.index("Press")):
            raise RoadError(f"'{accessible.name}' refused to be pressed")

    def type_into(self, label, text):
        """Sets a field's text through EditableText, as a braille display or
        dictation does, and reads it back."""
        entry = self.entry(label)
        if not entry.queryEditableText().setTextContents(text):
            raise RoadError(f"the field '{label}' refused the text '{text}'")
        wait_for(
            lambda: text_of(entry) == text,
            STEP_SECONDS,
            lambda: f"the field '{label}' shows '{text_of(entry)}', not '{text}'",
        )

    def wait_for_description(self, expected, seconds=STEP_SECONDS):
        picture = self.picture()
        return wait_for(
            lambda: picture.description == expected,
            seconds,
            lambda: f"the picture says '{picture.description}', not '{expected}'",
        )

    def question(self):
        """The close question, a window of its own beside the main window."""
        return wait_for(
            lambda: self._top_level("alert", QUESTION_CAPTION),
            STEP_SECONDS,
            lambda: f"no alert named '{QUESTION_CAPTION}'; the program shows {self.top_levels()}",
        )

    def draw(self, fi, a):
        """The typical road up to a finished trace: the texts, OK, the trace."""
        self.type_into(ANGLE_LABEL, fi)
        self.type_into(COEFFICIENT_LABEL, a)
        self.press(OK)
        self.wait_for_description(tracing(fi, a))
        self.wait_for_description(traced(fi, a), TRACE_SECONDS)

    def close(self):
        """Konec, then "Yes" in the question; the program ends."""
        self.press(END)
        self.press(YES, self.question())


def main(arguments):
    usage = "usage: spirala_atspi.py draw PID FI A | close PID"
    if len(arguments) < 2 or arguments[0] not in ("draw", "close"):
        print(usage, file=sys.stderr)
        return 2
    try:
        program = Program(int(arguments[1]))
        if arguments[0] == "draw" and len(arguments) == 4:
            program.draw(arguments[2], arguments[3])
        elif arguments[0] == "close" and len(arguments) == 2:
            program.close()
        else:
            print(usage, file=sys.stderr)
            return 2
    except RoadError as error:
        print(f"spirala_atspi {arguments[0]}: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
