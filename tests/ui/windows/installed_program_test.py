"""The Windows setup and the installed program under wine, driven as a user would.

Installs the setup silently into the wine prefix WINEPREFIX (with a private HOME and wine's menu
builder off, so that nothing reaches the real desktop), starts kalvora.exe from the Start-menu
shortcut's target, types worksheets with real key presses and reads the figures back through
the clipboard; the Linux program gets the same keys, and both must show the same figures. Then
the mail link, the show commands, the setup over a running and a closed program, and the silent
uninstall.

Usage: installed_program_test.py --setup SETUP.exe --launcher start_with_show_command.exe
           --linux-program PATH --work FOLDER [--screenshot PNG]
Needs DISPLAY (Xvfb with a window manager), xdotool, xclip, xprop and ImageMagick's import.
Exit status 0 when every check passes, 1 when one fails.
"""

import argparse
import getpass
import os
import re
import shutil
import subprocess
import sys
import time

TIMEOUT_S = 60  # bound for what wine, the program and the window manager do in their time
WINE = "/usr/lib/wine/wine64"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalvora"
INTERNATIONAL_KEY = r"HKCU\Control Panel\International"
CONTACT = "mailto:kalvora@example.org"


FAILURE_SCREEN = None  # where the screen is saved when a wait times out


class Failed(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failed(message)


def wait_for(condition, what, timeout=TIMEOUT_S):
    deadline = time.monotonic() + timeout
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            if FAILURE_SCREEN:  # the screen as it was, for the report
                subprocess.run(["import", "-window", "root", FAILURE_SCREEN])
            raise Failed(f"timed out waiting for {what}")
        time.sleep(0.1)


def run(command, env=None, check_status=True):
    result = subprocess.run(command, env=env, capture_output=True, text=True)
    if check_status and result.returncode != 0:
        said = (result.stderr + result.stdout).strip()
        raise Failed(f"{command} exited {result.returncode}: {said}")
    return result


class Desktop:
    """The X display, its keyboard and its clipboard."""

    def windows(self, title):
        result = run(["xdotool", "search", "--name", f"^{title}$"], check_status=False)
        return result.stdout.split()

    def visible_windows(self, title):
        result = run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                     check_status=False)
        return result.stdout.split()

    def wait_for_window(self, title):
        return wait_for(lambda: self.visible_windows(title), f'a window "{title}"')[0]

    def active_title(self):
        result = run(["xdotool", "getactivewindow", "getwindowname"], check_status=False)
        return result.stdout.strip() if result.returncode == 0 else ""

    def wait_until_active(self, title):
        wait_for(lambda: self.active_title() == title, f'"{title}" to be active')

    def keys(self, *keys):
        run(["xdotool", "key", "--delay", "40", *keys])

    def type(self, text):
        run(["xdotool", "type", "--delay", "40", text])

    def clipboard(self):
        result = run(["xclip", "-o", "-selection", "clipboard"], check_status=False)
        return result.stdout if result.returncode == 0 else None

    def copied(self, *keys):
        """What the focused control puts on the clipboard for keys (then Ctrl+C)."""
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input="", text=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)  # empties it
        self.keys(*keys, "ctrl+c")
        return wait_for(lambda: self.clipboard() or None, "the clipboard to be filled")

    def state(self, window):
        return run(["xprop", "-id", window, "WM_STATE", "_NET_WM_STATE"],
                   check_status=False).stdout


# The worksheets: (name, income, the seven expenses, gold price).
WORKSHEETS = [
    ("owed", "20000000", ["1500000", "2000000", "150000", "50000", "200000", "300000", "0"],
     "1000000"),
    ("not owed", "5000000", ["1000", "0", "0", "0", "0", "0", "0"], "1000000"),
    ("expenses warning", "1000", ["2000", "0", "0", "0", "0", "0", "0"], "1"),
    ("conversion error", "1000", ["0", "x", "0", "0", "0", "0", "0"], "1"),
]
# The result fields after Hitung, in tab order from the button; nisab is just before it.
RESULTS = ["inYear", "outYear", "sisa", "zakatMonth", "zakatYear"]


def fill_in(desktop, income, expenses, gold):
    """Types a worksheet into a freshly reset window, Enter between fields as a user does, and
    presses Hitung with Enter (the focus moves there after the gold price)."""
    desktop.type(income)
    desktop.keys("Return")
    for expense in expenses:
        desktop.type(expense)
        desktop.keys("Return")
    desktop.type(gold)
    desktop.keys("Return")  # commits the gold price; the focus goes to Hitung
    desktop.keys("Return")  # Hitung


def read_results(desktop):
    """The figures from Hitung's place: nisab behind it, the results after it."""
    figures = {"nisab": desktop.copied("shift+Tab")}
    desktop.keys("Tab")
    for name in RESULTS:
        figures[name] = desktop.copied("Tab")
    return figures


def dismiss_box(desktop, title, main_window):
    """Waits for a box titled title (the main window may be titled alike) to be the active
    window, and closes it with Enter."""
    def box():
        others = [w for w in desktop.visible_windows(title) if w != main_window]
        return others[0] if others else None

    shown = wait_for(box, f'the box "{title}"')
    wait_for(lambda: run(["xdotool", "getactivewindow"], check_status=False).stdout.strip() ==
             shown, f'the box "{title}" to be active')
    desktop.keys("Return")
    wait_for(lambda: box() is None, f'the box "{title}" to close')


def run_worksheets(desktop, window, reset_position, screenshot=None):
    """Every worksheet, each after Reset; returns what each showed. The window is saved to
    screenshot (when given) with the figures of the first."""
    shown = {}
    for name, income, expenses, gold in WORKSHEETS:
        run(["xdotool", "windowactivate", "--sync", window])
        desktop.wait_until_active("Kalvora")
        reset_position()
        fill_in(desktop, income, expenses, gold)
        if name == "expenses warning":
            dismiss_box(desktop, "Warning", window)
            shown[name] = read_results(desktop)
        elif name == "conversion error":
            dismiss_box(desktop, "Kalvora", window)
            # The focus is back on Hitung: nisab is the control before it.
            shown[name] = {"nisab": desktop.copied("shift+Tab")}
        else:
            shown[name] = read_results(desktop)
        if screenshot and name == WORKSHEETS[0][0]:
            run(["import", "-window", window, screenshot])
    return shown


def click(window, x, y):
    """A click at (x, y) of the window's client area, in pixels at 96 dots per inch."""
    run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click", "1"])


def press_reset(window):
    """Reset (a button at 425, 314, 75 x 25): the worksheet empties and the focus goes to the
    income."""
    click(window, 462, 326)


class Wine:
    def __init__(self, work):
        self.home = os.path.join(work, "home")
        self.bin = os.path.join(work, "bin")
        self.mail_log = os.path.join(work, "xdg-open.log")
        os.makedirs(self.home, exist_ok=True)
        os.makedirs(self.bin, exist_ok=True)
        # The desktop's handlers as wine's shell reaches them (xdg-email for "mailto:", as
        # winebrowser has it, and xdg-open), here stand-ins that record what they are given.
        for handler in ["xdg-open", "xdg-email"]:
            stand_in = os.path.join(self.bin, handler)
            with open(stand_in, "w") as script:
                script.write(f'#!/bin/sh\necho "$@" >> "{self.mail_log}"\n')
            os.chmod(stand_in, 0o755)
        if os.path.exists(self.mail_log):
            os.remove(self.mail_log)
        self.env = dict(os.environ, HOME=self.home, WINEDEBUG="-all",
                        WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree,mshtml=",
                        PATH=f"{self.bin}:{os.environ['PATH']}")
        self.env.pop("WINEPATH", None)  # nothing on the path but the system's own folders
        prefix = os.environ["WINEPREFIX"]
        user = os.path.join(prefix, "drive_c", "users", getpass.getuser())
        self.folder = os.path.join(user, "AppData", "Local", "Programs", "Kalvora")
        self.windows_folder = rf"C:\users\{getpass.getuser()}\AppData\Local\Programs\Kalvora"
        self.shortcut = os.path.join(user, "AppData", "Roaming", "Microsoft", "Windows",
                                     "Start Menu", "Programs", "Kalvora.lnk")

    def run(self, *arguments, check_status=True):
        return run([WINE, *arguments], env=self.env, check_status=check_status)

    def status(self, *arguments):
        """The exit status of a program that may start others: they inherit its output, so
        its output is not read (reading would wait for them to end)."""
        return subprocess.run([WINE, *arguments], env=self.env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode

    def start(self, *arguments):
        return subprocess.Popen([WINE, *arguments], env=self.env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def registry_value(self, key, name):
        result = self.run("reg", "query", key, "/v", name, check_status=False)
        return result.stdout if result.returncode == 0 else None

    def set_separators(self, thousands, decimal):
        # Wine's reg now and then ends with status 1 and no word, right after a silent install
        # (seen once in many runs): it is tried again until it holds.
        for name, value in [("sThousand", thousands), ("sDecimal", decimal)]:
            wait_for(lambda: self.run("reg", "add", INTERNATIONAL_KEY, "/v", name, "/d", value,
                                      "/f", check_status=False).returncode == 0,
                     f"{name} set to {value!r} in the registry")


def close_program(wine, desktop):
    """Closes the program as a user does (WM_CLOSE to its window) and waits until it is gone."""
    wine.run("taskkill", "/im", "kalvora.exe", check_status=False)
    wait_for(lambda: not desktop.windows("Kalvora"), "the program to end")
    wait_for(lambda: "kalvora.exe" not in wine.run("tasklist", check_status=False).stdout.lower(),
             "the process to end")


def linux_figures(program, desktop):
    """The worksheets on the Linux program, with "." and "," from its locale."""
    env = dict(os.environ, LC_ALL="id_ID.UTF-8", QT_QPA_PLATFORM="xcb")
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    window = None
    try:
        window = desktop.wait_for_window("Kalvora")
        return run_worksheets(desktop, window, lambda: press_reset(window))
    finally:
        process.terminate()
        process.wait(timeout=TIMEOUT_S)
        wait_for(lambda: window not in desktop.windows("Kalvora"), "the Linux program to end")


# A payroll as an Indonesian spreadsheet saves it; two rows owe, one does not, one holds a message.
PAYROLL = ("\ufeffNIP;Nama;inMonth;transport;emas\r\n"
           "101;Budi;Rp15.000.000,00;1.000.000;500.000\r\n"
           "102;Sari;3.000.000;100.000;1.000.000\r\n"
           "103;Ani;abc;0;500.000\r\n"
           "104;Dodi;20.000.000;500.000;600.000\r\n")


def check_payroll_opened_with_kalvora(wine, desktop, linux_program, work):
    """kalvora.exe started with a payroll's path as its one argument, as Explorer's "Open with"
    starts it: the save dialog (Windows' own) takes a name typed by keys, the file is what the
    Linux program's --batch writes, and the summary box, copied with Ctrl+C, says the counts and
    the sums with the registry's separators."""
    user = getpass.getuser()
    folder = os.path.join(os.environ["WINEPREFIX"], "drive_c", "users", user, "Gaji Mei")
    windows_folder = rf"C:\users\{user}\Gaji Mei"
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    payroll = os.path.join(folder, "gaji mei.csv")
    with open(payroll, "w", encoding="utf-8", newline="") as out:
        out.write(PAYROLL)
    reference = os.path.join(work, "batch-output.csv")
    run([linux_program, "--batch", payroll, "--output", reference], check_status=False)

    wine.set_separators(".", ",")
    door = wine.start(os.path.join(wine.folder, "kalvora.exe"),
                      windows_folder + "\\gaji mei.csv")
    try:
        desktop.wait_for_window("Simpan Hasil Perhitungan")
        desktop.wait_until_active("Simpan Hasil Perhitungan")
        # The name field has the focus, the proposed name in it.
        desktop.keys("End", "shift+Home")
        check(desktop.copied() == "gaji mei-zakat.csv",
              f"the proposed name is {desktop.clipboard()!r}")
        desktop.type("hasil.csv")
        desktop.keys("Return")
        desktop.wait_for_window("Kalvora")
        desktop.wait_until_active("Kalvora")
        summary = desktop.copied()
        rule = "-" * 27 + "\n"
        said = "\n".join([
            "4 baris dari gaji mei.csv telah dihitung.",
            "Wajib zakat: 2",
            "Tidak wajib zakat: 1",
            "Dengan pesan: 1 (pertama di baris 4)",
            "Jumlah zakat per bulan: 837.500,00",
            "Jumlah zakat per tahun: 10.050.000,00",
            f"Hasil disimpan di {windows_folder}\\hasil.csv.",
        ])
        expected = rule + "Kalvora\n" + rule + said + "\n" + rule + "Buka Hasil   OK\n" + rule
        check(summary.replace("\r\n", "\n") == expected, f"the summary box copied {summary!r}")
        with open(os.path.join(folder, "hasil.csv"), "rb") as written, \
                open(reference, "rb") as batch:
            check(written.read() == batch.read(), "not what --batch writes")
        desktop.keys("Return")  # OK
        status = door.wait(TIMEOUT_S)
        check(status == 1, f"exit status {status}, not 1 (a row holds a message)")
        check(sorted(os.listdir(folder)) == ["gaji mei.csv", "hasil.csv"],
              f"files: {sorted(os.listdir(folder))}")
    finally:
        if door.poll() is None:
            door.kill()
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--setup", required=True)
    parser.add_argument("--launcher", required=True)
    parser.add_argument("--linux-program", required=True)
    parser.add_argument("--work", required=True)
    parser.add_argument("--screenshot")
    options = parser.parse_args()
    global FAILURE_SCREEN
    FAILURE_SCREEN = os.path.join(os.path.abspath(options.work), "failure.png")
    if os.path.exists(FAILURE_SCREEN):
        os.remove(FAILURE_SCREEN)
    desktop = Desktop()
    wine = Wine(os.path.abspath(options.work))
    checks = []

    def passed(what):
        checks.append(what)
        print(f"ok: {what}", flush=True)

    # A program that an interrupted run left behind would take the keys.
    wine.run("taskkill", "/f", "/im", "kalvora.exe", check_status=False)
    try:
        wait_for(lambda: not desktop.windows("Kalvora"), "no window titled Kalvora")
        expected = linux_figures(options.linux_program, desktop)
        passed("the Linux program's figures")

        # 1. The setup, silently, into a prefix where an earlier run may have left nothing.
        shutil.rmtree(wine.folder, ignore_errors=True)
        check(wine.status(options.setup, "/S") == 0, "the setup failed")
        wait_for(lambda: os.path.exists(os.path.join(wine.folder, "uninstall.exe")),
                 "the uninstaller")
        for name in ["kalvora.exe", "kalvora.com", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll",
                     "platforms/qwindows.dll", "styles/qwindowsvistastyle.dll",
                     "libstdc++-6.dll", "LICENSE.txt", "licenses/Qt.txt", "licenses/LGPL-3.txt"]:
            check(os.path.exists(os.path.join(wine.folder, name)), f"{name} is not installed")
        check(os.path.exists(wine.shortcut), "no Start-menu shortcut")
        entry = wine.registry_value(UNINSTALL_KEY, "DisplayName") or ""
        check("Kalvora" in entry, "no uninstall entry")
        for name in ["DisplayVersion", "Publisher", "DisplayIcon", "UninstallString"]:
            check(wine.registry_value(UNINSTALL_KEY, name), f"the uninstall entry has no {name}")
        passed("silent install: files, shortcut, uninstall entry")

        # 2. The worksheets on the installed program, with "." and "," in the registry.
        wine.set_separators(".", ",")
        check(wine.status(options.launcher, "1", wine.shortcut) == 0, "not started")
        window = desktop.wait_for_window("Kalvora")
        desktop.wait_until_active("Kalvora")
        shown = run_worksheets(desktop, window, lambda: press_reset(window), options.screenshot)
        for name, figures in expected.items():
            check(shown[name] == figures,
                  f"{name}: the Windows program shows {shown[name]}, Linux {figures}")
        check(shown["owed"]["zakatYear"] != "0,00" and shown["not owed"]["zakatYear"] == "0",
              f"verdicts: {shown['owed']}, {shown['not owed']}")
        passed("worksheets typed by keys: the Linux figures, with the registry's separators")

        # 3. The console twin kalvora.com, which cmd.exe prefers when the user types "kalvora":
        #    the program's arguments, output in order and exit status go through it. (wine's
        #    cmd.exe waits for a program of the Windows subsystem too, unlike Windows' own at
        #    its prompt, so the twin is named here.)
        for command, status, out, err in [
                ("kalvora.com --version & echo next", 0, "Kalvora 1.0\nnext\n", ""),
                ("kalvora.com --help", 0, "Usage: kalvora [OPTION]...", ""),
                ("kalvora.com --frobnicate", 2, "", "kalvora: unknown option '--frobnicate'\n")]:
            result = subprocess.run([WINE, "cmd", "/c", command], env=wine.env, cwd=wine.folder,
                                    capture_output=True, text=True)
            check(result.returncode == status, f"{command}: exit status {result.returncode}")
            check(result.stdout.startswith(out), f"{command}: output {result.stdout!r}")
            check(result.stderr.startswith(err) and ("Usage:" in result.stderr) == bool(err),
                  f"{command}: errors {result.stderr!r}")
        passed("the console twin: output in order, exit statuses 0, 0 and 2")

        # A message naming a file with a non-ASCII name, on a console window (wine gives one to a
        # program started on a terminal): as it is, not garbled by the console's code page.
        name = "gaji-\u00fcmit.csv"
        result = subprocess.run(["script", "--quiet", "--return", "--command",
                                 f"{WINE} kalvora.com --batch {name}", "/dev/null"],
                                env=dict(wine.env, LC_ALL="C.UTF-8"), cwd=wine.folder,
                                capture_output=True, text=True)
        shown = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", result.stdout)  # the terminal's controls
        check(result.returncode == 2 and "cannot read" in shown and name in shown,
              f"the console showed {shown!r} (exit status {result.returncode})")
        passed("a non-ASCII file name in a message on a console window")

        # 4. The mail link: a click on the address in the About box asks the shell.
        run(["xdotool", "windowactivate", "--sync", window])
        desktop.wait_until_active("Kalvora")
        click(window, 565, 326)  # About (528, 314, 75 x 25)
        about = desktop.wait_for_window("About Kalvora")
        desktop.wait_until_active("About Kalvora")
        click(about, 26, 78)  # the address (8, 64 in the panel at 8, 8)
        wait_for(lambda: os.path.exists(wine.mail_log) and
                 CONTACT in open(wine.mail_log).read(), "the mail request")
        check(desktop.visible_windows("About Kalvora"), "the About box stays open")
        passed("the mail link reaches the shell (xdg-open)")

        # 5. The setup asks to close a running Kalvora; silently it ends with status 2.
        status = wine.status(options.setup, "/S")
        check(status == 2, f"setup over the running program exited {status}")
        close_program(wine, desktop)
        check(wine.status(options.setup, "/S") == 0, "the setup over the closed program failed")
        passed("setup over a running program refused, over a closed one done")

        # 6. Show commands from the shortcut: 7 minimized until restored, 3 maximized, 2 normal.
        for command, expect in [("7", "Iconic"), ("3", "MAXIMIZED"), ("2", "Normal")]:
            check(wine.status(options.launcher, command, wine.shortcut) == 0, "not started")
            window = wait_for(lambda: desktop.windows("Kalvora"), "the main window")[0]
            if expect == "Iconic":
                wait_for(lambda: "Iconic" in desktop.state(window), "a minimized window")
                run(["xdotool", "windowactivate", window])
                wait_for(lambda: "Normal" in desktop.state(window), "the restored window")
                check("MAXIMIZED" not in desktop.state(window), "restored maximized")
            else:
                wait_for(lambda: expect in desktop.state(window), f"a window state {expect}")
                if expect == "Normal":
                    check("MAXIMIZED" not in desktop.state(window), "2 opened maximized")
            close_program(wine, desktop)
        passed("show commands 7, 3 and 2")

        # The payroll door, as Explorer starts it with a file.
        check_payroll_opened_with_kalvora(wine, desktop, options.linux_program,
                                          os.path.abspath(options.work))
        passed("a payroll opened with kalvora.exe: saved by keys, the summary, --batch's bytes")

        # 7. The uninstaller removes what it installed and nothing else.
        notes = os.path.join(wine.folder, "notes.txt")
        with open(notes, "w") as user_file:
            user_file.write("the user's own\n")
        check(wine.status(os.path.join(wine.folder, "uninstall.exe"), "/S") == 0,
              "the uninstaller failed")
        wait_for(lambda: not os.path.exists(os.path.join(wine.folder, "kalvora.exe")) and
                 not os.path.exists(os.path.join(wine.folder, "uninstall.exe")),
                 "the program's files to go")
        wait_for(lambda: wine.registry_value(UNINSTALL_KEY, "DisplayName") is None,
                 "the uninstall entry to go")
        check(not os.path.exists(wine.shortcut), "the shortcut is still there")
        check(sorted(os.listdir(wine.folder)) == ["notes.txt"],
              f"left behind: {sorted(os.listdir(wine.folder))}")
        passed("silent uninstall: files, shortcut and entry gone, the user's file kept")
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        if os.path.exists(FAILURE_SCREEN):
            print(f"the screen then: {FAILURE_SCREEN}", file=sys.stderr)
        print(f"{len(checks)} passed, 1 failed")
        return 1
    finally:
        wine.run("taskkill", "/f", "/im", "kalvora.exe", check_status=False)
        for name in ["sThousand", "sDecimal"]:  # the locale's own again
            wine.run("reg", "delete", INTERNATIONAL_KEY, "/v", name, "/f", check_status=False)
    print(f"{len(checks)} passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
