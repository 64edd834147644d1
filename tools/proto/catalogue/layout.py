"""The vocabulary the message and record layouts are written in.

Every layout is a tuple of field nodes in wire order. The nodes only describe; the codec
(codec.py) and the generator (generator.py) interpret them, so a layout fault shows up
the same way in encoding, decoding and generation.
"""

from dataclasses import dataclass, field
from typing import Callable, Optional, Tuple

# Integer kinds: struct format letter and width in bytes (all little-endian).
INT_KINDS = {
    "int8": ("b", 1), "uint8": ("B", 1),
    "int16": ("h", 2), "uint16": ("H", 2),
    "int32": ("i", 4), "uint32": ("I", 4),
    "int64": ("q", 8), "uint64": ("Q", 8),
}


def int_range(kind):
    width = INT_KINDS[kind][1] * 8
    if kind.startswith("u"):
        return 0, (1 << width) - 1
    return -(1 << (width - 1)), (1 << (width - 1)) - 1


# -- field nodes ----------------------------------------------------------------------

@dataclass(frozen=True)
class Int:
    """A fixed-width little-endian integer."""
    name: str
    kind: str
    note: str = ""


@dataclass(frozen=True)
class Bytes:
    """A fixed run of raw bytes, written and read whole."""
    name: str
    size: int
    note: str = ""


@dataclass(frozen=True)
class Str:
    """A length prefix (`prefix` is its integer kind) followed by that many bytes.

    `capacity` is the largest length the receiver accepts; a larger one stops decoding.
    `terminated` says whether the zero byte travels inside the length when the text is
    filled by its sender (it decides what the generator and text values produce).
    Decision: a receiver stores a text with one spare byte (capacity + 1), so a text that
    fills its field is still zero-terminated; here bodies stay bytes of their wire length.
    """
    name: str
    prefix: str
    capacity: int
    terminated: bool
    note: str = ""


@dataclass(frozen=True)
class Count:
    """An element count read before the list that uses it (possibly not adjacent).

    A count above `capacity` is decoded as `capacity` elements and stored clamped; a
    negative count of a signed kind is stored as 0.
    """
    name: str
    kind: str
    capacity: int
    note: str = ""


@dataclass(frozen=True)
class List:
    """`count` elements (the value of the named Count field of the same scope)."""
    name: str
    count: str
    element: object


@dataclass(frozen=True)
class Repeat:
    """A fixed number of elements with no count on the wire."""
    name: str
    times: int
    element: object


@dataclass(frozen=True)
class Raw:
    """A packed record copied as its exact byte image (see records.RAW_RECORDS)."""
    name: str
    record: str


@dataclass(frozen=True)
class Rec:
    """A record encoded field by field (see records.RECORDS)."""
    name: str
    record: str


@dataclass(frozen=True)
class Group:
    """An unnamed inline structure, used as the element of lists of field groups."""
    name: str
    fields: tuple


@dataclass(frozen=True)
class Switch:
    """Fields present depending on an earlier field of the same scope.

    `cases` is a tuple of (predicate, fields); the first matching case is used, else
    `default`. A bytes selector is read as a little-endian unsigned number.
    """
    selector: str
    cases: tuple
    default: tuple = ()


@dataclass(frozen=True)
class SenderStops:
    """The sender writes nothing after this point when the predicate holds for the
    selector, while the receiver goes on reading: the one asymmetric message."""
    selector: str
    when: object
    note: str = ""


# An element of a List or Repeat is any of the nodes above without a name of its own:
# the list's name is the element's name in paths and messages.

# -- predicates for switches ----------------------------------------------------------

@dataclass(frozen=True)
class Is:
    values: tuple

    def test(self, value):
        return value in self.values

    def describe(self):
        return "in %s" % (list(self.values),)


@dataclass(frozen=True)
class IsNot:
    values: tuple

    def test(self, value):
        return value not in self.values

    def describe(self):
        return "not in %s" % (list(self.values),)


@dataclass(frozen=True)
class AtMost:
    limit: int

    def test(self, value):
        return value <= self.limit

    def describe(self):
        return "<= %d" % self.limit


@dataclass(frozen=True)
class Nonzero:
    def test(self, value):
        return value != 0

    def describe(self):
        return "nonzero"


def is_(*values):
    return Is(tuple(values))


def is_not(*values):
    return IsNot(tuple(values))


def when(selector, predicate, *fields):
    return Switch(selector, ((predicate, tuple(fields)),))


# -- messages and records -------------------------------------------------------------

@dataclass(frozen=True)
class Message:
    id: int
    name: str
    direction: str              # "CS" client to server, "SC" server to client
    fields: tuple
    # The stated payload size as a function of the field values, or None where no
    # size is stated for those values.
    size: Callable
    max_size: Optional[int] = None
    registered: bool = False
    note: str = ""


@dataclass(frozen=True)
class Record:
    """A record encoded field by field, with its stated size formula."""
    name: str
    fields: tuple
    size: Callable


@dataclass(frozen=True)
class RawRecord:
    """A packed record: `parts` are (offset, size, name, kind) with kind an integer
    kind or "bytes"; parts tile the record where its layout is known."""
    name: str
    size: int
    parts: Tuple = field(default=())
    note: str = ""


# -- shorthands used by the tables ----------------------------------------------------

def i8(name, note=""): return Int(name, "int8", note)
def u8(name, note=""): return Int(name, "uint8", note)
def i16(name, note=""): return Int(name, "int16", note)
def u16(name, note=""): return Int(name, "uint16", note)
def i32(name, note=""): return Int(name, "int32", note)
def u32(name, note=""): return Int(name, "uint32", note)
def i64(name, note=""): return Int(name, "int64", note)


def raw(name, size, note=""):
    return Bytes(name, size, note)


def str8(name, capacity, terminated=True, note=""):
    return Str(name, "uint8", capacity, terminated, note)


def str16(name, capacity, terminated=True, note=""):
    return Str(name, "uint16", capacity, terminated, note)


def str32(name, capacity, terminated=False, note=""):
    return Str(name, "uint32", capacity, terminated, note)


def array(count_name, count_kind, capacity, list_name, element, note=""):
    """A count immediately followed by its list."""
    return (Count(count_name, count_kind, capacity, note), List(list_name, count_name, element))
