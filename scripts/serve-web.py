#!/usr/bin/env python3
"""Serves the browser build on 127.0.0.1, as `make serve` and the browser tests do.

Files go gzip-compressed to a browser that accepts it (the game's code, data and
page shrink to about a third), with Last-Modified so that a service worker's
check of a file it already has costs a 304 rather than the file again. Every
answer is logged on standard error as "METHOD PATH STATUS".
"""
import argparse
import email.utils
import gzip
import http.server
import mimetypes
import os
import sys
import threading

COMPRESSED_TYPES = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".txt", ".css", ".svg")
mimetypes.add_type("application/wasm", ".wasm")
mimetypes.add_type("application/manifest+json", ".webmanifest")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    root = "."
    _compressed = {}
    _lock = threading.Lock()

    def log_message(self, *args):
        pass

    def answer(self, status, headers=(), body=b""):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)
        path = self.path.split("?", 1)[0]
        sys.stderr.write(f"{self.command} {path} {status}\n")
        sys.stderr.flush()

    def file_for(self):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        parts = [p for p in path.split("/") if p not in ("", ".")]
        if ".." in parts:
            return None
        full = os.path.join(self.root, *parts)
        if os.path.isdir(full):
            full = os.path.join(full, "index.html")
        return full if os.path.isfile(full) else None

    @classmethod
    def compressed(cls, full, stat):
        key = (full, stat.st_mtime_ns, stat.st_size)
        with cls._lock:
            if key not in cls._compressed:
                with open(full, "rb") as f:
                    cls._compressed[key] = gzip.compress(f.read(), compresslevel=9, mtime=0)
            return cls._compressed[key]

    def do_GET(self):
        full = self.file_for()
        if full is None:
            self.answer(404, [("Content-Type", "text/plain")], b"not found\n")
            return
        stat = os.stat(full)
        modified = email.utils.formatdate(int(stat.st_mtime), usegmt=True)
        headers = [("Last-Modified", modified), ("Cache-Control", "no-cache"), ("Vary", "Accept-Encoding")]
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.answer(304, headers)
                    return
            except (TypeError, ValueError):
                pass
        kind = mimetypes.guess_type(full)[0] or "application/octet-stream"
        headers.append(("Content-Type", kind))
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if accepts and full.endswith(COMPRESSED_TYPES):
            headers.append(("Content-Encoding", "gzip"))
            self.answer(200, headers, self.compressed(full, stat))
            return
        with open(full, "rb") as f:
            self.answer(200, headers, f.read())

    do_HEAD = do_GET


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="127.0.0.1")
    options = parser.parse_args()
    Handler.root = os.path.abspath(options.folder)
    # Compressed before the first visit, as a static host keeps them: the first
    # visitor should not wait while the server squeezes the game's files.
    for name in sorted(os.listdir(Handler.root)):
        full = os.path.join(Handler.root, name)
        if os.path.isfile(full) and full.endswith(COMPRESSED_TYPES):
            Handler.compressed(full, os.stat(full))
    server = http.server.ThreadingHTTPServer((options.bind, options.port), Handler)
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
