"""Shorthands shared by the message tables of every family."""

from .layout import Message, u32

KEY_UOID = (u32("key"), u32("uoid"))
UOID_KEY = (u32("uoid"), u32("key"))
CHECK_CODE = u32("check_code", "echoes / carries the list's check code")


def cs(msg_id, name, fields, size, note=""):
    """A request (client to server)."""
    return Message(msg_id, name, "CS", tuple(fields), size, note=note)


def sc(msg_id, name, fields, size, max_size, registered=True, note=""):
    """An answer or server message; registered ones are receivable."""
    return Message(msg_id, name, "SC", tuple(fields), size, max_size, registered, note)


def fixed(n):
    return lambda v: n
