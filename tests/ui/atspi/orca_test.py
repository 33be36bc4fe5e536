"""The program as a blind user hears it: Orca, the screen reader, speaks what the keys do.

Runs Orca 43 with its debug log and the real program on a display of the run's own, inside a
private session (its own session bus, and home, configuration and data directories of its own,
so that the user's Orca settings are neither read nor changed). Orca speaks through no
synthesizer here: its log records every utterance as a "SPEECH OUTPUT" line all the same. The
program is driven by keys as a blind user drives it (and Hitung once by the mouse), and the
checks read what Orca said after each step: the verdict and the zakat amounts once after each
calculation, nothing stale after a warning, an error report or Reset, and each box read once
with its title, its text and its button.

Usage: orca_test.py PROGRAM. Exit status 0 when all checks pass, 1 when one fails, 77 when the
run has no X display, no Orca, no xdotool or no AT-SPI client library (CTest reports the test
skipped).
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from payroll_door_test import PAYROLL

SKIPPED = 77
TIMEOUT_S = 60  # bound for what Orca, the program and the buses do in their time

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi
except (ImportError, ValueError) as error:
    Atspi = None
    IMPORT_ERROR = error

# Orca's settings for the run: no synthesizer (speech is logged, not sounded), no braille
# display, no echo of the keys typed: what is left is what Orca says about the program.
SETTINGS = {
    "general": {
        "speechServerFactory": "",
        "enableBraille": False,
        "enableKeyEcho": False,
        "enableEchoByCharacter": False,
        "enableEchoByWord": False,
    },
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}},
}

# Orca loads this file of the user's into itself: it writes its log line by line, so that the
# test reads each utterance as it is made.
CUSTOMIZATIONS = """import orca.debug
orca.debug.debugFile.reconfigure(line_buffering=True)
"""

SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{.*\})?$", re.DOTALL)
# Orca writes a message of several lines with each line after the first indented this much, under
# the text after its time stamp.
CONTINUATION = " " * len("00:00:00.000000 - ")

OWED = "YA, Anda Wajib Zakat"
NOT_OWED = "Anda Tidak Wajib Zakat"
VERDICTS = (OWED, NOT_OWED)


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


class OrcaLog:
    """Orca's debug log, read as it grows: the utterances in the order they were made."""

    def __init__(self, path):
        self.path = path
        self.said = []
        self._offset = 0
        self._partial = ""
        self._entry = []  # the lines of the last entry, which may go on

    def _read(self):
        if not os.path.exists(self.path):
            return
        with open(self.path, encoding="utf-8", errors="replace") as log:
            log.seek(self._offset)
            text = self._partial + log.read()
            self._offset = log.tell()
        lines = text.split("\n")
        self._partial = lines.pop()
        for line in lines:
            # An entry is whole once a line that is not its continuation follows it.
            if self._entry and line.startswith(CONTINUATION):
                self._entry.append(line[len(CONTINUATION) :])
                continue
            self._close_entry()
            self._entry = [line]

    def _close_entry(self):
        match = SPEECH.search("\n".join(self._entry))
        if match:
            self.said.append(match.group(1))
        self._entry = []

    def mark(self):
        self._read()
        return len(self.said)

    def wait_for(self, what, since, condition):
        """Waits until condition holds for the utterances made since mark `since`."""
        deadline = time.monotonic() + TIMEOUT_S
        while True:
            self._read()
            if condition(self.said[since:]):
                return self.said[since:]
            if time.monotonic() > deadline:
                raise Failed(
                    "Orca did not say %s; it said %r" % (what, self.said[since:])
                )
            time.sleep(0.05)

    def wait_for_words(self, words, since):
        """Waits for an utterance that holds `words`; returns the utterances up to it."""
        said = self.wait_for(repr(words), since, lambda said: any(words in s for s in said))
        last = max(i for i, s in enumerate(said) if words in s)
        return said[: last + 1]


class Session:
    """Orca and the program, started in the private session, stopped at the end."""

    def __init__(self, program, scratch):
        self.scratch = scratch
        self.log = OrcaLog(os.path.join(scratch, "orca-debug.log"))
        self.processes = []
        self.program = program

    def __enter__(self):
        prefs = os.path.join(self.scratch, "orca")
        os.makedirs(prefs)
        with open(os.path.join(prefs, "user-settings.conf"), "w") as settings:
            json.dump(SETTINGS, settings)
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as customizations:
            customizations.write(CUSTOMIZATIONS)
        # Orca's own messages and role names in English, whatever the machine's language.
        orca_environment = dict(os.environ, LANGUAGE="en", LC_ALL="C.UTF-8")
        self._start(
            ["orca", "--replace", "--debug-file=" + self.log.path, "--user-prefs=" + prefs],
            orca_environment,
        )
        self.log.wait_for_words("Screen reader on", 0)
        return self

    def start_program(self, *arguments):
        # Figures grouped as in English (the locale tools/setup generates). No desktop of its
        # own: Qt's own save dialog for the payroll door.
        environment = {
            name: value
            for name, value in os.environ.items()
            if not name.startswith(("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_"))
        }
        environment.update(
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            QT_QPA_PLATFORM="xcb",
            LC_ALL="en_US.UTF-8",
        )
        return self._start([self.program, *arguments], environment)

    def _start(self, command, environment):
        with open(self._errors_of(command[0]), "w") as errors:
            process = subprocess.Popen(
                command, env=environment, stdout=subprocess.DEVNULL, stderr=errors
            )
        self.processes.append(process)
        return process

    def _errors_of(self, program):
        return os.path.join(self.scratch, os.path.basename(program) + ".err")

    def __exit__(self, *exception):
        # The program first. Orca, ended gently, would wait for the registry to release each of
        # its key listeners; its log is complete as it is.
        for process in reversed(self.processes):
            process.kill()
            process.wait()
        if exception[0] is not None:
            for program in ("orca", self.program):
                with open(self._errors_of(program), errors="replace") as errors:
                    lines = errors.read().splitlines()[-20:]
                if lines:
                    print("%s wrote:\n  %s" % (program, "\n  ".join(lines)), file=sys.stderr)
        return False


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "40", text], check=True)


def count(words, said):
    return sum(utterance.count(words) for utterance in said)


def spoken_once(words, said):
    check(count(words, said) == 1, "Orca said %r %d times: %r" % (words, count(words, said), said))


def silent_about_the_verdict(said):
    for words in VERDICTS + ("Zakat Anda per",):
        check(count(words, said) == 0, "Orca said %r: %r" % (words, said))


class Run:
    """One run of the program, on the accessibility bus and in Orca's log, driven by keys."""

    main_window = None

    def __init__(self, session):
        self.session = session
        self.log = session.log
        self.process = None
        self._app = None

    def start(self, *arguments):
        self.process = self.session.start_program(*arguments)

    @property
    def app(self):
        deadline = time.monotonic() + TIMEOUT_S
        while self._app is None:
            desktop = Atspi.get_desktop(0)
            for index in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(index)
                if app is not None and app.get_process_id() == self.process.pid:
                    app.set_cache_mask(Atspi.Cache.NONE)
                    self._app = app
            if self._app is None:
                check(time.monotonic() < deadline, "the program is not on the accessibility bus")
                time.sleep(0.05)
        return self._app

    def step(self, action, until):
        """Runs action and returns what Orca said up to the utterance that holds `until`."""
        since = self.log.mark()
        action()
        return self.log.wait_for_words(until, since)

    def shown_window(self, name):
        """The shown window of the program with this title; a box before the main window."""
        for index in reversed(range(self.app.get_child_count())):
            window = self.app.get_child_at_index(index)
            if window is not None and window.get_name() == name:
                if window.get_state_set().contains(Atspi.StateType.SHOWING):
                    return window
        raise Failed("no shown window %r" % name)

    def open_box(self, action_that_opens, title):
        """Opens the box `title` and checks that Orca reads it once: its title, every text it
        shows and its buttons, as the accessibility tree lists them; the button with the focus
        as Orca names a focus, the others by name. Returns what was said."""
        since = self.log.mark()
        action_that_opens()
        self.log.wait_for_words("push button", since)
        box = self.shown_window(title)
        check(box != self.main_window, "no box %r" % title)
        texts = [title]
        for control in descendants(box):
            role = control.get_role()
            if role == Atspi.Role.PUSH_BUTTON:
                if control.get_state_set().contains(Atspi.StateType.FOCUSED):
                    texts.append(control.get_name() + " push button")
                else:
                    texts.append(control.get_name())
            elif role == Atspi.Role.LABEL and control.get_name():
                if "Image" not in control.get_interfaces():  # an icon's name is no text
                    texts.append(control.get_name())
        expected = " | ".join(texts)

        def all_said(said):
            return all(count(text, said) >= expected.count(text) for text in texts)

        said = self.log.wait_for("all of %r" % texts, since, all_said)
        for text in texts:
            check(
                count(text, said) == expected.count(text),
                "%r box: Orca said %r %d times, not %d: %r"
                % (title, text, count(text, said), expected.count(text), said),
            )
        return said

    def exit_status(self):
        return self.process.wait(TIMEOUT_S)


class Program(Run):
    """The program's main window."""

    def __init__(self, session):
        super().__init__(session)
        self.step(self.start, "Penghasilan / Gaji per Bulan")
        self.main_window = self.shown_window("Kalvora")

    def wait_for_text(self, name, text):
        """Waits until the edit `name` holds `text`: typed keys reach the program after a round
        trip through the accessibility bus, a click does not wait for them."""
        edit = self.control(name, Atspi.Role.TEXT)
        deadline = time.monotonic() + TIMEOUT_S
        while edit.get_text(0, edit.get_character_count()) != text:
            if time.monotonic() > deadline:
                raise Failed("%r never held %r" % (name, text))
            time.sleep(0.05)

    def control(self, name, role):
        found = [
            c
            for c in descendants(self.main_window)
            if c.get_role() == role and c.get_name() == name
        ]
        check(len(found) == 1, "no single %s %r" % (role.value_nick, name))
        return found[0]

    def click(self, name, role):
        where = self.control(name, role).get_extents(Atspi.CoordType.SCREEN)
        middle = (where.x + where.width // 2, where.y + where.height // 2)
        subprocess.run(["xdotool", "mousemove", *map(str, middle), "click", "1"], check=True)


def descendants(node):
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            yield child
            yield from descendants(child)


def leave_hitung():
    # Hitung to the yearly income, which Orca reads; this closes a step. Every step
    # ends on a control other than where it began: Orca, lagging behind a quick round trip,
    # would find the focus back on the control it last named and say nothing.
    keys("Tab")


# What Orca says for the yearly income as the focus reaches it: the figure (the income stays
# 10,000,000 a month throughout), to its last digit.
INCOME_PER_YEAR = "120,000,000.00"


def check_owed(said, per_month, per_year):
    spoken_once(OWED, said)
    check(count(NOT_OWED, said) == 0, "Orca said %r: %r" % (NOT_OWED, said))
    month = "Zakat Anda per Bulan " + per_month
    year = "Zakat Anda per Tahun " + per_year
    spoken_once(month, said)
    spoken_once(year, said)
    heard = " ".join(said)
    check(
        heard.index(OWED) < heard.index(month) < heard.index(year),
        "the verdict, the zakat per month and per year out of order: %r" % said,
    )


def check_owed_by_enter(program):
    # 10,000,000 a month, 1,000,000 of expenses, gold at 1,000,000 (nisab 94,000,000): the
    # remainder of 108,000,000 a year owes 2,700,000.00 a year, 225,000.00 a month.
    def fill():
        type_text("10000000")
        keys("Return")
        type_text("1000000")
        keys("Return")
        for _ in range(6):
            keys("0", "Return")
        type_text("1000000")
        keys("Return")

    program.step(fill, "Hitung push button")
    said = program.step(lambda: keys("Return"), OWED)
    said += program.step(leave_hitung, INCOME_PER_YEAR)
    check_owed(said, "225,000.00", "2,700,000.00")


def check_owed_again_by_space(program):
    # The same verdict again: every calculation is spoken, once.
    program.step(lambda: keys("shift+Tab"), "Hitung push button")
    said = program.step(lambda: keys("space"), OWED)
    said += program.step(leave_hitung, INCOME_PER_YEAR)
    check_owed(said, "225,000.00", "2,700,000.00")


def check_not_owed(program):
    # Gold at 2,000,000: the nisab of 188,000,000 is above the remainder.
    def gold():
        keys("shift+Tab", "shift+Tab", "shift+Tab")
        type_text("2000000")
        keys("Return")

    program.step(gold, "Hitung push button")
    said = program.step(lambda: keys("Return"), NOT_OWED)
    said += program.step(leave_hitung, INCOME_PER_YEAR)
    spoken_once(NOT_OWED, said)
    check(count(OWED, said) == 0, "Orca said %r: %r" % (OWED, said))


def to_transport_and_on_to_hitung(expenses):
    # From the yearly income forward through the results and the buttons to the expenses, none
    # pressed; then Enter through the fields to the gold price, whose commit sends the focus on
    # to Hitung.
    keys(*["Tab"] * 8)
    type_text(expenses)
    keys(*["Return"] * 8)


def check_expenses_warning(program):
    # 20,000,000 of expenses against 10,000,000 of income: the warning, and no verdict.
    program.step(lambda: to_transport_and_on_to_hitung("20000000"), "Hitung push button")
    said = program.open_box(lambda: keys("Return"), "Warning")
    spoken_once("Pengeluaran Anda lebih besar dari Pendapatan", said)
    said += program.step(lambda: keys("Return"), "Transportasi")
    silent_about_the_verdict(said)


def check_conversion_error(program):
    # An expense that is not a number: the error report, and no verdict.
    def fill():
        type_text("x")
        keys(*["Return"] * 8)

    program.step(fill, "Hitung push button")
    said = program.open_box(lambda: keys("Return"), "Kalvora")  # titled by the program
    spoken_once("'x' is not a valid integer value.", said)
    said += program.step(lambda: keys("Return"), "Hitung push button")
    said += program.step(leave_hitung, INCOME_PER_YEAR)
    silent_about_the_verdict(said)


def check_owed_by_click(program):
    # The gold price typed and Hitung clicked: the press commits the price (nisab 47,000,000)
    # and moves the focus to Hitung, whose click calculates.
    program.step(lambda: to_transport_and_on_to_hitung("1000000"), "Hitung push button")
    keys("shift+Tab", "shift+Tab")
    type_text("500000")
    program.wait_for_text("Harga Emas 1 gram - 24 karat", "500000")
    said = program.step(lambda: program.click("Hitung", Atspi.Role.PUSH_BUTTON), OWED)
    said += program.step(leave_hitung, INCOME_PER_YEAR)
    check_owed(said, "225,000.00", "2,700,000.00")


def check_reset(program):
    # Reset empties the verdict and moves the focus to the income: nothing said of a verdict,
    # up to the About button, the income's neighbour backwards.
    program.step(lambda: keys(*["Tab"] * 5), "Reset push button")
    said = program.step(lambda: keys("Return", "shift+Tab"), "About push button")
    silent_about_the_verdict(said)


def check_about_box(program):
    program.open_box(lambda: keys("Return"), "About Kalvora")
    program.step(lambda: keys("Return"), "About push button")


# The payroll door: `kalvora FILE`, as "Open with" starts it. Each check is a run of its own, in a
# folder of its own.


def payroll_file(session, folder, content):
    path = os.path.join(session.scratch, folder, "gaji.csv")
    os.makedirs(os.path.dirname(path))
    with open(path, "w", encoding="utf-8", newline="") as payroll:
        payroll.write(content)
    return path


def check_refused_payroll_box(session):
    # No gold price's column: the error box, before anything is asked.
    payroll = payroll_file(session, "ditolak", "NIP;inMonth;transport\r\n101;5000000;0\r\n")
    door = Run(session)
    said = door.open_box(lambda: door.start(payroll), "Kalvora")
    spoken_once("Berkas gaji %s tidak dapat dihitung." % payroll, said)
    spoken_once("Baris 1: baris judul tidak memiliki kolom bernama emas.", said)
    keys("Return")
    check(door.exit_status() == 2, "exit status %r, not 2" % door.process.returncode)


def check_notice_and_summary_boxes(session):
    payroll = payroll_file(session, "disimpan", PAYROLL)
    door = Run(session)
    # Qt's save dialog, its name field focused: the payroll itself chosen, Qt asks before
    # replacing it, and the notice says why not.
    door.step(lambda: door.start(payroll), "File name")

    def choose_the_payroll():
        keys("ctrl+a")
        type_text("gaji.csv")
        keys("Return")

    door.step(choose_the_payroll, "No push button")
    said = door.open_box(lambda: keys("alt+y"), "Kalvora")
    spoken_once("itu berkas gaji yang sedang dihitung. Pilih nama lain.", said)
    # Back in the save dialog, which proposes the results' own name: saved, and summed up.
    door.step(lambda: keys("Return"), "File name")
    said = door.open_box(lambda: keys("Return"), "Kalvora")
    spoken_once("Jumlah zakat per tahun: 10,050,000.00", said)
    keys("Return")
    check(door.exit_status() == 1, "exit status %r, not 1" % door.process.returncode)


def check_progress_box(session):
    # A payroll whose check lasts a few seconds: the progress box is read as it opens, its line
    # too (the box may have closed by the time Orca asks for it). The run is then ended from
    # outside: keys go round Orca, which may still be busy with the box (Batal by key is the
    # payroll door's own test), and nothing has been written.
    row = "101,15000000,100000,1000000\n"
    payroll = payroll_file(session, "panjang", "nip,inMonth,transport,emas\n" + row * 3000000)
    door = Run(session)
    door.open_box(lambda: door.start(payroll), "Kalvora")
    door.process.terminate()
    door.process.wait(TIMEOUT_S)
    folder = os.path.dirname(payroll)
    check(os.listdir(folder) == [os.path.basename(payroll)], "written: %r" % os.listdir(folder))


def main(argv):
    if len(argv) != 2:
        print("usage: orca_test.py PROGRAM", file=sys.stderr)
        return 2
    if not os.environ.get("DISPLAY"):
        print("No X display: skipped (the test runs under with-window-manager).")
        return SKIPPED
    for tool in ("orca", "xdotool"):
        if shutil.which(tool) is None:
            print("No %s: skipped; tools/setup installs it." % tool)
            return SKIPPED
    if Atspi is None:
        print("No AT-SPI client library (%s): skipped; tools/setup installs it." % IMPORT_ERROR)
        return SKIPPED

    scratch = tempfile.mkdtemp(prefix="kalvora-orca.")
    try:
        with Session(argv[1], scratch) as session:
            door_steps = (
                check_progress_box,
                check_refused_payroll_box,
                check_notice_and_summary_boxes,
            )
            for door_step in door_steps:
                door_step(session)
                print("passed:", door_step.__name__)
            program = Program(session)
            for step in (
                check_owed_by_enter,
                check_owed_again_by_space,
                check_not_owed,
                check_expenses_warning,
                check_conversion_error,
                check_owed_by_click,
                check_reset,
                check_about_box,
            ):
                step(program)
                print("passed:", step.__name__)
    except Failed as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
