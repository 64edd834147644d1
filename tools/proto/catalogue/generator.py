"""A seeded generator of random valid instances of every message.

Valid means: every count matches its list and stays within its capacity, every text fits
its capacity (a text whose zero travels ends in exactly one zero byte), branch selectors
take values of every case, the asymmetric message is generated only in its symmetric
form, and the payload fits both the message's maximum (for receivable ones) and the
given budget.
"""

import random

from .codec import encode, selector_value
from .layout import (AtMost, Bytes, Count, Group, Int, Is, IsNot, List, Raw, Rec, Repeat,
                     SenderStops, Str, Switch, int_range)
from .messages import lookup
from .records import RAW_RECORDS, RECORDS

# The client's incoming queue holds at most 32767 bytes, header included.
DEFAULT_BUDGET = 32767 - 12


class _Context:
    def __init__(self, rng, scale, first_case):
        self.rng = rng
        self.scale = scale
        self.first_case = first_case


def _int(rng, kind):
    low, high = int_range(kind)
    roll = rng.random()
    if roll < 0.1:
        return low
    if roll < 0.2:
        return high
    if roll < 0.3:
        return 0
    if roll < 0.35 and low < 0:
        return -1
    return rng.randint(low, high)


def _bytes(rng, size):
    roll = rng.random()
    if roll < 0.1:
        return b"\xff" * size
    if roll < 0.15:
        return bytes(size)
    return bytes(rng.getrandbits(8) for _ in range(size))


def _text(rng, node):
    roll = rng.random()
    low = 1 if node.terminated else 0
    if roll < 0.15:
        length = node.capacity
    elif roll < 0.3:
        length = low
    else:
        length = rng.randint(low, node.capacity)
    # Text bytes are never zero (game text in a multibyte encoding); the zero, where it
    # travels, ends the body.
    chars = length - 1 if node.terminated else length
    body = bytes(rng.choice((rng.randint(0x20, 0x7e), rng.randint(0x81, 0xfe)))
                 for _ in range(chars))
    return body + b"\0" if node.terminated else body


def _count(ctx, node):
    rng = ctx.rng
    roll = rng.random()
    if roll < 0.08 * ctx.scale:
        return node.capacity
    if roll < 0.3:
        return 0
    if roll < 0.5:
        return min(1, node.capacity)
    return rng.randint(0, min(node.capacity, max(1, int(4 * ctx.scale))))


# -- selectors ------------------------------------------------------------------------

def _switches_on(fields, name):
    """Switches and sender stops of this scope that read the named field."""
    found = []
    for node in fields:
        if isinstance(node, (Switch, SenderStops)) and node.selector == name:
            found.append(node)
        if isinstance(node, Switch):
            for _, case in node.cases:
                found += _switches_on(case, name)
            found += _switches_on(node.default, name)
    return found


def _outcome(switches, value):
    """Which case each switch takes for a value; None when a sender stop would cut the
    message short (only the symmetric form is generated)."""
    taken = []
    for node in switches:
        if isinstance(node, SenderStops):
            if node.when.test(value):
                return None
            continue
        index = len(node.cases)
        for i, (predicate, _) in enumerate(node.cases):
            if predicate.test(value):
                index = i
                break
        taken.append(index)
    return tuple(taken)


def _candidates(switches, low, high, rng):
    values = {low, high, 0, 1, 2, 3, 4, 5, 6, 7, 9}
    for node in switches:
        predicate = node.when if isinstance(node, SenderStops) else None
        predicates = [predicate] if predicate else [p for p, _ in node.cases]
        for p in predicates:
            if isinstance(p, (Is, IsNot)):
                for v in p.values:
                    values.update((v - 1, v, v + 1))
            elif isinstance(p, AtMost):
                values.update((p.limit, p.limit + 1))
    values.update(rng.randint(low, high) for _ in range(4))
    return sorted(v for v in values if low <= v <= high)


def _selector(ctx, node, switches):
    if isinstance(node, Int):
        low, high = int_range(node.kind)
    else:
        low, high = 0, (1 << (8 * node.size)) - 1
    by_outcome = {}
    for value in _candidates(switches, low, high, ctx.rng):
        outcome = _outcome(switches, value)
        if outcome is not None:
            by_outcome.setdefault(outcome, []).append(value)
    outcomes = sorted(by_outcome)
    if ctx.first_case is not None:
        chosen = outcomes[ctx.first_case % len(outcomes)]
        ctx.first_case = None
    else:
        chosen = ctx.rng.choice(outcomes)
    value = ctx.rng.choice(by_outcome[chosen])
    if isinstance(node, Bytes):
        return value.to_bytes(node.size, "little")
    return value


# -- fields ---------------------------------------------------------------------------

def _fields(ctx, fields, scope, all_fields=None):
    all_fields = fields if all_fields is None else all_fields
    for node in fields:
        if isinstance(node, SenderStops):
            continue
        if isinstance(node, Switch):
            value = selector_value(scope[node.selector])
            chosen = node.default
            for predicate, case in node.cases:
                if predicate.test(value):
                    chosen = case
                    break
            _fields(ctx, chosen, scope, all_fields)
            continue
        if isinstance(node, (Int, Bytes)):
            switches = _switches_on(all_fields, node.name)
            if switches:
                scope[node.name] = _selector(ctx, node, switches)
                continue
        if isinstance(node, Count):
            scope[node.name] = _count(ctx, node)
            continue
        if isinstance(node, List):
            scope[node.name] = [_value(ctx, node.element) for _ in range(scope[node.count])]
            continue
        scope[node.name] = _value(ctx, node)
    return scope


def _value(ctx, node):
    rng = ctx.rng
    if isinstance(node, Int):
        return _int(rng, node.kind)
    if isinstance(node, Bytes):
        return _bytes(rng, node.size)
    if isinstance(node, Raw):
        return _bytes(rng, RAW_RECORDS[node.record].size)
    if isinstance(node, Str):
        return _text(rng, node)
    if isinstance(node, Repeat):
        return [_value(ctx, node.element) for _ in range(node.times)]
    if isinstance(node, Rec):
        return _fields(ctx, RECORDS[node.record].fields, {})
    if isinstance(node, Group):
        return _fields(ctx, node.fields, {})
    raise TypeError("cannot generate %r" % (node,))


def generate(message, rng, budget=DEFAULT_BUDGET, first_case=None):
    """Field values of one valid instance. `first_case` picks the outcome of the first
    branch decision (modulo the number of outcomes), so that consecutive instances
    cover every case of a message's main branch."""
    m = lookup(message)
    limit = budget if m.max_size is None else min(budget, m.max_size)
    scale = 1.0
    for _ in range(64):
        values = _fields(_Context(rng, scale, first_case), m.fields, {})
        if len(encode(m.name, values)) <= limit:
            return values
        scale /= 2
    raise RuntimeError("%s: no instance within %d bytes" % (m.name, limit))


def instances(message, seed, count, budget=DEFAULT_BUDGET):
    """`count` instances of one message from its own seeded generator."""
    rng = random.Random("%s/%s" % (seed, lookup(message).name))
    return [generate(message, rng, budget, first_case=i) for i in range(count)]
