# SPDX-License-Identifier: GPL-3.0-or-later
"""Kwentra for Windows under Wine, from its zip, with real key events: the
greeting, the table of contents, a section, a font command, the help, and
the end of the program."""

import os
import shutil
import subprocess
import tempfile
import unittest

from wine import Program, key, run, screenshot, region_differs, unpack_zip, wait_active, wait_for, geometry

FIRST_ITEM = "Wstęp"
SECOND_ITEM = "Rozdział pierwszy – Wprowadzenie do skanowania"
CHAPTER_ITEM = "Jakie dokumenty można odczytywać za pomocą programów OCR"


class Kwentra(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="kwentra-windows-")
        cls.folder = unpack_zip(os.environ["KWENTRA_WINDOWS_ZIP"], cls.work)
        cls.exe = os.path.join(cls.folder, "kwentra.exe")
        cls.screens = os.environ.get("KWENTRA_SCREENS_DIR")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def keep(self, shot, name):
        if self.screens:
            os.makedirs(self.screens, exist_ok=True)
            shutil.copy(shot, os.path.join(self.screens, name))

    def setUp(self):
        self.program = None
        self.uia = []

    def ask_uia(self, step):
        """What a UI Automation client is told after a step (recorded, for
        Wine's UI Automation is partial: see uia_client.cpp)."""
        client = os.environ.get("KWENTRA_UIA_CLIENT")
        if not client:
            return
        out = subprocess.run(["wine", client], capture_output=True, text=True, timeout=60)
        self.uia.append(f"## {step} (status {out.returncode})\n{out.stdout.strip()}\n")

    def told(self):
        """What a UI Automation client is told now: the foreground window's
        name and the names of the elements in it that have the keyboard
        focus (see uia_client.cpp)."""
        out = subprocess.run(["wine", os.environ["KWENTRA_UIA_CLIENT"]], capture_output=True, text=True,
                             timeout=60).stdout
        fields = [line.split("=", 1) for line in out.splitlines() if "=" in line]
        window = next((value for name, value in fields if name == "window-name"), None)
        return window, [value for name, value in fields if name == "keyboard-name"]

    def wait_told(self, window, item, timeout=30.0):
        """Waits until the client is told that `window` is the foreground
        window and that `item` in it has the keyboard focus."""
        seen = [None]

        def told():
            seen[0] = self.told()
            return seen[0][0] == window and item in seen[0][1]

        try:
            wait_for(told, timeout, f"{window!r} in the foreground with {item!r} focused")
        except AssertionError as e:
            raise AssertionError(f"{e}; last told: foreground {seen[0][0]!r},"
                                 f" keyboard focus on {seen[0][1]}") from None

    def tearDown(self):
        if self.program and self.screens:
            # Cut short: what the screen showed.
            os.makedirs(self.screens, exist_ok=True)
            screenshot(os.path.join(self.screens, f"failed-{self._testMethodName}.png"))
        if self.program:
            self.program.kill()
            subprocess.run(["wineserver", "-k"], capture_output=True)

    def test_main_path(self):
        self.program = Program(self.exe)
        # The greeting: the about dialog over the hidden main window.
        wait_active("O Kwentrze", timeout=60)
        key("Escape")
        main = wait_active("Kwentra")
        # With no help: Windows has the main window in the foreground and
        # the keys reach the tree's current item; Down moves it, F1 opens
        # the help and Esc comes back to it.
        self.wait_told("Kwentra", FIRST_ITEM)
        shot = screenshot(os.path.join(self.work, "main.png"), main)
        self.keep(shot, "main-window.png")
        self.ask_uia("main window after Esc")
        key("Down")
        self.wait_told("Kwentra", SECOND_ITEM)
        key("F1")
        wait_active("Pomoc")
        key("Escape")
        wait_active("Kwentra")
        self.wait_told("Kwentra", SECOND_ITEM)

        # Into the first chapter and its first section.
        key("Right", "Right", "Right")
        reading = wait_active(CHAPTER_ITEM)
        x, y, w, h = geometry(reading)
        self.assertGreater(w, 300)
        self.assertGreater(h, 200)
        before = screenshot(os.path.join(self.work, "reading-before.png"), reading)
        self.keep(before, "reading-window.png")
        self.ask_uia("reading window opened")
        # The text area: the window less its frame's edges and its caption.
        text = (10, 40, w - 40, h - 60)

        # Shift+Ctrl+period enlarges the font; Shift+Ctrl+comma brings the
        # text back to what it was, pixel for pixel.
        key("shift+ctrl+period")
        larger = os.path.join(self.work, "reading-larger.png")
        wait_for(lambda: region_differs(before, screenshot(larger, reading), text), 10,
                 "the text to change after Shift+Ctrl+period")
        self.keep(larger, "reading-window-larger.png")
        key("shift+ctrl+comma")
        back = os.path.join(self.work, "reading-back.png")
        wait_for(lambda: not region_differs(before, screenshot(back, reading), text), 10,
                 "the text to be as before after Shift+Ctrl+comma")

        # Alt+F4 closes the reading window and the main window has the keys.
        key("alt+F4")
        wait_active("Kwentra")
        self.ask_uia("main window after the reading window closed")
        key("Right")
        wait_active(CHAPTER_ITEM)
        self.ask_uia("Right on the section's item: the reading window again")
        key("alt+F4")
        wait_active("Kwentra")
        # F1 opens the help; Esc closes it.
        key("F1")
        help_window = wait_active("Pomoc")
        self.ask_uia("help window")
        self.keep(screenshot(os.path.join(self.work, "help.png"), help_window), "help-window.png")
        key("Escape")
        wait_active("Kwentra")
        # F10 enters the menu bar, as Alt does; Esc leaves it.
        key("F10")
        self.ask_uia("F10 in the main window")
        key("Escape")
        self.ask_uia("Esc after F10")
        # Alt+F4 ends the program, with status 0.
        key("alt+F4")
        self.assertEqual(self.program.wait(30), 0, self.program.output())
        self.program = None
        if self.screens and self.uia:
            with open(os.path.join(self.screens, "uia.txt"), "w") as f:
                f.write("\n".join(self.uia))


if __name__ == "__main__":
    unittest.main()
