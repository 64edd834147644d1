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
import http.server
import sys
import threading
import time

MAX_LIFETIME = 120.0


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass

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


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    print(server.server_address[1], flush=True)

    def stop_when_stdin_closes():
        sys.stdin.read()
        server.shutdown()

    threading.Thread(target=stop_when_stdin_closes, daemon=True).start()
    deadline = threading.Timer(MAX_LIFETIME, server.shutdown)
    deadline.daemon = True
    deadline.start()
    server.serve_forever()
    server.server_close()
    sys.exit(0)


if __name__ == "__main__":
    main()
