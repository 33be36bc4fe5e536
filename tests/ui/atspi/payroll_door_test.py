"""The payroll door as a clerk meets it: `kalvora FILE`, as "Open with" starts it.

Runs the real program on the X display of the run (Xvfb with openbox), inside a private session
bus (dbus-run-session), drives its windows by keys (xdotool) and reads them over the
accessibility bus (AT-SPI), as a screen reader would:
- the save dialog takes a name typed into its focused name field; the results are exactly what
  `kalvora --batch FILE --output CHOSEN` writes, and the summary box says the counts and sums that
  the written file holds (added here as decimals), with the user's separators;
- Cancel writes nothing, and choosing the payroll itself asks again;
- a refused file gets the error box before anything is asked, and exit status 2;
- Batal on a million rows leaves no file behind, and an old file as it was;
- in every box the focus is where a user expects it and the keys do what they say.

Usage: payroll_door_test.py PROGRAM. Exit status 0 when all checks pass, 1 when one fails, 77
when the run has no X display, no AT-SPI client library or no xdotool.
"""

import csv
import decimal
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from atspi_test import (
    SKIPPED,
    TIMEOUT_S,
    Failed,
    check,
    descendants,
    has_state,
    start_registry,
    wait_for,
)

try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import Atspi, GLib
except (ImportError, ValueError):
    Atspi = None

# Two rows owe, one does not, one holds a message (line 4); as an Indonesian spreadsheet saves
# it: ";" between cells, grouped figures, "Rp", CR LF and a byte-order mark.
PAYROLL = (
    "\ufeffNIP;Nama;inMonth;transport;emas\r\n"
    "101;Budi;Rp15.000.000,00;1.000.000;500.000\r\n"
    "102;Sari;3.000.000;100.000;1.000.000\r\n"
    "103;Ani;abc;0;500.000\r\n"
    "104;Dodi;20.000.000;500.000;600.000\r\n"
)
MILLION = 1_000_000

# Stands in for the desktop's opener: records what it was asked to open.
FAKE_OPENER = """#!/bin/sh
printf '%s\\n' "$@" > "$0.asked.part" && mv "$0.asked.part" "$0.asked"
"""


def key(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def type_text(text):
    subprocess.run(["xdotool", "type", "--delay", "30", text], check=True)


class Door:
    """One run of `kalvora FILE` in a folder of its own."""

    def __init__(self, program, work, name, content=None):
        self.folder = tempfile.mkdtemp(dir=work)
        self.input = os.path.join(self.folder, name)
        if content is not None:
            with open(self.input, "w", encoding="utf-8", newline="") as out:
                out.write(content)
        self.home = tempfile.mkdtemp(dir=work)
        self.opener = os.path.join(self.home, "xdg-open")
        with open(self.opener, "w") as script:
            script.write(FAKE_OPENER)
        os.chmod(self.opener, 0o755)
        # No desktop of its own: Qt's own save dialog, the opener on the PATH.
        environment = {
            name: value
            for name, value in os.environ.items()
            if not name.startswith(("XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "QT_"))
        }
        environment.update(
            HOME=self.home,
            LC_ALL="id_ID.UTF-8",
            PATH=self.home + os.pathsep + os.environ.get("PATH", ""),
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            QT_QPA_PLATFORM="xcb",
        )
        self.process = subprocess.Popen([program, self.input], env=environment)
        self.app = None

    def files(self):
        return sorted(os.listdir(self.folder))

    def application(self):
        if self.app is None:

            def find():
                desktop = Atspi.get_desktop(0)
                for index in range(desktop.get_child_count()):
                    app = desktop.get_child_at_index(index)
                    if app is not None and app.get_process_id() == self.process.pid:
                        return app
                return None

            self.app = wait_for(find, "the program on the accessibility bus")
            self.app.set_cache_mask(Atspi.Cache.NONE)
        return self.app

    def window(self, name, what, role=None):
        """The active top-level window of this name (and role)."""

        def find():
            app = self.application()
            for index in range(app.get_child_count()):
                try:
                    window = app.get_child_at_index(index)
                    if (
                        window is not None
                        and window.get_name() == name
                        and (role is None or window.get_role() == role)
                        and has_state(window, Atspi.StateType.ACTIVE)
                    ):
                        return window
                except GLib.Error:
                    pass  # a window that went while it was asked: a progress box that is through
            return None

        return wait_for(find, what)

    def exit_status(self):
        return self.process.wait(TIMEOUT_S)

    def ended(self):
        """Waits until the process has ended, leaving it to exit_status to collect (so that its
        id is not given to another process meanwhile)."""

        def exited():
            flags = os.WEXITED | os.WNOHANG | os.WNOWAIT
            return os.waitid(os.P_PID, self.process.pid, flags) is not None

        wait_for(exited, "the program to end")

    def end(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(TIMEOUT_S)


def focused_in(window):
    """The one control of the window that holds the focus. (Qt also calls a container focused
    whose focus proxy holds it, as QMessageBox's row of buttons; no user acts on that.)"""
    found = [
        c
        for c in descendants(window)
        if has_state(c, Atspi.StateType.FOCUSED) and has_state(c, Atspi.StateType.FOCUSABLE)
    ]
    return found[0] if len(found) == 1 else None


def check_focus(window, role, name, what):
    focus = wait_for(lambda: focused_in(window), "the focus in " + what)
    check(
        focus.get_role() == role and focus.get_name() == name,
        "%s: the focus is on %s %r, not %s %r"
        % (what, focus.get_role_name(), focus.get_name(), role.value_nick, name),
    )
    return focus


def text_of(node):
    return node.get_text(0, node.get_character_count())


def message_of(window):
    labels = [c for c in descendants(window) if c.get_role() == Atspi.Role.LABEL and c.get_name()]
    check(labels, "no message in the box %r" % window.get_name())
    return max((label.get_name() for label in labels), key=len)


def save_dialog(door, proposed):
    """The save dialog, its name field focused and holding the proposed name."""
    dialog = door.window("Simpan Hasil Perhitungan", "the save dialog")
    field = wait_for(lambda: focused_in(dialog), "the focus in the save dialog")
    check(field.get_role() == Atspi.Role.TEXT, "the focus is on %s" % field.get_role_name())
    check(text_of(field) == proposed, "the name field proposes %r" % text_of(field))
    return dialog


def grouped(amount):
    """An amount as id_ID shows figures: "." between groups, "," before two decimals."""
    whole, cents = ("%.2f" % amount).split(".")
    return "{:,}".format(int(whole)).replace(",", ".") + "," + cents


def expected_summary(input_name, result_path, output_path):
    """The summary's lines from the written file itself: its rows, verdicts and figures."""
    with open(result_path, encoding="utf-8-sig", newline="") as result:
        rows = list(csv.DictReader(result, delimiter=";"))
    owed = [r for r in rows if not r["pesan"] and r["wajib"].startswith("YA")]
    messages = [index for index, r in enumerate(rows) if r["pesan"]]
    month = sum(decimal.Decimal(r["zakatMonth"].replace(",", ".")) for r in owed)
    year = sum(decimal.Decimal(r["zakatYear"].replace(",", ".")) for r in owed)
    with_message = "Dengan pesan: %d" % len(messages)
    if messages:
        with_message += " (pertama di baris %d)" % (messages[0] + 2)  # after the header line
    return "\n".join(
        [
            "%d baris dari %s telah dihitung." % (len(rows), input_name),
            "Wajib zakat: %d" % len(owed),
            "Tidak wajib zakat: %d" % (len(rows) - len(owed) - len(messages)),
            with_message,
            "Jumlah zakat per bulan: " + grouped(month),
            "Jumlah zakat per tahun: " + grouped(year),
            "Hasil disimpan di %s." % output_path,
        ]
    )


def batch_output(program, input_path, scratch):
    reference = os.path.join(scratch, "batch-output")
    run = subprocess.run([program, "--batch", input_path, "--output", reference])
    check(run.returncode in (0, 1), "--batch ended with %d" % run.returncode)
    with open(reference, "rb") as result:
        return result.read()


def check_saves_what_the_batch_writes_and_sums_it_up(program, work):
    door = Door(program, work, "gaji.csv", PAYROLL)
    try:
        save_dialog(door, "gaji-zakat.csv")
        key("ctrl+a")
        type_text("hasil.csv")
        key("Return")

        summary = door.window("Kalvora", "the summary box")
        check_focus(summary, Atspi.Role.PUSH_BUTTON, "OK", "the summary box")
        output = os.path.join(door.folder, "hasil.csv")
        with open(output, "rb") as result:
            written = result.read()
        check(written == batch_output(program, door.input, work), "not what --batch writes")
        said = message_of(summary)
        expected = expected_summary("gaji.csv", output, output)
        check(said == expected, "the summary says\n%s\nnot\n%s" % (said, expected))
        check("Jumlah zakat per tahun: 10.050.000,00" in said, "the sums in: " + said)

        # Ctrl+C copies the box as the toolkit's boxes do.
        key("ctrl+c")
        copied = wait_for(
            lambda: subprocess.run(
                ["xclip", "-o", "-selection", "clipboard"], capture_output=True, text=True
            ).stdout,
            "the box on the clipboard",
        )
        rule = "-" * 27 + "\n"
        box = rule + "Kalvora\n" + rule + expected + "\n" + rule + "Buka Hasil   OK\n" + rule
        check(copied == box, "Ctrl+C copied %r" % copied)

        # Alt+B opens the results with the desktop's program and leaves the box open.
        key("alt+b")
        asked = wait_for(
            lambda: os.path.exists(door.opener + ".asked") and open(door.opener + ".asked").read(),
            "the desktop's opener",
        )
        check(asked == "file://" + output + "\n", "the opener was asked for %r" % asked)
        check(has_state(summary, Atspi.StateType.SHOWING), "Buka Hasil closed the box")
        check_focus(summary, Atspi.Role.PUSH_BUTTON, "OK", "the summary box after Alt+B")

        key("Return")
        check(door.exit_status() == 1, "exit status %r, not 1" % door.process.returncode)
        check(door.files() == ["gaji.csv", "hasil.csv"], "files: %r" % door.files())
    finally:
        door.end()


def check_cancel_writes_nothing(program, work):
    door = Door(program, work, "gaji.csv", PAYROLL)
    try:
        save_dialog(door, "gaji-zakat.csv")
        key("Escape")
        check(door.exit_status() == 0, "exit status %r, not 0" % door.process.returncode)
        check(door.files() == ["gaji.csv"], "files: %r" % door.files())
    finally:
        door.end()


def check_the_payroll_itself_is_asked_again(program, work):
    door = Door(program, work, "gaji.csv", PAYROLL)
    try:
        save_dialog(door, "gaji-zakat.csv")
        key("ctrl+a")
        type_text("gaji.csv")
        key("Return")
        # Qt's own dialog asks before replacing a file; its default answer is No.
        door.window(
            "Simpan Hasil Perhitungan", "the question before replacing", Atspi.Role.ALERT
        )
        key("alt+y")
        notice = door.window("Kalvora", "the box saying it is the payroll itself")
        check_focus(notice, Atspi.Role.PUSH_BUTTON, "OK", "the notice")
        said = message_of(notice)
        check(
            said
            == "Hasil tidak dapat disimpan di %s: itu berkas gaji yang sedang dihitung. "
            "Pilih nama lain." % door.input,
            "the notice says %r" % said,
        )
        key("Return")
        save_dialog(door, "gaji-zakat.csv")
        key("Escape")
        check(door.exit_status() == 0, "exit status %r, not 0" % door.process.returncode)
        with open(door.input, encoding="utf-8", newline="") as payroll:
            check(payroll.read() == PAYROLL, "the payroll was changed")
        check(door.files() == ["gaji.csv"], "files: %r" % door.files())
    finally:
        door.end()


def check_a_refused_file_gets_the_error_box(program, work):
    door = Door(program, work, "gaji.csv", "NIP;inMonth;transport\r\n101;5000000;0\r\n")
    try:
        box = door.window("Kalvora", "the error box")
        check(box.get_role() == Atspi.Role.ALERT, "the error box is a %s" % box.get_role_name())
        check_focus(box, Atspi.Role.PUSH_BUTTON, "OK", "the error box")
        said = message_of(box)
        expected = (
            "Berkas gaji %s tidak dapat dihitung.\n"
            "Baris 1: baris judul tidak memiliki kolom bernama emas." % door.input
        )
        check(said == expected, "the error box says %r" % said)
        key("Return")
        check(door.exit_status() == 2, "exit status %r, not 2" % door.process.returncode)
        check(door.files() == ["gaji.csv"], "files: %r" % door.files())
    finally:
        door.end()


def million_rows():
    generator = random.Random(21)
    lines = ["nip,inMonth,transport,dapur,pln,pam,phone,spp,lain,emas\n"]
    for number in range(MILLION):
        income = generator.randrange(3_000_000, 40_000_000)
        expenses = ",".join(str(generator.randrange(1, income // 10)) for _ in range(7))
        gold = generator.randrange(1_000_000, 1_400_000, 1_000)
        lines.append("%d,%d,%s,%d\n" % (100001 + number, income, expenses, gold))
    return "".join(lines)


class Throttle:
    """Lets a process run a tenth of the time, in short turns, so that its work lasts ten times
    as long on any machine: a key meant to stop the work part-way always finds it under way. The
    process still answers the window system and the accessibility bus, in its turns."""

    RUN_S = 0.01
    PAUSE_S = 0.09

    def __init__(self, pid):
        self.pid = pid
        self.held = threading.Event()  # set: kept stopped until released
        self.ended = threading.Event()
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def signal(self, number):
        try:
            os.kill(self.pid, number)
        except ProcessLookupError:
            self.ended.set()

    def run(self):
        while not self.ended.is_set():
            if not self.held.is_set():
                self.signal(signal.SIGCONT)
                time.sleep(self.RUN_S)
            self.signal(signal.SIGSTOP)
            time.sleep(self.PAUSE_S)
        self.signal(signal.SIGCONT)

    def hold(self):
        """Keeps the process stopped, once its current turn is over."""
        self.held.set()
        time.sleep(self.RUN_S + self.PAUSE_S)

    def release(self):
        self.held.clear()

    def end(self):
        self.ended.set()
        self.thread.join()
        self.signal(signal.SIGCONT)


def check_batal_leaves_nothing_behind(program, work, payroll):
    door = Door(program, work, "gaji.csv", payroll)
    old = os.path.join(door.folder, "gaji-zakat.csv")
    with open(old, "w") as earlier:
        earlier.write("hasil lama\n")
    try:
        # The check of the whole file may show a progress box of its own; the save dialog comes
        # when it is through.
        save_dialog(door, "gaji-zakat.csv")
        key("Return")
        door.window(
            "Simpan Hasil Perhitungan", "the question before replacing", Atspi.Role.ALERT
        )
        throttle = Throttle(door.process.pid)
        try:
            key("alt+y")
            progress = door.window("Kalvora", "the progress box")
            roles = [c.get_role() for c in descendants(progress)]
            check(Atspi.Role.PROGRESS_BAR in roles, "a box without a progress bar: the work ended")
            # Held still: the results are being written beside the old file.
            throttle.hold()
            beside = [name for name in door.files() if name not in ("gaji.csv", "gaji-zakat.csv")]
            check(len(beside) == 1, "files while working: %r" % door.files())
            throttle.release()
            check_focus(progress, Atspi.Role.PUSH_BUTTON, "Batal", "the progress box")
            key("Escape")
            door.ended()
        finally:
            throttle.end()
        check(door.exit_status() == 0, "exit status %r, not 0" % door.process.returncode)
        check(door.files() == ["gaji-zakat.csv", "gaji.csv"], "files: %r" % door.files())
        with open(old) as earlier:
            check(earlier.read() == "hasil lama\n", "the old file was changed")
    finally:
        door.end()


def main(argv):
    if len(argv) != 2:
        print("usage: payroll_door_test.py PROGRAM", file=sys.stderr)
        return 2
    if not os.environ.get("DISPLAY"):
        print("No X display: skipped (tools/test provides one).")
        return SKIPPED
    if Atspi is None:
        print("No AT-SPI client library: skipped; tools/setup installs it.")
        return SKIPPED
    for tool in ("xdotool", "xclip"):
        if shutil.which(tool) is None:
            print("No %s: skipped; tools/setup installs it." % tool)
            return SKIPPED

    start_registry()
    work = tempfile.mkdtemp(prefix="kalvora-payroll-door-")
    try:
        for step in (
            check_saves_what_the_batch_writes_and_sums_it_up,
            check_cancel_writes_nothing,
            check_the_payroll_itself_is_asked_again,
            check_a_refused_file_gets_the_error_box,
        ):
            step(argv[1], work)
            print("passed:", step.__name__)
        check_batal_leaves_nothing_behind(argv[1], work, million_rows())
        print("passed:", check_batal_leaves_nothing_behind.__name__)
    except (Failed, GLib.Error, subprocess.TimeoutExpired) as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
