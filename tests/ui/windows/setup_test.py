"""The Windows setup under wine, as users, deployment tools and earlier versions meet it.

In the wine prefix WINEPREFIX (the installed program's test has run there before, or nothing):
- the Windows 10 check: a prefix set to Windows 7 is refused;
- an older version made on the fly (the stage copied, one more file in a folder of its own, one
  more DLL, one file fewer, its own bytes in kalvora.exe and LICENSE.txt, version 0.9): the
  current setup over it while its window runs, while a payroll run (--batch) runs, and while
  another program keeps a file open where the setup writes: refused (2), refused (2) and failed
  (3), the older version whole each time; then the upgrade, after which nothing of it is left;
  the older setup over the current one is refused (2);
- the "Open with" and App Paths entries after install and their absence after uninstall, a
  default program for CSV files left as it was;
- the registered quiet uninstall: 2 with everything kept while Kalvora runs, 0 with everything
  gone when it returns otherwise, the user's own file kept;
- /D= names the folder;
- a version that recorded no list of its files: its own uninstaller removes them;
- the pages, in Indonesian and in English after the user's language: welcome, the cancel
  confirmation, licence, folder, finish with "Run Kalvora" checked (it starts the program),
  each saved as a screenshot; the older setup asks before it replaces a newer version, and a
  cancelled setup ends with 1.

With --certificate, the setup is a signed one, and the uninstaller it writes must carry a
signature by that certificate too (osslsigncode verify).

Usage: setup_test.py --setup SETUP.exe --stage FOLDER --helpers FOLDER [--certificate PEM]
           --work FOLDER --screenshots PREFIX
--stage is the folder the setup was made from (build-windows/stage/Kalvora), --helpers the one
that holds hold_file.exe and running_mark_probe.exe. Needs DISPLAY (Xvfb with a window manager),
xdotool and ImageMagick. Exit status 0 when every check passes, 1 when one fails.
"""

import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys

import installed_program_test as session
from installed_program_test import WINE, Desktop, Failed, Wine, check, run, wait_for

HERE = os.path.dirname(os.path.abspath(__file__))
MAKE_SETUP = os.path.join(HERE, "..", "..", "..", "packaging", "windows", "make-setup")
CLASSES = r"HKCU\Software\Classes"
PROGID = "io.github.kalvora.Kalvora.csv"
APP_PATHS_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\App Paths\kalvora.exe"
# The setup's exit statuses.
DONE, CANCELLED, REFUSED, FAILED = 0, 1, 2, 3
# A default program for CSV files that Kalvora must leave alone.
OTHER_PROGID = "Excel.CSV"
# The window title of the setup, in each of its languages.
TITLES = {"id": "Instalasi Program Kalvora", "en": "Kalvora Setup"}
LOCALES = {"id": "id_ID.UTF-8", "en": "en_US.UTF-8"}


def folder_state(folder):
    """Every file (with a digest of its bytes) and folder under folder, by relative path."""
    state = {}
    for parent, folders, files in os.walk(folder):
        for name in folders:
            state[os.path.relpath(os.path.join(parent, name), folder) + "/"] = None
        for name in files:
            path = os.path.join(parent, name)
            with open(path, "rb") as content:
                state[os.path.relpath(path, folder)] = hashlib.sha256(content.read()).hexdigest()
    return state


def installed_state(stage, user_files):
    """What the setup of stage leaves in the folder: the stage, the list, the uninstaller (whose
    bytes are not compared) and the user's files."""
    state = folder_state(stage)
    state["installed-files.txt"] = "*"
    state["uninstall.exe"] = "*"
    state.update(user_files)
    return state


def check_state(folder, expected, what):
    actual = folder_state(folder) if os.path.isdir(folder) else {}
    for name, digest in expected.items():
        if digest == "*" and name in actual:
            actual[name] = "*"
    missing = sorted(set(expected) - set(actual))
    extra = sorted(set(actual) - set(expected))
    changed = sorted(name for name in set(expected) & set(actual)
                     if expected[name] != actual[name])
    check(not (missing or extra or changed),
          f"{what}: missing {missing}, left over {extra}, changed {changed}")


def older_version(stage, work):
    """A copy of the stage as an earlier version that shipped one more DLL and a plug-in folder,
    not the last of the licence texts, and bytes of its own. Returns its folder and the file
    that only the current version ships."""
    old = os.path.join(work, "older", "Kalvora")
    shutil.rmtree(os.path.dirname(old), ignore_errors=True)
    shutil.copytree(stage, old)
    os.makedirs(os.path.join(old, "imageformats"))
    for name in ["imageformats/qico.dll", "Qt6Svg.dll"]:
        with open(os.path.join(old, name), "w") as extra:
            extra.write("a file that only version 0.9 shipped\n")
    new_only = "licenses/" + sorted(os.listdir(os.path.join(stage, "licenses")))[-1]
    os.remove(os.path.join(old, new_only))
    for name in ["kalvora.exe", "LICENSE.txt"]:  # bytes after a program's end are not read
        with open(os.path.join(old, name), "ab") as own:
            own.write(b"\r\nversion 0.9\r\n")
    return old, new_only


class Setup:
    """The prefix's registry, the setups and the helpers, run under wine."""

    def __init__(self, wine, helpers):
        self.wine = wine
        self.helpers = helpers

    def status(self, setup, *arguments, locale="en"):
        env = dict(self.wine.env, LC_ALL=LOCALES[locale])
        return subprocess.run([WINE, setup, *arguments], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode

    def values(self, key):
        """The values of a registry key as {name: data}, "" for the default; None when the key
        is missing."""
        result = self.wine.run("reg", "query", key, check_status=False)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.splitlines():
            match = re.match(r"^    (.*?)    (REG_\w+)    ?(.*)$", line)
            if match:
                name = "" if match.group(1) == "(Default)" else match.group(1)
                values[name] = match.group(3)
        return values

    def mark_held(self):
        return self.wine.status(os.path.join(self.helpers, "running_mark_probe.exe")) == 0

    def hold(self, windows_path):
        holder = subprocess.Popen([WINE, os.path.join(self.helpers, "hold_file.exe"),
                                   windows_path], env=self.wine.env, stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        check(holder.stdout.readline().strip() == "held", f"{windows_path} not held")
        return holder


def end(process):
    """Closes a helper's or a payroll run's standard input and waits for it to end."""
    process.stdin.close()
    process.wait(timeout=session.TIMEOUT_S)


def registrations(setup, folder):
    """Kalvora's "Open with" and App Paths entries, and the CSV default beside them."""
    return {
        "progids": setup.values(rf"{CLASSES}\.csv\OpenWithProgids"),
        "default": (setup.values(rf"{CLASSES}\.csv") or {}).get(""),
        "progid": setup.values(rf"{CLASSES}\{PROGID}\shell\open\command"),
        "application": setup.values(rf"{CLASSES}\Applications\kalvora.exe\shell\open\command"),
        "types": setup.values(rf"{CLASSES}\Applications\kalvora.exe\SupportedTypes"),
        "app paths": setup.values(APP_PATHS_KEY),
    }


def expected_registrations(folder):
    command = f'"{folder}\\kalvora.exe" "%1"'
    return {
        "progids": {OTHER_PROGID: "", PROGID: ""},
        "default": OTHER_PROGID,
        "progid": {"": command},
        "application": {"": command},
        "types": {".csv": ""},
        "app paths": {"": f"{folder}\\kalvora.exe", "Path": folder},
    }


def without_registrations():
    return {"progids": {OTHER_PROGID: ""}, "default": OTHER_PROGID, "progid": None,
            "application": None, "types": None, "app paths": None}


class Pages:
    """The setup's wizard on the screen, driven by keys."""

    def __init__(self, desktop, screenshots):
        self.desktop = desktop
        self.screenshots = screenshots

    @staticmethod
    def picture(window):
        """The window's pixels (8-bit PPM: no time stamp, unlike PNG)."""
        return subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"],
                              capture_output=True).stdout

    def settled(self, window, unlike=None):
        """Waits until the window shows something other than unlike and has stopped changing;
        returns what it shows."""
        last = [None]

        def steady():
            now = self.picture(window)
            same = now and now == last[0] and now != unlike
            last[0] = now
            return now if same else None
        return wait_for(steady, "the setup's page to settle")

    @staticmethod
    def side_picture_shown(picture):
        """Whether the page is a welcome or finish page: the side picture's green near its left
        edge."""
        header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", picture)
        width = int(header.group(1))
        row, column = 100, 4
        offset = header.end() + 3 * (row * width + column)
        return picture[offset:offset + 3] == bytes([0x00, 0x80, 0x00])

    def save(self, window, name):
        run(["import", "-window", window, f"{self.screenshots}-{name}.png"])

    def box(self, title, main):
        """The message box the setup shows over its window."""
        return wait_for(lambda: ([w for w in self.desktop.visible_windows(title) if w != main]
                                 or [None])[0], f'a box over "{title}"')

    def box_gone(self, title, main):
        wait_for(lambda: not [w for w in self.desktop.visible_windows(title) if w != main],
                 "the box to close")

    def next(self, window, shown, key="Return"):
        self.desktop.keys(key)
        return self.settled(window, unlike=shown)


def walk_pages(setup_file, locale, setup, desktop, pages):
    """The setup with its pages, in the language of locale: every page saved, the cancel
    confirmation answered No, "Run Kalvora" left checked. Returns the setup's exit status."""
    title = TITLES[locale]
    env = dict(setup.wine.env, LC_ALL=LOCALES[locale])
    process = subprocess.Popen([WINE, setup_file], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    window = desktop.wait_for_window(title)
    desktop.wait_until_active(title)
    shown = pages.settled(window)
    check(pages.side_picture_shown(shown), "the welcome page has no side picture")
    pages.save(window, f"{locale}-1-welcome")
    desktop.keys("Escape")
    box = pages.box(title, window)
    pages.save(box, f"{locale}-2-cancel")
    desktop.keys("Return")  # No is the default
    pages.box_gone(title, window)
    shown = pages.next(window, shown)
    check(not pages.side_picture_shown(shown), "no licence page")
    pages.save(window, f"{locale}-3-licence")
    shown = pages.next(window, shown)  # I agree
    pages.save(window, f"{locale}-4-folder")
    desktop.keys("Return")  # Install; the progress page passes by itself
    shown = wait_for(lambda: (lambda p: p if pages.side_picture_shown(p) else None)(
        pages.settled(window, unlike=shown)), "the finish page")
    pages.save(window, f"{locale}-5-finish")
    desktop.keys("Return")  # Finish, with "Run Kalvora" checked
    status = process.wait(timeout=session.TIMEOUT_S)
    return status


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--setup", required=True)
    parser.add_argument("--stage", required=True)
    parser.add_argument("--helpers", required=True)
    parser.add_argument("--certificate")
    parser.add_argument("--work", required=True)
    parser.add_argument("--screenshots", required=True)
    options = parser.parse_args()
    work = os.path.abspath(options.work)
    session.FAILURE_SCREEN = os.path.join(work, "failure.png")
    if os.path.exists(session.FAILURE_SCREEN):
        os.remove(session.FAILURE_SCREEN)
    stage = os.path.abspath(options.stage)
    desktop = Desktop()
    wine = Wine(work)
    setup = Setup(wine, os.path.abspath(options.helpers))
    folder, windows_folder = wine.folder, wine.windows_folder
    uninstall_key = session.UNINSTALL_KEY
    checks = []

    def passed(what):
        checks.append(what)
        print(f"ok: {what}", flush=True)

    def version_entry():
        return (setup.values(uninstall_key) or {}).get("DisplayVersion")

    def close_program():
        session.close_program(wine, desktop)

    def start_window(program):
        wine.start(program)
        window = desktop.wait_for_window("Kalvora")
        return window

    def quiet_uninstall(where=windows_folder):
        command = setup.values(uninstall_key)["QuietUninstallString"]
        check(command == f'"{where}\\uninstall.exe" /S _?={where}',
              f"QuietUninstallString: {command}")
        return wine.status(f"{where}\\uninstall.exe", "/S", f"_?={where}")

    user_file = {"notes.txt": hashlib.sha256(b"the user's own\n").hexdigest()}

    def add_user_file():
        with open(os.path.join(folder, "notes.txt"), "w") as notes:
            notes.write("the user's own\n")

    wine.run("taskkill", "/f", "/im", "kalvora.exe", check_status=False)
    try:
        # 0. Nothing installed; another program is the default for CSV files, and offered.
        if os.path.exists(os.path.join(folder, "uninstall.exe")):
            wine.status(f"{windows_folder}\\uninstall.exe", "/S", f"_?={windows_folder}")
        shutil.rmtree(folder, ignore_errors=True)
        wine.run("reg", "delete", uninstall_key, "/f", check_status=False)
        wine.run("reg", "add", rf"{CLASSES}\.csv", "/ve", "/d", OTHER_PROGID, "/f")
        wine.run("reg", "add", rf"{CLASSES}\.csv\OpenWithProgids", "/v", OTHER_PROGID, "/d", "",
                 "/f")
        new = options.setup
        old_stage, new_only = older_version(stage, work)
        old = os.path.join(work, "kalvora-0.9-setup.exe")
        run([MAKE_SETUP, "--fast", old_stage, "0.9", old])
        old_state = installed_state(old_stage, user_file)
        new_state = installed_state(stage, user_file)

        # 1. Windows 10 and later only.
        wine.run("winecfg", "/v", "win7")
        try:
            status = setup.status(new, "/S")
        finally:
            wine.run("winecfg", "/v", "win10")
        check(status == REFUSED and not os.path.exists(folder), f"on Windows 7: {status}")
        passed("Windows 7 refused (2), nothing installed")

        # 2. The older version, then the current setup over it while it is in use.
        check(setup.status(old, "/S") == DONE, "the older setup failed")
        add_user_file()
        check_state(folder, old_state, "the older version installed")
        start_window(f"{windows_folder}\\kalvora.exe")
        status = setup.status(new, "/S")
        close_program()
        check(status == REFUSED, f"setup over the running window: {status}")
        check_state(folder, old_state, "after the setup over the running window")
        passed("setup over a running window: refused (2), the older version whole")

        payroll = subprocess.Popen([WINE, f"{windows_folder}\\kalvora.exe", "--batch", "-"],
                                   env=wine.env, stdin=subprocess.PIPE,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(setup.mark_held, "the payroll run's running mark")
        status = setup.status(new, "/S")
        end(payroll)
        check(status == REFUSED, f"setup over the payroll run: {status}")
        check_state(folder, old_state, "after the setup over the payroll run")
        passed("setup over a running --batch: refused (2), the older version whole")

        held = new_only.replace("/", "\\")
        holder = setup.hold(f"{windows_folder}\\{held}")
        status = setup.status(new, "/S")
        end(holder)
        os.remove(os.path.join(folder, new_only))
        check(status == FAILED, f"setup with {new_only} kept open elsewhere: {status}")
        check_state(folder, old_state, "after the failed setup")
        check(version_entry() == "0.9", f"the entry names {version_entry()}")
        passed("a file that cannot be written: failed (3), the older version whole")

        # 3. The upgrade: nothing of the older version left, the user's file kept.
        check(setup.status(new, "/S") == DONE, "the upgrade failed")
        check_state(folder, new_state, "after the upgrade")
        entry = setup.values(uninstall_key)
        size_kb = int(subprocess.run(["du", "-sk", "--apparent-size", stage], capture_output=True,
                                     text=True).stdout.split()[0])
        check(entry["DisplayVersion"] == "1.0" and int(entry["EstimatedSize"], 16) == size_kb,
              f"the uninstall entry: {entry}")
        passed("upgrade from 0.9: its extra files and folder gone, the entry's version and size")

        if options.certificate:
            result = run(["osslsigncode", "verify", "-CAfile", options.certificate, "-in",
                          os.path.join(folder, "uninstall.exe")], check_status=False)
            check(result.returncode == 0, f"the uninstaller's signature: {result.stdout}")
            passed("the uninstaller signed")

        check(registrations(setup, windows_folder) == expected_registrations(windows_folder),
              f"registrations: {registrations(setup, windows_folder)}")
        passed('"Open with" on CSV files and App Paths registered, the CSV default left alone')

        check(setup.status(old, "/S") == REFUSED, "the older setup was not refused")
        check_state(folder, new_state, "after the refused downgrade")
        check(setup.status(new, "/S") == DONE, "the same version again failed")
        check_state(folder, new_state, "after the same version again")
        passed("the older setup over the current one refused (2); the same version again done")

        # 4. The registered quiet uninstall: refused while Kalvora runs, done when it returns.
        start_window(f"{windows_folder}\\kalvora.exe")
        status = quiet_uninstall()
        close_program()
        check(status == REFUSED, f"quiet uninstall while Kalvora runs: {status}")
        check_state(folder, new_state, "after the refused uninstall")
        check(version_entry() == "1.0", "the uninstall entry went")
        check(registrations(setup, windows_folder) == expected_registrations(windows_folder),
              "registrations changed by the refused uninstall")
        check(quiet_uninstall() == DONE, "the quiet uninstall failed")
        # When it returns, all is gone but the running uninstaller itself.
        check_state(folder, {"notes.txt": user_file["notes.txt"], "uninstall.exe": "*"},
                    "right after the quiet uninstall")
        check(setup.values(uninstall_key) is None, "the uninstall entry is still there")
        check(not os.path.exists(wine.shortcut), "the shortcut is still there")
        check(registrations(setup, windows_folder) == without_registrations(),
              f"after uninstall: {registrations(setup, windows_folder)}")
        wait_for(lambda: not os.path.exists(os.path.join(folder, "uninstall.exe")),
                 "the uninstaller to go")
        check_state(folder, user_file, "after the quiet uninstall")
        passed("quiet uninstall: 2 while Kalvora runs, 0 with all of Kalvora gone on return")

        # 5. Another folder, named with /D=.
        elsewhere = r"C:\Kalvora-elsewhere"
        unix_elsewhere = os.path.join(os.environ["WINEPREFIX"], "drive_c", "Kalvora-elsewhere")
        check(setup.status(new, "/S", f"/D={elsewhere}") == DONE, "the setup with /D= failed")
        check_state(unix_elsewhere, installed_state(stage, {}), "the folder named with /D=")
        check(setup.values(uninstall_key).get("InstallLocation") == elsewhere,
              "the uninstall entry names another folder")
        check(quiet_uninstall(elsewhere) == DONE, "the quiet uninstall from /D='s folder failed")
        wait_for(lambda: not os.path.exists(unix_elsewhere), "the folder named with /D= to go")
        passed("/D= installs into the folder named, and its uninstaller removes it")

        # 6. A version that recorded no list: its own uninstaller removes its files.
        check(setup.status(old, "/S") == DONE, "the older setup failed")
        os.remove(os.path.join(folder, "installed-files.txt"))
        check(setup.status(new, "/S") == DONE, "the upgrade from a version without a list failed")
        check_state(folder, new_state, "after the upgrade from a version without a list")
        check(version_entry() == "1.0" and os.path.exists(wine.shortcut),
              "the entry or the shortcut")
        passed("upgrade from a version without a list: its files gone, the user's file kept")

        # 7. The pages, in each language; the same version again, then "Run Kalvora".
        pages = Pages(desktop, options.screenshots)
        for locale in ["id", "en"]:
            status = walk_pages(new, locale, setup, desktop, pages)
            check(status == DONE, f"{locale}: the setup ended with {status}")
            desktop.wait_for_window("Kalvora")  # started by the finish page
            close_program()
            check_state(folder, new_state, f"{locale}: after the setup with pages")
        passed("pages in Indonesian and English, each saved; the finish page starts Kalvora")

        # 8. The older setup asks before replacing a newer version; No keeps the folder page,
        #    and a cancelled setup ends with 1.
        env = dict(wine.env, LC_ALL=LOCALES["en"])
        process = subprocess.Popen([WINE, old], env=env, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        title = TITLES["en"]
        window = desktop.wait_for_window(title)
        desktop.wait_until_active(title)
        shown = pages.settled(window)
        shown = pages.next(window, shown)  # the licence
        shown = pages.next(window, shown)  # the folder
        desktop.keys("Return")
        box = pages.box(title, window)
        pages.save(box, "en-6-newer-installed")
        desktop.keys("Return")  # No is the default
        pages.box_gone(title, window)
        desktop.keys("Escape")
        pages.box(title, window)
        desktop.keys("shift+Tab", "Return")  # Yes, quit
        status = process.wait(timeout=session.TIMEOUT_S)
        check(status == CANCELLED, f"the cancelled setup ended with {status}")
        check_state(folder, new_state, "after the cancelled downgrade")
        passed("a newer version: asked first (No keeps it); cancelled: 1, nothing changed")
    except Failed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        if os.path.exists(session.FAILURE_SCREEN):
            print(f"the screen then: {session.FAILURE_SCREEN}", file=sys.stderr)
        print(f"{len(checks)} passed, 1 failed")
        return 1
    finally:
        wine.run("taskkill", "/f", "/im", "kalvora.exe", check_status=False)
        wine.run("winecfg", "/v", "win10", check_status=False)
        wine.run("reg", "delete", rf"{CLASSES}\.csv", "/f", check_status=False)
    print(f"{len(checks)} passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
