#!/usr/bin/env python3
"""Serves the browser build the way a real host does.

Beside each compressible file of the site (dotcat.js, dotcat.wasm, index.html)
the build leaves precompressed copies, NAME.br and NAME.gz. A browser that
accepts brotli gets NAME.br, else one that accepts gzip gets NAME.gz, each with
its Content-Encoding and the original file's type; anything else gets the file
itself. The copies are never served under their own names. The server counts
the bytes it sends, so a test can report what went over the wire.

usage: serve_site.py SITE_DIR [--port P] [--bind ADDRESS]
"""
import argparse
import functools
import http.server
import os
import threading

# Preferred first: what the browser accepts decides among these.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted_encodings(header):
    """The content codings an Accept-Encoding header allows (q=0 refuses one)."""
    accepted = set()
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        name = fields[0].lower()
        if not name:
            continue
        refused = any(f.replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000") for f in fields[1:])
        if not refused:
            accepted.add(name)
    return accepted


class WireCounter:
    """Bytes of response bodies sent, per path and in all; shared by the server's threads."""

    def __init__(self):
        self._lock = threading.Lock()
        self.by_path = {}

    def add(self, path, count):
        with self._lock:
            self.by_path[path] = self.by_path.get(path, 0) + count

    def total(self):
        with self._lock:
            return sum(self.by_path.values())


class PrecompressedHandler(http.server.SimpleHTTPRequestHandler):
    counter = None  # a WireCounter, set by make_server

    def log_message(self, *_):
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if path.endswith((".br", ".gz")):
            self.send_error(404, "File not found")
            return None
        if os.path.isfile(path):
            accepted = accepted_encodings(self.headers.get("Accept-Encoding"))
            for coding, suffix in ENCODINGS:
                packed = path + suffix
                # A copy older than its file is stale: serve the file itself.
                if coding in accepted and os.path.isfile(packed) and \
                        os.path.getmtime(packed) >= os.path.getmtime(path):
                    return self._send_file(packed, self.guess_type(path), coding)
        return super().send_head()

    def _send_file(self, path, content_type, coding):
        f = open(path, "rb")
        try:
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Encoding", coding)
            self.send_header("Content-Length", str(size))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return f
        except BaseException:
            f.close()
            raise

    def copyfile(self, source, outputfile):
        counted = _CountingWriter(outputfile)
        super().copyfile(source, counted)
        if self.counter is not None:
            self.counter.add(self.path.split("?", 1)[0], counted.count)


class _CountingWriter:
    def __init__(self, out):
        self.out = out
        self.count = 0

    def write(self, data):
        self.count += len(data)
        return self.out.write(data)


def make_server(site, port=0, bind="127.0.0.1", counter=None):
    """A threading server for `site` (port 0 picks a free one); serve_forever() runs it."""
    handler = type("SiteHandler", (PrecompressedHandler,), {"counter": counter})
    return http.server.ThreadingHTTPServer((bind, port), functools.partial(handler, directory=site))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    args = parser.parse_args()
    server = make_server(args.site, args.port, args.bind)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
