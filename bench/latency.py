# SPDX-License-Identifier: GPL-3.0-or-later
"""Speech latency: the time from a key to the Orca screen reader's first
utterance about its result, for Kwentra and for a native GTK 3 program of the
same shape (bench/reference_gtk.py), on one private desktop (Xvfb, openbox,
the accessibility bus) with one Orca.

- open: Right on the section "Wstęp" until Orca names the new window;
- close: Alt+F4 on that window until Orca names the node again.

The key goes to the X server through XTEST from this process, timed just
before it is sent. Orca runs as a user runs it, without debug output (which
makes Orca ask the program far more); each utterance is timed, on the same
clock, by a customization file in Orca's user folder that notes the time as
Orca hands the text to speech. No speech server is needed.

usage: /usr/bin/python3 bench/latency.py KWENTRA_BINARY [ROUNDS]
(KWENTRA_LATENCY_LOG=FILE runs Orca with its debug output instead, times the
utterances by its debug log and keeps the log.)"""

import ctypes
import datetime
import os
import re
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from desktop import Desktop, pause, wait_for  # noqa: E402
from orca_log import Orca  # noqa: E402

SECTION = "Wstęp"
UTTERANCE = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - SPEECH OUTPUT: '(.*)'\s*\{", re.M)


class Keys:
    """Key presses through XTEST, as a keyboard would send them."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(display.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {display}")

    def chord(self, *names):
        """Presses the keys in order, then releases them; returns the time
        at which the last key went down."""
        codes = [self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(n.encode())) for n in names]
        for code in codes[:-1]:
            self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.x11.XFlush(self.display)
        sent = time.time()
        self.xtst.XTestFakeKeyEvent(self.display, codes[-1], 1, 0)
        self.x11.XFlush(self.display)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        self.x11.XFlush(self.display)
        return sent


class OrcaLog(Orca):
    """The tests' Orca run (its debug log read from a terminal), with each
    utterance timed."""

    def utterances(self):
        """(time, text) of everything Orca has said, on the clock of time.time()."""
        today = datetime.date.today()
        result = []
        for clock, text in UTTERANCE.findall(self.log()):
            moment = datetime.datetime.combine(today, datetime.time.fromisoformat(clock))
            result.append((moment.timestamp(), text.strip().rstrip(".").strip()))
        return result

    def first_after(self, since, accepts, what):
        def found():
            if self.process.poll() is not None:
                # Orca --replace ends every Orca of the user, on any desktop.
                raise RuntimeError("Orca ended during the run (another Orca started on this machine?)")
            for moment, text in self.utterances():
                if moment >= since and accepts(text):
                    return moment
            return None
        return wait_for(found, timeout=20, what=what)


# Loaded by Orca from its user folder at start-up; wraps the function that
# hands each utterance to speech.
CUSTOMIZATION = """import time
from orca import speech

_log = open({path!r}, "a", buffering=1, encoding="utf-8")
_speak = speech._speak


def _timed(text, acss, interrupt):
    _log.write(f"{{time.time():.6f}}\\t{{text}}\\n")
    return _speak(text, acss, interrupt)


speech._speak = _timed
_log.write("timing\\n")
"""


class UserOrca(OrcaLog):
    """Orca as a user runs it: no debug output. Its utterances come from the
    customization above; it is ready once it listens for window:activate on
    the accessibility bus."""

    def __init__(self, desktop):
        self.env = desktop.env
        folder = os.path.join(desktop.env["XDG_DATA_HOME"], "orca")
        os.makedirs(folder, exist_ok=True)
        self.speech_log = os.path.join(desktop.home, "speech.log")
        with open(self.speech_log, "w"):
            pass
        with open(os.path.join(folder, "orca-customizations.py"), "w") as f:
            f.write(CUSTOMIZATION.format(path=self.speech_log))
        self.process = subprocess.Popen(["orca", "--replace"], env=desktop.env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "Window:Activate" in self._registered_events(), timeout=60,
                 what="Orca to listen to the accessibility bus")
        with open(self.speech_log, encoding="utf-8") as f:
            if "timing\n" not in f.readlines():
                raise RuntimeError("Orca did not take the customization that times its speech "
                                   "(has orca.speech._speak gone?)")

    def _gdbus(self, *argv):
        return subprocess.run(["gdbus", "call", *argv], env=self.env, capture_output=True, text=True).stdout

    def _registered_events(self):
        address = re.search(r"'(.*)'", self._gdbus("--session", "--dest", "org.a11y.Bus", "--object-path",
                                                   "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"))
        if not address:
            return ""
        return self._gdbus("--address", address.group(1), "--dest", "org.a11y.atspi.Registry",
                           "--object-path", "/org/a11y/atspi/registry",
                           "--method", "org.a11y.atspi.Registry.GetRegisteredEvents")

    def log(self):
        return ""

    def utterances(self):
        with open(self.speech_log, encoding="utf-8") as f:
            lines = [line.rstrip("\n").split("\t", 1) for line in f if "\t" in line]
        return [(float(moment), text.strip().rstrip(".").strip()) for moment, text in lines]


def window_named(text):
    return text.startswith(SECTION + " ") and text.split(" ", 1)[1] in ("frame", "dialog", "window")


def measure(desktop, orca, keys, argv, rounds):
    """Starts the program, opens and closes the section `rounds` times after
    one round to warm up; returns the open and close latencies in ms."""
    program = subprocess.Popen(argv, env=dict(desktop.env, QT_QPA_PLATFORM="xcb"), stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop.program = program
    try:
        desktop.app = wait_for(desktop._find_application, timeout=20, what=f"{argv[-1]} on the accessibility bus")
        if wait_for(desktop.active_window, what="a window").name != "Kwentra":
            keys.chord("Escape")  # Kwentra's greeting
        desktop.wait_active("Kwentra")
        wait_for(lambda: any(t == SECTION for _, t in orca.utterances()), what="Orca to name the first node")
        pause(1.0)
        opened, closed = [], []
        for n in range(rounds + 1):
            sent = keys.chord("Right")
            heard = orca.first_after(sent, window_named, "Orca to name the reading window")
            desktop.wait_active(SECTION)
            pause(0.8)
            sent_close = keys.chord("Alt_L", "F4")
            heard_close = orca.first_after(sent_close, lambda t: t == SECTION, "Orca to name the node")
            desktop.wait_active("Kwentra")
            pause(0.8)
            if n:
                opened.append((heard - sent) * 1000)
                closed.append((heard_close - sent_close) * 1000)
        return opened, closed
    finally:
        desktop.stop_program()


def main():
    binary = os.path.abspath(sys.argv[1])
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    texts = os.path.join(HERE, "..", "content", "texts")
    debug_log = bool(os.environ.get("KWENTRA_LATENCY_LOG"))
    desktop = Desktop(listen=False)
    orca = None
    try:
        orca = OrcaLog(desktop) if debug_log else UserOrca(desktop)
        keys = Keys(desktop.env["DISPLAY"])
        programs = {
            "Kwentra": [binary],
            "GTK 3 reference": ["/usr/bin/python3", os.path.join(HERE, "reference_gtk.py"), texts],
        }
        figures = {name: ([], []) for name in programs}
        # two blocks of each, alternating, so that a slow spell of a shared
        # machine does not fall on one program only
        for _ in range(2):
            for name, argv in programs.items():
                opened, closed = measure(desktop, orca, keys, argv, (rounds + 1) // 2)
                figures[name][0].extend(opened)
                figures[name][1].extend(closed)
    finally:
        if orca:
            orca.stop()
            if debug_log:
                with open(os.environ["KWENTRA_LATENCY_LOG"], "w") as f:
                    f.write(orca.log())
        desktop.close()

    how = "Orca with debug output" if debug_log else "Orca as users run it"
    print(f"== speech latency, key to Orca's first utterance about the result "
          f"(ms, {rounds + rounds % 2} rounds each, {how})")
    print(f"{'program':<18} {'open median':>12} {'open min-max':>14} {'close median':>13} {'close min-max':>14}")
    medians = {}
    for name, (opened, closed) in figures.items():
        medians[name] = (statistics.median(opened), statistics.median(closed))
        print(f"{name:<18} {medians[name][0]:>12.0f} {min(opened):>6.0f}-{max(opened):<7.0f}"
              f" {medians[name][1]:>13.0f} {min(closed):>6.0f}-{max(closed):<7.0f}")
    k, g = medians["Kwentra"], medians["GTK 3 reference"]
    print(f"ratio Kwentra / reference: open {k[0] / g[0]:.2f}, close {k[1] / g[1]:.2f}")


if __name__ == "__main__":
    main()
