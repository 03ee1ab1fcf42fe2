"""What the Orca screen reader says, read from its debug log (its speech goes
nowhere else): the greeting, opening a section, moving down a line, and
coming back to the table of contents."""

import os
import re
import shutil
import subprocess
import threading
import unittest

import kwentra_case
from kwentra_case import KwentraCase, tearDownModule as close_desktop
from desktop import wait_for

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")
orca = None
# Orca's debug log goes to a terminal, which Python line-buffers: a file
# would hold back its last lines until Orca ends.
log_text = []


def setUpModule():
    global orca
    if shutil.which("orca") is None:
        raise unittest.SkipTest("orca is not installed")
    kwentra_case.setUpModule(listen=False)
    desktop = kwentra_case.desktop
    master, slave = os.openpty()
    threading.Thread(target=read_log, args=(master,), daemon=True).start()
    orca = subprocess.Popen(["orca", "--replace", "--debug-file", os.ttyname(slave)], env=desktop.env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    # Orca finishes starting (and says so) only once an application shows up.
    wait_for(lambda: "registering listener for: window:activate" in "".join(log_text), timeout=60,
             what="Orca to listen to the accessibility bus")


def read_log(master):
    while True:
        try:
            chunk = os.read(master, 65536)
        except OSError:
            return
        if not chunk:
            return
        log_text.append(chunk.decode("utf-8", errors="replace"))


def tearDownModule():
    if orca and orca.poll() is None:
        orca.terminate()
        try:
            orca.wait(timeout=10)
        except subprocess.TimeoutExpired:
            orca.kill()
    close_desktop()


def spoken():
    return SPOKEN.findall("".join(log_text))


def plain(utterance):
    return utterance.strip().rstrip(".").strip()


class Orca(KwentraCase):
    layout = None  # the desktop's (us); a layout change under Orca stalls it

    def says(self, *wanted, what):
        """Waits until Orca has said each of `wanted` (prefixes of its
        utterances, in this order) since the last mark."""
        def heard():
            said = [plain(u) for u in spoken()[self.mark:]]
            position = 0
            for w in wanted:
                while position < len(said) and not said[position].startswith(w):
                    position += 1
                if position == len(said):
                    return False
                position += 1
            return said
        try:
            said = wait_for(heard, timeout=30, what=f"Orca to say {what}")
        except AssertionError:
            print("Orca said:", spoken()[self.mark:])
            raise
        self.mark = len(spoken())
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
        # one line down: that line, as the text area wraps it
        d.key("Down")
        wait_for(lambda: d.caret(text) > 0, what="the caret to move")
        line = text.queryText().getTextAtOffset(d.caret(text), d.atspi.TEXT_BOUNDARY_LINE_START)[0]
        self.says(plain(line)[:40], what="the line")
        # back to the table of contents: the entry's name
        d.key("alt+F4")
        said = self.says("Kwentra", "Wstęp", what="the entry it came back to")
        self.assertNotIn("Spis treści tree", said[-1:])


if __name__ == "__main__":
    unittest.main()
