# SPDX-License-Identifier: GPL-3.0-or-later
"""Windows on one screen: with two monitors side by side, each window's first
showing is centred, frame included, on one monitor, never split at the seam
(the worst case for a screen magnifier): on the primary monitor when the
program has no window on the screen, else on the monitor under the window it
is shown over. A later showing comes back where the window was.

The measured places go to the test's output."""

import re
import subprocess
import sys
import unittest

import kwentra_case
from desktop import MUTTER_WAYLAND_SESSION, WINDOW_MANAGER, Desktop, wait_for
from kwentra_case import KwentraCase, tearDownModule  # noqa: F401
from scenariusz import choose_from_menu
from test_okna_modalne import keep_screenshot, window_id, xprop

# Off by at most this much from the monitor's centre: an odd difference in
# size halves with a remainder.
TOLERANCE = 2
# Where another client draws the window manager's frames (mutter-x11-frames,
# mutter 44 on), the frame Qt knows of is not the one _NET_FRAME_EXTENTS
# gives: under mutter 48 the windows came out 20 pixels above the monitor's
# centre, wholly on it.
FRAMES_CLIENT_TOLERANCE = 25
# The program's first window (the greeting) is placed before any frame is
# known and never moved after: off centre by half its frame, title bar
# included.
FIRST_WINDOW_TOLERANCE = 25


def frames_client():
    return subprocess.run(["pgrep", "-f", "mutter-x11-frames"], capture_output=True).returncode == 0


def setUpModule():
    if MUTTER_WAYLAND_SESSION:
        raise unittest.SkipTest("mutter 50 (no X11 mode): the two monitors are an X server's")
    kwentra_case.desktop = Desktop(monitors=2)


def framed(d, window):
    """(x, y, width, height) of the window with the frame that the window
    manager put around it (_NET_FRAME_EXTENTS), or None before it has one."""
    out = subprocess.run(["xwininfo", "-id", str(window)], env=d.env, capture_output=True, text=True).stdout
    extents = xprop(d, window, "_NET_FRAME_EXTENTS").get("_NET_FRAME_EXTENTS", "")
    if "IsViewable" not in out or not re.match(r"\d+, \d+, \d+, \d+$", extents):
        return None
    x, y, width, height = (int(re.search(rf"{key}:\s+(-?\d+)", out).group(1))
                           for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
    left, right, top, bottom = (int(v) for v in extents.split(","))
    return x - left, y - top, width + left + right, height + top + bottom


def inside(box, area):
    x, y, width, height = box
    ax, ay, aw, ah = area
    return ax <= x and ay <= y and x + width <= ax + aw and y + height <= ay + ah


def off_centre(box, area):
    x, y, width, height = box
    ax, ay, aw, ah = area
    return max(abs((2 * x + width) - (2 * ax + aw)), abs((2 * y + height) - (2 * ay + ah))) / 2


class DwaEkrany(KwentraCase):

    def setUp(self):
        super().setUp()
        self.screens = self.d.monitors()
        self.assertEqual(len(self.screens), 2, self.screens)
        self.primary = next(name for name in self.screens if name.startswith("*"))

    def record(self, caption, box):
        print(f"\n{WINDOW_MANAGER}: '{caption}' framed at {box}", file=sys.stderr, flush=True)

    def assert_centred_on(self, caption, monitor, tolerance=TOLERANCE):
        if frames_client():
            tolerance = max(tolerance, FRAMES_CLIENT_TOLERANCE)
        """Waits until the window, frame included, lies wholly on the monitor
        and is centred on it; returns its framed geometry."""
        d = self.d
        window = wait_for(lambda: window_id(d, caption), what=f"the X window of '{caption}'")
        area = self.screens[monitor]
        seen = []

        def placed():
            seen.append(framed(d, window))
            return seen[-1] and inside(seen[-1], area) and off_centre(seen[-1], area) <= tolerance and seen[-1]
        try:
            box = wait_for(placed, what=f"'{caption}' centred on the monitor {monitor}")
        except AssertionError:
            self.fail(f"'{caption}' framed at {seen[-1]}, not centred on the monitor {monitor} {area} "
                      f"(monitors: {self.screens})")
        self.record(caption, box)
        return box

    def move_main_window(self, x, y):
        """Moves the main window through the window manager and waits until
        the program knows its new place; returns its framed geometry."""
        d = self.d
        window = window_id(d, "Kwentra")
        before = framed(d, window)
        subprocess.run(["xdotool", "windowmove", str(window), str(x), str(y)], env=d.env, check=True)
        after = wait_for(lambda: (box := framed(d, window)) != before and box, what="the main window moved")

        def client_on_screen():
            out = subprocess.run(["xwininfo", "-id", str(window)], env=d.env, capture_output=True, text=True).stdout
            return tuple(int(re.search(rf"{key}:\s+(-?\d+)", out).group(1))
                         for key in ("Absolute upper-left X", "Absolute upper-left Y"))
        main = d.active_window().queryComponent()
        wait_for(lambda: ((box := main.getExtents(0)).x, box.y) == client_on_screen(),
                 what="the program told of the main window's move")
        self.record("Kwentra", after)
        return after

    def test_each_first_showing_on_one_monitor(self):
        d = self.d
        print(f"\nmonitors: {self.screens}", file=sys.stderr, flush=True)
        left = next(name for name in self.screens if name != self.primary)

        # no window of the program on the screen: the primary monitor
        greeting = self.assert_centred_on("O Kwentrze", self.primary, FIRST_WINDOW_TOLERANCE)
        self.start_to_main()
        self.assert_centred_on("Kwentra", self.primary)

        # over the main window: its monitor
        self.open_reading("Wstęp", "Right")
        self.assert_centred_on("Wstęp", self.primary)
        keep_screenshot(d, f"{WINDOW_MANAGER}-dwa-ekrany-Wstęp")
        d.key("alt+F4")
        self.wait_tree_focused()

        # the main window across the seam, its middle on the other monitor:
        # a window shown over it for the first time goes there
        lx, ly, lw, lh = self.screens[left]
        width = framed(d, window_id(d, "Kwentra"))[2]
        x, _, width, _ = self.move_main_window(lx + lw - width // 2 - 40, ly + 100)
        self.assertTrue(x < lx + lw < x + width and x + width // 2 < lx + lw, "the main window across the seam")
        self.open_reading("Pomoc", "F1")
        self.assert_centred_on("Pomoc", left)
        keep_screenshot(d, f"{WINDOW_MANAGER}-dwa-ekrany-Pomoc")
        d.key("Escape")
        self.wait_tree_focused()

        # the about dialog was the greeting: shown again, it comes back where
        # it was, though the window manager would centre a dialog on the
        # window below
        choose_from_menu(d, "O programie...")
        self.open_reading("O programie")
        self.assertEqual(self.assert_centred_on("O programie", self.primary, FIRST_WINDOW_TOLERANCE), greeting)
        d.key("Escape")
        self.wait_tree_focused()

if __name__ == "__main__":
    unittest.main()
