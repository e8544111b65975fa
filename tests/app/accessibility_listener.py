#!/usr/bin/python3
"""A listener on the desktop's accessibility bus, as a screen reader
registers one: it asks to hear of focus changes and does nothing with them.
Its presence is what makes an application's accessibility bridge report
every key to the bus before the application handles it."""

import pyatspi


def ignore(_event):
    pass


pyatspi.Registry.registerEventListener(ignore, "object:state-changed:focused")
print("listening", flush=True)
pyatspi.Registry.start()
