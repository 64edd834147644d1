"""The development resource server: serves a folder over HTTP as the game's resource server.

GET /version.txt and GET /ResConfig.tab are worked out from the folder's files at each
request, so a changed file is seen at once: the manifest has one row per file (id, file
name, the MD5 of its bytes in upper-case hexadecimal as the text stamp, its size as the
number stamp, its folder below DIR with a trailing "/" as the server directory), and the
version is a number derived from the manifest, so it changes whenever a file does. Every
other GET serves a file the manifest lists, at its server directory and name; nothing else
is served. Hidden files and folders are left out, and so are files of the folder itself
named "version.txt" or "ResConfig.tab" (the generated ones take their place).
"""

import hashlib
import http.server
import os
import threading
import urllib.parse

VERSION_FILE = "version.txt"
MANIFEST_FILE = "ResConfig.tab"
MANIFEST_HEADER = ("#Id\tFileName\tTextStamp\tNumberStamp\tServerDirectory\n"
                   "INT\tSTRING\tSTRING\tINT\tSTRING\n")
MAX_NUMBER_STAMP = 2**31 - 1


class Catalogue:
    """The folder's files as the client is to see them."""

    def __init__(self, root, log):
        self.root = os.path.realpath(root)
        self.log = log
        self._lock = threading.Lock()
        self._files = {}  # URL path below the base address -> file on disk
        self.manifest = b""
        self.version = b""

    def scan(self):
        """Reads the folder again and returns (version text, manifest text) as bytes."""
        rows, files, seen = [], {}, set()
        for folder, subfolders, names in os.walk(self.root):
            subfolders[:] = sorted(name for name in subfolders if not name.startswith("."))
            relative = os.path.relpath(folder, self.root)
            directory = "" if relative == "." else relative.replace(os.sep, "/") + "/"
            for name in sorted(names):
                if name.startswith(".") or (not directory and name in (VERSION_FILE, MANIFEST_FILE)):
                    continue
                path = os.path.join(folder, name)
                if not os.path.realpath(path).startswith(self.root + os.sep) or not os.path.isfile(path):
                    continue
                if name in seen:
                    self.log.warning("resources: %s%s has the name of another file; left out", directory, name)
                    continue
                seen.add(name)
                with open(path, "rb") as source:
                    data = source.read()
                digest = hashlib.md5(data).hexdigest().upper()
                rows.append("%d\t%s\t%s\t%d\t%s\n" % (len(rows) + 1, name, digest,
                                                       min(len(data), MAX_NUMBER_STAMP), directory))
                files[directory + name] = path
        manifest = (MANIFEST_HEADER + "".join(rows)).encode("utf-8", "surrogateescape")
        version = b"%d\n" % (int(hashlib.md5(manifest).hexdigest()[:7], 16) + 1)
        with self._lock:
            if manifest != self.manifest:
                self.log.info("resources: %d files, version %s", len(rows), version.decode().strip())
            self._files, self.manifest, self.version = files, manifest, version
        return version, manifest

    def file(self, url_path):
        """The bytes of the file the manifest lists at that path, or None."""
        with self._lock:
            path = self._files.get(url_path)
        if path is None:
            return None
        try:
            with open(path, "rb") as source:
                return source.read()
        except OSError:
            return None


def make_handler(catalogue, log):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_GET(self):
            self._answer(send_body=True)

        def do_HEAD(self):
            self._answer(send_body=False)

        def _answer(self, send_body):
            path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path, errors="surrogateescape")
            path = path[1:] if path.startswith("/") else path
            if path in (VERSION_FILE, MANIFEST_FILE):
                version, manifest = catalogue.scan()
                body = version if path == VERSION_FILE else manifest
            else:
                body = catalogue.file(path)
            status = 200 if body is not None else 404
            log.info("resources: GET /%s: %d", path, status)
            body = body if body is not None else b"not found\n"
            self.send_response(status)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if send_body:
                self.wfile.write(body)

    return Handler


class ResourceServer:
    """The HTTP server on its own thread."""

    def __init__(self, folder, host, port, log):
        self.catalogue = Catalogue(folder, log)
        self.catalogue.scan()
        self._server = http.server.ThreadingHTTPServer((host, port), make_handler(self.catalogue, log))
        self._server.daemon_threads = True
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)

    @property
    def address(self):
        host, port = self._server.server_address[:2]
        return "http://%s:%d/" % (host, port)

    def start(self):
        self._thread.start()

    def stop(self):
        self._server.shutdown()
        self._server.server_close()
