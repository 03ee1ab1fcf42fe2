# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Orca screen reader says and shows on a braille display, read from
its debug log (its speech goes nowhere else, and with no display attached it
still logs each braille line): the greeting, opening a section, moving down a
line (with the language it asks its voice for), coming back to the table of contents, walking the tree, and a whole
typical session with the help window, whose transcript it prints."""

import re
import shutil
import unittest

import kwentra_case
from kwentra_case import KwentraCase, tearDownModule as close_desktop
from desktop import pause, wait_for
from orca_log import Orca as OrcaRun, plain

BRAILLE = re.compile(r"BRAILLE LINE:\s*'(.*)'")
orca = None


def setUpModule():
    global orca
    if shutil.which("orca") is None:
        raise unittest.SkipTest("orca is not installed")
    kwentra_case.setUpModule(listen=False)
    # Orca finishes starting (and says so) only once an application shows up.
    orca = OrcaRun(kwentra_case.desktop)


def tearDownModule():
    if orca:
        orca.stop()
    close_desktop()


def spoken():
    return orca.spoken()


def brailled():
    return BRAILLE.findall(orca.log())


class Orca(KwentraCase):
    layout = None  # the desktop's (us); a layout change under Orca stalls it

    def says(self, *wanted, what):
        """Waits until Orca has said each of `wanted` (prefixes of its
        utterances, in this order) since the last mark."""
        orca.mark = self.mark
        said = orca.says(*wanted, what=what)
        self.mark = orca.mark
        return said

    def setUp(self):
        self.mark = len(spoken())
        super().setUp()

    def test_four_moments(self):
        d = self.d
        # start-up: the dialog's caption and its first line
        d.wait_active("O Kwentrze")
        greeting = d.wait_focused_role(d.atspi.ROLE_TEXT)
        first_line = d.text_of(greeting).split("\n")[0]
        self.says("O Kwentrze", first_line, what="the greeting")
        d.key("Escape")
        self.says("Kwentra", "Wstęp", what="the main window and its first entry")
        # opening a section: the caption and the heading
        d.key("Right")
        text = self.open_reading("Wstęp")
        self.says("Wstęp frame", "Wstęp", what="the caption and the heading")
        # one line down: that line, as the text area wraps it, in Polish
        logged = len(orca.log())
        d.key("Down")
        wait_for(lambda: d.caret(text) > 0, what="the caret to move")
        line = text.queryText().getTextAtOffset(d.caret(text), d.atspi.TEXT_BOUNDARY_LINE_START)[0]
        self.says(plain(line)[:40], what="the line")
        self.assertRegex(orca.log()[logged:], r"voice requested .*language='pl', dialect='PL'")
        # back to the table of contents: the entry's name
        d.key("alt+F4")
        said = self.says("Kwentra", "Wstęp", what="the entry it came back to")
        self.assertNotIn("Spis treści tree", said[-1:])

    def test_tree_level_said_when_it_changes(self):
        d = self.d
        d.wait_active("O Kwentrze")
        d.wait_focused_role(d.atspi.ROLE_TEXT)
        self.says("O Kwentrze", what="the greeting")
        braille_mark = len(brailled())
        d.key("Escape")
        self.wait_tree_focused()
        # Where the items carry their level on the bus (Qt 6.8), Orca says it
        # in its own words; before, the program puts it in the description.
        first = d.tree().getChildAtIndex(1)
        word = "tree level" if any(a.startswith("level:") for a in first.getAttributes()) else "poziom"
        # one key at a time, each waiting for the entry it comes to
        walk = (
            (None, "Wstęp", f"{word} 1"),
            ("Down", "Rozdział pierwszy – Wprowadzenie do skanowania", None),
            ("Right", None, None),  # expands it
            ("Right", "Jakie dokumenty można odczytywać za pomocą programów OCR", f"{word} 2"),
            ("Down", "Wybór oprogramowania OCR i sprzętu do skanowania", None),
            ("Left", "Rozdział pierwszy – Wprowadzenie do skanowania", f"{word} 1"),
            ("Up", "Wstęp", None),
        )
        said = []
        for key, entry, level in walk:
            if key:
                d.key(key)
            if entry is None:
                wait_for(lambda: dict(d.tree_items())["Rozdział pierwszy – Wprowadzenie do skanowania"]
                         .contains(d.atspi.STATE_EXPANDED), what="the chapter expanded")
                continue
            said += self.says(entry, *([level] if level else []), what=f"'{entry}'")
        # A barrier: Orca speaks in order, so once it names the entry that
        # Down moves to (on the same level: no level word), it has said all
        # it had to say about the last one.
        d.key("Down")
        said += self.says("Rozdział pierwszy – Wprowadzenie do skanowania", what="the barrier's entry")
        levels = [u for u in said if u.startswith(word)]
        self.assertEqual(levels, [f"{word} 1", f"{word} 2", f"{word} 1"], said)
        # the braille line names the entry, with no trace of the hidden header
        lines = brailled()[braille_mark:]
        self.assertTrue(any("Wybór oprogramowania OCR" in line for line in lines), lines)
        self.assertFalse([line for line in lines if "column header" in line or "Spis treści column" in line], lines)

    def heard_since(self, mark, quiet=1.0):
        """What Orca has said since `mark`, once it has said nothing more
        for `quiet` seconds; the next wait starts after it."""
        count = len(spoken())
        while True:
            pause(quiet)
            if len(spoken()) == count:
                break
            count = len(spoken())
        self.mark = count
        return [plain(u) for u in spoken()[mark:count]]

    def test_typical_session(self):
        """Start-up, Esc, two Downs, Right three times, Down, a font key,
        Alt+F4, Left twice, F1, Esc: each step's speech is what the step
        waits for, and the whole transcript is printed."""
        d = self.d
        transcript = []

        def step(name, keys, *wanted, what, effect=None):
            """Presses the keys, waits for their effect on the bus (which
            may name more words to wait for), then for Orca's words."""
            mark = self.mark
            self.braille_mark = len(brailled())
            d.key(*keys)
            if effect:
                wanted += effect()
            if wanted:
                self.says(*wanted, what=what)
            transcript.append((name, self.heard_since(mark)))

        reading = {}

        def reading_window():
            reading["text"] = self.open_reading("Wprowadzenie")
            return ()

        def caret_moved():
            text = reading["text"]
            wait_for(lambda: d.caret(text) > 0, what="the caret to move")
            line = text.queryText().getTextAtOffset(d.caret(text), d.atspi.TEXT_BOUNDARY_LINE_START)[0]
            return (plain(line)[:40],)

        def font_grown():
            text = reading["text"]
            wait_for(lambda: int(d.font_size(text)) > 15, what="the font to grow")
            return ()

        def help_window():
            d.wait_active("Pomoc")
            help_text = d.wait_focused_role(d.atspi.ROLE_TEXT)
            first_line = plain(d.text_of(help_text).split("\n")[0])[:40]
            # Orca 48 handles a key after the window it opened is up, and
            # then takes the focused text for its focus without reading it
            # out; the program's caret report then shows the line in braille
            # only. Either way the line reaches the user.
            wait_for(lambda: any(u.startswith(first_line) for u in map(plain, spoken()[self.mark:]))
                     or any(first_line in line for line in brailled()[self.braille_mark:]),
                     what="the help's first line in speech or braille")
            return ()

        def collapse_said():
            # the state alone, or after the entry's name where the tree's rows
            # on the bus were made afresh and the entry announced anew (Qt 6.11)
            wait_for(lambda: any(plain(u).endswith("collapsed") for u in spoken()[self.mark:]),
                     timeout=30, what="Orca to say the chapter collapsed")
            return ()

        d.wait_active("O Kwentrze")
        greeting = d.wait_focused_role(d.atspi.ROLE_TEXT)
        start = self.mark
        self.says("O Kwentrze", d.text_of(greeting).split("\n")[0], what="the greeting")
        transcript.append(("start-up", self.heard_since(start)))
        step("Esc", ("Escape",), "Wstęp", what="the first entry")
        step("Down", ("Down",), "Rozdział pierwszy", what="the first chapter")
        step("Down", ("Down",), "Rozdział drugi", what="the second chapter")
        step("Right", ("Right",), "expanded", what="the chapter expanded")
        step("Right", ("Right",), "Wprowadzenie", what="the chapter's first section")
        step("Right", ("Right",), "Wprowadzenie", what="the reading window", effect=reading_window)
        step("Down", ("Down",), what="the line", effect=caret_moved)
        step("Shift+Ctrl+.", ("ctrl+shift+period",), what="", effect=font_grown)
        step("Alt+F4", ("alt+F4",), "Wprowadzenie", what="the entry it came back to")
        step("Left", ("Left",), "Rozdział drugi", what="the chapter")
        step("Left", ("Left",), what="the chapter collapsed", effect=collapse_said)
        step("F1", ("F1",), "Pomoc", what="the help", effect=help_window)
        step("Esc", ("Escape",), "Rozdział drugi", what="the chapter it came back to")
        print("\nOrca's speech in a typical session:")
        for name, said in transcript:
            print(f"  {name:14} {' | '.join(said)}")


if __name__ == "__main__":
    unittest.main()
