"""The game's message catalogue as data, with a codec and a generator driven by it.

    import catalogue
    payload = catalogue.encode("PktSC_AckLogin", {"result": 0, "key": 7, "uoid": 9})
    values = catalogue.decode(15, payload)          # {"result": 0, "key": 7, ...}
    data = catalogue.message_frame("PktSC_AckLogin", {"result": 7, "vxKey": 1})
    card = catalogue.pack_record("card", {"level": 3})

Field names are those of the message tables with spaces as underscores. Standard library
only; nothing here depends on the C++ tree.
"""

from .codec import (HEADER_SIZE, VERSION, DecodeError, EncodeError, decode, decode_walk,
                    encode, encode_walk, frame, read_frame, text)
from .generator import generate, instances
from .messages import (BY_ID, BY_NAME, FAMILIES, FAMILY_OF, MESSAGES, largest_payload, lookup,
                       registry)
from .packed import pack_record, unpack_record
from .records import RAW_RECORDS, RECORDS


def message_id(message):
    return lookup(message).id


def message_frame(message, values=None, check=True):
    """A whole frame (header and payload) of a message built from its field values."""
    m = lookup(message)
    return frame(m.id, encode(m.name, values, check))


__all__ = [
    "HEADER_SIZE", "VERSION", "DecodeError", "EncodeError", "decode", "decode_walk", "encode",
    "encode_walk", "frame", "read_frame", "text", "generate", "instances", "BY_ID", "BY_NAME",
    "FAMILIES", "FAMILY_OF", "MESSAGES", "largest_payload", "lookup", "registry", "pack_record",
    "unpack_record",
    "RAW_RECORDS", "RECORDS", "message_id", "message_frame",
]
