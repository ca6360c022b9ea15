#!/usr/bin/env python3
"""The site server sends what a real host sends: the precompressed copy the
browser accepts, with its Content-Encoding and the original's type, and the
file itself otherwise. Standard library only; run by ./dotcat test."""
import gzip
import os
import sys
import tempfile
import threading
import time
import unittest
import urllib.error
import urllib.request

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import serve_site  # noqa: E402

MODULE = b"\0asm" + bytes(range(256)) * 64


class ServeSiteTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = tempfile.mkdtemp(prefix="dotcat-site-")
        cls.write("dotcat.wasm", MODULE)
        cls.write("dotcat.wasm.gz", gzip.compress(MODULE, mtime=0))
        cls.write("dotcat.wasm.br", b"pretend brotli")
        cls.write("icon.png", b"\x89PNG picture")
        cls.write("old.js", b"var fresh = 1;")
        cls.write("old.js.gz", gzip.compress(b"var stale = 1;", mtime=0))
        past = time.time() - 100
        os.utime(os.path.join(cls.site, "old.js.gz"), (past, past))
        cls.wire = serve_site.WireCounter()
        cls.server = serve_site.make_server(cls.site, counter=cls.wire)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()

    @classmethod
    def tearDownClass(cls):
        cls.server.shutdown()
        for name in os.listdir(cls.site):
            os.remove(os.path.join(cls.site, name))
        os.rmdir(cls.site)

    @classmethod
    def write(cls, name, data):
        with open(os.path.join(cls.site, name), "wb") as f:
            f.write(data)

    def get(self, path, accept=None):
        request = urllib.request.Request(f"http://127.0.0.1:{self.server.server_address[1]}/{path}")
        if accept is not None:
            request.add_header("Accept-Encoding", accept)
        with urllib.request.urlopen(request, timeout=10) as response:
            return response.headers, response.read()

    def test_each_browser_gets_the_copy_it_accepts(self):
        cases = [
            ("gzip, deflate, br", "br", b"pretend brotli"),
            ("gzip, deflate", "gzip", gzip.compress(MODULE, mtime=0)),
            ("br;q=0, gzip", "gzip", gzip.compress(MODULE, mtime=0)),
            ("identity", None, MODULE),
            (None, None, MODULE),
        ]
        for accept, coding, body in cases:
            with self.subTest(accept=accept):
                headers, data = self.get("dotcat.wasm", accept)
                self.assertEqual(headers.get("Content-Encoding"), coding)
                self.assertEqual(headers.get("Content-Type"), "application/wasm")
                self.assertEqual(int(headers["Content-Length"]), len(body))
                self.assertEqual(data, body)
                if coding:
                    self.assertEqual(headers.get("Vary"), "Accept-Encoding")

    def test_a_file_without_copies_or_with_a_stale_one_is_sent_as_it_is(self):
        headers, data = self.get("icon.png", "gzip, br")
        self.assertIsNone(headers.get("Content-Encoding"))
        self.assertEqual(data, b"\x89PNG picture")
        headers, data = self.get("old.js", "gzip")
        self.assertIsNone(headers.get("Content-Encoding"))
        self.assertEqual(data, b"var fresh = 1;")

    def test_the_copies_are_not_served_under_their_own_names(self):
        for name in ("dotcat.wasm.gz", "dotcat.wasm.br"):
            with self.subTest(name=name):
                with self.assertRaises(urllib.error.HTTPError) as refused:
                    self.get(name, "gzip, br")
                self.assertEqual(refused.exception.code, 404)

    def test_bytes_on_the_wire_are_the_compressed_ones(self):
        # The server's thread counts a response after the client has it: let earlier ones settle.
        time.sleep(0.3)
        before = self.wire.total()
        self.get("dotcat.wasm", "gzip")
        sent = 0
        for _ in range(50):
            sent = self.wire.total() - before
            if sent:
                break
            time.sleep(0.02)
        self.assertEqual(sent, len(gzip.compress(MODULE, mtime=0)))


if __name__ == "__main__":
    unittest.main(verbosity=1)
