#!/usr/bin/python3
"""A loopback HTTP server for tests.

Serves the files of --root on 127.0.0.1 at a free port, prints that port on the first line of
standard output and appends "METHOD PATH RANGE" for every request to --log. It answers byte
ranges (206, 416) unless --no-ranges, then always the whole file with 200. Variants:
  --drop-after N     closes the connection after N bytes of a body
  /status/CODE       answers CODE with a small HTML error page holding "Version=error-page"
  /redirect?to=URL   answers 302 to URL
  /stall             sends 10 bytes of 100 and then nothing for 10 seconds
It stops when standard input closes.
"""
import argparse
import os
import sys
import threading
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--no-ranges", action="store_true")
    parser.add_argument("--drop-after", type=int, default=0)
    args = parser.parse_args()
    log = open(args.log, "a", encoding="utf-8", buffering=1)

    class Handler(BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *unused):
            pass

        def send_body(self, status, body, headers=()):
            self.send_response(status)
            for name, value in headers:
                self.send_header(name, value)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            if args.drop_after and len(body) > args.drop_after:
                self.wfile.write(body[:args.drop_after])
                self.wfile.flush()
                self.close_connection = True
                self.connection.shutdown(2)
                return
            self.wfile.write(body)

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            log.write("GET %s %s\n" % (self.path, self.headers.get("Range", "-")))
            if url.path.startswith("/status/"):
                code = int(url.path[len("/status/"):].split("/")[0])
                page = b"<html><body>\r\nVersion=error-page\r\n</body></html>\r\n"
                self.send_body(code, page, [("Content-Type", "text/html")])
                return
            if url.path == "/stall":
                self.send_response(200)
                self.send_header("Content-Length", "100")
                self.end_headers()
                self.wfile.write(b"x" * 10)
                self.wfile.flush()
                __import__("time").sleep(10)
                self.close_connection = True
                return
            if url.path == "/redirect":
                target = urllib.parse.parse_qs(url.query)["to"][0]
                self.send_body(302, b"", [("Location", target)])
                return
            local = os.path.join(args.root, urllib.parse.unquote(url.path).lstrip("/"))
            if not os.path.isfile(local):
                self.send_body(404, b"<html>not found</html>")
                return
            with open(local, "rb") as f:
                data = f.read()
            total = len(data)
            wanted = self.headers.get("Range")
            if wanted and not args.no_ranges and wanted.startswith("bytes="):
                first = int(wanted[6:].split("-")[0])
                if first >= total:
                    self.send_body(416, b"", [("Content-Range", "bytes */%d" % total)])
                    return
                self.send_body(206, data[first:],
                               [("Content-Range", "bytes %d-%d/%d" % (first, total - 1, total))])
                return
            self.send_body(200, data)

    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    print(server.server_address[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
