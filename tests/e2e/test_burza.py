# SPDX-License-Identifier: GPL-3.0-or-later
"""A storm of hostile input: a seeded stream of random key presses (every key
of the keyboard: letters, digits, punctuation, F1-F12, the arrows, Home, End,
Page Up and Down, Insert, Delete, Enter, Escape, Tab, Backspace, space, the
context-menu key, the keypad and the modifiers alone, with random Shift, Ctrl
and Alt), keys held down long enough to repeat, and clicks, double clicks,
other buttons and the wheel at random points of the program's windows. The
storm works in turns on each of the four windows: the main window, the
reading window, the help window "Pomoc" and the about dialog "O Kwentrze".

The program must never crash or hang (after every batch of events it must
still answer over the accessibility bus), a text that it shows must never
change (each reading window's text is the section's, each other window's
text the one first seen under that caption), and after the storm a scripted
walk must work: Down and Up move the current node and the focus report with
it, a section opened with Right and closed with Alt+F4, then the
end through the menu's Zamknij, with exit status 0 (under the sanitizers that
also means no leak report).

Keys that the window manager or the X server take are kept out: openbox's
default bindings with Alt (Alt+Tab and its Shift and Ctrl forms, Alt+Escape,
Alt+space, Shift+Alt and Ctrl+Alt with the arrows), Ctrl+Alt with anything
but a character key (Ctrl+Alt+Backspace, Ctrl+Alt+F1-F12, Ctrl+Alt+Delete,
Ctrl+Alt+keypad), Print and the Super key; under mutter (KWENTRA_WM=mutter)
also its own bindings with Alt, as its settings give them (Alt+grave, Alt+F6,
the keyboard move and resize of Alt+F7 and Alt+F8, and others). Alt+F4 is sent only while a window
other than the main one is active. The program may still end on purpose,
through the menu's Zamknij or Alt+F4 reaching the main window: it is then
started again and the storm goes on; such ends are counted and printed.

Two storms run: one from the seed that scripts/test gives and prints (the
same in every run unless KWENTRA_STORM_SEED=random asks for a new one), and a
short one from a fixed seed.

Environment:
    KWENTRA_STORM_SEED    replays a storm; the seed is printed at the start;
                          "random" (or nothing, run outside scripts/test)
                          draws a new one
    KWENTRA_STORM_EVENTS  events in the storm: 2,500 by default (CI); a long
                          storm on demand, for example in a build tree
                          configured with -DKWENTRA_STORM_TIMEOUT=7200:
                          KWENTRA_STORM_EVENTS=40000 ctest -R e2e.test_burza --output-on-failure
"""

import collections
import os
import random
import re
import subprocess
import sys
import threading
import time
import unittest

import kwentra_case
from kwentra_case import KwentraCase, tearDownModule  # noqa: F401
from desktop import WINDOW_MANAGER, wait_for
from scenariusz import SECTIONS, choose_from_menu, menu_state, section_text

MAIN = "Kwentra"
HELP = "Pomoc"
ABOUT = "O Kwentrze"
OTHER_TEXT_WINDOWS = (HELP, ABOUT, "O programie")

LETTERS = [chr(c) for c in range(ord("a"), ord("z") + 1)]
DIGITS = [str(i) for i in range(10)]
PUNCTUATION = ["grave", "minus", "equal", "bracketleft", "bracketright", "backslash",
               "semicolon", "apostrophe", "comma", "period", "slash"]
CHARACTER_KEYS = set(LETTERS + DIGITS + PUNCTUATION)
ARROWS = ["Left", "Right", "Up", "Down"]
KEYS = (LETTERS + DIGITS + PUNCTUATION + [f"F{i}" for i in range(1, 13)] + ARROWS
        + ["Home", "End", "Prior", "Next", "Insert", "Delete", "Return", "Escape", "Tab",
           "BackSpace", "space", "Menu",
           "KP_Enter", "KP_Add", "KP_Subtract", "KP_Multiply", "KP_Divide", "KP_Home", "KP_End",
           "KP_Prior", "KP_Next", "KP_Up", "KP_Down", "KP_Left", "KP_Right", "KP_Begin",
           "KP_Insert", "KP_Delete"])
MODIFIER_KEYS = ["Shift_L", "Shift_R", "Control_L", "Control_R", "Alt_L"]
# The keys that do most in this program, drawn more often than the rest.
FAVOURITES = ["Right", "Left", "Down", "Up", "Return", "Escape", "F1", "F10", "Menu", "shift+F10",
              "Alt_L", "ctrl+shift+comma", "ctrl+shift+period", "ctrl+d", "Home", "End"]

BATCH = 40                # events between two checks
TURN = 250                # events on one window before the storm turns to the next
HANG_SECONDS = 30         # no answer over the bus for this long is a hang
WINDOW_MANAGER_LINES = 400 # of its log, shown when a test fails
FIXED_SEED = 20261212     # the short storm that is the same in every run
FIXED_SEED_EVENTS = 500


def setUpModule():
    """The desktop as the other tests have it, but with openbox's mouse
    bindings cut down to focusing a window that is clicked. A click sent to a
    window that an earlier event of the same double click has just closed
    lands on the desktop or a frame, where openbox's defaults would open its
    own menus (which then take the keyboard), shade, lower or maximize."""
    kwentra_case.setUpModule()
    d = kwentra_case.desktop
    if WINDOW_MANAGER == "mutter":
        MUTTER_BINDINGS.update(mutter_alt_bindings())
        return
    with open("/etc/xdg/openbox/rc.xml", encoding="utf-8") as f:
        rc = f.read()
    focus = '<action name="Focus"/><action name="Raise"/>'
    mouse = ('<mouse><dragThreshold>1</dragThreshold><doubleClickTime>500</doubleClickTime>'
             '<context name="Client">'
             + "".join(f'<mousebind button="{b}" action="Press">{focus}</mousebind>'
                       for b in ("Left", "Middle", "Right"))
             + '</context></mouse>')
    path = os.path.join(d.home, "openbox-rc.xml")
    with open(path, "w", encoding="utf-8") as f:
        f.write(re.sub(r"<mouse>.*</mouse>", mouse, rc, flags=re.S))

    d.replace_window_manager("--config-file", path)


# Mutter's key bindings with Alt, as (modifiers, key) in the storm's terms.
MUTTER_BINDINGS = set()


def mutter_alt_bindings():
    """Mutter's bindings that use Alt, read from its settings' defaults."""
    names = {"Above_Tab": "grave", "Primary": "ctrl", "Control": "ctrl", "Shift": "shift", "Alt": "alt"}
    found = set()
    for schema in ("org.gnome.desktop.wm.keybindings", "org.gnome.mutter.keybindings",
                   "org.gnome.mutter.wayland.keybindings"):
        listing = subprocess.run(["gsettings", "list-recursively", schema], capture_output=True, text=True,
                                 env=dict(os.environ, GSETTINGS_BACKEND="memory"), check=True).stdout
        for accelerator in re.findall(r"'([^']+)'", listing):
            parts = re.findall(r"<(\w+)>", accelerator)
            key = accelerator.rsplit(">", 1)[-1]
            if "Alt" in parts:
                found.add((frozenset(names.get(p, p.lower()) for p in parts), names.get(key, key)))
    return found


def window_manager_takes(modifiers, key):
    """Whether the window manager's default bindings (openbox's, and mutter's
    under mutter) or the X server would take the key with these modifiers
    (Alt among them) instead of the program."""
    if (frozenset(modifiers), key) in MUTTER_BINDINGS:
        return True
    if key in ("Tab", "Escape", "space", "F4"):
        return True
    if key in ARROWS and ("ctrl" in modifiers or "shift" in modifiers):
        return True
    return "ctrl" in modifiers and key not in CHARACTER_KEYS


def random_combination(rng):
    if rng.random() < 0.25:
        return rng.choice(FAVOURITES)
    key = rng.choice(KEYS + MODIFIER_KEYS)
    if key in MODIFIER_KEYS:
        return key
    modifiers = [m for m, p in (("shift", 0.25), ("ctrl", 0.25), ("alt", 0.15)) if rng.random() < p]
    if "alt" in modifiers and window_manager_takes(modifiers, key):
        modifiers.remove("alt")
    return "+".join(modifiers + [key])


def random_event(rng):
    """One event, drawn from the seeded generator alone so that a seed
    replays the same stream."""
    r = rng.random()
    if r < 0.845:
        return ("key", random_combination(rng))
    if r < 0.85:
        return ("hold", random_combination(rng), rng.uniform(0.75, 1.0))
    if r < 0.97:
        button = rng.choices(["1", "3", "2", "4", "5"], weights=[70, 15, 5, 5, 5])[0]
        return ("click", rng.random(), rng.random(), rng.random(), button, rng.choice([1, 1, 2]))
    return ("close",)


class Output:
    """Drains the program's output as it runs, so that a full pipe never
    stops it, and keeps the end of it for a failure message."""

    def __init__(self, stream):
        self.chunks = collections.deque(maxlen=64)
        self.thread = threading.Thread(target=self._drain, args=(stream,), daemon=True)
        self.thread.start()

    def _drain(self, stream):
        try:
            for chunk in iter(lambda: stream.read1(4096), b""):
                self.chunks.append(chunk)
        except (ValueError, OSError):
            pass

    def text(self):
        self.thread.join(timeout=5)
        return b"".join(self.chunks).decode(errors="replace")


class Burza(KwentraCase):

    def setUp(self):
        super().setUp()
        self.output = Output(self.d.program.stdout)
        self.texts = {}                       # caption -> text as first seen
        self.seen = collections.Counter()     # window captions seen at the checks
        self.ends = 0

    # --- the program's state -----------------------------------------------

    def fail_with_output(self, what):
        print(f"\nthe program's output (its last 256 kB):\n{self.output.text()}", file=sys.stderr, flush=True)
        log = getattr(self.d, "window_manager_log", None)
        if log and os.path.exists(log):
            with open(log, errors="replace") as f:
                tail = f.readlines()[-WINDOW_MANAGER_LINES:]
            print(f"\nthe window manager's output (its last {WINDOW_MANAGER_LINES} lines):\n{''.join(tail)}",
                  file=sys.stderr, flush=True)
        self.fail(f"{what} (seed {self.seed})")

    def answers(self):
        try:
            return [(name, role, w) for name, role, w in self.d.windows()]
        except Exception:
            return None

    def check(self):
        """The program runs and answers; every text it shows is unchanged.
        A legitimate end starts it again."""
        d = self.d
        status = d.program.poll()
        if status is not None:
            if status != 0:
                self.fail_with_output(f"the program ended with status {status}")
            self.ends += 1
            d.stop_program()
            d.start_program()
            self.output = Output(d.program.stdout)
        try:
            windows = wait_for(self.answers, timeout=HANG_SECONDS, what="an answer over the accessibility bus")
        except AssertionError:
            if d.program.poll() is not None:
                return self.check()
            self.fail_with_output(f"no answer over the accessibility bus for {HANG_SECONDS} s")
        for name, role, window in windows:
            self.seen[name if name in (MAIN, HELP, ABOUT) else "reading" if name in SECTIONS else name] += 1
            if name in SECTIONS or name in OTHER_TEXT_WINDOWS:
                self.check_text(name, window)

    def check_text(self, caption, window):
        d = self.d
        try:
            text = d.find_role(window, d.atspi.ROLE_TEXT)
            shown = d.text_of(text) if text is not None else None
            still = window.name == caption and window.getState().contains(d.atspi.STATE_SHOWING)
        except Exception:
            return  # the window went away while it was read
        if shown is None or not still:
            return
        first = self.texts.setdefault(caption, shown)
        if caption in SECTIONS and first == shown:
            self.assertEqual(shown, section_text(SECTIONS.index(caption)),
                             f"the text of '{caption}' (seed {self.seed})")
        self.assertEqual(shown, first, f"the text of '{caption}' changed (seed {self.seed})")

    # --- bringing a window up ------------------------------------------------

    def at_rest(self):
        d = self.d
        window = d.active_window()
        focus = d.focused()
        return (window is not None and window.name == MAIN and focus is not None
                and focus.getRole() in (d.atspi.ROLE_TREE, d.atspi.ROLE_TABLE_CELL)
                and menu_state(d) is None)

    def settle(self):
        """Back to the main window with the tree focused and no menu open,
        as a user would get there: Escape, Alt+F4 on a reading window, a
        click on the main window's status bar when no window is active."""
        d = self.d
        calm = 0
        for attempt in range(40):
            self.check()
            if self.at_rest():
                calm += 1
                if calm == 2:
                    return
                time.sleep(0.2)
                continue
            calm = 0
            window = d.active_window()
            if window is not None and window.name in SECTIONS:
                d.key("alt+F4")  # Escape does not close the reading window
            elif window is None and attempt % 4 == 3:
                self.to_status_bar("click", "1")
            elif attempt % 4 == 3:
                # A pointer left resting on the menu bar's title highlights
                # it, and the bus reports a highlighted title as focused
                # whatever the keyboard does; a user moves the mouse away.
                self.to_status_bar()
            else:
                d.key("Escape")
            time.sleep(0.15)
        window, focus = d.active_window(), d.focused()
        self.fail_with_output(f"the program did not come back to the main window ({self.window_system_view()}): active "
                              f"{window.name if window else None!r}, focus {focus.getRoleName() if focus else None!r} "
                              f"{focus.name if focus else ''!r}, menu {menu_state(d)}, windows "
                              f"{[(name, role) for name, role, _ in d.windows()]}, pointer "
                              f"{subprocess.run(['xdotool', 'getmouselocation'], env=d.env, capture_output=True, text=True).stdout.strip()}")

    def window_system_view(self):
        """Which window has the X input focus and which one the window
        manager holds active, by name: whether the window the program
        reports active is the one that gets the keys."""
        def run(*args):
            return subprocess.run(args, env=self.d.env, capture_output=True, text=True).stdout.strip()
        focus = run("xdotool", "getwindowfocus", "getwindowname")
        active = run("xprop", "-root", "_NET_ACTIVE_WINDOW").split()[-1:]
        name = run("xdotool", "getwindowname", str(int(active[0], 16))) if active and active[0].startswith("0x") else ""
        return f"X input focus on {focus!r}, the window manager's active window {name!r}"

    def to_status_bar(self, *then):
        """The pointer to the main window's status bar, then the xdotool steps `then`."""
        main = [w for name, role, w in self.d.windows() if name == MAIN and role == "frame"]
        if main:
            x, y, w, h = main[0].queryComponent().getExtents(self.d.atspi.DESKTOP_COORDS)
            self.xdotool(["mousemove", str(x + 20), str(y + h - 6), *then])

    def bring_up(self, target):
        d = self.d
        self.settle()
        if target == "reading":
            d.key("Home", *["Down"] * self.rng.randrange(12))
            for _ in range(4):
                d.key("Right")
                try:
                    wait_for(lambda: (w := d.active_window()) is not None and w.name in SECTIONS,
                             timeout=1.5, what="a reading window")
                    return
                except AssertionError:
                    pass
            self.fail_with_output("Right opened no section")
        elif target == HELP:
            d.key("F1")
            d.wait_active(HELP)
        elif target == ABOUT:
            choose_from_menu(d, "O Kwentrze...")
            d.wait_active(ABOUT)

    # --- the storm -----------------------------------------------------------

    def xdotool(self, args):
        subprocess.run(["xdotool", *args], env=self.d.env, check=True)

    def send(self, batch):
        """The whole batch in one xdotool run (each run costs a tenth of a
        second); clicks aim at the windows as they are when it starts."""
        try:
            extents = [w.queryComponent().getExtents(self.d.atspi.DESKTOP_COORDS)
                       for name, role, w in self.d.windows()]
        except Exception:
            extents = []
        args = []
        for event in batch:
            if event[0] == "key":
                args += ["key", "--delay", "6", *self.d.xdotool_keys(event[1])]
            elif event[0] == "hold":
                key = self.d.xdotool_keys(event[1])[0]
                args += ["keydown", key, "sleep", f"{event[2]:.2f}", "keyup", key]
            elif event[0] == "click" and extents:
                _, which, fx, fy, button, count = event
                x, y, w, h = extents[int(which * len(extents))]
                args += ["mousemove", str(x + int(fx * (w - 1))), str(y + int(fy * (h - 1)))]
                for i in range(count):
                    args += (["sleep", "0.06"] if i else []) + ["mousedown", button, "mouseup", button]
        if args:
            self.xdotool(args)

    def close_active(self):
        window = self.d.active_window()
        if window is not None and window.name != MAIN:
            self.d.key("alt+F4")

    def test_storm(self):
        """A storm from KWENTRA_STORM_SEED, or from a new seed."""
        seed = os.environ.get("KWENTRA_STORM_SEED", "random")
        self.storm(random.randrange(1 << 32) if seed == "random" else int(seed),
                   int(os.environ.get("KWENTRA_STORM_EVENTS", "2500")))

    def test_storm_fixed_seed(self):
        """A short storm that is the same stream in every run."""
        self.storm(FIXED_SEED, FIXED_SEED_EVENTS)

    def storm(self, seed, events):
        d = self.d
        self.seed = seed
        self.rng = random.Random(seed)
        print(f"\nstorm: KWENTRA_STORM_SEED={seed} KWENTRA_STORM_EVENTS={events}", file=sys.stderr, flush=True)
        started = time.monotonic()
        targets = ["main", "reading", HELP, ABOUT]
        turn = max(1, min(TURN, events // len(targets)))  # a short storm reaches every window too
        sent = 0
        # The first turn starts on the greeting, the about dialog at start-up.
        while sent < events:
            turn_end = min(sent + turn, events)
            if sent:
                self.bring_up(targets[(sent // turn) % len(targets)])
            while sent < turn_end:
                batch = []
                while sent < turn_end and len(batch) < BATCH:
                    event = random_event(self.rng)
                    sent += 1
                    if event[0] == "close":
                        break
                    batch.append(event)
                self.send(batch)
                if event[0] == "close":
                    self.check()
                    self.close_active()
                self.check()
        storm_seconds = time.monotonic() - started

        # the scripted walk, in the process that took the storm
        self.settle()
        d.key("Home")
        self.wait_selected(SECTIONS[0])
        # Down and Up still move the current node, and the screen reader hears each move
        below = [name for name, _ in d.tree_items()][1]
        for key, name in (("Down", below), ("Up", SECTIONS[0])):
            d.events.clear()
            d.key(key)
            self.wait_selected(name)
            d.events.wait(lambda t, n, r, d1, s: n == name and (t == "focus:" or (t.endswith(":focused") and d1 == 1)),
                          what=f"the focus reported on '{name}' after {key} (seed {self.seed})")
        text = self.open_reading(SECTIONS[0], "Right")
        self.assertEqual(d.text_of(text), section_text(0))
        d.key("alt+F4")
        d.wait_active(MAIN)
        self.wait_tree_focused()
        choose_from_menu(d, "Zamknij", step="Up")
        status = d.wait_exit(timeout=60, show_output=False)  # the drain has the output
        if status != 0:
            self.fail_with_output(f"the program ended with status {status} after the walk")

        print(f"storm: {sent} events in {storm_seconds:.0f} s, seed {self.seed}, "
              f"{self.ends} ends by Zamknij or Alt+F4 on the main window (started again); "
              f"windows seen at the checks: {dict(self.seen)}", file=sys.stderr, flush=True)
        for window in (MAIN, "reading", HELP, ABOUT):
            self.assertIn(window, self.seen, f"the storm never reached {window} (seed {self.seed})")


if __name__ == "__main__":
    unittest.main()
