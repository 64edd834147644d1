"""The generic encoder and decoder driven by the layouts, and the 12-byte frame header.

Values are dicts keyed by field name: integers as int, fixed byte fields and packed
records as bytes, texts as their body bytes (the terminating zero included when it
travels), lists as lists, records and groups as dicts. Fields of branches that are not
taken are absent. Both directions also produce the message's wire walk (see vectors.py).
"""

import struct

from .layout import (INT_KINDS, Bytes, Count, Group, Int, List, Raw, Rec, Repeat, SenderStops,
                     Str, Switch, int_range)
from .messages import lookup
from .packed import pack_record
from .records import RAW_RECORDS, RECORDS

VERSION = 0x02050100
HEADER = struct.Struct("<IIi")
HEADER_SIZE = HEADER.size
TEXT_ENCODING = "gbk"


class DecodeError(ValueError):
    """A payload that does not decode; `path` names the field, `offset` where it starts."""

    def __init__(self, reason, path="", offset=0):
        super().__init__("%s at offset %d: %s" % (path or "payload", offset, reason))
        self.reason = reason
        self.path = path
        self.offset = offset


class EncodeError(ValueError):
    pass


# -- frames ---------------------------------------------------------------------------

def frame(msg_id, payload=b""):
    """One frame: {version, total length, message id} little-endian, then the payload."""
    return HEADER.pack(VERSION, len(payload) + HEADER_SIZE, msg_id) + bytes(payload)


def read_frame(data, offset=0):
    """(message id, payload, offset after the frame) of the frame at `offset`. The version
    word is not checked, as the client does not check it."""
    if len(data) - offset < HEADER_SIZE:
        raise DecodeError("%d bytes left, a header needs %d" % (len(data) - offset, HEADER_SIZE),
                          "header", offset)
    _, total, msg_id = HEADER.unpack_from(data, offset)
    if total < HEADER_SIZE:
        raise DecodeError("total length %d is below the header size" % total, "header", offset)
    end = offset + total
    if end > len(data):
        raise DecodeError("frame of %d bytes, %d present" % (total, len(data) - offset),
                          "header", offset)
    return msg_id, bytes(data[offset + HEADER_SIZE:end]), end


# -- helpers --------------------------------------------------------------------------

def selector_value(value):
    """A selector as a number: bytes fields read as little-endian unsigned."""
    if isinstance(value, (bytes, bytearray)):
        return int.from_bytes(value, "little")
    return value


def _pick(switch, scope):
    value = selector_value(scope[switch.selector])
    for predicate, fields in switch.cases:
        if predicate.test(value):
            return fields
    return switch.default


def _join(path, name):
    return "%s.%s" % (path, name) if path else name


def _scope_names(fields, names=None):
    names = set() if names is None else names
    for node in fields:
        if isinstance(node, Switch):
            for _, case in node.cases:
                _scope_names(case, names)
            _scope_names(node.default, names)
        elif not isinstance(node, SenderStops):
            names.add(node.name)
    return names


def _list_of_count(fields, count_name):
    for node in fields:
        if isinstance(node, List) and node.count == count_name:
            return node.name
        if isinstance(node, Switch):
            for case in [c for _, c in node.cases] + [node.default]:
                found = _list_of_count(case, count_name)
                if found:
                    return found
    return None


# -- decoding -------------------------------------------------------------------------

class _Reader:
    def __init__(self, data):
        self.data = data
        self.pos = 0

    def take(self, n, path):
        if len(self.data) - self.pos < n:
            raise DecodeError("needs %d bytes, %d left" % (n, len(self.data) - self.pos),
                              path, self.pos)
        chunk = self.data[self.pos:self.pos + n]
        self.pos += n
        return chunk

    def int(self, kind, path):
        code, width = INT_KINDS[kind]
        return struct.unpack("<" + code, self.take(width, path))[0]


def _decode_fields(fields, reader, scope, walk, path):
    for node in fields:
        _decode_node(node, reader, scope, walk, path)


def _decode_node(node, reader, scope, walk, path, here=None):
    """Decodes one node into scope[node.name]; `here` overrides the node's own path (the
    elements of a list are named by their index)."""
    if isinstance(node, Switch):
        _decode_fields(_pick(node, scope), reader, scope, walk, path)
        return
    if isinstance(node, SenderStops):
        return  # the receiver reads on
    here = here or _join(path, node.name)
    if isinstance(node, Int):
        value = reader.int(node.kind, here)
        walk.append(value)
    elif isinstance(node, Bytes):
        value = reader.take(node.size, here)
        walk.append(value.hex())
    elif isinstance(node, Raw):
        value = reader.take(RAW_RECORDS[node.record].size, here)
        walk.append(value.hex())
    elif isinstance(node, Str):
        start = reader.pos
        length = reader.int(node.prefix, here)
        if length < 0:
            raise DecodeError("negative length %d" % length, here, start)
        if length > node.capacity:
            raise DecodeError("length %d above capacity %d" % (length, node.capacity), here, start)
        walk.append(length)
        value = reader.take(length, here)
        walk.append(value.hex())
    elif isinstance(node, Count):
        # Decision: a count above the capacity reads only `capacity` elements and is
        # stored clamped; a negative count is 0.
        value = max(0, min(reader.int(node.kind, here), node.capacity))
        walk.append(value)
    elif isinstance(node, List):
        value = [_decode_element(node.element, reader, walk, "%s[%d]" % (here, i))
                 for i in range(scope[node.count])]
    elif isinstance(node, Repeat):
        value = [_decode_element(node.element, reader, walk, "%s[%d]" % (here, i))
                 for i in range(node.times)]
    elif isinstance(node, Rec):
        value = {}
        _decode_fields(RECORDS[node.record].fields, reader, value, walk, here)
    elif isinstance(node, Group):
        value = {}
        _decode_fields(node.fields, reader, value, walk, here)
    else:
        raise TypeError("unknown layout node %r" % (node,))
    scope[node.name] = value


def _decode_element(element, reader, walk, path):
    holder = {}
    _decode_node(element, reader, holder, walk, path, here=path)
    return holder[element.name]


def decode_walk(message, payload, exact=True):
    """(values, wire walk, bytes consumed). With `exact`, bytes left after the last field
    are an error; without, decoding stops after the last field like the client's `rcv`."""
    m = lookup(message)
    reader = _Reader(bytes(payload))
    values, walk = {}, []
    _decode_fields(m.fields, reader, values, walk, "")
    if exact and reader.pos != len(reader.data):
        raise DecodeError("%d bytes after the last field" % (len(reader.data) - reader.pos),
                          m.name, reader.pos)
    return values, walk, reader.pos


def decode(message, payload):
    """The field values of a whole payload (DecodeError when it does not decode exactly)."""
    return decode_walk(message, payload)[0]


# -- encoding -------------------------------------------------------------------------

class _Writer:
    def __init__(self, check):
        self.out = bytearray()
        self.walk = []
        self.check = check


def _fail(path, text):
    raise EncodeError("%s: %s" % (path, text))


def _encode_fields(fields, given, scope, writer, path):
    """Writes the fields of one scope; returns True when the sender stops the message."""
    unknown = set(given) - _scope_names(fields)
    if unknown:
        _fail(path or "message", "unknown field(s) %s" % ", ".join(sorted(unknown)))
    return _encode_seq(fields, fields, given, scope, writer, path)


def _encode_seq(seq, scope_fields, given, scope, writer, path):
    for node in seq:
        if isinstance(node, SenderStops):
            if node.when.test(selector_value(scope[node.selector])):
                return True
            continue
        if isinstance(node, Switch):
            if _encode_seq(_pick(node, scope), scope_fields, given, scope, writer, path):
                return True
            continue
        if isinstance(node, Count):
            list_name = _list_of_count(scope_fields, node.name)
            items = given.get(list_name, [])
            value = given.get(node.name, len(items))
            if writer.check:
                if value != len(items):
                    _fail(_join(path, node.name), "count %d but %d elements" % (value, len(items)))
                if value > node.capacity:
                    _fail(_join(path, node.name), "%d above capacity %d" % (value, node.capacity))
            scope[node.name] = _write_int(node.kind, value, writer, _join(path, node.name))
            continue
        scope[node.name] = _encode_node(node, given.get(node.name), writer, _join(path, node.name))
    return False


def _write_int(kind, value, writer, path):
    low, high = int_range(kind)
    if not isinstance(value, int) or not low <= value <= high:
        _fail(path, "%r is not a %s" % (value, kind))
    writer.out += struct.pack("<" + INT_KINDS[kind][0], value)
    writer.walk.append(value)
    return value


def _fixed_bytes(value, size, path):
    if value is None:
        value = b""
    if isinstance(value, str):
        value = value.encode(TEXT_ENCODING)
    value = bytes(value)
    if len(value) > size:
        _fail(path, "%d bytes for a %d-byte field" % (len(value), size))
    return value.ljust(size, b"\0")


def _encode_node(node, value, writer, path):
    if isinstance(node, Int):
        return _write_int(node.kind, 0 if value is None else value, writer, path)
    if isinstance(node, (Bytes, Raw)):
        if isinstance(node, Raw):
            size = RAW_RECORDS[node.record].size
            if isinstance(value, dict):
                value = pack_record(node.record, value)
        else:
            size = node.size
        value = _fixed_bytes(value, size, path)
        writer.out += value
        writer.walk.append(value.hex())
        return value
    if isinstance(node, Str):
        body = text_body(node, value)
        if writer.check and len(body) > node.capacity:
            _fail(path, "length %d above capacity %d" % (len(body), node.capacity))
        _write_int(node.prefix, len(body), writer, path)
        writer.out += body
        writer.walk.append(body.hex())
        return body
    if isinstance(node, List):
        items = [] if value is None else list(value)
        return [_encode_node(node.element, item, writer, "%s[%d]" % (path, i))
                for i, item in enumerate(items)]
    if isinstance(node, Repeat):
        items = [None] * node.times if value is None else list(value)
        if len(items) != node.times:
            _fail(path, "%d elements, exactly %d needed" % (len(items), node.times))
        return [_encode_node(node.element, item, writer, "%s[%d]" % (path, i))
                for i, item in enumerate(items)]
    if isinstance(node, (Rec, Group)):
        fields = RECORDS[node.record].fields if isinstance(node, Rec) else node.fields
        given = {} if value is None else value
        if not isinstance(given, dict):
            _fail(path, "a record needs a dict of fields")
        scope = {}
        _encode_fields(fields, given, scope, writer, path)
        return scope
    raise TypeError("unknown layout node %r" % (node,))


def text_body(node, value):
    """The body of a text field: bytes as given; a str in the game's text encoding, with
    its terminating zero where the field carries one; nothing given is the empty text."""
    if value is None:
        value = ""
    if isinstance(value, str):
        body = value.encode(TEXT_ENCODING)
        return body + b"\0" if node.terminated else body
    return bytes(value)


def encode_walk(message, values=None, check=True):
    """(payload, wire walk, complete values). `check=False` writes counts and texts as
    given even where they break their capacity or their list, to build malformed
    payloads."""
    m = lookup(message)
    writer = _Writer(check)
    scope = {}
    _encode_fields(m.fields, values or {}, scope, writer, "")
    return bytes(writer.out), writer.walk, scope


def encode(message, values=None, check=True):
    """The payload of a message from its field values (missing fields are 0, zero bytes,
    empty texts and empty lists)."""
    return encode_walk(message, values, check)[0]


def text(body):
    """A received text body as str: up to its first zero byte, in the game's encoding."""
    return bytes(body).split(b"\0", 1)[0].decode(TEXT_ENCODING, "replace")
