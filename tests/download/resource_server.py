"""A resource server for the downloader tests, on 127.0.0.1.

    python3 resource_server.py ROOT [CERTIFICATE KEY]

Serves the files below ROOT by GET (with CERTIFICATE and KEY over https), printing its port
on the first line of standard output and stopping when standard input closes. The test
writes "version.txt", "ResConfig.tab" and the files itself. ROOT/rules (read afresh on
every request) makes a file misbehave, one rule a line, "PATH MODE [SECONDS]":

  PATH 404           answers 404
  PATH stall         sends the headers, then nothing for a long time
  PATH short         announces the whole length but sends half the body and closes
  PATH slow SECONDS  waits that long before answering
  PATH corrupt       sends the body with its first byte changed
  PATH empty         sends a 200 with an empty body

GET /_stats answers {"counts": {PATH: requests}, "most_at_once": N}: how often each path was
asked for, and the most requests (other than /_stats) in progress at one time.
"""
import json
import os
import sys
import threading
import time
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import loopback_http  # noqa: E402

ROOT = os.path.realpath(sys.argv[1])
STALL_SECONDS = 60

lock = threading.Lock()
counts = {}
in_progress = 0
most_at_once = 0


def rules():
    try:
        with open(os.path.join(ROOT, "rules")) as text:
            lines = [line.split() for line in text]
    except FileNotFoundError:
        return {}
    return {words[0]: words[1:] for words in lines if len(words) >= 2}


class Handler(loopback_http.Handler):
    def do_GET(self):
        global in_progress, most_at_once
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path).lstrip("/")
        if path == "_stats":
            with lock:
                self.answer(200, json.dumps({"counts": counts, "most_at_once": most_at_once}))
            return
        with lock:
            counts[path] = counts.get(path, 0) + 1
            in_progress += 1
            most_at_once = max(most_at_once, in_progress)
        try:
            self.serve_file(path)
        finally:
            with lock:
                in_progress -= 1

    def serve_file(self, path):
        rule = rules().get(path, [""])
        mode = rule[0]
        file = os.path.realpath(os.path.join(ROOT, path))
        if mode == "404" or not file.startswith(ROOT + os.sep) or not os.path.isfile(file):
            self.answer(404, b"not here")
            return
        with open(file, "rb") as source:
            body = source.read()
        if mode == "slow":
            time.sleep(float(rule[1]))
        if mode == "corrupt" and body:
            body = bytes([body[0] ^ 0xFF]) + body[1:]
        if mode == "empty":
            body = b""
        if mode in ("stall", "short"):
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                if mode == "short":
                    self.wfile.write(body[:len(body) // 2])
                    self.wfile.flush()
                else:
                    self.wfile.flush()
                    time.sleep(STALL_SECONDS)
            except (BrokenPipeError, ConnectionResetError):
                pass
            self.close_connection = True
            return
        self.answer(200, body)


if __name__ == "__main__":
    loopback_http.serve(Handler, tls=tuple(sys.argv[2:4]) if len(sys.argv) >= 4 else None)
