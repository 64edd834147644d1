"""Shared pieces of the tests' loopback HTTP servers.

Handler is a request handler base with quiet logging and one way to answer. serve(handler)
serves on 127.0.0.1 at a free port, prints that port on the first line of standard output,
and stops when standard input closes (the test ends) or two minutes have passed, whichever
comes first. ServerProcess.h beside this file starts such a server for a C++ test.
"""
import http.server
import sys
import threading

MAX_LIFETIME = 120.0


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def answer(self, status, body, headers=()):
        """Sends the status, the headers and the body (bytes, or text sent as UTF-8)."""
        if isinstance(body, str):
            body = body.encode()
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        try:
            self.wfile.write(body)
        except (BrokenPipeError, ConnectionResetError):
            pass


def serve(handler):
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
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
