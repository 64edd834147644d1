"""All messages of every family, indexed by id and by class name, and the registry of the
receivable ones. The tables are checked for internal consistency when loaded."""

from . import account, arena, cards, progress, social
from .layout import (INT_KINDS, Bytes, Count, Group, Int, List, Raw, Rec, Repeat, SenderStops,
                     Str, Switch)
from .records import RAW_RECORDS, RECORDS

FAMILIES = {
    "account": account.MESSAGES,
    "cards": cards.MESSAGES,
    "progress": progress.MESSAGES,
    "social": social.MESSAGES,
    "arena": arena.MESSAGES,
}

MESSAGES = tuple(sorted((m for family in FAMILIES.values() for m in family), key=lambda m: m.id))
BY_ID = {m.id: m for m in MESSAGES}
BY_NAME = {m.name: m for m in MESSAGES}
FAMILY_OF = {m.name: family for family, ms in FAMILIES.items() for m in ms}


def registry():
    """Receivable ids and their maximum payload sizes."""
    return {m.id: m.max_size for m in MESSAGES if m.registered}


def lookup(message):
    """A message by id or class name; KeyError names what was asked for."""
    table = BY_ID if isinstance(message, int) else BY_NAME
    try:
        return table[message]
    except KeyError:
        raise KeyError("unknown message %r" % (message,)) from None


def largest_payload(message):
    """The longest payload the layout allows: every list and text at its capacity and
    the longest branch taken (the sender's short form of the asymmetric message aside)."""
    return _largest(lookup(message).fields)


def _largest(fields):
    counts = {n.name: n.capacity for n in _scope_nodes(fields) if isinstance(n, Count)}
    return sum(_largest_node(node, counts) for node in fields)


def _largest_node(node, counts):
    if isinstance(node, (Int, Count)):
        return INT_KINDS[node.kind][1]
    if isinstance(node, Bytes):
        return node.size
    if isinstance(node, Raw):
        return RAW_RECORDS[node.record].size
    if isinstance(node, Str):
        return INT_KINDS[node.prefix][1] + node.capacity
    if isinstance(node, List):
        return counts[node.count] * _largest_node(node.element, counts)
    if isinstance(node, Repeat):
        return node.times * _largest_node(node.element, counts)
    if isinstance(node, Rec):
        return _largest(RECORDS[node.record].fields)
    if isinstance(node, Group):
        return _largest(node.fields)
    if isinstance(node, Switch):
        branches = [case for _, case in node.cases] + [node.default]
        return max(sum(_largest_node(n, counts) for n in case) for case in branches)
    return 0  # a sender stop


# -- consistency of the tables --------------------------------------------------------

class LayoutError(Exception):
    pass


def _scope_nodes(fields):
    """The nodes of one scope in wire order, switch cases flattened into it."""
    for node in fields:
        yield node
        if isinstance(node, Switch):
            for _, case in node.cases:
                yield from _scope_nodes(case)
            yield from _scope_nodes(node.default)


def _check_element(node, where):
    if isinstance(node, (Count, List, Switch, SenderStops)):
        raise LayoutError("%s: a %s cannot be a list element" % (where, type(node).__name__))
    _check_node(node, where)


def _check_node(node, where):
    if isinstance(node, Raw) and node.record not in RAW_RECORDS:
        raise LayoutError("%s: unknown packed record %s" % (where, node.record))
    if isinstance(node, Rec) and node.record not in RECORDS:
        raise LayoutError("%s: unknown record %s" % (where, node.record))
    if isinstance(node, Group):
        check_fields(node.fields, "%s.%s" % (where, node.name))
    if isinstance(node, (List, Repeat)):
        _check_element(node.element, "%s.%s" % (where, node.name))


def check_fields(fields, where):
    """Names unique in their scope (apart from alternative switch cases), selectors and
    counts defined before their use, every count used by exactly one list."""
    seen = {}
    counts_used = {}
    for node in _scope_nodes(fields):
        if isinstance(node, (Switch, SenderStops)):
            target = seen.get(node.selector)
            if not isinstance(target, (Int, Bytes)):
                raise LayoutError("%s: selector %s is not an earlier scalar"
                                  % (where, node.selector))
            continue
        if isinstance(node, List):
            if not isinstance(seen.get(node.count), Count):
                raise LayoutError("%s: list %s has no earlier count %s"
                                  % (where, node.name, node.count))
            if node.count in counts_used:
                raise LayoutError("%s: count %s used twice" % (where, node.count))
            counts_used[node.count] = node.name
        if node.name in seen and seen[node.name] != node:
            # The same name may appear in alternative cases only with the same node.
            raise LayoutError("%s: field name %s used twice" % (where, node.name))
        seen[node.name] = node
        _check_node(node, where)
    for name, node in seen.items():
        if isinstance(node, Count) and name not in counts_used:
            raise LayoutError("%s: count %s has no list" % (where, name))


def _check_all():
    for record in RECORDS.values():
        check_fields(record.fields, record.name)
    for m in MESSAGES:
        check_fields(m.fields, m.name)
    for table, key in ((BY_ID, "id"), (BY_NAME, "name")):
        if len(table) != len(MESSAGES):
            raise LayoutError("duplicate message %s" % key)
    for r in RAW_RECORDS.values():
        end = 0
        for offset, size, name, _ in r.parts:
            if offset != end:
                raise LayoutError("%s.%s: offset %d, expected %d" % (r.name, name, offset, end))
            end = offset + size
        if r.parts and end != r.size:
            raise LayoutError("%s: parts end at %d, record is %d bytes" % (r.name, end, r.size))


_check_all()
