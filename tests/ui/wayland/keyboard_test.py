"""One keyboard scenario on Wayland: the worksheet typed in, Hitung pressed, the figures read back.

Runs the real program on Qt's Wayland platform under Weston, whose X11 back-end runs nested in
the X display of the run (Weston's headless back-end has no keyboard). The keys are the user's:
xdotool types them into Weston's window, and Weston hands them to the program. xdotool cannot
read a Wayland window, so the figures are read back over the accessibility bus (AT-SPI), inside
the private session bus that the test runs in (dbus-run-session). Where the windows appear is
Weston's choice, not the program's, and is not checked.

Usage: keyboard_test.py PROGRAM. Exit status 0 when the figures are right, 1 when not, 77 when
the run has no X display, no Weston or no AT-SPI client library (CTest reports it skipped).
"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "atspi"))
import atspi_test  # noqa: E402  (its bus helpers and the main window as AT-SPI shows it)
from atspi_test import SKIPPED, Failed, check, text_of, wait_for  # noqa: E402

# What the compositor needs: no animation to wait for when a window closes, no idle blanking.
WESTON_INI = """\
[core]
idle-time=0
[shell]
close-animation=none
startup-animation=none
panel-position=none
[keyboard]
keymap_layout=us
"""

SOCKET = "wayland-kalvora-test"

# The worksheet as a user types it: each field, then Enter to the next (Enter-as-Tab).
INCOME = "10000000"
TRANSPORT = "1000000"
GOLD_PRICE = "1000"
EXPENSE_FIELDS_AFTER_TRANSPORT = 6  # dapur, pln, pam, phone, spp, lain

# 10,000,000 a month less 1,000,000 of expenses: 108,000,000 a year, over the nisab of 94,000.
EXPECTED = {
    "Penghasilan per Tahun": "120,000,000.00",
    "Pengeluaran per Tahun": "12,000,000.00",
    "Sisa pendapatan per Tahun": "108,000,000.00",
    "Zakat Anda per Tahun": "2,700,000.00",
    "Zakat Anda per Bulan": "225,000.00",
}


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True)


def start_weston(folder):
    """Weston on the X display, as one X window; returns the process and that window."""
    config = os.path.join(folder, "weston.ini")
    with open(config, "w") as file:
        file.write(WESTON_INI)
    log = open(os.path.join(folder, "weston.log"), "w")
    weston = subprocess.Popen(
        ["weston", "--backend=x11-backend.so", "--use-pixman", "--width=1024", "--height=768",
         "--socket=" + SOCKET, "--config=" + config],
        stdout=log, stderr=subprocess.STDOUT)
    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], SOCKET)

    def output_window():
        if not os.path.exists(socket):
            return None
        tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True)
        for line in tree.stdout.splitlines():
            if '"Weston Compositor' in line:
                return line.split()[0]
        return None

    return weston, wait_for(output_window, "Weston's window on the X display")


def type_into(window, field, text):
    """Types text into the field, which must have the focus, then Enter."""
    wait_for(lambda: window.focused_is(field), "the focus in %r" % field.get_name())
    if text:
        xdotool("type", "--delay", "20", text)
    xdotool("key", "Return")


def main(argv):
    if len(argv) != 2:
        print("usage: keyboard_test.py PROGRAM", file=sys.stderr)
        return 2
    if not os.environ.get("DISPLAY"):
        print("No X display to nest Weston in: skipped.")
        return SKIPPED
    if shutil.which("weston") is None:
        print("No Weston: skipped; tools/setup installs it.")
        return SKIPPED
    if atspi_test.Atspi is None:
        print("No AT-SPI client library: skipped; tools/setup installs it.")
        return SKIPPED

    folder = tempfile.mkdtemp(prefix="kalvora-wayland.")
    weston = program = None
    try:
        weston, output = start_weston(folder)
        # Keys typed into Weston's window reach the Wayland client that has the focus.
        xdotool("windowfocus", output)
        atspi_test.start_registry()
        environment = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET,
                           QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LC_ALL="C.UTF-8")
        environment.pop("XDG_CURRENT_DESKTOP", None)
        program = subprocess.Popen([argv[1]], env=environment)
        window = atspi_test.MainWindow(program.pid)
        edit = lambda name: window.named(name, atspi_test.Atspi.Role.TEXT)  # noqa: E731

        type_into(window, edit("Penghasilan / Gaji per Bulan"), INCOME)
        type_into(window, edit("Transportasi dan Makan"), TRANSPORT)
        for _ in range(EXPENSE_FIELDS_AFTER_TRANSPORT):
            xdotool("key", "Return")
        type_into(window, edit("Harga Emas 1 gram - 24 karat"), GOLD_PRICE)
        type_into(window, window.named("Hitung", atspi_test.Atspi.Role.PUSH_BUTTON), "")

        last = edit("Zakat Anda per Bulan")
        wait_for(lambda: text_of(last) == EXPECTED["Zakat Anda per Bulan"], "the monthly zakat")
        for name, expected in EXPECTED.items():
            check(text_of(edit(name)) == expected,
                  "%s: %r, not %r" % (name, text_of(edit(name)), expected))
        print("passed: typed on Wayland, figures read back:", ", ".join(EXPECTED.values()))
    except (Failed, atspi_test.GLib.Error, subprocess.CalledProcessError) as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        for process in (program, weston):
            if process is not None:
                process.terminate()
                process.wait(atspi_test.TIMEOUT_S)
        shutil.rmtree(folder, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
