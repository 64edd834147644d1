"""The loopback web server of the engine's HTTP tests.

  GET  /hello   200, body "hi there"; any other path 404 "nope"
  POST any      200, body "got:" + the request body
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import loopback_http  # noqa: E402


class Handler(loopback_http.Handler):
    def do_GET(self):
        if self.path == "/hello":
            self.answer(200, b"hi there")
        else:
            self.answer(404, b"nope")

    def do_POST(self):
        length = int(self.headers.get("Content-Length", 0))
        self.answer(200, b"got:" + self.rfile.read(length))


if __name__ == "__main__":
    loopback_http.serve(Handler)
