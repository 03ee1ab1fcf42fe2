# SPDX-License-Identifier: GPL-3.0-or-later
"""The two UI Automation views of the Windows end-to-end test:

- Client: Wine's own UI Automation client (uia_client.exe), one process for
  the whole test, asked a command a line;
- RecordingCore: the stand-in for UI Automation's core that Qt loads from
  the program's folder (recording_core/), which records what Qt raises and
  answers through Qt's provider interfaces."""

import json
import os
import queue
import subprocess
import threading
import time

from wine import wait_for

# Control types (UIA_*ControlTypeId).
EDIT, MENU_BAR, MENU_ITEM, TREE, TREE_ITEM, WINDOW = 50004, 50010, 50011, 50023, 50024, 50032
# Events (UIA_*EventId) and properties (UIA_*PropertyId).
FOCUS_CHANGED, TEXT_SELECTION_CHANGED, WINDOW_OPENED = 20005, 20014, 20016
EXPAND_COLLAPSE_STATE = 30070
# ExpandCollapseState.
COLLAPSED, EXPANDED = 0, 1


class Client:
    """Wine's UI Automation client, in its own process beside the program."""

    def __init__(self, exe):
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        self.process = subprocess.Popen(["wine", exe], env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, encoding="utf-8", errors="replace")
        self.lines = queue.Queue()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line)
        self.lines.put(None)

    def ask(self, command, timeout=60.0):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise AssertionError(f"Wine's UI Automation client did not answer {command!r} in {timeout:.0f} s")
        if line is None:
            raise AssertionError(f"Wine's UI Automation client ended (status {self.process.poll()})")
        return json.loads(line)

    def close(self):
        if self.process.poll() is None:
            try:
                self.process.stdin.write("quit\n")
                self.process.stdin.flush()
                self.process.wait(10)
            except (OSError, subprocess.TimeoutExpired):
                self.process.kill()
                self.process.wait()


class RecordingCore:
    """The recording core inside the program: its event record and its
    answers, through the files of its folder."""

    def __init__(self, folder):
        self.folder = folder
        self.asked = 0
        self.read_to = 0
        os.makedirs(folder, exist_ok=True)

    def loaded(self):
        return os.path.exists(os.path.join(self.folder, "events.jsonl"))

    def ask(self, command, timeout=30.0):
        self.asked += 1
        answer = os.path.join(self.folder, "answer")
        if os.path.exists(answer):
            os.remove(answer)
        temporary = os.path.join(self.folder, "cmd.new")
        with open(temporary, "w") as f:
            f.write(f"{self.asked} {command}\n")
        os.replace(temporary, os.path.join(self.folder, "cmd"))

        def read():
            if not os.path.exists(answer):
                return None
            with open(answer, encoding="utf-8") as f:
                number, _, body = f.read().partition("\n")
            return json.loads(body) if number == str(self.asked) else None
        return wait_for(read, timeout, f"the recording core's answer to {command!r}")

    def events(self):
        """The events recorded since the last call."""
        path = os.path.join(self.folder, "events.jsonl")
        if not os.path.exists(path):
            return []
        with open(path, "rb") as f:
            f.seek(self.read_to)
            data = f.read()
        whole = data[:data.rfind(b"\n") + 1]
        self.read_to += len(whole)
        return [json.loads(line) for line in whole.decode("utf-8").splitlines() if line.strip()]


def until(ask, condition, what, timeout=15.0):
    """Asks until `condition(answer)` holds and returns that answer; fails
    with `what` and the last answer otherwise."""
    last = [None]

    def check():
        last[0] = ask()
        return condition(last[0])
    end = time.monotonic() + timeout
    while not check():
        if time.monotonic() > end:
            raise AssertionError(f"{what}; the last answer was:\n{json.dumps(last[0], ensure_ascii=False, indent=1)}")
        time.sleep(0.1)
    return last[0]
