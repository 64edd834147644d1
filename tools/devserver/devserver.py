#!/usr/bin/env python3
"""The development game server: a small in-memory game for running the client locally.

    python3 tools/devserver/devserver.py [--host 127.0.0.1] [--port N] [--seed N] [--log FILE]
                                         [--resources DIR [--resources-port N]]

When it is ready it prints one line, "devserver listening on 127.0.0.1:PORT", on standard
output (after "devserver resources on http://127.0.0.1:PORT/" with --resources); everything
else goes to the log (standard error unless --log is given).
"""

import argparse
import asyncio
import ipaddress
import logging
import os
import random
import signal
import sys

import handlers
import resources
import wire
import world as game

DESCRIPTION = """\
A development tool, not the real game server. It plays a tiny in-memory game so that the
client can be run locally: version check, account lookup, registration (each new player
gets a starting collection of cards, a team, equipment and chips drawn from the seed),
login, the player record and the lists the client refreshes after login, stamina and card
sale, friends and mail (two resident players, Mira 9001 and Tomas 9002, are always there:
every new player finds a friend request from Mira and a welcome mail with a gift of golds;
the residents accept a friend request at once and answer a mail), quest prizes, the
arena's list of opponents, and fights: entering a stage of the story instance answers with
an instance fight (wave by wave, then its statement), the arena with a fight whose record
can be replayed. The fights come from a small seeded simulator with its own simple rules;
the real server decides every fight. Other requests are logged and get no answer.

There is no persistence: every account is lost when the process ends. There is no
security: traffic is in clear and anyone who can reach the port can play. It is for local
use only and refuses to bind to anything but a loopback address."""

EPILOG = """\
When ready it prints "devserver listening on HOST:PORT" on standard output (flushed), so
that scripts can read the port; with --port 0 the system picks a free one. With
--resources DIR it also serves DIR as the resource server over plain HTTP on the same
loopback address (the game's downloader fetches "version.txt", "ResConfig.tab" and the
changed files), and prints "devserver resources on http://HOST:PORT/" first: the base
address to give the client (cardcore-run --resource-server). Both are generated from the
folder's files at each request, so a changed picture or script is fetched by the next run. A malformed
frame closes that connection; a request without a live session is answered with
operation result 1 (log in again)."""

READ_SIZE = 65536


def loopback_host(text):
    address = "127.0.0.1" if text == "localhost" else text
    try:
        parsed = ipaddress.ip_address(address)
    except ValueError:
        raise argparse.ArgumentTypeError("%r is not an IP address" % text) from None
    if parsed.version != 4 or not parsed.is_loopback:
        raise argparse.ArgumentTypeError(
            "%s is not an IPv4 loopback address; the development server binds only to "
            "loopback addresses (127.0.0.0/8)" % text)
    return address


def port_number(text):
    try:
        port = int(text)
    except ValueError:
        raise argparse.ArgumentTypeError("%r is not a port number" % text) from None
    if not 0 <= port <= 65535:
        raise argparse.ArgumentTypeError("port %d is outside 0..65535" % port)
    return port


def parse_args(argv):
    parser = argparse.ArgumentParser(
        prog="devserver.py", description=DESCRIPTION, epilog=EPILOG,
        formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--host", type=loopback_host, default="127.0.0.1",
                        help="loopback address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=port_number, default=0,
                        help="port to listen on; 0 (the default) picks a free port")
    parser.add_argument("--seed", type=int, default=None,
                        help="seed of the starting collections (default: a random one, "
                             "written to the log)")
    parser.add_argument("--log", metavar="FILE",
                        help="append the log to FILE instead of standard error")
    parser.add_argument("--resources", metavar="DIR", type=resource_folder,
                        help="also serve DIR as the resource server over HTTP")
    parser.add_argument("--resources-port", type=port_number, default=0, metavar="N",
                        help="port of the resource server; 0 (the default) picks a free port")
    return parser.parse_args(argv)


def resource_folder(text):
    if not os.path.isdir(text):
        raise argparse.ArgumentTypeError("%r is not a folder" % text)
    return text


class Server:
    def __init__(self, world, log):
        self.world = world
        self.log = log
        self._connections = 0

    async def serve(self, reader, writer):
        self._connections += 1
        conn = self._connections
        peer = writer.get_extra_info("peername")
        self.log.info("conn %d: opened from %s:%d", conn, peer[0], peer[1])
        frames = wire.FrameReader()
        ending = "closed by the client"
        try:
            while True:
                data = await reader.read(READ_SIZE)
                if not data:
                    if frames.pending():
                        ending += " inside a frame (%d bytes pending)" % frames.pending()
                    break
                frames.feed(data)
                if not self._answer(conn, frames, writer):
                    ending = "closed after a malformed frame"
                    break
                await writer.drain()
        except ConnectionError as error:
            ending = "lost: %s" % error
        except Exception:
            self.log.exception("conn %d: internal error", conn)
            ending = "closed after an internal error"
        finally:
            writer.close()
            self.log.info("conn %d: %s", conn, ending)

    def _answer(self, conn, frames, writer):
        """Answers every whole request buffered; False after a malformed frame."""
        while True:
            try:
                request = frames.next_request()
            except wire.FrameError as error:
                self.log.warning("conn %d: malformed frame: %s", conn, error)
                return False
            if request is None:
                return True
            outcome = handlers.dispatch(self.world, request)
            self.log.info("conn %d: %s (%d): %s", conn, request.name, request.id, outcome.note)
            for name, fields in outcome.answers:
                writer.write(wire.answer_frame(name, fields))


async def run(args, log):
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 31)
    server = Server(game.World(seed), log)
    resource_server = None
    if args.resources:
        resource_server = resources.ResourceServer(args.resources, args.host, args.resources_port, log)
        resource_server.start()
        log.info("resource server for %s on %s", os.path.abspath(args.resources), resource_server.address)
        print("devserver resources on %s" % resource_server.address, flush=True)
    listener = await asyncio.start_server(server.serve, args.host, args.port)
    host, port = listener.sockets[0].getsockname()[:2]
    if not ipaddress.ip_address(host).is_loopback:
        listener.close()
        raise OSError("bound to %s, which is not a loopback address" % host)
    log.info("development server (not the real game server) on %s:%d, seed %d",
             host, port, seed)
    print("devserver listening on %s:%d" % (host, port), flush=True)
    stop = asyncio.Event()
    loop = asyncio.get_running_loop()
    for signum in (signal.SIGINT, signal.SIGTERM):
        loop.add_signal_handler(signum, stop.set)
    async with listener:
        await stop.wait()
    if resource_server:
        resource_server.stop()
    log.info("stopped")


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    try:
        handler = logging.FileHandler(args.log) if args.log else logging.StreamHandler(sys.stderr)
    except OSError as error:
        print("devserver: cannot open the log file %s: %s" % (args.log, error.strerror or error),
              file=sys.stderr)
        return 1
    handler.setFormatter(logging.Formatter("%(asctime)s devserver %(levelname)s %(message)s"))
    log = logging.getLogger("devserver")
    log.addHandler(handler)
    log.setLevel(logging.INFO)
    try:
        asyncio.run(run(args, log))
    except OSError as error:
        log.error("cannot listen on %s:%d: %s", args.host, args.port, error)
        if args.log:
            print("devserver: cannot listen on %s:%d: %s" % (args.host, args.port, error),
                  file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
