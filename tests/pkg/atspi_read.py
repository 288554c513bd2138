"""Reads the Connect To Server dialog of a running client over AT-SPI, as a screen reader does:
waits for an application with a dialog of that name on the accessibility bus and writes the
role and name of each of the dialog's text fields and buttons, one per line, in tree order.

Usage: atspi_read.py TIMEOUT_SECONDS OUTPUT_FILE"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

WANTED_ROLES = {Atspi.Role.TEXT: "text", Atspi.Role.PUSH_BUTTON: "button",
                Atspi.Role.ENTRY: "text", Atspi.Role.PASSWORD_TEXT: "text"}


def find_dialog(node, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if node.get_role() == Atspi.Role.DIALOG and node.get_name() == "Connect To Server":
            return node
        for i in range(node.get_child_count()):
            found = find_dialog(node.get_child_at_index(i), depth + 1)
            if found is not None:
                return found
    except gi.repository.GLib.Error:
        return None
    return None


def controls(node, out):
    for i in range(node.get_child_count()):
        child = node.get_child_at_index(i)
        if child is None:
            continue
        role = WANTED_ROLES.get(child.get_role())
        if role is not None:
            out.append(f"{role}: {child.get_name()}")
        controls(child, out)


def main():
    deadline = time.monotonic() + float(sys.argv[1])
    while time.monotonic() < deadline:
        desktop = Atspi.get_desktop(0)
        for i in range(desktop.get_child_count()):
            dialog = find_dialog(desktop.get_child_at_index(i))
            if dialog is not None:
                out = []
                controls(dialog, out)
                if any(line.startswith("text: ") for line in out):
                    with open(sys.argv[2], "w", encoding="utf-8") as output:
                        output.write("\n".join(out) + "\n")
                    return 0
        time.sleep(0.2)
    print("no Connect To Server dialog on the accessibility bus", file=sys.stderr)
    return 1


sys.exit(main())
