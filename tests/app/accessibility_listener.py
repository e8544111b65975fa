#!/usr/bin/python3
"""A listener on the desktop's accessibility bus, as a screen reader
registers one: it asks to hear of focus changes and does nothing with them.
Its presence is what makes an application's accessibility bridge report
every key to the bus before the application handles it. With
VARNELO_LISTENER_READS_NAMES=1 it also hears of every name that changes and
asks the object for its new name, as a screen reader reads the cell it is
on: the benchmarks measure an edit so."""

import os

import pyatspi


def ignore(_event):
    pass


def read_name(event):
    try:
        _ = event.source.name
    except Exception:  # pylint: disable=broad-except
        # The object may be gone by the time its event arrives.
        pass


pyatspi.Registry.registerEventListener(ignore, "object:state-changed:focused")
if os.environ.get("VARNELO_LISTENER_READS_NAMES") == "1":
    pyatspi.Registry.registerEventListener(read_name, "object:property-change:accessible-name")
print("listening", flush=True)
pyatspi.Registry.start()
