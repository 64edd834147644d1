"""Drives net_harness (the real core) over JSON lines and collects what it prints."""

import json
import os
import subprocess

DT = 1.0 / 32  # exact in binary, so frame counts are exact


class Harness:
    def __init__(self, args=()):
        path = os.environ.get("NET_HARNESS")
        if not path:
            raise RuntimeError("NET_HARNESS must name the net_harness executable")
        self.proc = subprocess.Popen([path, *args], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, text=True, bufsize=1)
        self.events = []   # (frame, name, args)
        self.boxes = []    # (frame, title, text)
        self.logs = []
        self.msgs = []     # (frame, id, data hex)
        self.frame = 0

    def command(self, name, **fields):
        fields["cmd"] = name
        self.proc.stdin.write(json.dumps(fields) + "\n")
        self.proc.stdin.flush()
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError("harness ended: " + self.proc.stderr.read())
            try:
                item = json.loads(line)
            except ValueError:
                self.logs.append(line.rstrip("\n"))  # the connector's own diagnostics
                continue
            self.frame = item.get("frame", self.frame)
            if "reply" in item:
                if item["reply"] == "error":
                    raise RuntimeError(item["error"])
                return item
            if "event" in item:
                self.events.append((item["frame"], item["event"], item["args"]))
            elif "box" in item:
                self.boxes.append((item["frame"], item["box"]["title"], item["box"]["text"]))
            elif "log" in item:
                self.logs.append(item["log"])
            elif "msg" in item:
                self.msgs.append((item["frame"], item["msg"], item.get("data", item.get("class"))))

    def server(self, port, host="127.0.0.1"):
        self.command("server", host=host, port=str(port))

    def send(self, msg_id, payload=b"", show=False):
        return self.command("send", id=msg_id, payload=payload.hex(), show=show)["ok"]

    def ack_finish(self, event, args=()):
        self.command("ackfinish", event=event, args=list(args))

    def pump(self, frames=1, dt=DT, sleep_ms=0, wait_ms=0):
        self.command("pump", frames=frames, dt=dt, sleep_ms=sleep_ms, wait_ms=wait_ms)

    def pump_until(self, condition, max_frames=2000, dt=DT, sleep_ms=2, wait_ms=0):
        """Pumps one frame at a time (with a real pause for the sockets, and with wait_ms
        each frame also waits that long at most for awaited answers) until the condition
        holds; returns whether it did."""
        for _ in range(max_frames):
            if condition():
                return True
            self.pump(1, dt, sleep_ms, wait_ms)
        return condition()

    def state(self):
        return self.command("state")

    def event_names(self):
        return [(name, args) for _, name, args in self.events]

    def close(self):
        try:
            self.command("quit")
        finally:
            self.proc.stdin.close()
            self.proc.wait(10)
            err = self.proc.stderr.read()
            self.proc.stdout.close()
            self.proc.stderr.close()
        if self.proc.returncode != 0:
            raise RuntimeError("harness exited with %d: %s" % (self.proc.returncode, err))
        return err


def answer(msg_id, data=b""):
    """The payload of the harness's stand-in answers: a uint8 length and the bytes."""
    from peer import frame
    return frame(msg_id, bytes([len(data)]) + data)
