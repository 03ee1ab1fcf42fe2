# SPDX-License-Identifier: GPL-3.0-or-later
"""The installer under Wine: its first page, the licence in Polish; a silent
install for this user (the default) and one for all users, each with its
files, its Start-menu entry and its entry in the list of installed programs
(the values Settings, Apps shows); the installed program started from the
Start menu; the uninstall that the list's own command runs, which removes
all of it."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

from wine import Program, active_title, active_window, key, prefix_path, run, screenshot, wait_active, wait_for, windows

UNINSTALL_KEY = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kwentra"
INSTALLED = ("kwentra.exe", "uninstall.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "libstdc++-6.dll",
             "platforms/qwindows.dll", "styles/qmodernwindowsstyle.dll", "licences/Kwentra-GPL-3.0-or-later.txt",
             "licences/Qt/LGPL-3.0-only.txt")


def registry_values(key_name):
    """The values of a registry key as {name: value}, or None without the
    key. DWORDs come as ints."""
    out = subprocess.run(["wine", "reg", "query", key_name], capture_output=True, text=True)
    if out.returncode != 0:
        return None
    values = {}
    for line in out.stdout.splitlines():
        found = re.match(r"^\s+(\S+)\s+(REG_\w+)\s+(.*?)\s*$", line)
        if found:
            name, kind, value = found.groups()
            values[name] = int(value, 16) if kind == "REG_DWORD" else value
    return values


def windows_folder(variable):
    """A folder from the Windows environment (%LOCALAPPDATA%, say) as a C:
    path."""
    return run("wine", "cmd", "/c", f"echo %{variable}%").strip()


def size_in_kib(folder, leave_out=("uninstall.exe",)):
    """What the installer counts: each file's size rounded up to KiB."""
    total = 0
    for top, _, names in os.walk(folder):
        for name in names:
            if os.path.relpath(os.path.join(top, name), folder) not in leave_out:
                total += (os.path.getsize(os.path.join(top, name)) + 1023) // 1024
    return total


def controls(title):
    """The installer's window and its controls as Windows gives their text:
    [(class, visible, text)]."""
    out = subprocess.run(["wine", os.environ["KWENTRA_WINDOW_TEXT"], title], capture_output=True, text=True)
    if out.returncode != 0:
        return None
    rows = []
    for line in out.stdout.replace("\r", "").splitlines():
        parts = line.split("\t", 2)
        if len(parts) == 3:
            rows.append((parts[0], parts[1] == "1", parts[2].replace("\\n", "\n")))
    return rows


class Installer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.setup = os.environ["KWENTRA_WINDOWS_SETUP"]
        cls.version = os.environ["KWENTRA_VERSION"]
        cls.work = tempfile.mkdtemp(prefix="kwentra-setup-")
        cls.screens = os.environ.get("KWENTRA_SCREENS_DIR")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def tearDown(self):
        subprocess.run(["wineserver", "-k"], capture_output=True)

    def test_first_page_is_the_licence(self):
        setup = Program(self.setup)
        title = "Instalator Kwentra"
        wait_active(title, timeout=60)
        window = active_window()
        page = wait_for(lambda: controls(title), 30, "the installer's controls")
        visible = [text for _, shown, text in page if shown]
        # The page's heading and what it asks, in Polish; the licence in its
        # text box; the button that accepts it.
        self.assertIn("Umowa licencyjna", visible)
        self.assertTrue(any("zapoznaj się z warunkami licencji" in t for t in visible), visible)
        self.assertTrue(any("GNU GENERAL PUBLIC LICENSE" in t[:100] and "Version 3" in t[:200] for t in visible),
                        "no licence text on the first page")
        self.assertIn("&Zgadzam się", visible)
        self.assertIn("Anuluj", visible)
        shot = screenshot(os.path.join(self.work, "installer.png"), window)
        if self.screens:
            os.makedirs(self.screens, exist_ok=True)
            shutil.copy(shot, os.path.join(self.screens, "installer-first-page.png"))
        # Cancel, and confirm leaving.
        key("Escape")
        wait_for(lambda: setup.process.poll() is not None or active_window() != window,
                 15, "the installer to ask or end")
        if setup.process.poll() is None:
            key("Return")
        setup.wait(30)

    def install_start_uninstall(self, arguments, root, other_root, folder, start_menu):
        """Installs silently with `arguments`, checks the files and the
        registered values under `root`, none under `other_root`, starts the
        program from its Start-menu entry and uninstalls it with the
        registered quiet command."""
        self.assertEqual(Program(self.setup, "/S", *arguments).wait(120), 0)
        installed = prefix_path(folder)
        for name in INSTALLED:
            self.assertTrue(os.path.isfile(os.path.join(installed, name)), name)
        entry = os.path.join(start_menu, "Kwentra.lnk")
        self.assertTrue(os.path.isfile(prefix_path(entry)), entry)

        # What Settings, Apps lists and runs.
        values = registry_values(f"{root}\\{UNINSTALL_KEY}")
        self.assertIsNotNone(values, f"no {root} uninstall key")
        self.assertEqual(values["DisplayName"], "Kwentra")
        self.assertEqual(values["DisplayVersion"], self.version)
        self.assertEqual(values["Publisher"], "Kwentra")
        self.assertEqual(values["InstallLocation"].lower(), folder.lower())
        self.assertEqual(values["DisplayIcon"].lower(), f"{folder}\\kwentra.exe".lower())
        mode = "/CurrentUser" if root == "HKCU" else "/AllUsers"
        self.assertEqual(values["UninstallString"].lower(), f'"{folder}\\uninstall.exe" {mode}'.lower())
        self.assertEqual(values["QuietUninstallString"].lower(), f'"{folder}\\uninstall.exe" {mode} /s'.lower())
        self.assertEqual(values["EstimatedSize"], size_in_kib(installed))
        self.assertGreater(values["EstimatedSize"], 5000)
        self.assertIsNone(registry_values(f"{other_root}\\{UNINSTALL_KEY}"))
        self.assertIsNone(registry_values(f"{other_root}\\Software\\Kwentra"))

        # Started from its Start-menu entry, the installed program greets, and
        # ends on Alt+F4 (its status is checked from the zip's program).
        Program("start", entry).wait(60)
        wait_active("O Kwentrze", timeout=60)
        key("Escape")
        main = wait_active("Kwentra")
        key("alt+F4")
        wait_for(lambda: main not in windows("Kwentra"), 30, "the main window to close")
        wait_for(lambda: "kwentra.exe" not in run("ps", "-eo", "args"), 30, "the program to end")

        # The registered quiet command, as a program manager runs it. The
        # uninstaller hands over to a copy of itself and returns at once:
        # wait for what it removes to be gone.
        command = re.match(r'^"([^"]+)"\s*(.*)$', values["QuietUninstallString"])
        self.assertEqual(Program(command.group(1), *command.group(2).split()).wait(60), 0)
        wait_for(lambda: not os.path.exists(installed), 60, "the program's folder to be removed")
        self.assertFalse(os.path.exists(prefix_path(entry)))
        self.assertIsNone(registry_values(f"{root}\\{UNINSTALL_KEY}"))
        self.assertIsNone(registry_values(f"{root}\\Software\\Kwentra"))

    def test_silent_install_for_this_user(self):
        # /S alone: the user's own programs folder, Start menu and keys.
        self.install_start_uninstall(
            [], "HKCU", "HKLM", windows_folder("LOCALAPPDATA") + "\\Programs\\Kwentra",
            windows_folder("APPDATA") + "\\Microsoft\\Windows\\Start Menu\\Programs")

    def test_silent_install_for_all_users(self):
        # Wine's user has administrator rights, as an elevated prompt has.
        self.install_start_uninstall(
            ["/AllUsers"], "HKLM", "HKCU", windows_folder("ProgramW6432") + "\\Kwentra",
            windows_folder("ProgramData") + "\\Microsoft\\Windows\\Start Menu\\Programs")


if __name__ == "__main__":
    unittest.main()
