"""A small HTTP server on 127.0.0.1 for the request tests.

Prints its port on the first line of standard output, then serves until standard input
closes (the test ends) or two minutes have passed, whichever comes first.

  GET  /text/WORD     200, body WORD
  GET  /status/N      status N, body "status N"
  GET  /slow/S        sleeps S seconds, then 200 "slow"
  GET  /redirect      302 to /text/moved
  GET  /binary/N      200, N bytes counting 0..255 over and over
  POST /echo          200, body "METHOD|X-Test header|Content-Length|" + the request body
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import loopback_http  # noqa: E402


class Handler(loopback_http.Handler):
    def do_GET(self):
        parts = self.path.strip("/").split("/")
        if parts[0] == "text" and len(parts) == 2:
            self.answer(200, parts[1].encode())
        elif parts[0] == "status" and len(parts) == 2:
            code = int(parts[1])
            self.answer(code, b"" if code == 204 else ("status %d" % code).encode())
        elif parts[0] == "slow" and len(parts) == 2:
            time.sleep(min(float(parts[1]), 30.0))
            self.answer(200, b"slow")
        elif parts[0] == "redirect":
            self.answer(302, b"", [("Location", "/text/moved")])
        elif parts[0] == "binary" and len(parts) == 2:
            self.answer(200, bytes(i % 256 for i in range(int(parts[1]))))
        else:
            self.answer(404, b"unknown")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", "0"))
        body = self.rfile.read(length)
        prefix = "%s|%s|%d|" % (self.command, self.headers.get("X-Test", ""), length)
        if self.path == "/echo":
            self.answer(200, prefix.encode() + body)
        else:
            self.answer(404, b"unknown")


if __name__ == "__main__":
    loopback_http.serve(Handler)
