"""Building and reading the packed records (byte images) by the names of their parts."""

import struct

from .layout import INT_KINDS, int_range
from .records import RAW_RECORDS


def _record(name):
    try:
        return RAW_RECORDS[name]
    except KeyError:
        raise KeyError("unknown packed record %r" % (name,)) from None


def pack_record(name, values):
    """The byte image of a packed record; parts not given are zero. A record without
    itemised parts is built from its one part "bytes"."""
    record = _record(name)
    image = bytearray(record.size)
    parts = {p[2]: p for p in record.parts} or {"bytes": (0, record.size, "bytes", "bytes")}
    unknown = set(values) - set(parts)
    if unknown:
        raise ValueError("%s: unknown part(s) %s" % (name, ", ".join(sorted(unknown))))
    for part, value in values.items():
        offset, size, _, kind = parts[part]
        if kind == "bytes":
            value = bytes(value)
            if len(value) > size:
                raise ValueError("%s.%s: %d bytes for %d" % (name, part, len(value), size))
            image[offset:offset + len(value)] = value
        else:
            low, high = int_range(kind)
            if not low <= value <= high:
                raise ValueError("%s.%s: %r is not a %s" % (name, part, value, kind))
            struct.pack_into("<" + INT_KINDS[kind][0], image, offset, value)
    return bytes(image)


def unpack_record(name, image):
    """The parts of a packed record's byte image as a dict."""
    record = _record(name)
    image = bytes(image)
    if len(image) != record.size:
        raise ValueError("%s: %d bytes, the record has %d" % (name, len(image), record.size))
    if not record.parts:
        return {"bytes": image}
    values = {}
    for offset, size, part, kind in record.parts:
        if kind == "bytes":
            values[part] = image[offset:offset + size]
        else:
            values[part] = struct.unpack_from("<" + INT_KINDS[kind][0], image, offset)[0]
    return values
