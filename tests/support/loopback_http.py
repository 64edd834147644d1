"""Shared pieces of the tests' loopback HTTP servers.

Handler is a request handler base with quiet logging and one way to answer. serve(handler)
serves on 127.0.0.1 at a free port, prints that port on the first line of standard output,
and stops when standard input closes (the test ends) or two minutes have passed, whichever
comes first; with tls=(certificate file, key file) it speaks https. ServerProcess.h beside
this file starts such a server for a C++ test.
"""
import http.server
import ssl
import sys
import threading

MAX_LIFETIME = 120.0


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def handle(self):
        # A client that gives up (a time-out, a refused certificate) is no server error.
        try:
            super().handle()
        except (ConnectionResetError, BrokenPipeError):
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


class _TlsServer(http.server.ThreadingHTTPServer):
    """Completes each TLS handshake on the connection's own thread, so that a client that
    gives up on the certificate cannot hold up the others."""
    context = None

    def finish_request(self, request, client_address):
        try:
            request = self.context.wrap_socket(request, server_side=True)
        except (ssl.SSLError, OSError):
            return
        try:
            super().finish_request(request, client_address)
        finally:
            request.close()


def serve(handler, tls=None):
    if tls:
        server = _TlsServer(("127.0.0.1", 0), handler)
        server.context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        server.context.load_cert_chain(*tls)
    else:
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
