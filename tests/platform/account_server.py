"""A stand-in for the own-channel account service, on 127.0.0.1, for the account tests.

Prints its port on the first line of standard output, then serves until standard input
closes or two minutes have passed.

  GET /account/NAME/PASSWORD/MAC/CODE   the answer chosen by NAME (see ANSWERS; any other
                                        name gets the "good" answer)
  GET /last                             the raw request path of the last account request
"""
import http.server
import sys
import threading
import time
import urllib.parse

MAX_LIFETIME = 120.0
TICKET = "0123456789abcdef0123456789abcdef0123"

ANSWERS = {
    "good": (200, '{"result":1,"username":"own-player","authticket":"%s","userid":-7}' % TICKET),
    "three": (200, '{"result":3}'),
    "status500": (500, '{"result":1}'),
    "empty": (200, ""),
    "html": (200, "<html>busy</html>"),
    "array": (200, "[1]"),
    "textresult": (200, '{"result":"1"}'),
    "noresult": (200, '{"username":"x"}'),
    "textid": (200, '{"result":1,"username":"n","authticket":"t","userid":"12"}'),
    "bigid": (200, '{"result":1,"username":"n","authticket":"t","userid":5000000000}'),
    "numbername": (200, '{"result":1,"username":7,"authticket":"t","userid":12}'),
    "noticket": (200, '{"result":1,"username":"n","userid":12}'),
    "trailing": (200, '{"result":1} x'),
    "deep": (200, '{"a":' * 5000 + "1" + "}" * 5000),
}


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    last_path = ""

    def log_message(self, *args):
        pass

    def answer(self, status, body):
        data = body.encode()
        self.send_response(status)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        try:
            self.wfile.write(data)
        except (BrokenPipeError, ConnectionResetError):
            pass

    def do_GET(self):
        if self.path == "/last":
            self.answer(200, Handler.last_path)
            return
        parts = self.path.split("/")
        if len(parts) != 6 or parts[1] != "account":
            self.answer(404, "unknown")
            return
        Handler.last_path = self.path
        name = urllib.parse.unquote(parts[2])
        if name.startswith("slow"):
            time.sleep(min(float(name[4:] or "3"), 30.0))
            self.answer(200, ANSWERS["good"][1])
            return
        self.answer(*ANSWERS.get(name, ANSWERS["good"]))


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


if __name__ == "__main__":
    main()
