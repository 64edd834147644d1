"""Drives the development server over real sockets: starts it as its own process, reads
the port from its first line, and talks to it with the shared message catalogue."""

import os
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "proto"))
import catalogue  # noqa: E402

DEVSERVER = ROOT / "tools" / "devserver" / "devserver.py"
LISTENING = re.compile(r"^devserver listening on 127\.0\.0\.1:(\d+)$")
NO_SESSION = 0xFFFFFFFF
TIMEOUT = 5.0


class DevServer:
    """One server process on a free loopback port, logging to a temporary file."""

    def __init__(self, seed=7):
        handle, self.log_path = tempfile.mkstemp(prefix="devserver-", suffix=".log")
        os.close(handle)
        self.process = subprocess.Popen(
            [sys.executable, str(DEVSERVER), "--port", "0", "--seed", str(seed),
             "--log", self.log_path],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        ready, _, _ = select.select([self.process.stdout], [], [], TIMEOUT)
        line = self.process.stdout.readline().strip() if ready else ""
        match = LISTENING.match(line)
        if not match:
            self.stop()
            raise RuntimeError("devserver did not start: %r, log: %s" % (line, self.log()))
        self.port = int(match.group(1))

    def stop(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(TIMEOUT)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stdout.close()
        self.process.stderr.close()
        os.unlink(self.log_path)

    def log(self):
        with open(self.log_path, encoding="utf-8") as stream:
            return stream.read()

    def wait_for_log(self, text):
        deadline = time.monotonic() + TIMEOUT
        while time.monotonic() < deadline:
            if text in self.log():
                return True
            time.sleep(0.02)
        return False

    def connect(self):
        return Client(self.port)


class Client:
    """One connection. Answers are decoded exactly, so a badly encoded answer fails."""

    def __init__(self, port):
        self.sock = socket.create_connection(("127.0.0.1", port), timeout=TIMEOUT)
        self.buffer = b""
        self.frames = []   # every answer frame received, as it arrived

    def close(self):
        self.sock.close()

    def send(self, name, values=None):
        self.send_bytes(catalogue.message_frame(name, values))

    def send_bytes(self, data):
        self.sock.sendall(data)

    def receive(self):
        """(answer class, field values) of the next frame."""
        while True:
            try:
                msg_id, payload, end = catalogue.read_frame(self.buffer)
                break
            except catalogue.DecodeError:
                chunk = self.sock.recv(65536)
                if not chunk:
                    raise ConnectionError("closed by the server")
                self.buffer += chunk
        self.frames.append(self.buffer[:end])
        self.buffer = self.buffer[end:]
        return catalogue.lookup(msg_id).name, catalogue.decode(msg_id, payload)

    def request(self, name, values=None, answer=None):
        """Sends one request and returns the answer's fields, checking its class."""
        self.send(name, values)
        got, fields = self.receive()
        if answer is not None and got != answer:
            raise AssertionError("%s answered with %s, expected %s" % (name, got, answer))
        return fields

    def closed_by_server(self):
        """True when the server closes the connection (any bytes before it are kept)."""
        try:
            while True:
                chunk = self.sock.recv(65536)
                if not chunk:
                    return True
                self.buffer += chunk
        except socket.timeout:
            return False
        except ConnectionResetError:
            return True

    def silent(self, seconds=0.3):
        """True when nothing arrives for `seconds` and the connection stays open."""
        self.sock.settimeout(seconds)
        try:
            self.sock.recv(65536)   # bytes or a close: either way not silent
            return False
        except socket.timeout:
            return True
        finally:
            self.sock.settimeout(TIMEOUT)


# -- accounts -------------------------------------------------------------------------

PASSWORD = "&%&%&%"
PLATFORM = 2


def uuid_of(number):
    return bytes([number]) * 16


def mac_of(number):
    return "0000000000%02X" % number


def registration(number, name=None, vocation=1, uuid=None):
    """The fields of a registration request of account `number`, as the client fills them."""
    return {
        "uuid": uuid_of(number) if uuid is None else uuid, "passWord": PASSWORD,
        "mac": mac_of(number), "userName": "player%d" % number if name is None else name,
        "vocation": vocation, "key": NO_SESSION, "uoid": NO_SESSION, "uin": 5000 + number,
        "platform_type": PLATFORM,
    }


def login_request(uuid, password=PASSWORD):
    return {"uuid": uuid, "passWord": password, "login_type": 0, "key": NO_SESSION}


def register_and_login(client, number):
    """Registers account `number` and logs in; the login answer's fields."""
    answer = client.request("PktCS_ReqRegister", registration(number), "PktSC_AckRegister")
    if answer["result"] != 2:
        raise AssertionError("registration %d failed: %r" % (number, answer))
    login = client.request("PktCS_ReqLogin", login_request(uuid_of(number)), "PktSC_AckLogin")
    if login["result"] != 0:
        raise AssertionError("login %d failed: %r" % (number, login))
    return login


def session(login):
    return {"key": login["key"], "uoid": login["uoid"]}


def card_list(client, login, check_code=NO_SESSION):
    return client.request("PktCS_ReqCardInfo", dict(session(login), check_code=check_code),
                          "PktSC_AckCardInfo")


def user_info(client, login):
    answer = client.request("PktCS_ReqUserData", session(login), "PktSC_AckUserData")
    return catalogue.unpack_record("UserInfo", answer["user_info"])
