#!/usr/bin/python3
"""A loopback FTP server for tests.

Serves --root on 127.0.0.1 at a free port, prints that port on the first line of standard
output and appends every command it receives to --log, one per line. Variants:
  --refuse-rest     answers REST with 502
  --drop-after N    closes the data connection of a download after N bytes
  --hostile-list    answers LIST with names that try to escape the listed folder
  --rate N          sends downloads at N bytes a second
  --odd-reply CMD=KIND
                    answers CMD with a multi-line reply that never ends ("endless"), one line
                    of 100 KiB ("long-line") or 50 lines of help ("fifty-lines")
It stops when standard input closes, so a test that dies never leaves it behind.
"""
import argparse
import os
import sys
import threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, DTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

HOSTILE_LINES = [
    "-rw-r--r--   1 owner    group          5 Jan 01 12:00 ../escape.bin",
    "-rw-r--r--   1 owner    group          5 Jan 01 12:00 ..",
    "-rw-r--r--   1 owner    group          5 Jan 01 12:00 sub/inner.bin",
    "-rw-r--r--   1 owner    group          5 Jan 01 12:00 back\\slash.bin",
    "-rw-r--r--   1 owner    group          5 Jan 01 12:00 bell\x07.bin",
    "drwxr-xr-x   2 owner    group       4096 Jan 01 12:00 ../../up",
    "-rw-r--r--   1 owner    group          5 Jan 01 12:00 good.bin",
]


class OddReply:
    """The reply of --odd-reply, produced in chunks as the client reads it."""

    def __init__(self, kind):
        self.kind = kind
        self.done = False

    def more(self):
        if self.kind == "endless":
            return b"".join(b"214-more help, line after line, and never the last one\r\n" for _ in range(1000))
        if self.done:
            return b""
        self.done = True
        if self.kind == "long-line":
            return b"214 " + b"x" * (100 * 1024) + b"\r\n"
        lines = [b"214-The following commands are recognized:"]
        lines += [b" COMMAND%02d  does the thing number %02d of this server's many" % (i, i) for i in range(50)]
        lines.append(b"214 Help OK.")
        return b"\r\n".join(lines) + b"\r\n"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--log", required=True)
    parser.add_argument("--user", default="user")
    parser.add_argument("--password", default="secret")
    parser.add_argument("--refuse-rest", action="store_true")
    parser.add_argument("--drop-after", type=int, default=0)
    parser.add_argument("--hostile-list", action="store_true")
    parser.add_argument("--rate", type=int, default=0)
    parser.add_argument("--odd-reply", default="=")
    args = parser.parse_args()

    odd_command, odd_kind = args.odd_reply.split("=", 1)
    if odd_command and odd_kind not in ("endless", "long-line", "fifty-lines"):
        parser.error("--odd-reply: unknown kind " + odd_kind)
    log = open(args.log, "a", encoding="utf-8", buffering=1)
    drop_after = args.drop_after

    base = ThrottledDTPHandler if args.rate else DTPHandler
    if args.rate:
        ThrottledDTPHandler.write_limit = args.rate

    class DroppingDTPHandler(base):
        def send(self, data):
            if drop_after and not self.receive:
                room = drop_after - self.tot_bytes_sent
                if room <= 0:
                    self.close()
                    return 0
                data = data[:room]
            return super().send(data)

    class LoggingHandler(FTPHandler):
        def pre_process_command(self, line, cmd, arg):
            log.write(line + "\n")
            if cmd == "REST" and args.refuse_rest:
                self.respond("502 Command not implemented.")
                return
            if cmd == odd_command:
                self.push_with_producer(OddReply(odd_kind))
                return
            if cmd == "LIST" and args.hostile_list:
                self.push_dtp_data("\r\n".join(HOSTILE_LINES).encode("utf-8") + b"\r\n",
                                   isproducer=False, cmd="LIST")
                return
            super().pre_process_command(line, cmd, arg)

    LoggingHandler.dtp_handler = DroppingDTPHandler
    LoggingHandler.use_sendfile = not drop_after and not args.rate
    LoggingHandler.auth_failed_timeout = 0.1
    LoggingHandler.permit_foreign_addresses = False
    LoggingHandler.passive_ports = None

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.root, perm="elradfmwMT")
    LoggingHandler.authorizer = authorizer
    LoggingHandler.banner = "test peer ready"

    server = FTPServer(("127.0.0.1", 0), LoggingHandler)
    print(server.socket.getsockname()[1], flush=True)

    def watch_stdin():
        sys.stdin.read()
        server.close_all()
        os._exit(0)

    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(handle_exit=False)


if __name__ == "__main__":
    import logging
    logging.basicConfig(level=logging.CRITICAL)
    main()
