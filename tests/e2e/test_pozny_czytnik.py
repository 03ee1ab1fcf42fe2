# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader that comes after the program: the accessibility bus that
appears only once the program runs, and a reader turned on while the
program shows its table of contents. Nothing in the program's environment
forces it onto the bus."""

import shutil
import subprocess
import time
import unittest

from desktop import Desktop, wait_for
from orca_log import Orca

desktop = None


def setUpModule():
    global desktop
    desktop = Desktop(listen=False, accessibility_bus=False)


def tearDownModule():
    desktop.close()


def shown(caption):
    """Whether a window with this caption is on the screen (asked of the X
    server: the accessibility bus may not be there yet)."""
    result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{caption}$"],
                            env=desktop.env, capture_output=True)
    return result.returncode == 0


class PoznyCzytnik(unittest.TestCase):

    def setUp(self):
        self.d = desktop
        self.addCleanup(self.d.stop_program)

    def start_to_main(self):
        d = self.d
        d.start_program(wait_on_bus=False)
        wait_for(lambda: shown("O Kwentrze"), what="the greeting")
        d.key("Escape")
        wait_for(lambda: shown("Kwentra") and not shown("O Kwentrze"), what="the main window")

    def test_bus_that_appears_after_the_program(self):
        d = self.d
        if hasattr(d, "atspi"):
            self.skipTest("the accessibility bus was started before this test")
        self.start_to_main()
        d.start_accessibility_bus()
        app = d.wait_on_bus()
        self.assertEqual([name for name, _, _ in d.windows()], ["Kwentra"])
        self.assertEqual(app.name, "kwentra")

    def test_reader_turned_on_after_the_program(self):
        d = self.d
        if shutil.which("orca") is None:
            self.skipTest("orca is not installed")
        if not hasattr(d, "atspi"):
            d.start_accessibility_bus()
        # The flags a desktop sets when the user turns a reader on: both
        # where the bus has both; at-spi2 2.62 has IsEnabled alone.
        flags = [name for name in ("IsEnabled", "ScreenReaderEnabled") if d.a11y_status(name) is not None]
        self.assertIn("IsEnabled", flags)
        for name in flags:
            self.assertIs(d.a11y_status(name), False, name)
        self.start_to_main()
        for name in flags:
            d.a11y_status(name, True)
        orca = Orca(d)
        self.addCleanup(orca.stop)
        if not orca.ready():
            # Orca's own start-up stalled (its hang guard then kills it):
            # the program is not part of that; a user would start Orca again.
            print("Orca is started once more")
            orca = Orca(d)
            self.addCleanup(orca.stop)
            self.assertTrue(orca.ready(), "Orca did not finish starting, twice")
        d.wait_on_bus()
        # For a moment after Orca has started, the program's bridge is still
        # hearing of Orca's listeners one by one, and a key pressed then may
        # go unspoken, as it may for a user who has just started a reader
        # (seen with Orca 51). Down and Up take turns until Orca names the
        # entry one of them moved to.
        entries = {"Down": "Rozdział pierwszy – Wprowadzenie do skanowania", "Up": "Wstęp"}
        key, deadline = "Down", time.monotonic() + 30
        while True:
            d.key(key)
            try:
                orca.says(entries[key], what=f"the entry {key} moved to", timeout=3, report=False)
                break
            except AssertionError:
                if time.monotonic() > deadline:
                    self.explain_silence(orca, entries, "Up" if key == "Down" else "Down")
                    raise
            key = "Up" if key == "Down" else "Down"

    def explain_silence(self, orca, entries, key):
        """Orca heard nothing of the program. Qt's bridge sends only the
        kinds of event that some listener has registered for, as the bus's
        registry told it when it last asked; it asks again whenever a
        listener comes or goes. One more listener now: if Orca speaks after
        it, the bridge had missed Orca's own listeners."""
        from gi.repository import Atspi
        listener = Atspi.EventListener.new(lambda event: None)
        listener.register("focus:")
        try:
            self.d.key(key)
            orca.says(entries[key], what=f"the entry {key} moved to, once another listener came", timeout=5,
                      report=False)
            print("Orca spoke once another listener had registered: the program's bridge had missed Orca's")
        except AssertionError:
            print("Orca stayed silent after another listener had registered too")
        finally:
            listener.deregister("focus:")
            orca.report()


if __name__ == "__main__":
    unittest.main()
