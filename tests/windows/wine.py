# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows program under Wine on the X display that scripts/test-windows
gives the tests (Xvfb with openbox, a throwaway Wine prefix): starting
programs as a desktop would, waiting on windows by title, real key events
(xdotool), screenshots."""

import os
import subprocess
import tempfile
import time
import zipfile


def wait_for(condition, timeout=30.0, what="a condition"):
    """Polls `condition` until it returns a true value, which it returns."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(0.05)


def run(*args, **kwargs):
    return subprocess.run(list(args), check=True, capture_output=True, text=True, **kwargs).stdout


def windows(name):
    """The visible X windows whose title is exactly `name`."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{name}$"],
                           capture_output=True, text=True).stdout.split()
    return found


def active_title():
    out = subprocess.run(["xdotool", "getactivewindow", "getwindowname"], capture_output=True, text=True)
    return out.stdout.strip() if out.returncode == 0 else None


def active_window():
    out = subprocess.run(["xdotool", "getactivewindow"], capture_output=True, text=True)
    return out.stdout.strip() if out.returncode == 0 else None


def wait_active(title, timeout=30.0):
    """Waits until the active window is titled `title` and returns its id."""
    wait_for(lambda: active_title() == title, timeout, f"the active window to be titled {title!r}"
             f" (it is {active_title()!r})")
    return run("xdotool", "getactivewindow").strip()


def key(*keys):
    """Real key events through the X server, to whichever window has the focus."""
    run("xdotool", "key", "--delay", "60", *keys)


def geometry(window):
    values = dict(line.split("=", 1) for line in run("xdotool", "getwindowgeometry", "--shell", window).split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def screenshot(path, window=None):
    """The whole screen, or one window (without the window manager's frame),
    as PNG."""
    run("import", "-silent", "-window", window or "root", path)
    return path


def region_differs(a, b, box):
    """Whether two screenshots differ in the box (x, y, w, h) at all."""
    x, y, w, h = box
    crop = f"{w}x{h}+{x}+{y}"
    out = subprocess.run(["compare", "-metric", "AE", f"{a}[{crop}]", f"{b}[{crop}]", "null:"],
                         capture_output=True, text=True)
    return float(out.stderr.split()[0]) > 0


def unpack_zip(zip_path, into):
    """The zip as a user unpacks it: one folder, the program in it."""
    with zipfile.ZipFile(zip_path) as z:
        z.extractall(into)
        top = {n.split("/")[0] for n in z.namelist()}
    assert len(top) == 1, f"the zip holds more than one folder: {top}"
    folder = os.path.join(into, top.pop())
    for n in os.listdir(folder):
        p = os.path.join(folder, n)
        if n.endswith(".exe"):
            os.chmod(p, 0o755)
    return folder


def prefix_path(windows_path):
    """A C: path inside the Wine prefix as a path on this machine."""
    assert windows_path[:3].upper() == "C:\\"
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *windows_path[3:].split("\\"))


class Program:
    """A Windows program started through Wine as a desktop starts it: no
    Qt variables, its own folder not the working one."""

    def __init__(self, exe, *args, env=None):
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")} | (env or {})
        self.cwd = tempfile.mkdtemp(prefix="kwentra-cwd-")
        self.started = time.monotonic()
        self.process = subprocess.Popen(["wine", exe, *args], env=env, cwd=self.cwd,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)

    def wait(self, timeout=30.0):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout:.0f} s")

    def output(self):
        return self.process.stdout.read().decode(errors="replace") if self.process.stdout else ""

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
