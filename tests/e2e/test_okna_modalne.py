# SPDX-License-Identifier: GPL-3.0-or-later
"""Modal windows as the window manager and screen readers see them: window
types, frames, WM_TRANSIENT_FOR and the modal state, and one announcement
for each window that opens."""

import collections
import ctypes
import os
import re
import subprocess
import unittest

from kwentra_case import KwentraCase, setUpModule, tearDownModule  # noqa: F401
from desktop import WINDOW_MANAGER, wait_for
from scenariusz import choose_from_menu


# Clicks on the main window under each modal window: under a busy mutter
# about one in twenty left the focus under the modal window for good.
CLICKS = 5


def window_id(d, caption):
    """The program's own window with this caption: under mutter 50 its
    frames are windows of another client (mutter-x11-frames) with the same
    name."""
    result = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(d.program.pid),
                             "--name", f"^{re.escape(caption)}$"], env=d.env, capture_output=True, text=True)
    ids = result.stdout.split()
    return int(ids[0]) if ids else None


def programs_own(d, log):
    """The events that the program sent. Mutter 48 and 50 draw the frames in
    another client (mutter-x11-frames), which is on the bus too: its frame
    windows carry the program's captions and report their own activations."""
    def from_program(entry):
        try:
            return entry[4].get_process_id() == d.program.pid
        except Exception:
            return False
    return [entry for entry in log if from_program(entry)]


def x_focus(d):
    """The X window that has the input focus."""
    result = subprocess.run(["xdotool", "getwindowfocus"], env=d.env, capture_output=True, text=True)
    return int(result.stdout) if result.stdout.strip().isdigit() else None


class _XFocusChangeEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("mode", ctypes.c_int),
                ("detail", ctypes.c_int)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("focus", _XFocusChangeEvent), ("pad", ctypes.c_long * 24)]


_XErrorHandler = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)


class FocusArrivals:
    """The windows, among `windows`, that the X input focus comes into from
    the moment this exists, in the X server's order, read from the server's
    focus events on a connection of its own. A focus that stays a few
    milliseconds on a window is seen, where a poll of the focus would miss
    it. Use it in a with block."""

    FOCUS_IN = 9
    FOCUS_CHANGE_MASK = 1 << 21
    MOVED = (0, 3)  # NotifyNormal, NotifyWhileGrabbed: not a grab starting or ending
    INTO = range(0, 5)  # Ancestor to NonlinearVirtual: not the pointer's window, root or none

    def __init__(self, display_name, windows):
        x11 = self.x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = (ctypes.c_char_p,)
        x11.XSelectInput.argtypes = (ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long)
        x11.XSync.argtypes = (ctypes.c_void_p, ctypes.c_int)
        x11.XPending.argtypes = (ctypes.c_void_p,)
        x11.XNextEvent.argtypes = (ctypes.c_void_p, ctypes.POINTER(_XEvent))
        x11.XCloseDisplay.argtypes = (ctypes.c_void_p,)
        x11.XSetErrorHandler.restype = ctypes.c_void_p
        x11.XSetErrorHandler.argtypes = (ctypes.c_void_p,)
        self.arrivals = []
        self.display = x11.XOpenDisplay(display_name.encode())
        if not self.display:
            raise AssertionError(f"cannot open the X display {display_name}")
        # Xlib's own handler would end the test process on a window gone.
        errors = []
        handler = _XErrorHandler(lambda display, event: errors.append(event) or 0)
        previous = x11.XSetErrorHandler(ctypes.cast(handler, ctypes.c_void_p))
        try:
            for window in windows:
                x11.XSelectInput(self.display, window, self.FOCUS_CHANGE_MASK)
            x11.XSync(self.display, 0)  # watched from here on
        finally:
            x11.XSetErrorHandler(previous)
        if errors:
            self.close()
            raise AssertionError(f"cannot watch the X focus of {[hex(w) for w in windows]}")

    def __call__(self):
        """The windows that the focus came into so far, in order."""
        event = _XEvent()
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, ctypes.byref(event))
            focus = event.focus
            if focus.type == self.FOCUS_IN and focus.mode in self.MOVED and focus.detail in self.INTO:
                self.arrivals.append(focus.window)
        return self.arrivals

    def in_order(self, *windows):
        """Whether the focus came into these windows in this order, other
        arrivals between them or not."""
        arrivals = iter(self())
        return all(window in arrivals for window in windows)

    def close(self):
        if self.display:
            self.x11.XCloseDisplay(self.display)
            self.display = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def uncovered_point(below, above, coords):
    """A point in the window `below` (its client area) that the window
    `above`, with room for its frame, does not cover."""
    bx, by, bw, bh = below.queryComponent().getExtents(coords)
    ax, ay, aw, ah = above.queryComponent().getExtents(coords)
    title, border = 40, 6
    for x in (bx + 4, bx + bw // 2, bx + bw - 5):
        for y in (by + bh - 5, by + bh // 2, by + 4):
            if not (ax - border <= x <= ax + aw + border and ay - title <= y <= ay + ah + border):
                return x, y
    raise AssertionError(f"no part of the window below is uncovered: {(bx, by, bw, bh)} under {(ax, ay, aw, ah)}")


def xprop(d, window, *names):
    """The window's properties as {name: text after '=' or ':'}."""
    result = subprocess.run(["xprop", "-id", str(window), *names], env=d.env, capture_output=True, text=True)
    found = {}
    for line in result.stdout.splitlines():
        match = re.match(r"^(\w+)(?:\([^)]*\))?\s*[=:]\s*(.*)$", line)
        if match:
            found[match.group(1)] = match.group(2)
    found["_text"] = result.stdout
    return found


def keep_screenshot(d, name):
    """The whole screen, frames included, into KWENTRA_SCREENSHOTS if set."""
    folder = os.environ.get("KWENTRA_SCREENSHOTS")
    if folder:
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["import", "-window", "root", os.path.join(folder, f"{name}.png")], env=d.env, check=True)


def screen_geometry(d, window):
    """(x, y, width, height) of an X window on the screen, as the X server
    has it: the program's window inside whatever frame the window manager
    put around it."""
    out = subprocess.run(["xwininfo", "-id", str(window)], env=d.env, capture_output=True, text=True).stdout
    return tuple(int(re.search(rf"{key}:\s+(-?\d+)", out).group(1))
                 for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))


Box = collections.namedtuple("Box", "x y width height")


def window_refs(text):
    return [int(x, 16) for x in re.findall(r"0x[0-9a-fA-F]+", text)]


class OknaModalne(KwentraCase):

    def hints(self, caption):
        d = self.d
        window = wait_for(lambda: window_id(d, caption), what=f"window '{caption}' on the screen")
        return window, xprop(d, window, "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR", "_NET_WM_STATE",
                             "_NET_WM_ALLOWED_ACTIONS", "_MOTIF_WM_HINTS", "WM_NORMAL_HINTS", "WM_CLIENT_LEADER")

    def assert_modal_over(self, caption, role, below):
        """The window is modal over `below` (an X window id) for the window
        manager and on the bus, and has the role `role` there."""
        d = self.d
        window, props = self.hints(caption)
        self.assertIn("_NET_WM_STATE_MODAL", props.get("_NET_WM_STATE", ""), caption)
        self.assertEqual(window_refs(props.get("WM_TRANSIENT_FOR", "")), [below], caption)
        accessible = d.wait_active(caption)
        self.assertEqual(accessible.getRoleName(), role)
        self.assertTrue(accessible.getState().contains(d.atspi.STATE_MODAL), caption)
        return window, props

    def assert_dialog_frame(self, caption, props):
        self.assertTrue(props["_NET_WM_WINDOW_TYPE"].startswith("_NET_WM_WINDOW_TYPE_DIALOG"), caption)
        # fixed size: the same minimum and maximum
        sizes = re.findall(r"program specified (minimum|maximum) size: (\d+) by (\d+)", props["_text"])
        self.assertEqual(len(sizes), 2, props["_text"])
        self.assertEqual(sizes[0][1:], sizes[1][1:], caption)
        # no minimise or maximise box: Motif decorations and functions
        # (flags, functions, decorations) without them
        flags, functions, decorations = (int(x, 16) for x in props["_MOTIF_WM_HINTS"].split(",")[:3])
        self.assertEqual(flags & 3, 3)
        self.assertEqual(functions & (0x08 | 0x10), 0, caption)
        self.assertEqual(decorations & (0x20 | 0x40), 0, caption)
        actions = props["_NET_WM_ALLOWED_ACTIONS"]
        for action in ("MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"):
            self.assertNotIn(action, actions, caption)
        # mutter draws and allows a close box alone. Openbox keeps minimise
        # on every normal or dialog window whatever its hints say (only a
        # menu's or toolbar's window type would take it away there), and
        # draws the maximise box it does not allow in its disabled look
        # unless its theme hides disabled buttons.
        if WINDOW_MANAGER == "openbox":
            self.assertIn("MINIMIZE", actions, caption)
        else:
            self.assertNotIn("MINIMIZE", actions, caption)
        self.assertIn("CLOSE", actions, caption)
        keep_screenshot(self.d, f"{WINDOW_MANAGER}-{caption}")

    def test_modal_windows_for_the_window_manager_and_the_bus(self):
        d = self.d
        # the greeting, with no window of the program on the screen yet: a
        # modal dialog for the whole program (transient for its group leader)
        greeting, props = self.hints("O Kwentrze")
        leader = window_refs(props["WM_CLIENT_LEADER"])[0]
        self.assert_modal_over("O Kwentrze", "dialog", leader)
        self.assert_dialog_frame("O Kwentrze", props)
        d.key("Escape")
        self.wait_tree_focused()
        main, props = self.hints("Kwentra")
        self.assertNotIn("_NET_WM_STATE_MODAL", props.get("_NET_WM_STATE", ""))
        self.assertFalse(d.active_window().getState().contains(d.atspi.STATE_MODAL))

        # the reading window: an ordinary window with its boxes, modal over the main window
        self.open_reading("Wstęp", "Right")
        _, props = self.assert_modal_over("Wstęp", "frame", main)
        self.assertTrue(props["_NET_WM_WINDOW_TYPE"].startswith("_NET_WM_WINDOW_TYPE_NORMAL"))
        for action in ("MINIMIZE", "MAXIMIZE_HORZ", "RESIZE"):
            self.assertIn(action, props["_NET_WM_ALLOWED_ACTIONS"])
        d.key("alt+F4")
        self.wait_tree_focused()

        self.open_reading("Pomoc", "F1")
        _, props = self.assert_modal_over("Pomoc", "dialog", main)
        self.assert_dialog_frame("Pomoc", props)
        d.key("Escape")
        self.wait_tree_focused()

        choose_from_menu(d, "O programie...")
        self.open_reading("O programie")
        _, props = self.assert_modal_over("O programie", "dialog", main)
        self.assert_dialog_frame("O programie", props)
        d.key("Escape")
        self.wait_tree_focused()
        # once closed, nothing of it is left on the main window
        self.assertIsNone(window_id(d, "O programie"))
        self.assertFalse(d.active_window().getState().contains(d.atspi.STATE_MODAL))

    def test_positions_on_the_bus_match_the_screen(self):
        """What a magnifier that follows the focus reads: each window's place
        on the bus is where the X server has it, and the focused entry and
        the caret lie inside their window, the same seen from the screen and
        from the window."""
        d = self.d

        def assert_matches(caption):
            window = d.wait_active(caption)
            box = window.queryComponent().getExtents(0)  # screen coordinates
            x, y, width, height = screen_geometry(d, window_id(d, caption))
            self.assertLessEqual(max(abs(box.x - x), abs(box.y - y), abs(box.width - width),
                                     abs(box.height - height)), 2, (caption, box, (x, y, width, height)))
            return box

        def assert_inside(accessible, window_box, screen, relative):
            # pyatspi gives character extents as (x, y, width, height)
            screen, relative = (Box(*b) if isinstance(b, tuple) else b for b in (screen, relative))
            self.assertEqual((screen.x - window_box.x, screen.y - window_box.y), (relative.x, relative.y),
                             accessible.name)
            self.assertTrue(window_box.x <= screen.x < window_box.x + window_box.width
                            and window_box.y <= screen.y < window_box.y + window_box.height,
                            (accessible.name, screen, window_box))

        assert_matches("O Kwentrze")
        d.key("Escape")
        self.wait_tree_focused()
        main = assert_matches("Kwentra")
        self.wait_selected("Wstęp")
        item = wait_for(lambda: next((c for c in (d.tree().getChildAtIndex(i) for i in range(d.tree().childCount))
                                      if c is not None and c.getState().contains(d.atspi.STATE_FOCUSED)), None),
                        what="the focused entry")
        component = item.queryComponent()
        assert_inside(item, main, component.getExtents(0), component.getExtents(1))
        text = self.open_reading("Wstęp", "Right")
        reading = assert_matches("Wstęp")
        d.key("Down")
        wait_for(lambda: d.caret(text) > 0, what="the caret on the second line")
        caret = d.caret(text)
        assert_inside(text, reading, text.queryText().getCharacterExtents(caret, 0),
                      text.queryText().getCharacterExtents(caret, 1))
        d.key("alt+F4")
        self.wait_tree_focused()
        self.open_reading("Pomoc", "F1")
        assert_matches("Pomoc")

    def test_click_on_the_window_below(self):
        """A click on the main window while a window is modal over it leaves
        the keys with the modal window: the click takes the X input focus to
        the main window, the focus comes back to the modal window and stays
        there, and the key that closes it closes it."""
        d = self.d
        if d.wayland:
            self.skipTest("in a Wayland session the X server's pointer does not reach the compositor")
        self.start_to_main()
        main = [w for name, role, w in d.windows() if name == "Kwentra"][0]
        main_id = window_id(d, "Kwentra")
        # Centred on one screen, the modal windows cover the main window
        # nearly whole: in the screen's corner, part of it stays uncovered.
        subprocess.run(["xdotool", "windowmove", str(main_id), "0", "0"], env=d.env, check=True)
        wait_for(lambda: (box := main.queryComponent().getExtents(d.atspi.DESKTOP_COORDS)).x < 50 and box.y < 50,
                 what="the main window in the screen's corner")
        for caption, keys, close_key in (("Wstęp", ("Right",), "alt+F4"), ("Pomoc", ("F1",), "Escape")):
            with self.subTest(window=caption):
                self.open_reading(caption, *keys)
                modal = wait_for(lambda: window_id(d, caption), what=f"the X window of '{caption}'")
                x, y = uncovered_point(main, d.active_window(), d.atspi.DESKTOP_COORDS)
                for _ in range(CLICKS):
                    # Openbox and mutter both give the focus to the window
                    # clicked (and make it _NET_ACTIVE_WINDOW); Qt asks them
                    # for the modal window instead, and they give the focus
                    # back a few milliseconds later: too soon for a poll of
                    # the focus to see it leave, while the click itself may
                    # take the window manager longer than any fixed pause.
                    with FocusArrivals(d.env["DISPLAY"], (main_id, modal)) as arrivals:
                        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], env=d.env,
                                       check=True)
                        try:
                            wait_for(lambda: arrivals.in_order(main_id, modal),
                                     what=f"the X input focus on the main window and back on '{caption}'")
                        except AssertionError as failure:
                            raise AssertionError(f"{failure}; it came into {[hex(w) for w in arrivals()]} "
                                                 f"(main window {main_id:#x}, '{caption}' {modal:#x})") from None
                    wait_for(lambda: x_focus(d) == modal, what=f"the X input focus on '{caption}'")
                keep_screenshot(d, f"{WINDOW_MANAGER}-{caption}-after-clicks-below")
                d.key(close_key)
                d.wait_active("Kwentra")
                self.wait_tree_focused()

    def test_one_announcement_per_window(self):
        d, ev = self.d, self.d.events
        self.start_to_main()
        cases = (("Wstęp", "Tekst rozdziału", False, lambda: d.key("Right"), "alt+F4"),
                 ("Pomoc", "Tekst pomocy", False, lambda: d.key("F1"), "Escape"),
                 ("O Kwentrze", "Informacje", True, lambda: choose_from_menu(d, "O Kwentrze..."), "Escape"))
        for caption, text, via_menu, open_it, close_key in cases:
            with self.subTest(window=caption):
                wait_for(lambda: ev.last_focus() is not None and ev.last_focus()[2] == "table cell",
                         what="focus on the tree's item")
                ev.clear()
                open_it()
                ev.wait(lambda t, n, r, d1, s: t == "focus:" and n == text, what=f"focus on '{text}'")
                # a late second report would come before the barrier's effect
                self.barrier()
                log = programs_own(d, ev.pump())
                start = 0
                if via_menu:
                    # the menu gives the activation back to the main window first
                    start = next(i for i, e in enumerate(log) if e[0] == "window:activate" and e[1] == caption)
                    self.assertEqual({e[1] for e in log[:start] if e[0] == "window:activate"} - {"Kwentra"}, set(),
                                     log)
                activations = [e[1] for e in log[start:] if e[0] == "window:activate"]
                self.assertEqual(activations, [caption], log)
                # each window reports its change once: a repeated report is
                # one more event for the screen reader to take in before it speaks
                self.assertEqual([e[1] for e in log if e[0] == "window:deactivate"], ["Kwentra"], log)
                focused = [(e[1], e[2]) for e in log[start:]
                           if e[0] == "focus:" or (e[0] == "object:state-changed:focused" and e[3] == 1)]
                self.assertEqual(focused, [(text, "text")] * len(focused), log)
                self.assertTrue(focused, log)
                ev.clear()
                d.key(close_key)
                d.wait_active("Kwentra")
                ev.wait(lambda t, n, r, d1, s: t == "focus:" and r == "table cell", what="focus back on the tree's item")
                self.barrier()
                log = programs_own(d, ev.pump())
                self.assertEqual([e[1] for e in log if e[0] == "window:deactivate"], [caption], log)
                self.assertEqual([e[1] for e in log if e[0] == "window:activate"], ["Kwentra"], log)

if __name__ == "__main__":
    unittest.main()
