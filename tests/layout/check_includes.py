#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The include graph of the program's own sources (app/, forms/, content/,
platform/), with a header and its source file taken as one: fails when the
graph has a circle, or when a file includes one that it may not:
  - a file of platform/ one of app/, forms/ or content/ (the layer is under
    the windows and knows nothing of them);
  - a file of one concern of platform/ one of a concern it may not depend on
    (ALLOWED);
  - a shared file (one in no per-OS folder) one in a per-OS folder, or a
    per-OS file one of another operating system's folder (OS_FOLDERS).
Prints the circles, each with its files, and the rule each wrong include
breaks.

  check_includes.py [SOURCE_ROOT]"""

import os
import re
import sys

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", ".."))
FOLDERS = ("app", "forms", "content", "platform")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)

# Which folders a folder's files may include from (besides its own and its
# subfolders). The top of platform/ (Logging, Exceptions) is open to all;
# platform/Platform.h puts the layer together.
ALLOWED = {
    "platform/text": ("platform/text",),
    "platform/keys": ("platform/keys",),
    "platform/widgets": ("platform/widgets", "platform/keys", "platform/text"),
    "platform/accessibility": ("platform/accessibility", "platform/widgets", "platform/keys", "platform/text"),
    "platform/desktop": ("platform/desktop", "platform/widgets", "platform/keys", "platform/text"),
}

# The folders whose code is for one operating system or window system, each
# with the per-OS folders its files may include from. CMake builds only one
# system's folders; a shared file builds everywhere and so includes none of
# them. The X11 code is the Linux code on an X server, and may use its
# concern's Linux files.
OS_FOLDERS = {
    "linux": ("linux",),
    "x11": ("x11", "linux"),
    "windows": ("windows",),
    "qt": ("qt",),
}
# The program's own folders above the platform layer.
ABOVE_PLATFORM = ("app", "forms", "content")


# The about dialog's creation handler calls the main window's OKwentrze,
# which fills the about dialog and shows it: the two windows know each other
# by design, through their global references.
KNOWN_CIRCLES = [["forms/UnitAbout", "forms/UnitMain"]]


def sources():
    for folder in FOLDERS:
        for base, _, files in os.walk(os.path.join(ROOT, folder)):
            for name in files:
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(base, name), ROOT)


def unit(path):
    """A class's header and source are one node: X.h and X.cpp are X."""
    return os.path.splitext(path)[0]


def graph():
    edges = {}
    for path in sources():
        with open(os.path.join(ROOT, path), encoding="utf-8") as f:
            included = INCLUDE.findall(f.read())
        targets = edges.setdefault(unit(path), set())
        targets.update(unit(i) for i in included
                       if os.path.exists(os.path.join(ROOT, i)) and unit(i) != unit(path))
    return edges


def circles(edges):
    """Strongly connected components with more than one file (Tarjan)."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, ()):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    return found


def concern(path):
    parts = path.split("/")
    return "/".join(parts[:2]) if parts[0] == "platform" and len(parts) > 2 else None


def os_folder(path):
    """The per-OS folder a file is in, or None for a shared file."""
    return next((part for part in path.split("/")[:-1] if part in OS_FOLDERS), None)


def wrong_includes(edges):
    for path, included in sorted(edges.items()):
        own = concern(path)
        own_os = os_folder(path)
        for i in sorted(included):
            top = i.split("/")[0]
            if path.startswith("platform/") and top in ABOVE_PLATFORM:
                yield f"{path} includes {i}: platform/ may include nothing of {', '.join(ABOVE_PLATFORM)}"
            other = concern(i)
            if own in ALLOWED and other is not None and other not in ALLOWED[own]:
                yield f"{path} includes {i}: {own} may include only {', '.join(ALLOWED[own])}"
            other_os = os_folder(i)
            if other_os is not None and own_os is None:
                yield f"{path} includes {i}: a shared file may include nothing of a per-OS folder ({other_os}/)"
            elif other_os is not None and other_os not in OS_FOLDERS[own_os]:
                yield (f"{path} includes {i}: a file of {own_os}/ may include only "
                       f"{', '.join(d + '/' for d in OS_FOLDERS[own_os])} of the per-OS folders")


def main():
    edges = graph()
    found = circles(edges)
    wrong = list(wrong_includes(edges))
    files = len(edges)
    print(f"{files} classes or files (X.h with X.cpp taken as one), "
          f"{sum(len(v) for v in edges.values())} include edges between them, {len(found)} circles")
    for c in found:
        print(f"circle of {len(c)}: {', '.join(c)}")
    for w in wrong:
        print(w)
    unknown = [c for c in found if c not in KNOWN_CIRCLES]
    if unknown:
        print(f"{len(unknown)} circles beyond the known one")
    return 1 if unknown or wrong else 0


if __name__ == "__main__":
    sys.exit(main())
