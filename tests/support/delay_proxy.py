#!/usr/bin/python3
"""A TCP proxy that stands in for a slow link (a mobile network) in the exchange tests.

Forwards every connection it takes to --to HOST:PORT. Each chunk, in either direction, reaches
the other side --delay milliseconds after it arrived, in the order it came: --delay 150 makes a
300 ms round trip. --greeting holds the server's first bytes back a further number of
milliseconds, as a server that is slow to greet does.

Put it in front of the control connection only: the passive data connections that the server
announces go straight to the server.

The first line on stdout is the port; then it runs until killed.
"""
import argparse
import queue
import socket
import socketserver
import threading
import time

from parent_watch import exit_with_parent

args = None


def parse_args():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--to", required=True, help="HOST:PORT to forward to ([::1]:PORT for IPv6)")
    p.add_argument("--delay", type=int, default=0, help="one-way delay in milliseconds")
    p.add_argument("--greeting", type=int, default=0, help="extra delay of the server's first bytes, ms")
    p.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    p.add_argument("--port", type=int, default=0, help="0 picks a free port")
    return p.parse_args()


def split_address(text):
    host, _, port = text.rpartition(":")
    return host.strip("[]"), int(port)


def carry(source, target, first_extra_ms):
    """Moves what source sends to target, each chunk held for the link's delay; returns at the end."""
    chunks = queue.Queue()

    def deliver():
        while True:
            due, data = chunks.get()
            pause = due - time.monotonic()
            if pause > 0:
                time.sleep(pause)
            try:
                if data is None:
                    target.shutdown(socket.SHUT_WR)
                    return
                target.sendall(data)
            except OSError:
                # The far side is gone: stop reading too, so the other direction ends as well.
                shut(source)
                return

    sender = threading.Thread(target=deliver, daemon=True)
    sender.start()
    extra_ms = first_extra_ms
    while True:
        try:
            data = source.recv(65536)
        except OSError:
            data = b""
        chunks.put((time.monotonic() + (args.delay + extra_ms) / 1000.0, data or None))
        extra_ms = 0
        if not data:
            break
    sender.join()


def shut(sock):
    try:
        sock.shutdown(socket.SHUT_RDWR)
    except OSError:
        pass


class Handler(socketserver.BaseRequestHandler):
    def handle(self):
        try:
            server = socket.create_connection(split_address(args.to), timeout=10)
        except OSError:
            return
        server.settimeout(None)
        try:
            back = threading.Thread(target=carry, args=(server, self.request, args.greeting), daemon=True)
            back.start()
            carry(self.request, server, 0)
            back.join()
        finally:
            server.close()


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


class Server6(Server):
    address_family = socket.AF_INET6


def main():
    global args
    args = parse_args()
    exit_with_parent()
    kind = Server6 if ":" in args.host else Server
    server = kind((args.host, args.port), Handler)
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    threading.current_thread().name = "delay-proxy"
    main()
