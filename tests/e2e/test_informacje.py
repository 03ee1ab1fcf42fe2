# SPDX-License-Identifier: GPL-3.0-or-later
"""The greeting at start-up, the about dialog and the help window, with real
keys, read over the accessibility bus."""

import unittest

from kwentra_case import KwentraCase, tearDownModule  # noqa: F401
from kwentra_case import setUpModuleOutsideMutterSession as setUpModule  # noqa: F401
from desktop import wait_for


def application_locale(d):
    """The locale the program's Application object gives on the
    accessibility bus (org.a11y.atspi.Application.GetLocale)."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION)
    address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                GLib.VariantType("(s)"), 0, -1).unpack()[0]
    bus = Gio.DBusConnection.new_for_address_sync(
        address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    try:
        dbus = ("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus")
        for name in bus.call_sync(*dbus, "ListNames", None, None, 0, -1).unpack()[0]:
            if not name.startswith(":"):
                continue
            try:
                if bus.call_sync(*dbus, "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)),
                                 None, 0, -1).unpack()[0] != d.program.pid:
                    continue
                return bus.call_sync(name, "/org/a11y/atspi/accessible/root", "org.a11y.atspi.Application",
                                     "GetLocale", GLib.Variant("(u)", (0,)), None, 0, 5000).unpack()[0]
            except GLib.Error:
                continue  # another connection of the program
        return None
    finally:
        bus.close_sync()


class Informacje(KwentraCase):

    def greeting(self):
        d = self.d
        d.wait_active("O Kwentrze")
        return d.wait_focused_role(d.atspi.ROLE_TEXT)

    def test_greeting_comes_before_the_main_window(self):
        d = self.d
        text = self.greeting()
        self.assertEqual([name for name, _, _ in d.windows()], ["O Kwentrze"])
        self.assertEqual(d.caret(text), 0)
        lines = d.text_of(text).split("\n")
        self.assertEqual(len(lines), 8)
        self.assertEqual((lines[3], lines[5]), ("", ""))
        self.assertTrue(lines[6].startswith("Wydawca "))
        self.assertTrue(text.getState().contains(d.atspi.STATE_READ_ONLY))

    def test_polish_and_centred_on_the_bus(self):
        """Under an English system locale, the program reports Polish to
        screen readers: the application's locale, and from Qt 6.10, where
        every object tells its own, each window's and text's; every run of
        the text says it is Polish; the greeting's lines are reported
        centred, as they are shown."""
        d = self.d
        d.stop_program()
        d.start_program(extra_env={"LANG": "en_US.UTF-8", "LC_ALL": "", "LANGUAGE": "en_US:en"})
        text = self.greeting()
        self.assertEqual(application_locale(d), "pl_PL")
        version = tuple(int(x) for x in d.app.get_toolkit_version().split(".")[:2])
        for accessible in (d.active_window(), text):
            self.assertEqual(accessible.get_object_locale(), "pl_PL" if version >= (6, 10) else None,
                             accessible.getRoleName())
        content = d.text_of(text)
        for offset in [0] + [i + 1 for i, c in enumerate(content) if c == "\n"]:
            attributes = dict(a.split(":", 1) for a in text.queryText().getAttributeRun(offset, False)[0])
            self.assertEqual(attributes.get("justification"), "center", offset)
            self.assertEqual(attributes.get("language"), "pl-PL", offset)

    def test_keys_that_close_the_greeting(self):
        d = self.d
        for key in ("Escape", "shift+Escape", "alt+F4"):
            with self.subTest(key=key):
                self.greeting()
                d.key(key)
                d.wait_active("Kwentra")
                self.wait_tree_focused()
                self.assertIsNone(d.program.poll())
                d.stop_program()
                d.start_program()

    def test_f1_during_the_greeting(self):
        d = self.d
        self.greeting()
        d.key("F1")
        d.wait_active("Pomoc")
        help_text = d.wait_focused_role(d.atspi.ROLE_TEXT)
        self.assertEqual(d.caret(help_text), 0)
        self.assertEqual(sorted(name for name, _, _ in d.windows()), ["O Kwentrze", "Pomoc"])
        d.key("Down")
        wait_for(lambda: d.caret(help_text) > 0, what="caret moved")
        d.key("F1")  # F1 asks for the window already up: nothing changes
        self.assert_stays("Pomoc")
        caret = d.caret(help_text)
        self.assertGreater(caret, 0)
        d.key("Escape")
        self.greeting()
        self.assertEqual([name for name, _, _ in d.windows()], ["O Kwentrze"])
        d.key("Escape")
        d.wait_active("Kwentra")

    def choose(self, downs):
        """Opens the menu with F10 and chooses its item number `downs`."""
        d = self.d
        d.key("F10", "Down")
        wait_for(lambda: d._find(d.app, lambda a: a.getRole() == d.atspi.ROLE_MENU_ITEM and a.name == "Zamknij"
                                 and a.getState().contains(d.atspi.STATE_SHOWING)), what="the menu")
        d.key(*(["Down"] * (downs - 1)), "Return")

    def test_menu_items(self):
        d = self.d
        self.start_to_main()
        d.key("End")
        self.wait_selected("Zakończenie")

        self.choose(1)
        text = self.open_reading("O programie")
        lines = d.text_of(text).split("\n")
        self.assertEqual(len(lines), 11)
        self.assertEqual(lines[5], "kontakt:")
        d.key("F1")  # the main window is disabled under the dialog
        self.assert_stays("O programie")
        d.key("Escape")
        d.wait_active("Kwentra")
        self.wait_tree_focused()
        self.assertEqual(d.selected_tree_item(), "Zakończenie")

        self.choose(2)
        text = self.open_reading("O Kwentrze")
        self.assertEqual(len(d.text_of(text).split("\n")), 8)
        self.assertEqual(d.caret(text), 0)  # another text: the caret at the start
        d.key("alt+F4")
        d.wait_active("Kwentra")

        self.choose(3)
        self.open_reading("Pomoc")
        d.key("Escape")
        d.wait_active("Kwentra")
        self.wait_tree_focused()
        self.assertEqual(d.selected_tree_item(), "Zakończenie")

    def test_help_reopens_where_it_was_left(self):
        d = self.d
        self.start_to_main()
        text = self.open_reading("Pomoc", "F1")
        d.key("Down", "Down", "Down")
        wait_for(lambda: d.caret(text) > 0, what="caret moved")
        caret = d.caret(text)
        d.key("shift+Escape")
        d.wait_active("Kwentra")
        text = self.open_reading("Pomoc", "F1")
        self.assertEqual(d.caret(text), caret)
        d.key("F1")
        self.assert_stays("Pomoc")


if __name__ == "__main__":
    unittest.main()
