"""Shared set-up of the end-to-end tests: one desktop per test module, the
program started afresh for every test."""

import unittest

from desktop import Desktop, pause, wait_for

desktop = None


def setUpModule(listen=True):
    global desktop
    desktop = Desktop(listen)


def tearDownModule():
    desktop.close()


class KwentraCase(unittest.TestCase):
    layout = "us"

    def setUp(self):
        self.d = desktop
        if self.layout:
            self.d.set_layout(self.layout)
        self.d.start_program()
        self.addCleanup(self.d.stop_program)

    def start_to_main(self):
        """Past the greeting, if any, to the main window with the tree focused."""
        d = self.d
        window = wait_for(d.active_window, what="an active window")
        if window.name == "O Kwentrze":
            d.key("Escape")
        d.wait_active("Kwentra")
        self.wait_tree_focused()

    def wait_tree_focused(self):
        d = self.d
        return wait_for(lambda: (f := d.focused()) is not None
                        and f.getRole() in (d.atspi.ROLE_TREE, d.atspi.ROLE_TABLE_CELL, d.atspi.ROLE_TREE_ITEM) and f,
                        what="focus on the tree")

    def wait_selected(self, caption):
        return wait_for(lambda: self.d.selected_tree_item() == caption, what=f"'{caption}' selected")

    def open_reading(self, caption, *keys):
        """Presses keys and waits for the reading window captioned `caption`,
        its text focused; returns the text accessible."""
        d = self.d
        if keys:
            d.key(*keys)
        d.wait_active(caption)
        return d.wait_focused_role(d.atspi.ROLE_TEXT)

    def assert_stays(self, caption, seconds=0.4):
        """The active window is still `caption` after a moment."""
        pause(seconds)
        window = self.d.active_window()
        self.assertIsNotNone(window)
        self.assertEqual(window.name, caption)
