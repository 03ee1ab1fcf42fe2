# SPDX-License-Identifier: GPL-3.0-or-later
"""Kwentra for Windows under Wine, from its zip, with real key events, and
what a screen reader is told at each step, seen two ways (uia.py):

- a: Wine's own UI Automation client, in a process of its own, as far as it
  goes: that it reaches Qt's provider, and the focused element's name and
  control type;
- b: the recording core, which Qt loads in place of UI Automation's core
  from the program's folder: the events Qt raises, and the focused
  element's states, patterns and text, asked of Qt's provider interfaces.

The walk: the greeting, the table of contents, a chapter, a section and its
text, the font keys, the help, the menu and the end of the program."""

import json
import os
import shutil
import subprocess
import tempfile
import unittest

from wine import Program, key, run, screenshot, region_differs, unpack_zip, wait_active, wait_for, geometry
from uia import (Client, RecordingCore, until, EDIT, MENU_BAR, MENU_ITEM, TREE, TREE_ITEM, WINDOW, FOCUS_CHANGED,
                 WINDOW_OPENED, TEXT_SELECTION_CHANGED, EXPAND_COLLAPSE_STATE, COLLAPSED, EXPANDED)

FIRST_ITEM = "Wstęp"
CHAPTER = "Rozdział pierwszy – Wprowadzenie do skanowania"
SECTION = "Jakie dokumenty można odczytywać za pomocą programów OCR"
TREE_NAME = "Spis treści"
EXPANDED_WORD = "rozwinięty"
# A section's item, which cannot be expanded, has no expand-collapse pattern.
NO_PATTERN = None


def focused(answer):
    """The recording core's focused element: what the active window's
    fragment root gives as its focus, or the root itself."""
    return answer.get("focus") or answer.get("root") or {}


def client_focused(answer):
    """Wine's client's focused elements: those below the window that have a
    name and the keyboard focus, as (name, control type), outermost first
    (FindAll on HasKeyboardFocus; a text's unnamed inner group reports the
    focus too)."""
    found = answer.get("with_focus")
    if not isinstance(found, list):
        return []
    return [(e["name"], e["type"]) for e in found[1:] if e.get("name")]


def is_element(element, name, control_type):
    return element.get("name") == name and element.get("type") == control_type


class Kwentra(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="kwentra-windows-")
        cls.folder = unpack_zip(os.environ["KWENTRA_WINDOWS_ZIP"], cls.work)
        cls.exe = os.path.join(cls.folder, "kwentra.exe")
        cls.screens = os.environ.get("KWENTRA_SCREENS_DIR")
        # The recording core beside the program, where Qt's plugin finds it
        # first (it loads "uiautomationcore" by name, with LoadLibraryA).
        shutil.copy(os.environ["KWENTRA_UIA_CORE"], os.path.join(cls.folder, "uiautomationcore.dll"))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, ignore_errors=True)

    def keep(self, shot, name):
        if self.screens:
            os.makedirs(self.screens, exist_ok=True)
            shutil.copy(shot, os.path.join(self.screens, name))

    def setUp(self):
        self.program = None
        self.client = None
        self.step = "start"
        # What each view answered, kept with the screenshots.
        self.transcript = []
        self.client_seen = []

    def tearDown(self):
        if self.screens and self.transcript:
            os.makedirs(self.screens, exist_ok=True)
            with open(os.path.join(self.screens, f"uia-{self._testMethodName}.txt"), "w") as f:
                f.write("\n".join(self.transcript) + "\n")
        if self.program and self.screens:
            # Cut short: what the screen showed.
            os.makedirs(self.screens, exist_ok=True)
            screenshot(os.path.join(self.screens, f"failed-{self._testMethodName}.png"))
        if self.program:
            self.program.kill()
        if self.client:
            self.client.close()
        if self.program:
            subprocess.run(["wineserver", "-k"], capture_output=True)

    def start(self):
        """Wine's client, listening, then the program with the recording core
        in its folder: up to the greeting, which the client is asked about
        first, as a screen reader asks about a new foreground window (Qt's
        plugin loads the core at the first request)."""
        self.client = Client(os.environ["KWENTRA_UIA_CLIENT"])
        hello = self.client.ask("hello")
        self.transcript.append(f"## Wine's client, subscribed\n{json.dumps(hello, ensure_ascii=False)}")
        self.assertEqual(hello.get("focus_handler"), "hr=0x00000000", hello)
        record = os.path.join(self.work, f"record-{self._testMethodName}")
        self.core = RecordingCore(record)
        overrides = os.environ.get("WINEDLLOVERRIDES", "")
        self.program = Program(self.exe, env={
            "KWENTRA_UIA_RECORD": "Z:" + record.replace("/", "\\"),
            "WINEDLLOVERRIDES": ";".join(filter(None, [overrides, "uiautomationcore=n,b"]))})
        wait_active("O Kwentrze", timeout=60)
        self.probe = self.client.ask("probe")
        self.transcript.append(f"## the greeting: Wine's client, probe\n{json.dumps(self.probe, ensure_ascii=False)}")
        wait_for(self.core.loaded, 30, "Qt's plugin to load the recording core")
        self.assertTrue(self.core.events()[0].get("passes_on"),
                        "the recording core cannot pass the calls on to Wine's core: Wine's client sees no provider")

    # Each step: the keys, then what each view must show once the program has
    # acted on them (waited for, never slept).
    def core_until(self, condition, what, timeout=15.0):
        answer = until(lambda: self.core.ask("focus"), condition, f"{self.step}: {what} (recording core)", timeout)
        self.transcript.append(f"## {self.step}: recording core\n{json.dumps(answer, ensure_ascii=False)}")
        return answer

    def client_until(self, condition, what, timeout=15.0):
        answer = until(lambda: self.client.ask("focus"), condition, f"{self.step}: {what} (Wine's client)", timeout)
        self.transcript.append(f"## {self.step}: Wine's client\n{json.dumps(answer, ensure_ascii=False)}")
        return answer

    def events_until(self, condition, what, timeout=10.0):
        """The events recorded in this step, once `condition(events)` holds."""
        seen = []

        def check():
            seen.extend(self.core.events())
            return condition(seen)
        try:
            wait_for(check, timeout, what)
        except AssertionError:
            self.fail(f"{self.step}: {what}; the events were:\n" + "\n".join(map(str, seen)))
        self.transcript.append(f"## {self.step}: events\n" + "\n".join(json.dumps(e, ensure_ascii=False) for e in seen))
        return seen

    def client_events_until(self, condition, what, timeout=10.0):
        """The events Wine's client received in this step, once
        `condition(events)` holds."""
        def check():
            self.client_seen.extend(self.client.ask("events"))
            return condition(self.client_seen)
        try:
            wait_for(check, timeout, what)
        except AssertionError:
            self.fail(f"{self.step}: {what} (Wine's client); its events were:\n" + "\n".join(map(str, self.client_seen)))
        return self.client_seen

    def begin(self, step, *keys):
        self.core.events()  # what came before this step is not its own
        self.client_seen.extend(self.client.ask("events"))
        self.transcript.append(f"## {self.step}: Wine's client, events\n{json.dumps(self.client_seen, ensure_ascii=False)}")
        self.client_seen = []
        self.step = step
        if keys:
            key(*keys)

    def expect_node(self, name, expand_state):
        """The tree's item `name` has the focus, both views agree, and its
        focus change was raised."""
        answer = self.core_until(lambda a: is_element(focused(a), name, TREE_ITEM),
                                 f"the focus is on the item {name!r}")
        item = focused(answer)
        self.assertEqual(item.get("parent"), {"name": TREE_NAME, "type": TREE}, self.step)
        self.assertEqual(item.get("expand_collapse"), expand_state, self.step)
        self.assertIs(item.get("selected"), True, self.step)
        self.client_until(lambda a: client_focused(a) == [(TREE_NAME, TREE), (name, TREE_ITEM)],
                          f"the focus is on the tree's item {name!r}")
        self.events_until(lambda events: any(e["kind"] == "event" and e["id"] == FOCUS_CHANGED
                                             and e["element"].get("name") == name for e in events),
                          f"a focus change to {name!r}")
        self.client_events_until(lambda events: {"kind": "focus", "element": {"name": name, "type": TREE_ITEM}}
                                 in events, f"a focus change to {name!r}")
        return item

    def test_main_path(self):
        self.start()

        # a: Wine's client reaches Qt's provider, not only Wine's own window
        # provider, which would give the window's title and type and nothing
        # below it.
        self.step = "the greeting"
        self.assertEqual(self.probe["window"], {"name": "O Kwentrze", "type": WINDOW}, self.probe)
        below = self.probe["descendants"]
        self.assertIsInstance(below, list, self.probe)
        self.assertIn({"name": "Informacje", "type": EDIT}, below, self.probe)
        # b: the greeting is a dialog with its text, focused.
        answer = self.core_until(lambda a: is_element(focused(a), "Informacje", EDIT), "the text has the focus")
        self.assertEqual(answer["root"]["name"], "O Kwentrze")
        self.assertEqual(answer["root"]["framework"], "Qt")
        self.assertIs(answer["root"]["is_dialog"], True, answer["root"])
        self.assertEqual(answer["root"]["window"], {"modal": True, "visual_state": 0}, answer["root"])
        text = focused(answer)["text"]
        self.assertGreater(text["length"], 200, text)
        self.assertEqual(text["line"], "Joanna Wierzbicka\n", text)
        self.client_until(lambda a: client_focused(a) == [("Informacje", EDIT)], "the text has the focus")

        # Esc: the main window, its tree, the first item.
        self.begin("Esc on the greeting", "Escape")
        # No help from the test: the main window must have the keyboard.
        main = wait_active("Kwentra")
        self.keep(screenshot(os.path.join(self.work, "main.png"), main), "main-window.png")
        self.expect_node(FIRST_ITEM, NO_PATTERN)

        # Down and Up: a focus change for each item.
        self.begin("Down on the first item", "Down")
        self.expect_node(CHAPTER, COLLAPSED)
        self.begin("Up on the chapter", "Up")
        self.expect_node(FIRST_ITEM, NO_PATTERN)
        self.begin("Down to the chapter again", "Down")
        self.expect_node(CHAPTER, COLLAPSED)

        # Right on a chapter: expanded, and one event that says so.
        self.begin("Right on the chapter", "Right")
        self.core_until(lambda a: focused(a).get("expand_collapse") == EXPANDED, "the chapter is expanded")
        events = self.events_until(lambda events: any(e["kind"] == "notification" for e in events),
                                   "an event saying that the chapter is expanded")
        said = [e for e in events if (e["kind"] == "notification" and e["text"] == EXPANDED_WORD)
                or (e["kind"] == "property" and e["id"] == EXPAND_COLLAPSE_STATE and e["new"] == EXPANDED)]
        self.assertEqual(len(said), 1, events)
        self.assertEqual(said[0]["element"]["name"], CHAPTER, said)

        # Right on the expanded chapter: its first section.
        self.begin("Right on the expanded chapter", "Right")
        section = self.expect_node(SECTION, NO_PATTERN)

        # Right on a section: the reading window, then its text.
        self.begin("Right on the section", "Right")
        reading = wait_active(SECTION)
        answer = self.core_until(lambda a: a["root"].get("name") == SECTION
                                 and is_element(focused(a), "Tekst rozdziału", EDIT),
                                 "the reading window's text has the focus")
        self.assertEqual(answer["root"]["type"], WINDOW)
        text = focused(answer)["text"]
        self.assertEqual(text["caret"], 0, text)
        self.assertTrue(text["line"].startswith("Jakie dokumenty"), text)
        events = self.events_until(
            lambda events: any(e["kind"] == "event" and e["id"] == FOCUS_CHANGED
                               and e["element"].get("type") == EDIT for e in events),
            "a focus change to the text")
        opened = [i for i, e in enumerate(events) if e["kind"] == "event" and e["id"] == WINDOW_OPENED
                  and e["element"].get("name") == SECTION]
        text_focus = [i for i, e in enumerate(events) if e["kind"] == "event" and e["id"] == FOCUS_CHANGED
                      and e["element"].get("type") == EDIT]
        self.assertTrue(opened and opened[0] < text_focus[0], f"the window is opened, then its text focused: {events}")
        self.client_until(lambda a: a["window"].get("name") == SECTION
                          and client_focused(a) == [("Tekst rozdziału", EDIT)], "the reading window's text has the focus")
        x, y, w, h = geometry(reading)

        # Down in the text: the caret goes to the next line on the screen,
        # and the move is raised.
        self.begin("Down in the text", "Down")
        moved = self.core_until(lambda a: focused(a).get("text", {}).get("caret", 0) > 0, "the caret moved")
        after = focused(moved)["text"]
        self.assertGreater(after["visual_line_top"], text["visual_line_top"], (text, after))
        self.assertEqual(after["caret"], after["visual_line_start"], after)
        self.events_until(lambda events: any(e["kind"] == "event" and e["id"] == TEXT_SELECTION_CHANGED
                                             for e in events), "a text selection change for the caret")

        # The font keys: Shift+Ctrl+period enlarges the font, so the caret's
        # character is taller, and the caret stays; Shift+Ctrl+comma brings
        # the text back as it was, pixel for pixel.
        box = (10, 40, w - 40, h - 60)
        before = screenshot(os.path.join(self.work, "reading-before.png"), reading)
        self.keep(before, "reading-window.png")
        height = after["character_rect"][3]
        self.begin("Shift+Ctrl+period in the text", "shift+ctrl+period")
        larger = self.core_until(lambda a: focused(a).get("text", {}).get("character_rect", [0] * 4)[3] > height,
                                 "the caret's character is taller")
        self.assertEqual(focused(larger)["text"]["caret"], after["caret"])
        path = os.path.join(self.work, "reading-larger.png")
        wait_for(lambda: region_differs(before, screenshot(path, reading), box), 10, "the text to change")
        self.keep(path, "reading-window-larger.png")
        self.begin("Shift+Ctrl+comma in the text", "shift+ctrl+comma")
        back = self.core_until(lambda a: focused(a).get("text", {}).get("character_rect") == after["character_rect"],
                               "the caret's character is as before")
        self.assertEqual(focused(back)["text"]["caret"], after["caret"])
        path = os.path.join(self.work, "reading-back.png")
        wait_for(lambda: not region_differs(before, screenshot(path, reading), box), 10,
                 "the text to be as before after Shift+Ctrl+comma")

        # Alt+F4: the reading window closes and the same item has the focus.
        self.begin("Alt+F4 in the reading window", "alt+F4")
        wait_active("Kwentra")
        again = self.expect_node(SECTION, NO_PATTERN)
        self.assertEqual(again["runtime_id"], section["runtime_id"], "the same item, not one made anew")

        # F1: the help, with its text; Esc: the item again.
        self.begin("F1", "F1")
        help_window = wait_active("Pomoc")
        answer = self.core_until(lambda a: is_element(focused(a), "Tekst pomocy", EDIT), "the help's text has the focus")
        self.assertEqual(answer["root"]["name"], "Pomoc")
        self.assertIs(answer["root"]["is_dialog"], True, answer["root"])
        self.assertGreater(focused(answer)["text"]["length"], 100)
        self.client_until(lambda a: client_focused(a) == [("Tekst pomocy", EDIT)], "the help's text has the focus")
        self.keep(screenshot(os.path.join(self.work, "help.png"), help_window), "help-window.png")
        self.begin("Esc in the help", "Escape")
        wait_active("Kwentra")
        self.expect_node(SECTION, NO_PATTERN)

        # F10: the menu bar's first menu; Esc: the item again.
        self.begin("F10", "F10")
        self.core_until(lambda a: focused(a).get("type") in (MENU_ITEM, MENU_BAR), "the menu bar has the focus")
        menu = {"name": "Kwentra", "type": MENU_ITEM}
        self.events_until(lambda events: any(e["kind"] == "event" and e["id"] == FOCUS_CHANGED
                                             and e["element"] == menu for e in events),
                          "a focus change to the menu \"Kwentra\"")
        self.client_events_until(lambda events: {"kind": "focus", "element": menu} in events,
                                 "a focus change to the menu \"Kwentra\"")
        self.begin("Esc in the menu bar", "Escape")
        self.expect_node(SECTION, NO_PATTERN)

        # Alt+F4 ends the program, with status 0.
        self.begin("Alt+F4 in the main window", "alt+F4")
        self.assertEqual(self.program.wait(30), 0, self.program.output())
        self.program = None

    # Today a UI Automation "line" of the text is everything between two line
    # breaks, a whole paragraph: the line breaks the text area makes on the
    # screen are not in the accessible text. Expected to fail until they are.
    def test_down_gives_the_line_on_the_screen(self):
        """Down in the reading window: the line a screen reader is given at
        the caret (the caret's range expanded to a line) is the line the
        caret is on, on the screen, at two font sizes."""
        self.start()
        self.core_until(lambda a: is_element(focused(a), "Informacje", EDIT), "the greeting's text has the focus")
        key("Escape")
        wait_active("Kwentra")
        self.core_until(lambda a: is_element(focused(a), FIRST_ITEM, TREE_ITEM), "the first item has the focus")
        key("Down", "Right", "Right", "Right")
        wait_active(SECTION)
        self.step = "Down in the reading window"
        self.core_until(lambda a: focused(a).get("type") == EDIT, "the reading window's text has the focus")
        # Past the title's two lines, into the first paragraph, which wraps.
        key("Down", "Down")
        for size in ("the first font size", "a larger font"):
            answer = self.core_until(lambda a: focused(a).get("text", {}).get("line", "").startswith("Programy OCR")
                                     and "visual_line" in focused(a)["text"], "the caret is in the first paragraph")
            text = focused(answer)["text"]
            self.assertEqual(text["line"].rstrip(), text["visual_line"].rstrip(), f"{size}: {text}")
            # Larger, step by step, until the paragraph wraps elsewhere: the
            # second check is then of another line on the screen.
            for _ in range(6):
                key("shift+ctrl+period")
                try:
                    self.core_until(lambda a: focused(a).get("text", {}).get("visual_line") != text["visual_line"],
                                    "the caret's line on the screen changed with the font", timeout=3.0)
                    break
                except AssertionError:
                    continue
            else:
                self.fail(f"six font steps left the caret's line on the screen as it was: {text}")


if __name__ == "__main__":
    unittest.main()
