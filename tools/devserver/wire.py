"""Frames on the development server's connections: strict checks of every request frame
the client sends, and the frames of the answers, both through the shared message
catalogue in tools/proto (imported from there, never copied)."""

import sys
from pathlib import Path

# The catalogue lives in the source tree; keep Python from writing caches into it.
sys.dont_write_bytecode = True
_CATALOGUE_DIR = Path(__file__).resolve().parents[1] / "proto"
if str(_CATALOGUE_DIR) not in sys.path:
    sys.path.insert(0, str(_CATALOGUE_DIR))

import catalogue  # noqa: E402  (needs the path above)
from catalogue.codec import HEADER  # noqa: E402

HEADER_SIZE = catalogue.HEADER_SIZE
VERSION = catalogue.VERSION

# Requests the client may send, with the longest payload each one's layout allows: a
# length word above it is refused before any payload byte is buffered.
REQUESTS = {m.id: m for m in catalogue.MESSAGES if m.direction == "CS"}
LARGEST_PAYLOAD = {msg_id: catalogue.largest_payload(msg_id) for msg_id in REQUESTS}


class FrameError(Exception):
    """A frame the server will not read past; the connection is closed."""


class Request:
    def __init__(self, msg_id, values):
        self.id = msg_id
        self.name = REQUESTS[msg_id].name
        self.values = values


class FrameReader:
    """Splits the bytes of one connection into decoded requests. Every header is checked
    as soon as its 12 bytes are in; the payload must decode exactly to the layout of the
    request the header names."""

    def __init__(self):
        self._buffer = bytearray()

    def feed(self, data):
        self._buffer += data

    def next_request(self):
        """The next whole request, None while its bytes are still coming, or FrameError
        (the bytes after a bad frame are never read)."""
        if len(self._buffer) < HEADER_SIZE:
            return None
        version, total, msg_id = HEADER.unpack_from(self._buffer)
        payload_size = check_header(version, total, msg_id)
        if len(self._buffer) < total:
            return None
        payload = bytes(self._buffer[HEADER_SIZE:total])
        del self._buffer[:total]
        try:
            values = catalogue.decode(msg_id, payload)
        except catalogue.DecodeError as error:
            raise FrameError("%s (%d) payload of %d bytes does not decode: %s"
                             % (REQUESTS[msg_id].name, msg_id, payload_size, error))
        return Request(msg_id, values)

    def pending(self):
        """Bytes of an incomplete frame still waiting for the rest."""
        return len(self._buffer)


def check_header(version, total, msg_id):
    """The payload size the header announces, or FrameError."""
    if version != VERSION:
        raise FrameError("version word 0x%08x, expected 0x%08x" % (version, VERSION))
    if total < HEADER_SIZE:
        raise FrameError("total length %d is below the header size %d" % (total, HEADER_SIZE))
    if msg_id not in REQUESTS:
        what = "an answer id" if msg_id in catalogue.BY_ID else "not a message id"
        raise FrameError("message id %d is %s, not a request" % (msg_id, what))
    payload_size = total - HEADER_SIZE
    if payload_size > LARGEST_PAYLOAD[msg_id]:
        raise FrameError("%s (%d) announces %d payload bytes, at most %d fit its layout"
                         % (REQUESTS[msg_id].name, msg_id, payload_size,
                            LARGEST_PAYLOAD[msg_id]))
    return payload_size


def answer_frame(name, values):
    """The frame of an answer built from its field values; the catalogue checks every
    count and text against its capacity."""
    return catalogue.message_frame(name, values)
