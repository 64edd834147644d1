"""A scripted game-server peer for the network tests (Python 3 standard library only).

The peer listens on 127.0.0.1 on an ephemeral port, in an asyncio loop on a thread of its
own. It unframes every request the client sends, checks each header strictly, records it,
and answers with the reaction the test scripted for that request id:

    peer = TestPeer()                           # started; peer.port is the port
    peer.on(43, [Send(frame(44, b"\\x00"))])     # canned answer
    peer.on(45, [Delay(300), Send(frame(46))])  # answer 300 ms later
    peer.on(47, [Send(data, chunk=1)])          # delivered byte by byte
    peer.on(49, [Send(frame(50, b"ab")[:7]), Close()])  # close inside a frame
    peer.on(51, [])                             # no answer at all
    peer.push(frame(2, b"..."))                 # a server push on the open connection
    peer.wait_for(lambda: len(peer.requests) == 2)
    peer.close()

Reactions of one connection run in the order their requests arrived; a reaction scripted
with once=True is used for one request only (the next one of that id falls back to the
standing reaction, or to no answer).
"""

import asyncio
import socket
import struct
import threading
import time

import catalogue  # the message layouts: frames built and requests read by field names
from catalogue import HEADER_SIZE, VERSION
from catalogue.codec import HEADER

MAX_ID = 150
# The client's outgoing queue never holds more than this many bytes.
MAX_FRAME = 65536


def frame(msg_id, payload=b"", version=VERSION, total=None):
    """One frame: the 12-byte header and the payload. `total` overrides the length word."""
    if total is None:
        total = len(payload) + HEADER_SIZE
    return HEADER.pack(version, total & 0xFFFFFFFF, msg_id) + payload


def message(name, values=None, check=True):
    """The frame of a catalogue message built from its field values (see catalogue)."""
    return catalogue.message_frame(name, values, check)


class Send:
    """Write bytes, optionally in chunks of `chunk` bytes with `gap_ms` between them."""

    def __init__(self, data, chunk=None, gap_ms=2):
        self.data = bytes(data)
        self.chunk = chunk
        self.gap_ms = gap_ms


class Delay:
    def __init__(self, ms):
        self.ms = ms


class Close:
    """An orderly close (FIN) after the bytes written so far."""


class Reset:
    """An abortive close: the client sees a connection reset."""


class Request:
    def __init__(self, conn, msg_id, payload, version, total):
        self.conn = conn
        self.id = msg_id
        self.payload = payload
        self.version = version
        self.total = total

    def fields(self):
        """The request's field values decoded with the message catalogue."""
        return catalogue.decode(self.id, self.payload)

    def __repr__(self):
        return "Request(conn=%d, id=%d, payload=%s)" % (self.conn, self.id, self.payload.hex())


class HeaderError(Exception):
    pass


def check_header(version, total, msg_id):
    """Every client frame must carry the client version, a sane length and a known id."""
    if version != VERSION:
        raise HeaderError("version word 0x%08x, expected 0x%08x" % (version, VERSION))
    if total < HEADER_SIZE:
        raise HeaderError("total length %d is below the header size" % total)
    if total > MAX_FRAME:
        raise HeaderError("total length %d is above %d" % (total, MAX_FRAME))
    if not 0 <= msg_id <= MAX_ID:
        raise HeaderError("message id %d outside 0..%d" % (msg_id, MAX_ID))


class FrameReader:
    """Splits a byte stream into (version, total, id, payload) frames, checking headers."""

    def __init__(self):
        self.buffer = b""

    def feed(self, data):
        self.buffer += data
        frames = []
        while len(self.buffer) >= HEADER_SIZE:
            version, total, msg_id = HEADER.unpack_from(self.buffer)
            check_header(version, total, msg_id)
            if len(self.buffer) < total:
                break
            frames.append((version, total, msg_id, self.buffer[HEADER_SIZE:total]))
            self.buffer = self.buffer[total:]
        return frames


class _Connection:
    def __init__(self, index, reader, writer):
        self.index = index
        self.reader = reader
        self.writer = writer
        self.queue = asyncio.Queue()
        self.closed = False


class TestPeer:
    def __init__(self):
        self.requests = []
        self.errors = []
        self.connections = 0
        self.closed_by_client = 0
        self.finished = 0  # connections the peer is done with: read to the end, answers out
        self._reactions = {}
        self._once = {}
        self._lock = threading.Lock()
        self._open = []
        self._loop = asyncio.new_event_loop()
        self._server = None
        started = threading.Event()
        self._thread = threading.Thread(target=self._run, args=(started,), daemon=True)
        self._thread.start()
        if not started.wait(5):
            raise RuntimeError("peer did not start")
        self.port = self._server.sockets[0].getsockname()[1]

    # -- scripting -------------------------------------------------------------------
    def on(self, request_id, steps, once=False):
        with self._lock:
            if once:
                self._once.setdefault(request_id, []).append(list(steps))
            else:
                self._reactions[request_id] = list(steps)

    def push(self, data, conn=None):
        """Writes bytes to an open connection (the newest one unless `conn` is given)."""
        def pick():
            candidates = [c for c in self._open if not c.closed]
            if conn is not None:
                candidates = [c for c in candidates if c.index == conn]
            return candidates[-1] if candidates else None
        target = self._call(pick)
        if target is None:
            raise RuntimeError("no open connection to push on")
        self._loop.call_soon_threadsafe(target.queue.put_nowait, [Send(data)])

    def wait_for(self, condition, timeout=5.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            with self._lock:
                if condition():
                    return True
            time.sleep(0.005)
        with self._lock:
            return bool(condition())

    def wait_until_done(self, timeout=10.0):
        """Waits until the peer is done with every connection it accepted (what a client
        closed is counted in closed_by_client only once the peer has seen the end)."""
        return self.wait_for(lambda: self.finished == self.connections, timeout)

    def request_ids(self):
        with self._lock:
            return [r.id for r in self.requests]

    def close(self):
        async def shutdown():
            self._server.close()
            for c in self._open:
                if not c.closed:
                    c.writer.transport.abort()
            await self._server.wait_closed()
        asyncio.run_coroutine_threadsafe(shutdown(), self._loop).result(5)
        self._loop.call_soon_threadsafe(self._loop.stop)
        self._thread.join(5)

    # -- the loop thread -------------------------------------------------------------
    def _call(self, fn):
        async def run():
            return fn()
        return asyncio.run_coroutine_threadsafe(run(), self._loop).result(5)

    def _run(self, started):
        asyncio.set_event_loop(self._loop)

        async def start():
            self._server = await asyncio.start_server(self._serve, "127.0.0.1", 0)
        self._loop.run_until_complete(start())
        started.set()
        self._loop.run_forever()
        self._loop.close()

    def _reaction_for(self, msg_id):
        with self._lock:
            queued = self._once.get(msg_id)
            if queued:
                return queued.pop(0)
            return list(self._reactions.get(msg_id, []))

    async def _serve(self, reader, writer):
        sock = writer.get_extra_info("socket")
        sock.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)
        with self._lock:
            self.connections += 1
            conn = _Connection(self.connections, reader, writer)
            self._open.append(conn)
        try:
            await self._converse(conn)
        finally:
            with self._lock:
                self.finished += 1

    async def _converse(self, conn):
        reader, writer = conn.reader, conn.writer
        responder = asyncio.ensure_future(self._respond(conn))
        unframer = FrameReader()
        try:
            while True:
                data = await reader.read(65536)
                if not data:
                    with self._lock:
                        self.closed_by_client += 1
                    break
                try:
                    frames = unframer.feed(data)
                except HeaderError as error:
                    with self._lock:
                        self.errors.append("conn %d: %s" % (conn.index, error))
                    break
                for version, total, msg_id, payload in frames:
                    with self._lock:
                        self.requests.append(Request(conn.index, msg_id, payload, version, total))
                    conn.queue.put_nowait(self._reaction_for(msg_id))
        except ConnectionError:
            with self._lock:
                self.closed_by_client += 1
        # Let scripted answers still in the queue go out before the socket is dropped.
        await conn.queue.put(None)
        await responder
        if not conn.closed:
            conn.closed = True
            writer.close()

    async def _respond(self, conn):
        while True:
            steps = await conn.queue.get()
            if steps is None:
                return
            for step in steps:
                if conn.closed:
                    break
                try:
                    await self._perform(conn, step)
                except ConnectionError:
                    conn.closed = True

    async def _perform(self, conn, step):
        writer = conn.writer
        if isinstance(step, Delay):
            await asyncio.sleep(step.ms / 1000.0)
        elif isinstance(step, Send):
            if not step.chunk:
                writer.write(step.data)
                await writer.drain()
                return
            for start in range(0, len(step.data), step.chunk):
                writer.write(step.data[start:start + step.chunk])
                await writer.drain()
                await asyncio.sleep(step.gap_ms / 1000.0)
        elif isinstance(step, Close):
            conn.closed = True
            await writer.drain()
            writer.close()
        elif isinstance(step, Reset):
            conn.closed = True
            sock = writer.get_extra_info("socket")
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            writer.transport.abort()
        else:
            raise TypeError("unknown step %r" % (step,))
