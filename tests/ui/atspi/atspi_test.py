"""The program as a screen reader sees it over the accessibility bus (AT-SPI).

Runs the real program on the X display of the run, inside a private session bus
(dbus-run-session), and reads its tree with libatspi as Orca would: tab stops are focusable,
the focused state and the focus events follow the program's focus model, "grab focus" is a
focus move of the window (the exit handler of the gold price runs), each field is linked to the
captions that name it, the verdict is announced when it changes, a modal box blocks the other
windows for a screen reader as well, and on a GTK desktop the process is one application.

Usage: atspi_test.py PROGRAM. Exit status 0 when all checks pass, 1 when one fails, 77 when
the run has no X display or no AT-SPI client library (CTest reports the test skipped).
"""

import os
import subprocess
import sys
import tempfile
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


def shown_window(app, name):
    """The shown top-level window of app with this name, or None."""
    for index in range(app.get_child_count()):
        window = app.get_child_at_index(index)
        if window is not None and window.get_name() == name and has_state(
            window, Atspi.StateType.SHOWING
        ):
            return window
    return None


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
        labels = related(edit, Atspi.RelationType.LABELLED_BY)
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


def check_no_label_is_named_after_its_group(window):
    # Qt names an empty label after the group box around it; the empty verdict says nothing.
    for label in window.of_role(Atspi.Role.LABEL):
        group = label.get_parent().get_name()
        check(label.get_name() != group, "a label is named after its group %r" % group)
    results = window.named("Hasil Perhitungan", Atspi.Role.PANEL)
    labels = [c for c in descendants(results) if c.get_role() == Atspi.Role.LABEL]
    empty = [label for label in labels if not label.get_name()]
    check(len(empty) == 1, "%d empty labels among the results, not the one verdict" % len(empty))
    window.verdict = empty[0]
    check(text_of(window.verdict) == "", "the empty verdict reads %r" % text_of(window.verdict))


def check_the_verdict_is_announced(window):
    # The focus stays on Hitung while the verdict changes: a screen reader learns of it from the
    # name- and text-changed events of the verdict label, as of a live label.
    owed = "YA, Anda Wajib Zakat"
    gold = window.named("Harga Emas 1 gram - 24 karat", Atspi.Role.TEXT)
    calculate = window.named("Hitung", Atspi.Role.PUSH_BUTTON)
    window.named("Penghasilan / Gaji per Bulan", Atspi.Role.TEXT).set_text_contents("100000000")
    window.named("Transportasi dan Makan", Atspi.Role.TEXT).set_text_contents("100")
    check(gold.grab_focus(), "grab focus on the gold price refused")
    wait_for(lambda: window.focused_is(gold), "the focus in the gold price")
    check(gold.set_text_contents("10"), "the gold price cannot be written")
    check(calculate.grab_focus(), "grab focus on Hitung refused")
    wait_for(lambda: window.focused_is(calculate), "the focus on Hitung")

    announced = []

    def on_change(event):
        # A name change carries the object; a text change the inserted text.
        if same(event.source, window.verdict):
            said = event.any_data if isinstance(event.any_data, str) else event.source.get_name()
            announced.append((event.type, said))

    listener = Atspi.EventListener.new(on_change)
    kinds = ("object:property-change:accessible-name", "object:text-changed:insert")
    for kind in kinds:
        listener.register(kind)
    try:
        check(calculate.do_action(0), "Hitung cannot be pressed")
        for kind in kinds:
            wait_for(lambda: (kind, owed) in announced, kind + " with the new verdict")
    finally:
        for kind in kinds:
            listener.deregister(kind)
    check(window.verdict.get_name() == owed, "the verdict is named %r" % window.verdict.get_name())
    check(text_of(window.verdict) == owed, "the verdict reads %r" % text_of(window.verdict))
    check(window.focused_is(calculate), "the focus left Hitung")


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


def check_a_warning_blocks_the_main_window_but_not_the_screen_reader(window):
    # Leaving an empty gold price warns; the grab's answer comes at once, not when the box closes.
    gold = window.named("Harga Emas 1 gram - 24 karat", Atspi.Role.TEXT)
    nisab = window.named("Nisab Zakat [harga 94 gr emas murni]", Atspi.Role.TEXT)
    income = window.named("Penghasilan / Gaji per Bulan", Atspi.Role.TEXT)
    calculate = window.named("Hitung", Atspi.Role.PUSH_BUTTON)
    inputs = window.of_role(Atspi.Role.TEXT, Atspi.Role.PUSH_BUTTON)
    check(gold.grab_focus(), "grab focus on the gold price refused")
    wait_for(lambda: window.focused_is(gold), "the focus in the gold price")
    check(gold.set_text_contents(""), "the gold price cannot be emptied")

    enabled_events = []

    def on_enabled(event):
        if same(event.source, calculate):
            enabled_events.append(event.detail1)

    listener = Atspi.EventListener.new(on_enabled)
    listener.register("object:state-changed:enabled")
    try:
        check(nisab.grab_focus(), "grab focus on the nisab refused")

        box = wait_for(lambda: shown_window(window.app, "Warning"), "the warning box")
        wait_for(lambda: enabled_events == [0], "Hitung announced not enabled")

        # Behind the modal box the main window takes nothing, from a screen reader either.
        for control in inputs:
            for state in (Atspi.StateType.ENABLED, Atspi.StateType.SENSITIVE):
                check(
                    not has_state(control, state),
                    "%r is %s behind the box" % (control.get_name(), state.value_nick),
                )
        check(not nisab.grab_focus(), "the main window took a focus move behind the warning box")
        check(calculate.get_n_actions() == 0, "Hitung offers an action behind the box")
        income_before = text_of(income)
        income.set_text_contents(income_before + "5")  # Qt answers true whatever the edit did
        check(text_of(income) == income_before, "the income was written behind the box")

        retry = next(c for c in descendants(box) if c.get_role() == Atspi.Role.PUSH_BUTTON)
        check(retry.do_action(0), "Retry cannot be pressed")
        wait_for(lambda: not shown_window(window.app, "Warning"), "the warning box to close")
        wait_for(lambda: enabled_events == [0, 1], "Hitung announced enabled again")
    finally:
        listener.deregister("object:state-changed:enabled")
    wait_for(lambda: window.focused_is(gold), "the focus back in the gold price")
    check(text_of(nisab) == "", "nisab is %r, not empty" % text_of(nisab))
    for control in inputs:
        check(has_state(control, Atspi.StateType.ENABLED), "%r stays blocked" % control.get_name())


# Stands in for the desktop's opener of "mailto:" addresses: records the environment it was
# started with in a file beside itself.
FAKE_OPENER = """#!/bin/sh
env > "$0.environment.part" && mv "$0.environment.part" "$0.environment"
"""


def check_one_application_on_a_gtk_desktop(program):
    # On GNOME, Qt's GTK platform theme starts GTK, whose own bridge would register the process
    # a second time, without windows. The mend must not reach the programs the About box starts.
    with tempfile.TemporaryDirectory() as folder:
        openers = [os.path.join(folder, name) for name in ("xdg-open", "xdg-email")]
        for opener in openers:
            with open(opener, "w") as script:
                script.write(FAKE_OPENER)
            os.chmod(opener, 0o755)
        environment = dict(
            os.environ,
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            QT_QPA_PLATFORM="xcb",
            XDG_CURRENT_DESKTOP="GNOME",
            PATH=folder + os.pathsep + os.environ.get("PATH", ""),
        )
        started = subprocess.Popen([program], env=environment)
        try:
            window = MainWindow(started.pid)
            desktop = Atspi.get_desktop(0)
            apps = [desktop.get_child_at_index(i) for i in range(desktop.get_child_count())]
            ours = [app for app in apps if app is not None and app.get_process_id() == started.pid]
            check(len(ours) == 1, "%d applications of one process on the bus" % len(ours))

            # A click on the About box's address starts the mail program.
            check(window.named("About", Atspi.Role.PUSH_BUTTON).do_action(0), "About refused")
            box = wait_for(lambda: shown_window(window.app, "About Kalvora"), "the About box")
            labels = [c for c in descendants(box) if c.get_role() == Atspi.Role.LABEL]
            address = next(label for label in labels if "@" in label.get_name())
            where = address.get_extents(Atspi.CoordType.SCREEN)
            middle = (where.x + where.width // 2, where.y + where.height // 2)
            subprocess.run(["xdotool", "mousemove", *map(str, middle), "click", "1"], check=True)
            recorded = wait_for(
                lambda: next(
                    (o + ".environment" for o in openers if os.path.exists(o + ".environment")),
                    None,
                ),
                "the mail program",
            )
            with open(recorded) as lines:
                variables = dict(line.rstrip("\n").split("=", 1) for line in lines if "=" in line)
            check(variables.get("XDG_CURRENT_DESKTOP") == "GNOME", "not the program's child")
            check(
                variables.get("NO_AT_BRIDGE") == os.environ.get("NO_AT_BRIDGE"),
                "the mail program inherits NO_AT_BRIDGE=%r" % variables.get("NO_AT_BRIDGE"),
            )
        finally:
            started.terminate()
            started.wait(TIMEOUT_S)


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
            check_no_label_is_named_after_its_group,
            check_the_verdict_is_announced,
            check_grab_focus_is_a_focus_move,
            check_a_warning_blocks_the_main_window_but_not_the_screen_reader,
        ):
            step(window)
            print("passed:", step.__name__)
        program.terminate()
        program.wait(TIMEOUT_S)
        check_one_application_on_a_gtk_desktop(argv[1])
        print("passed:", check_one_application_on_a_gtk_desktop.__name__)
    except (Failed, GLib.Error) as failure:  # GLib.Error: a call to the program failed
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        program.terminate()
        program.wait(TIMEOUT_S)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
