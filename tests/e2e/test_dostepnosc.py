# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader gets over the accessibility bus (AT-SPI): window
names and roles, where the focus goes, the tree, the text areas, the menus."""

import subprocess
import unittest

from kwentra_case import KwentraCase, setUpModule, tearDownModule  # noqa: F401
from desktop import wait_for
from scenariusz import section_text

CHAPTERS = ["Rozdział pierwszy – Wprowadzenie do skanowania",
            "Rozdział drugi – Program FineReader®",
            "Rozdział trzeci – Jak korzystać z dokumentów elektronicznych"]
TABLE_OF_CONTENTS = [
    "Wstęp", CHAPTERS[0],
    "Jakie dokumenty można odczytywać za pomocą programów OCR",
    "Wybór oprogramowania OCR i sprzętu do skanowania",
    CHAPTERS[1], "Wprowadzenie", "Konfiguracja programu", "Interfejs programu FineReader®",
    "Etapy skanowania i przetwarzania dokumentu",
    CHAPTERS[2], "Informacje ogólne", "Przetwarzanie dokumentów tekstowych na pliki audio",
    "Zakończenie"]


def visible_entries(expanded):
    """The table of contents as the tree shows it with these chapters expanded."""
    shown, chapter = [], None
    for name in TABLE_OF_CONTENTS:
        if name in CHAPTERS or name in ("Wstęp", "Zakończenie"):
            chapter = name
            shown.append(name)
        elif chapter in expanded:
            shown.append(name)
    return shown


class Dostepnosc(KwentraCase):

    def setUp(self):
        super().setUp()
        self.ev = self.d.events

    def focus_on(self, name, role):
        """Waits until the latest focus event names `name` with role `role`."""
        def latest():
            entry = self.ev.last_focus()
            return entry is not None and entry[1] == name and entry[2] == role and entry
        return wait_for(latest, what=f"focus on {role} '{name}'")

    def activated(self, caption):
        return self.ev.wait(lambda t, n, r, d1, s: t == "window:activate" and n == caption,
                            what=f"window '{caption}' announced")

    def listed(self, *names):
        """Waits until the program's windows on the bus are exactly `names`:
        those on the screen, so that a screen reader looking for the active
        window walks no hidden one."""
        return wait_for(lambda: sorted(w.name for _, _, w in self.d.windows(visible_only=False)) == sorted(names),
                        what=f"the windows listed on the bus: {names}")

    def test_focus_follows_the_user(self):
        d, ev = self.d, self.ev
        # start-up: the greeting's text
        window = self.activated("O Kwentrze")[4]
        self.assertIn(window.getRoleName(), ("dialog", "frame"))
        self.focus_on("Informacje", "text")
        self.listed("O Kwentrze")
        ev.clear()
        d.key("Escape")
        # the main window: the tree item, not just the tree
        self.activated("Kwentra")
        self.focus_on("Wstęp", "table cell")
        self.assertEqual(d.active_window().getRoleName(), "frame")
        ev.clear()
        d.key("Right")
        self.activated("Wstęp")
        text = self.focus_on("Tekst rozdziału", "text")[4]
        self.assertEqual(d.caret(text), 0)
        self.listed("Kwentra", "Wstęp")
        ev.clear()
        d.key("alt+F4")
        self.activated("Kwentra")
        self.focus_on("Wstęp", "table cell")
        self.listed("Kwentra")
        # the help window
        ev.clear()
        d.key("F1")
        self.activated("Pomoc")
        self.focus_on("Tekst pomocy", "text")
        ev.clear()
        d.key("Escape")
        self.focus_on("Wstęp", "table cell")

    def test_tree(self):
        d, ev = self.d, self.ev
        self.start_to_main()
        tree = d.tree()
        self.assertEqual(tree.name, "Spis treści")
        self.assertEqual(tree.getRoleName(), "tree")
        items = d.tree_items()
        self.assertEqual([n for n, _ in items], [t for t in TABLE_OF_CONTENTS if t in ("Wstęp", "Zakończenie") or t in CHAPTERS])
        # the hidden header shows nothing and names no column
        header = tree.getChildAtIndex(0)
        self.assertEqual((header.name, header.getState().contains(d.atspi.STATE_SHOWING)), ("", False))
        self.assertIsNone(tree.queryTable().getColumnHeader(0))
        self.assertEqual(tree.queryTable().getColumnDescription(0), "")
        for name, states in items:
            self.assertEqual(states.contains(d.atspi.STATE_EXPANDABLE), name in CHAPTERS, name)
            if name in CHAPTERS:
                self.assertFalse(states.contains(d.atspi.STATE_EXPANDED), name)
        # expand every chapter with the keys; each expansion is announced
        expanded = []
        for chapter in CHAPTERS:
            d.key("Home")
            self.wait_selected(TABLE_OF_CONTENTS[0])
            for _ in range(len(TABLE_OF_CONTENTS)):
                current = d.selected_tree_item()
                if current == chapter:
                    break
                d.key("Down")
                wait_for(lambda: d.selected_tree_item() != current, what=f"Down to move on from '{current}'")
            else:
                self.fail(f"Down from the first item never reached '{chapter}'")
            ev.clear()
            d.key("Right")
            self.assert_one_expansion_report(chapter, 1)
            wait_for(lambda: dict(d.tree_items())[chapter].contains(d.atspi.STATE_EXPANDED), what="expanded state")
            # the entries' names are the current ones, after the rows below moved
            expanded.append(chapter)
            self.assertEqual([n for n, _ in d.tree_items()], visible_entries(expanded))
        items = d.tree_items()
        self.assertEqual([n for n, _ in items], TABLE_OF_CONTENTS)
        # the focused entry's level: where Qt reports it (6.8), an attribute
        # of every entry; before, its description when the level has just
        # changed (what a screen reader says of it: test_orca)
        entries = [c for c in (d.tree().getChildAtIndex(i) for i in range(d.tree().childCount))
                   if c is not None and c.getRole() in (d.atspi.ROLE_TABLE_CELL, d.atspi.ROLE_TREE_ITEM)]
        focused = [c for c in entries if c.getState().contains(d.atspi.STATE_FOCUSED)]
        self.assertEqual([c.name for c in focused], [CHAPTERS[2]])
        # screen readers may cache the entries: a transient one they must ask
        # about again at every use, which slows every announcement
        self.assertEqual([c.name for c in entries if c.getState().contains(d.atspi.STATE_TRANSIENT)], [])
        levels = {c.name: a.split(":", 1)[1] for c in entries for a in c.getAttributes() if a.startswith("level:")}
        if levels:
            top = {"Wstęp", "Zakończenie", *CHAPTERS}
            self.assertEqual(levels, {name: "1" if name in top else "2" for name, _ in items})
            self.assertEqual(focused[0].description, "")
            # attributes that a screen reader can keep: with none, it asks the
            # program, the window and the tree again at every event
            for accessible in (d.tree(), d.active_window(), d.app):
                self.assertIn("toolkit:Qt", accessible.getAttributes(), accessible.name)
        else:
            self.assertEqual(focused[0].description, "poziom 1")  # came from a section of the chapter before
        # the current item is selected and focused; collapsing is announced too
        ev.clear()
        d.key("Home", "Down", "Left")
        self.assert_one_expansion_report(CHAPTERS[0], 0)
        self.assertEqual([n for n, _ in d.tree_items()], visible_entries(CHAPTERS[1:]))
        states = dict(d.tree_items())[CHAPTERS[0]]
        self.assertTrue(states.contains(d.atspi.STATE_SELECTED))
        self.assertTrue(states.contains(d.atspi.STATE_FOCUSED))
        self.assertFalse(states.contains(d.atspi.STATE_EXPANDED))

    def assert_one_expansion_report(self, chapter, expanded):
        """The chapter's expansion (1) or collapse (0) reaches the bus once:
        from Qt's bridge where it sends it, otherwise from the program."""
        ev = self.ev
        ev.wait(lambda t, n, r, d1, s: t == "object:state-changed:expanded" and n == chapter,
                what=f"'{chapter}' {'expansion' if expanded else 'collapse'} announced")
        self.barrier()  # a second report would have come by now
        reports = [e[3] for e in ev.pump() if e[0] == "object:state-changed:expanded" and e[1] == chapter]
        self.assertEqual(reports, [expanded])

    def test_reading_text(self):
        d, ev = self.d, self.ev
        self.start_to_main()
        text = self.open_reading("Wstęp", "Right")
        states = text.getState()
        for state in (d.atspi.STATE_READ_ONLY, d.atspi.STATE_MULTI_LINE, d.atspi.STATE_FOCUSED):
            self.assertTrue(states.contains(state), state)
        self.assertEqual(text.getRoleName(), "text")
        self.assertEqual(d.text_of(text), section_text(0))
        self.assertEqual(d.caret(text), 0)
        # moving the caret with the keys is announced with the new offset
        ev.clear()
        d.key("Down")
        event = ev.wait(lambda t, n, r, d1, s: t == "object:text-caret-moved" and d1 > 0, what="caret moved")
        self.assertEqual(event[3], d.caret(text))
        # a screen reader's say-all sets the caret itself
        self.assertTrue(text.queryText().setCaretOffset(1500))
        wait_for(lambda: d.caret(text) == 1500, what="caret set over the bus")
        # after scrolling, the caret's extents still lie inside the text area
        d.key("ctrl+End")
        wait_for(lambda: d.caret(text) == len(section_text(0)), what="caret at the end")
        x, y, w, h = text.queryComponent().getExtents(d.atspi.DESKTOP_COORDS)
        cx, cy, cw, ch = text.queryText().getCharacterExtents(d.caret(text) - 1, d.atspi.DESKTOP_COORDS)
        self.assertTrue(x <= cx <= x + w and y <= cy and cy + ch <= y + h + 1, ((cx, cy, cw, ch), (x, y, w, h)))
        # the font: its size in points, bold, following the commands
        attributes = dict(a.split(":", 1) for a in text.queryText().getAttributeRun(0, False)[0])
        self.assertEqual(attributes.get("weight"), "bold")
        self.assertEqual(d.font_size(text), "15")
        d.key("ctrl+shift+period")
        wait_for(lambda: d.font_size(text) == "17", what="17 points")
        d.key("ctrl+d")
        wait_for(lambda: d.font_size(text) == "14", what="14 points")

    def test_help_and_about_texts(self):
        d = self.d
        greeting = self.open_reading("O Kwentrze")
        self.assertEqual(len(d.text_of(greeting).split("\n")), 8)
        self.assertTrue(greeting.getState().contains(d.atspi.STATE_READ_ONLY))
        d.key("Escape")
        self.wait_tree_focused()
        help_text = self.open_reading("Pomoc", "F1")
        content = d.text_of(help_text)
        self.assertEqual(len(content.split("\n")), 67)  # 66 lines, each followed by a break
        self.assertTrue(content.startswith("Tekst podręcznika"))
        self.assertTrue(help_text.getState().contains(d.atspi.STATE_READ_ONLY))

    def test_menus(self):
        d, ev = self.d, self.ev
        self.start_to_main()
        d.key("F10", "Down")
        wanted = ["O programie...", "O Kwentrze...", "Pomoc...", "Zamknij"]

        def menu_items():
            found = {}
            def visit(node, depth=0):
                if node is None or depth > 8:
                    return
                if node.getRoleName() == "menu item" and node.name in wanted:
                    found[node.name] = node
                for i in range(node.childCount):
                    visit(node.getChildAtIndex(i), depth + 1)
            visit(d.app)
            return len(found) == len(wanted) and found
        items = wait_for(menu_items, what="the menu's items")
        help_item = items["Pomoc..."]
        bindings = [help_item.queryAction().getKeyBinding(i) for i in range(help_item.queryAction().nActions)]
        self.assertTrue(any("F1" in b for b in bindings), bindings)
        d.key("Escape", "Escape")
        self.focus_on("Wstęp", "table cell")
        # the reading window's context menu
        self.open_reading("Wstęp", "Right")
        ev.clear()
        d.key("Menu")
        self.focus_on("Zamknij", "menu item")
        d.key("Escape")
        self.activated("Kwentra")
        self.focus_on("Wstęp", "table cell")

    def test_menu_title_under_the_pointer(self):
        """The pointer resting on a menu title is no focus: nothing is
        reported, the focus stays on the tree's entry; a click opens the
        menu as before."""
        d, ev = self.d, self.ev
        self.start_to_main()
        self.focus_on("Wstęp", "table cell")
        bar = d.find_role(d.active_window(), d.atspi.ROLE_MENU_BAR)
        titles = [bar.getChildAtIndex(i) for i in range(bar.childCount)]
        ev.clear()
        for title in titles:
            box = title.queryComponent().getExtents(0)
            subprocess.run(["xdotool", "mousemove", str(box.x + box.width // 2), str(box.y + box.height // 2)],
                           env=d.env, check=True)
        self.barrier()  # the pointer's moves came before the barrier's keys
        reports = [e[:3] for e in ev.pump() if e[2] in ("menu item", "menu") and "focus" in e[0]]
        self.assertEqual(reports, [])
        self.assertEqual([t.name for t in titles if t.getState().contains(d.atspi.STATE_FOCUSED)], [])
        self.focus_on("Wstęp", "table cell")
        subprocess.run(["xdotool", "click", "1"], env=d.env, check=True)
        ev.wait(lambda t, n, r, d1, s: t == "focus:" and r == "menu item", what="the menu open, its item focused")
        d.key("Escape", "Escape")
        self.focus_on("Wstęp", "table cell")


if __name__ == "__main__":
    unittest.main()
