# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for end-to-end tests: Xvfb, the openbox window manager,
a D-Bus session with the accessibility bus, and the program under test with
real X key events (xdotool) and its state read over AT-SPI.

KWENTRA_WM=mutter runs GNOME's window manager on Xvfb instead of openbox.
Desktop(wayland=True) is a headless GNOME Wayland session instead: mutter as
the compositor, with Xwayland as the X server that xdotool talks to.
Desktop(monitors=2) has two monitors side by side on one X screen.

Start one Desktop per test process (libatspi keeps the first bus it meets);
start and stop the program as often as needed."""

import ctypes
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_CHILD_SUBREAPER = 36

WINDOW_MANAGER = os.environ.get("KWENTRA_WM", "openbox")
if WINDOW_MANAGER not in ("openbox", "mutter"):
    raise SystemExit(f"KWENTRA_WM={WINDOW_MANAGER}: openbox or mutter")


def mutter_runs_on_x():
    """Whether mutter can be the window manager of an X server (--x11).
    Mutter 50 (GNOME 50) is a Wayland compositor only: GNOME's X11 programs
    run on its Xwayland, as Kwentra does there."""
    if shutil.which("mutter") is None:
        return False
    shown = subprocess.run(["mutter", "--help"], capture_output=True, text=True)
    return re.search(r"^\s*--x11\b", shown.stdout + shown.stderr, re.M) is not None


# Under KWENTRA_WM=mutter with a mutter that has no X11 mode, the tests run in
# a GNOME Wayland session (mutter 50 on Debian testing).
MUTTER_WAYLAND_SESSION = WINDOW_MANAGER == "mutter" and not mutter_runs_on_x()


# Delivers the accessibility bus's events to this process's listeners while
# it waits (set when the desktop listens).
_service_bus = None


def pause(seconds):
    """Sleeps while taking in the accessibility bus's events."""
    deadline = time.monotonic() + seconds
    while True:
        if _service_bus:
            _service_bus()
        left = deadline - time.monotonic()
        if left <= 0:
            return
        time.sleep(min(left, 0.02))


def wait_for(condition, timeout=10.0, interval=0.05, what="condition"):
    """Polls until condition() returns a true value and returns it."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out waiting for {what}")
        pause(interval)


# Two monitors side by side, 1280x1024 each, as RandR 1.5 monitors that
# split one X screen: (name, x), the primary one named with a star. The
# primary one is on the right, so that "the primary screen" and "the screen
# at the origin" differ.
MONITOR_SIZE = (1280, 1024)
TWO_MONITORS = (("left", 0), ("*right", 1280))


class Desktop:
    def __init__(self, listen=True, wayland=False, accessibility_bus=True, monitors=1):
        """listen: take in the bus's events (Desktop.events). A test that
        runs a screen reader leaves it off and reads what the reader says.
        wayland: a GNOME Wayland session in place of the X session.
        accessibility_bus: start the accessibility bus with the desktop;
        without it, start_accessibility_bus() brings it up later.
        monitors: 1, or 2 side by side (TWO_MONITORS), X session only."""
        # Daemons that D-Bus starts outlive their parents; adopt and reap them.
        ctypes.CDLL(None).prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)
        self.processes = []
        self.home = tempfile.mkdtemp(prefix="kwentra-e2e-")
        env = dict(os.environ)
        for name in ("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS", "WAYLAND_DISPLAY",
                     "QT_QPA_PLATFORM", "QT_ACCESSIBILITY", "SESSION_MANAGER", "XAUTHORITY",
                     "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP"):
            env.pop(name, None)
        env.update(HOME=self.home,
                   XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"),
                   XDG_DATA_HOME=os.path.join(self.home, "data"),
                   XDG_RUNTIME_DIR=os.path.join(self.home, "runtime"),
                   LANG="C.UTF-8", LC_ALL="C.UTF-8")
        for sub in ("config", "cache", "data", "runtime"):
            os.makedirs(os.path.join(self.home, sub), mode=0o700)

        if MUTTER_WAYLAND_SESSION and not wayland:
            print("\nThis mutter has no X11 mode: the test runs in a GNOME Wayland session, the program on "
                  "its Xwayland, keys sent through the compositor.", file=sys.stderr, flush=True)
            wayland = True
        self.wayland = wayland
        if monitors not in (1, 2) or (monitors == 2 and wayland):
            raise ValueError(f"monitors={monitors}: 1, or 2 in an X session")
        if not wayland:
            width, height = MONITOR_SIZE
            read_fd, write_fd = os.pipe()
            self._spawn(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{width * monitors}x{height}x24",
                         "-nolisten", "tcp", "-noreset"], env, pass_fds=(write_fd,))
            os.close(write_fd)
            with os.fdopen(read_fd) as pipe:
                env["DISPLAY"] = ":" + pipe.readline().strip()
            if monitors == 2:
                self._split_screen(env)

        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env,
                          stdout=subprocess.PIPE)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().decode().strip()
        self.env = env
        self.window_manager = None
        if wayland:
            self._start_gnome_wayland(env)
        else:
            self._start_window_manager()
        os.environ.update(DISPLAY=env["DISPLAY"], DBUS_SESSION_BUS_ADDRESS=env["DBUS_SESSION_BUS_ADDRESS"],
                          HOME=self.home, XDG_RUNTIME_DIR=env["XDG_RUNTIME_DIR"])
        os.environ.pop("AT_SPI_BUS_ADDRESS", None)
        if not wayland:  # in a Wayland session the layout is the compositor's
            self.set_layout("us")
        wait_for(lambda: subprocess.run(["xdotool", "getdisplaygeometry"], env=env,
                                        capture_output=True).returncode == 0, what="X server")
        if not wayland:
            self._wait_window_manager()
        self.app = None
        self.events = None
        self.listen = listen
        if accessibility_bus:
            self.start_accessibility_bus()

    @staticmethod
    def _split_screen(env):
        """Splits the X screen into TWO_MONITORS before any client reads it:
        Qt takes each RandR monitor for a screen of its own, and the window
        managers take them for Xinerama heads. Xvfb's own Xinerama (several
        -screen options) would give several X screens instead."""
        width, height = MONITOR_SIZE
        for name, x in TWO_MONITORS:
            # The primary monitor takes Xvfb's one output, the other none:
            # mutter makes the monitor with the primary output the primary
            # one, whatever the monitors say.
            subprocess.run(["xrandr", "--setmonitor", name, f"{width}/338x{height}/270+{x}+0",
                            "screen" if name.startswith("*") else "none"], env=env, check=True, capture_output=True)

    def monitors(self):
        """The monitors as the X server has them: {name: (x, y, width,
        height)}, the primary one's name with a star."""
        listing = subprocess.run(["xrandr", "--listmonitors"], env=self.env, capture_output=True, text=True,
                                 check=True).stdout
        return {m[1]: tuple(int(v) for v in m.group(4, 5, 2, 3))
                for m in re.finditer(r"^\s*\d+: [+]?(\*?\S+) (\d+)/\d+x(\d+)/\d+\+(\d+)\+(\d+)", listing, re.M)}

    def start_accessibility_bus(self):
        """The accessibility bus, with its status as a fresh session has it:
        no screen reader running."""
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], self.env)
        wait_for(lambda: self.a11y_status("IsEnabled") is not None, what="the accessibility bus")
        import pyatspi  # only now: it connects to the bus it finds first
        self.atspi = pyatspi
        if self.listen:
            self.events = Events(pyatspi)
            global _service_bus
            _service_bus = self.events.pump

    def a11y_status(self, name, value=None):
        """Reads, or with a value sets, a property of the accessibility bus's
        org.a11y.Status (IsEnabled, ScreenReaderEnabled), as a desktop does
        when the user turns a screen reader on."""
        method = "Get" if value is None else "Set"
        argv = ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path", "/org/a11y/bus",
                "--method", f"org.freedesktop.DBus.Properties.{method}", "org.a11y.Status", name]
        if value is not None:
            argv.append("<true>" if value else "<false>")
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True)
        if result.returncode != 0:
            return None
        return "true" in result.stdout if value is None else value

    def _spawn(self, argv, env, **kwargs):
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL,
                                   stderr=kwargs.pop("stderr", subprocess.DEVNULL),
                                   stdout=kwargs.pop("stdout", subprocess.DEVNULL), **kwargs)
        self.processes.append(process)
        return process

    def _start_gnome_wayland(self, env):
        """mutter as a headless Wayland compositor with Xwayland; the session's
        variables as GNOME sets them. Mutter names its Wayland and X displays
        in its log, and X clients need the authority file it writes."""
        env.update(XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="GNOME")
        # A desktop system makes it at boot (systemd-tmpfiles); mutter 48
        # refuses to start Xwayland without it, as open to all as X wants it.
        if not os.path.isdir("/tmp/.X11-unix"):
            os.makedirs("/tmp/.X11-unix", exist_ok=True)
            os.chmod("/tmp/.X11-unix", 0o1777)
        log_path = os.path.join(self.home, "mutter.log")
        self.window_manager_log = log_path
        with open(log_path, "w") as log:
            self._spawn(["mutter", "--headless", "--wayland", "--virtual-monitor", "1280x1024"],
                        dict(env, GSETTINGS_BACKEND="memory"), stdout=log, stderr=log)

        def displays():
            with open(log_path, errors="replace") as log:
                text = log.read()
            x = re.search(r"Using public X11 display (:\d+)", text)
            wayland_display = re.search(r"Using Wayland display name '([^']+)'", text)
            authority = glob.glob(os.path.join(env["XDG_RUNTIME_DIR"], ".mutter-Xwaylandauth.*"))
            return x and wayland_display and authority and (x[1], wayland_display[1], authority[0])
        env["DISPLAY"], env["WAYLAND_DISPLAY"], env["XAUTHORITY"] = wait_for(
            displays, timeout=30, what="mutter's Wayland and X displays")
        os.environ["XAUTHORITY"] = env["XAUTHORITY"]
        from compositor import CompositorKeyboard
        self.keyboard = CompositorKeyboard(env)

    @staticmethod
    def _children():
        me = os.getpid()
        found = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                if int(fields[1]) == me and fields[0] != "Z":
                    found.append(int(entry))
            except (OSError, IndexError, ValueError):
                continue
        return found

    # --- the window manager ---------------------------------------------

    def _start_window_manager(self, *options):
        """openbox or mutter on the X server, in place of any that runs, its
        output kept in its log."""
        self.window_manager_options = options
        self.window_manager_log = os.path.join(self.home, f"{WINDOW_MANAGER}.log")
        with open(self.window_manager_log, "a") as log:
            if WINDOW_MANAGER == "mutter":
                argv, env = ["mutter", "--x11", "--sm-disable"], dict(self.env, GSETTINGS_BACKEND="memory")
            else:
                argv, env = ["openbox", "--sm-disable"], self.env
            self.window_manager = self._spawn([*argv, "--replace", *options], env, stdout=log, stderr=log)

    def replace_window_manager(self, *options):
        """The window manager afresh with more options (openbox's
        --config-file, say), in place of the one running."""
        old = self.window_manager
        self._start_window_manager(*options)
        old.wait(timeout=10)
        self.processes.remove(old)
        self._wait_window_manager()

    def _wait_window_manager(self):
        wait_for(lambda: self.window_manager.poll() is None and self._window_manager_running(),
                 what="the window manager")

    def _window_manager_running(self):
        """Whether a window manager names its check window on the root, and
        that window exists: a window manager that died leaves the name."""
        result = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                capture_output=True, text=True)
        window = re.search(r"window id # (0x[0-9a-f]+)", result.stdout)
        return window is not None and subprocess.run(["xwininfo", "-id", window[1]], env=self.env,
                                                     capture_output=True).returncode == 0

    def _window_manager_gone(self):
        """Why the window manager is no longer running, with the end of its
        log; None while it runs."""
        if self.window_manager is None or self.window_manager.poll() is None:
            return None
        with open(self.window_manager_log, errors="replace") as log:
            tail = log.read()[-3000:]
        return f"the window manager ({WINDOW_MANAGER}) exited with status {self.window_manager.returncode}; " \
               f"the end of its log:\n{tail}"

    def _check_window_manager(self):
        gone = self._window_manager_gone()
        if gone:
            raise AssertionError(gone)

    def _client_windows(self):
        listing = subprocess.run(["xprop", "-root", "_NET_CLIENT_LIST"], env=self.env,
                                 capture_output=True, text=True).stdout
        return set(re.findall(r"0x[0-9a-f]+", listing))

    def _windows_of(self, pid):
        found = set()
        for window in self._client_windows():
            owner = subprocess.run(["xprop", "-id", window, "_NET_WM_PID"], env=self.env,
                                   capture_output=True, text=True).stdout
            if re.search(rf"= {pid}$", owner.strip()):
                found.add(window)
        return found

    def _after_kill(self, windows):
        """Waits until the window manager has let go of the windows of a
        program that was killed. Mutter (43 and 48) sometimes exits on an X
        error (BadWindow) about a window of a client killed while it was
        still handling it; that is the window manager's fault, met only
        because the tests kill the program, so the window manager is started
        again, and the death is reported on the test's output."""
        wait_for(lambda: self._window_manager_gone() or not windows & self._client_windows(),
                 timeout=10, what="the window manager done with the windows of the program stopped")
        gone = self._window_manager_gone()
        if gone:
            print(f"\nWhile the program was being stopped, {gone}\nIt is started again.", file=sys.stderr, flush=True)
            self._restart_window_manager()

    def _restart_window_manager(self):
        self.processes.remove(self.window_manager)
        self._start_window_manager(*self.window_manager_options)
        self._wait_window_manager()

    def close(self):
        self.stop_program(check=False)
        for process in reversed(self.processes):
            process.terminate()
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        # end and reap whatever was started on our behalf (D-Bus services,
        # a speech server) and became ours as orphans
        for _ in range(50):
            orphans = self._children()
            if not orphans:
                break
            for pid in orphans:
                try:
                    os.kill(pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
            try:
                while os.waitpid(-1, os.WNOHANG)[0] > 0:
                    pass
            except ChildProcessError:
                pass
            time.sleep(0.05)
        shutil.rmtree(self.home, ignore_errors=True)

    # --- the program ---------------------------------------------------

    def start_program(self, binary=None, extra_env=None, wait_on_bus=True):
        """Starts the program as a desktop does: nothing in its environment
        forces it onto the accessibility bus."""
        self._check_window_manager()
        binary = binary or os.environ["KWENTRA_BIN"]
        env = dict(self.env)
        if not self.wayland:
            env["QT_QPA_PLATFORM"] = "xcb"
        env.update(extra_env or {})
        self.program = subprocess.Popen([binary], env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        if wait_on_bus:
            self.wait_on_bus()
        return self.program

    def wait_on_bus(self, timeout=15):
        self.app = wait_for(self._find_application, timeout=timeout, what="the program on the accessibility bus")
        return self.app

    def _find_application(self):
        desktop = self.atspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.program.pid:
                    return app
            except Exception:
                continue
        return None

    def stop_program(self, check=True):
        """Ends the program. check: fail if the window manager died while
        the program ran."""
        program = getattr(self, "program", None)
        watch = not self.wayland and program is not None
        died = watch and self._window_manager_gone()
        windows = self._windows_of(program.pid) if watch and not died else set()
        if program and program.poll() is None:
            program.send_signal(signal.SIGTERM)
            try:
                program.wait(timeout=5)
            except subprocess.TimeoutExpired:
                program.kill()
                program.wait()
        if program and program.stdout:
            program.stdout.close()
        self.app = None
        if died:
            self._restart_window_manager()  # for the tests that follow
            if check:
                raise AssertionError(died)
        elif watch:
            self._after_kill(windows)

    def wait_exit(self, timeout=10, show_output=True):
        """The program's exit status; when it is not 0, what the program
        printed (a sanitizer's report, for one) goes to the test's output."""
        status = self.program.wait(timeout=timeout)
        if status != 0 and show_output and self.program.stdout:
            output = self.program.stdout.read().decode(errors="replace")
            print(f"\nthe program ended with status {status}; its output:\n{output}", file=sys.stderr, flush=True)
        return status

    # --- input ---------------------------------------------------------

    def _closing_done(self):
        """Whether every window mutter lists is mapped or minimized. Mutter
        lists a window that was closed until it has let it go, and a key sent
        before that can be lost: seen with F1 sent as soon as the main window
        was active again after Alt+F4 on the reading window."""
        for window in self._client_windows():
            mapped = subprocess.run(["xwininfo", "-id", window], env=self.env,
                                    capture_output=True, text=True).stdout
            if "IsViewable" in mapped or not mapped:
                continue
            state = subprocess.run(["xprop", "-id", window, "WM_STATE"], env=self.env,
                                   capture_output=True, text=True).stdout
            if "Iconic" not in state:
                return False
        return True

    def xdotool_keys(self, *keys):
        """Keys as xdotool is to send them: function keys by their key codes.
        Given a function key's name, xdotool looks it up in every level of
        the keymap and may press a modifier with it: with the keymaps of
        newer X servers (xkb-data 2.4x), whose function keys have a level
        for Alt, it sends Alt+F10 for F10. Given the code, it presses the
        key alone, with just the modifiers named, as a keyboard does."""
        return [re.sub(r"(?<![^+])F\d+$", lambda m: str(self._keycode(m[0])), k) for k in keys]

    def _keycode(self, name):
        codes = self.__dict__.setdefault("_keycodes", {})
        if name not in codes:
            x11 = ctypes.CDLL("libX11.so.6")
            x11.XOpenDisplay.restype = ctypes.c_void_p
            x11.XOpenDisplay.argtypes = (ctypes.c_char_p,)
            x11.XStringToKeysym.restype = ctypes.c_ulong
            x11.XStringToKeysym.argtypes = (ctypes.c_char_p,)
            x11.XKeysymToKeycode.restype = ctypes.c_ubyte
            x11.XKeysymToKeycode.argtypes = (ctypes.c_void_p, ctypes.c_ulong)
            x11.XCloseDisplay.argtypes = (ctypes.c_void_p,)
            display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
            if not display:
                raise AssertionError(f"cannot open the X display {self.env['DISPLAY']}")
            try:
                code = x11.XKeysymToKeycode(display, x11.XStringToKeysym(name.encode()))
            finally:
                x11.XCloseDisplay(display)
            if not code:
                raise AssertionError(f"no key code for {name}")
            codes[name] = code
        return codes[name]

    def key(self, *keys, delay_ms=30):
        if self.wayland:
            return self.keyboard.key(*keys, delay_ms=delay_ms)
        if WINDOW_MANAGER == "mutter":
            wait_for(self._closing_done, what="mutter done with the windows it closed")
        subprocess.run(["xdotool", "key", "--delay", str(delay_ms), *self.xdotool_keys(*keys)], env=self.env,
                       check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "30", text], env=self.env, check=True)

    def double_click(self, x, y):
        subprocess.run(["xdotool", "mousemove", str(x), str(y)], env=self.env, check=True)
        pause(0.05)
        subprocess.run(["xdotool", "click", "--repeat", "2", "--delay", "80", "1"], env=self.env, check=True)

    def set_layout(self, layout):
        subprocess.run(["setxkbmap", "-layout", layout], env=self.env, check=True)

    # --- what the accessibility bus shows ------------------------------

    def windows(self, visible_only=True):
        """The program's top-level windows: (name, role name, accessible)."""
        result = []
        app = self.app
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w is None:
                continue
            states = w.getState()
            if visible_only and not states.contains(self.atspi.STATE_SHOWING):
                continue
            result.append((w.name, w.getRoleName(), w))
        return result

    def active_window(self):
        for name, role, w in self.windows():
            if w.getState().contains(self.atspi.STATE_ACTIVE):
                return w
        return None

    def wait_active(self, caption, timeout=10):
        return wait_for(lambda: (w := self.active_window()) is not None and w.name == caption and w,
                        timeout=timeout, what=f"window '{caption}' active")

    def focused(self):
        """The accessible that has the keyboard focus, searched depth first."""
        window = self.active_window()
        if window is None:
            return None
        return self._find(window, lambda a: a.getState().contains(self.atspi.STATE_FOCUSED))

    def _find(self, node, predicate, depth=0):
        if node is None or depth > 12:
            return None
        try:
            if predicate(node):
                return node
            for i in range(min(node.childCount, 200)):
                found = self._find(node.getChildAtIndex(i), predicate, depth + 1)
                if found is not None:
                    return found
        except Exception:
            return None
        return None

    def find_role(self, root, role):
        return self._find(root, lambda a: a.getRole() == role)

    def wait_focused_role(self, role, timeout=10):
        return wait_for(lambda: (f := self.focused()) is not None and f.getRole() == role and f,
                        timeout=timeout, what=f"focus on a {role}")

    def tree(self):
        return self.find_role(self.app, self.atspi.ROLE_TREE)

    def tree_items(self):
        """The tree's items as (name, states) in order; the header excluded."""
        tree = self.tree()
        items = []
        for i in range(tree.childCount):
            c = tree.getChildAtIndex(i)
            if c is not None and c.getRole() in (self.atspi.ROLE_TABLE_CELL, self.atspi.ROLE_TREE_ITEM):
                items.append((c.name, c.getState()))
        return items

    def selected_tree_item(self):
        for name, states in self.tree_items():
            if states.contains(self.atspi.STATE_SELECTED):
                return name
        return None

    def text_of(self, accessible):
        t = accessible.queryText()
        return t.getText(0, -1)

    def caret(self, accessible):
        return accessible.queryText().caretOffset

    def font_size(self, accessible):
        t = accessible.queryText()
        attributes = dict(a.split(":", 1) for a in t.getAttributeRun(0, False)[0])
        return attributes.get("size")


class Events:
    """What the accessibility bus announces, as a screen reader hears it.
    Listening before the program starts also tells the program's bridge
    which events to send."""

    KINDS = ("focus:", "object:state-changed:focused", "object:state-changed:expanded",
             "object:state-changed:collapsed", "window:activate", "window:deactivate",
             "object:text-caret-moved")

    def __init__(self, atspi):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.log = []
        atspi.Registry.registerEventListener(self._heard, *self.KINDS)

    def _heard(self, event):
        try:
            name, role = event.source.name, event.source.getRoleName()
        except Exception:
            name, role = None, None
        self.log.append((event.type, name, role, event.detail1, event.source))

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)
        return self.log

    def clear(self):
        self.pump()
        self.log.clear()

    def wait(self, predicate, timeout=10, what="an event"):
        """Waits for an event (type, name, role, detail1, source) that
        predicate accepts and returns it."""
        def found():
            for entry in self.pump():
                if predicate(*entry):
                    return entry
            return None
        return wait_for(found, timeout=timeout, what=what)

    def last_focus(self):
        for entry in reversed(self.pump()):
            if entry[0].startswith("focus") or (entry[0] == "object:state-changed:focused" and entry[3] == 1):
                return entry
        return None
