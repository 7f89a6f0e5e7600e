#!/usr/bin/env python3
"""Serves the browser build's site for phones on the same network.

Hands out FILE.gz for FILE when the browser takes gzip (the build makes them),
with the types a page, its service worker and WebAssembly need, and an ETag on
every file so a browser keeps what it loaded and asks again only whether it
changed (the service worker's install then costs nothing; a new build is seen at
once). Prints the addresses: this machine and its LAN address.
"""
import argparse
import functools
import http.server
import os
import socket
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".html": "text/html; charset=utf-8",
    ".png": "image/png",
}


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"  # browsers revalidate with an ETag only from HTTP/1.1
    def log_message(self, fmt, *args):
        if os.environ.get("PLONKY_WEB_QUIET") != "1":
            super().log_message(fmt, *args)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "not here")
            return None
        ext = os.path.splitext(path)[1]
        gz = path + ".gz"
        use_gz = "gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(gz)
        try:
            f = open(gz if use_gz else path, "rb")
        except OSError:
            self.send_error(404, "not readable")
            return None
        st = os.fstat(f.fileno())
        size = st.st_size
        # A copy the browser (or the service worker's install) already has is not sent again.
        tag = f'"{st.st_mtime_ns:x}-{size:x}{"-gz" if use_gz else ""}"'
        if self.headers.get("If-None-Match") == tag:
            f.close()
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            self.note(0)
            return None
        self.send_response(200)
        self.send_header("ETag", tag)
        self.send_header("Content-Type", TYPES.get(ext, "application/octet-stream"))
        self.send_header("Content-Length", str(size))
        if use_gz:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        # Kept, and checked against the ETag before each use: a new build is seen at once.
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        self.note(size)
        return f

    def note(self, size):
        # PLONKY_WEB_LOG=FILE: one line a request, "PATH STATUS-BYTES", for the tests' download figures.
        log = os.environ.get("PLONKY_WEB_LOG")
        if log:
            with open(log, "a", encoding="utf-8") as out:
                out.write(f"{self.path} {size}\n")


def lan_address():
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    try:
        s.connect(("192.0.2.1", 9))  # no packet is sent: this only picks the outgoing interface
        return s.getsockname()[0]
    except OSError:
        return None
    finally:
        s.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--site", required=True)
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--bind", default="0.0.0.0")
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.site)
    server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    port = server.server_address[1]
    print(f"Plonky Stars is served at http://localhost:{port}/", flush=True)
    lan = lan_address()
    if lan and args.bind in ("0.0.0.0", ""):
        print(f"On a phone on the same network: http://{lan}:{port}/", flush=True)
        print("(Offline play and home-screen install need https or localhost; over the network the game plays online.)",
              flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
