"""Listens on AT-SPI, as a screen reader does, for the text a running client's channel output
pane says it inserted and removed; writes the first insertion and the first removal, one per
line ("insert OFFSET TEXT", "delete OFFSET TEXT"), once both have come.

Once it listens, it makes the file START_FILE, which the client waits for.

Usage: atspi_events.py TIMEOUT_SECONDS OUTPUT_FILE START_FILE"""
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

PANE = "Channel output"
seen = {}


def on_event(event):
    try:
        if event.source is None or event.source.get_name() != PANE:
            return
    except GLib.Error:
        return
    kind = event.type.split(":")[-1]
    if kind not in seen:
        seen[kind] = f"{kind} {event.detail1} {event.any_data!r}"
    if len(seen) == 2:
        Atspi.event_quit()


def give_up():
    Atspi.event_quit()
    return False


def wait_for_client(deadline):
    """Until the client is on the accessibility bus: the registry is up then, and a listener
    registered with it is one the client learns of."""
    while time.monotonic() < deadline:
        if Atspi.get_desktop(0).get_child_count() > 0:
            return True
        time.sleep(0.2)
    return False


def main():
    if not wait_for_client(time.monotonic() + float(sys.argv[1])):
        print("no client on the accessibility bus", file=sys.stderr)
        return 1
    listener = Atspi.EventListener.new(on_event)
    listener.register("object:text-changed:insert")
    listener.register("object:text-changed:delete")
    GLib.timeout_add(int(float(sys.argv[1]) * 1000), give_up)
    # The client learns of a new listener over the bus; a moment later it tells of its lines.
    GLib.timeout_add(1000, lambda: open(sys.argv[3], "w", encoding="utf-8").close())
    Atspi.event_main()
    if len(seen) < 2:
        print(f"heard only {sorted(seen.values())} from the output pane", file=sys.stderr)
        return 1
    with open(sys.argv[2], "w", encoding="utf-8") as output:
        output.write(seen["insert"] + "\n" + seen["delete"] + "\n")
    return 0


sys.exit(main())
