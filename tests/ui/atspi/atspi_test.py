"""The program as a screen reader sees it over the accessibility bus (AT-SPI).

Runs the real program on the X display of the run, inside a private session bus
(dbus-run-session), and reads its tree with libatspi as Orca would: tab stops are focusable,
the focused state and the focus events follow the program's focus model, "grab focus" is a
focus move of the window (the exit handler of the gold price runs), and each field is linked
to the captions that name it.

Usage: atspi_test.py PROGRAM. Exit status 0 when all checks pass, 1 when one fails, 77 when
the run has no X display or no AT-SPI client library (CTest reports the test skipped).
"""

import os
import subprocess
import sys
import time

SKIPPED = 77
TIMEOUT_S = 60  # bound for what the program, the window manager and the buses do in their time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError) as error:
    Atspi = None
    IMPORT_ERROR = error


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def wait_for(condition, what):
    """Polls condition, dispatching AT-SPI events meanwhile, until it holds."""
    deadline = time.monotonic() + TIMEOUT_S
    context = GLib.MainContext.default()
    while True:
        while context.iteration(False):
            pass
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failed("timed out waiting for " + what)
        time.sleep(0.05)


def descendants(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child
            yield from descendants(child)


def states(node):
    return node.get_state_set()


def has_state(node, state):
    return states(node).contains(state)


def related(node, relation_type):
    targets = []
    for relation in node.get_relation_set():
        if relation.get_relation_type() == relation_type:
            targets += [relation.get_target(i) for i in range(relation.get_n_targets())]
    return targets


def same(a, b):
    # libatspi keeps one object per remote accessible, and PyGObject one wrapper per object.
    return a is b


def text_of(node):
    return node.get_text(0, node.get_character_count())


def top(node):
    return node.get_extents(Atspi.CoordType.WINDOW).y


class MainWindow:
    """The main window of the program whose process id is pid, once it has its first focus."""

    def __init__(self, pid):
        def find():
            desktop = Atspi.get_desktop(0)
            for index in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(index)
                if app is not None and app.get_process_id() == pid and app.get_child_count():
                    return app
            return None

        self.app = wait_for(find, "the program on the accessibility bus")
        self.app.set_cache_mask(Atspi.Cache.NONE)  # read states afresh, never from a cache
        self.frame = wait_for(
            lambda: next((w for w in descendants(self.app) if w.get_name() == "Kalvora"), None),
            "the main window",
        )
        wait_for(lambda: has_state(self.frame, Atspi.StateType.SHOWING), "the main window shown")
        self.controls = [c for c in descendants(self.frame) if has_state(c, Atspi.StateType.SHOWING)]

    def of_role(self, *roles):
        return [c for c in self.controls if c.get_role() in roles]

    def named(self, name, role):
        found = [c for c in self.of_role(role) if c.get_name() == name]
        check(len(found) == 1, "no single %s named %r" % (role.value_nick, name))
        return found[0]

    def focused_is(self, control):
        """Whether control, and nothing else, has the focused state."""
        focused = [c for c in self.controls if has_state(c, Atspi.StateType.FOCUSED)]
        return len(focused) == 1 and same(focused[0], control)


def check_tab_stops_are_focusable(window):
    # The tab stops are the edit boxes and the push buttons; nothing else takes the focus.
    stops = window.of_role(Atspi.Role.TEXT, Atspi.Role.PUSH_BUTTON)
    check(stops, "no edit box or button on the main window")
    for control in window.controls:
        focusable = has_state(control, Atspi.StateType.FOCUSABLE)
        check(
            focusable == (control in stops),
            "%s %r: focusable is %s" % (control.get_role_name(), control.get_name(), focusable),
        )
    income = window.named("Penghasilan / Gaji per Bulan", Atspi.Role.TEXT)
    wait_for(lambda: window.focused_is(income), "the first focus in the income field")


def check_fields_are_linked_to_their_captions(window):
    for edit in window.of_role(Atspi.Role.TEXT):
        name = edit.get_name()
        labels = related(edit, Atspi.RelationType.LABELLED_BY)  # the library's spelling
        group = edit.get_parent()
        check(any(same(label, group) for label in labels), "%r: not labeled by its group" % name)
        beside = sorted((label for label in labels if not same(label, group)), key=top)
        words = " ".join(label.get_name() for label in beside) if beside else group.get_name()
        check(words == name, "%r: labeled by %r" % (name, words))
        for label in beside:
            check(
                any(same(target, edit) for target in related(label, Atspi.RelationType.LABEL_FOR)),
                "%r is no label for %r" % (label.get_name(), name),
            )


def check_grab_focus_is_a_focus_move(window):
    gold = window.named("Harga Emas 1 gram - 24 karat", Atspi.Role.TEXT)
    nisab = window.named("Nisab Zakat [harga 94 gr emas murni]", Atspi.Role.TEXT)
    calculate = window.named("Hitung", Atspi.Role.PUSH_BUTTON)

    gained = []

    def on_focus(event):
        if event.detail1 == 1:
            gained.append(event.source.get_name())

    listener = Atspi.EventListener.new(on_focus)
    listener.register("object:state-changed:focused")
    try:
        check(gold.grab_focus(), "grab focus on the gold price refused")
        wait_for(lambda: window.focused_is(gold), "the focus in the gold price")
        check(gold.set_text_contents("10"), "the gold price cannot be written")

        # Leaving the gold price runs its exit handler: the nisab is committed and the handler
        # sends the focus on to the Calculate button.
        check(nisab.grab_focus(), "grab focus on the nisab refused")
        wait_for(lambda: window.focused_is(calculate), "the focus on Hitung")
        check(text_of(nisab) == "940", "nisab is %r, not 940" % text_of(nisab))
        wait_for(lambda: gained and gained[-1] == "Hitung", "the focus event of Hitung")
        check(gained[0] == gold.get_name(), "focus events: %r" % gained)

        # A read-only field takes no text, and what takes no focus offers none.
        nisab.set_text_contents("1")
        check(text_of(nisab) == "940", "the read-only nisab was written")
        label = window.named("PLN", Atspi.Role.LABEL)
        check(not label.grab_focus(), "a label took the focus")
        check(window.focused_is(calculate), "the focus moved from Hitung")
    finally:
        listener.deregister("object:state-changed:focused")


def check_a_warning_does_not_hold_the_screen_reader(window):
    # Leaving an empty gold price warns; the grab's answer comes at once, not when the box closes.
    gold = window.named("Harga Emas 1 gram - 24 karat", Atspi.Role.TEXT)
    nisab = window.named("Nisab Zakat [harga 94 gr emas murni]", Atspi.Role.TEXT)
    check(gold.grab_focus(), "grab focus on the gold price refused")
    wait_for(lambda: window.focused_is(gold), "the focus in the gold price")
    check(gold.set_text_contents(""), "the gold price cannot be emptied")
    check(nisab.grab_focus(), "grab focus on the nisab refused")

    def warning():
        for index in range(window.app.get_child_count()):
            box = window.app.get_child_at_index(index)
            if box is not None and box.get_name() == "Warning" and has_state(
                box, Atspi.StateType.SHOWING
            ):
                return box
        return None

    box = wait_for(warning, "the warning box")
    check(not nisab.grab_focus(), "the main window took a focus move behind the warning box")
    retry = next(c for c in descendants(box) if c.get_role() == Atspi.Role.PUSH_BUTTON)
    check(retry.do_action(0), "Retry cannot be pressed")
    wait_for(lambda: not warning(), "the warning box to close")
    wait_for(lambda: window.focused_is(gold), "the focus back in the gold price")
    check(text_of(nisab) == "", "nisab is %r, not empty" % text_of(nisab))


def start_registry():
    """Starts the accessibility bus and its registry, which a program embeds itself into."""
    wait_for(lambda: Atspi.get_desktop(0) is not None, "the accessibility registry")
    Atspi.get_desktop(0).get_child_count()


def main(argv):
    if len(argv) != 2:
        print("usage: atspi_test.py PROGRAM", file=sys.stderr)
        return 2
    if not os.environ.get("DISPLAY"):
        print("No X display: skipped (tools/test provides one).")
        return SKIPPED
    if Atspi is None:
        print("No AT-SPI client library (%s): skipped; tools/setup installs it." % IMPORT_ERROR)
        return SKIPPED

    start_registry()
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen([argv[1]], env=environment)
    try:
        window = MainWindow(program.pid)
        for step in (
            check_tab_stops_are_focusable,
            check_fields_are_linked_to_their_captions,
            check_grab_focus_is_a_focus_move,
            check_a_warning_does_not_hold_the_screen_reader,
        ):
            step(window)
            print("passed:", step.__name__)
    except (Failed, GLib.Error) as failure:  # GLib.Error: a call to the program failed
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        program.terminate()
        program.wait(TIMEOUT_S)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
