# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca run for a test: started on the desktop's session, its speech read
from its debug log (speech itself goes nowhere)."""

import os
import re
import signal
import subprocess
import tempfile
import threading
import time

from desktop import wait_for

SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*)'\s*\{")
MILESTONE = re.compile(r"ORCA: |EVENT MANAGER: (Activat|Dectivat|Deactivat)|SCRIPT MANAGER: (Activat|Dectivat|Deactivat)"
                       r"|TIMEOUT|hung|SPEECH: (Initializ|Shutting|Not available)|Cleaning up|signal")


def plain(utterance):
    return utterance.strip().rstrip(".").strip()


class Orca:
    def __init__(self, desktop):
        # The debug log goes to a terminal, which Python line-buffers: a file
        # would hold back its last lines until Orca ends.
        self.chunks = []
        master, slave = os.openpty()
        threading.Thread(target=self._read, args=(master,), daemon=True).start()
        self.errors = tempfile.TemporaryFile()
        self.process = subprocess.Popen(["orca", "--replace", "--debug-file", os.ttyname(slave)], env=desktop.env,
                                        stdin=subprocess.DEVNULL, stdout=self.errors, stderr=self.errors)
        try:
            wait_for(lambda: "registering listener for: window:activate" in self.log(), timeout=60,
                     what="Orca to listen to the accessibility bus")
        except AssertionError:
            self.report()
            raise
        self.mark = len(self.spoken())

    def ready(self, timeout=30):
        """Whether Orca has finished starting: its event manager takes the
        applications' events only from then on (before, its debug log says
        it ignores them). If it has not, tells what it was doing."""
        try:
            wait_for(lambda: "EVENT MANAGER: Activated" in self.log() or self.process.poll() is not None,
                     timeout=timeout, what="Orca to finish starting")
            if self.process.poll() is None:
                return True
        except AssertionError:
            pass
        print("Orca did not finish starting:")
        self.report()
        return False

    def _read(self, master):
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                return
            if not chunk:
                return
            self.chunks.append(chunk.decode("utf-8", errors="replace"))

    def log(self):
        return "".join(self.chunks)

    def spoken(self):
        return SPOKEN.findall(self.log())

    def says(self, *wanted, what, timeout=30, report=True):
        """Waits until Orca has said each of `wanted` (prefixes of its
        utterances, in this order) since the last mark; returns what it said.
        If it has not, `report` tells what Orca was doing (see report())."""
        def heard():
            said = [plain(u) for u in self.spoken()[self.mark:]]
            position = 0
            for w in wanted:
                while position < len(said) and not said[position].startswith(w):
                    position += 1
                if position == len(said):
                    return False
                position += 1
            return said
        try:
            said = wait_for(heard, timeout=timeout, what=f"Orca to say {what}")
        except AssertionError:
            print("Orca said:", self.spoken()[self.mark:])
            if report:
                self.report()
            raise
        self.mark = len(self.spoken())
        return said

    def report(self):
        """What Orca was doing when a test gave up on it: whether it still
        runs, the end of its debug log, and its threads' stacks."""
        if self.process.poll() is None:
            # Orca's fault handler writes its threads' stacks into its debug log
            self.process.send_signal(signal.SIGABRT)
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                pass
        else:
            print(f"Orca had ended, with exit status {self.process.returncode}")
        time.sleep(0.5)  # the rest of the log through the terminal
        # its start-up and shutdown steps, wherever they are in the log
        steps = [line for line in self.log().splitlines() if MILESTONE.search(line)]
        print("Orca's start-up and shutdown steps:\n" + "\n".join(steps[-60:]))
        print("The end of Orca's debug log:\n" + "\n".join(self.log().splitlines()[-80:]))
        self.errors.seek(0)
        print("Orca's own output:\n" + self.errors.read().decode("utf-8", errors="replace")[-8000:])

    def stop(self):
        # KWENTRA_ORCA_LOG=FILE keeps Orca's debug log of the run.
        if os.environ.get("KWENTRA_ORCA_LOG"):
            with open(os.environ["KWENTRA_ORCA_LOG"], "w", encoding="utf-8") as f:
                f.write(self.log())
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
