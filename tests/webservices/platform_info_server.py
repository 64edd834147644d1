# A loopback platform information server for the end-to-end test: serves the document given
# on the command line at /info.aspx when the query carries the client version, prints its
# port, and stops after 60 seconds at the latest.
import http.server
import sys
import threading
import urllib.parse

DOCUMENT = open(sys.argv[1], "rb").read()


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        url = urllib.parse.urlparse(self.path)
        query = urllib.parse.parse_qs(url.query)
        if url.path == "/info.aspx" and query.get("version") == ["2.5.1.0"]:
            code, body = 200, DOCUMENT
        else:
            code, body = 404, b"unknown"
        self.send_response(code)
        self.send_header("Content-Type", "text/xml; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
threading.Timer(60, server.shutdown).start()
print(server.server_address[1], flush=True)
server.serve_forever()
