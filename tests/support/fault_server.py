#!/usr/bin/python3
"""A misbehaving FTP server for the exchange tests.

The first line on stdout is the port; then it runs until killed.

  --mode silent        accept the connection and never send the greeting
  --mode refuse-login  greet, then answer 530 to PASS
  --mode hang          log in normally, never answer the command given by --hang
  --mode cut           serve --size bytes from RETR of any name but stop half-way:
                       --cut close  close the data connection and answer 426
                       --cut lie    close the data connection and answer 226
                       --cut stall  keep the data connection open and send nothing more
                       and take STOR of any name only up to --size / 2 bytes:
                       --cut close  close the data connection and answer 426
                       --cut stall  stop reading and never answer
  --mode trickle       serve RETR of any name one byte every --every seconds, without end
  --mode endless       serve RETR of any name as fast as the client takes it, without end;
                       --size 0 announces no size (SIZE is not implemented)
  --list NAME          every listing holds one file NAME of --size bytes (else listings are empty)
"""
import argparse
import socket
import socketserver
import sys
import threading
import time

from parent_watch import exit_with_parent

args = None


def parse_args():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--mode", required=True, choices=["silent", "refuse-login", "hang", "cut", "trickle", "endless"])
    p.add_argument("--port", type=int, default=0)
    p.add_argument("--hang", default="EPSV,PASV", help="comma-separated commands left unanswered")
    p.add_argument("--size", type=int, default=200000, help="announced size of every file")
    p.add_argument("--cut", default="close", choices=["close", "lie", "stall"])
    p.add_argument("--list", default="", help="the one file every listing names")
    p.add_argument("--every", type=float, default=2.0, help="seconds between the bytes of --mode trickle")
    return p.parse_args()


class Handler(socketserver.StreamRequestHandler):
    def reply(self, text):
        self.wfile.write((text + "\r\n").encode())
        self.wfile.flush()

    def hold(self):
        # Keep the connection open and say nothing until the client gives up.
        try:
            while self.rfile.readline():
                pass
        except OSError:
            pass

    def open_passive(self, extended):
        self.data_listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        self.data_listener.bind(("127.0.0.1", 0))
        self.data_listener.listen(1)
        port = self.data_listener.getsockname()[1]
        if extended:
            self.reply("229 Entering extended passive mode (|||%d|)" % port)
        else:
            self.reply("227 Entering passive mode (127,0,0,1,%d,%d)" % (port >> 8, port & 255))

    def accept_data(self):
        self.data_listener.settimeout(10)
        conn, _ = self.data_listener.accept()
        self.data_listener.close()
        return conn

    def stream(self):
        # Until the client gives up and closes the data connection.
        if args.size > 0:
            self.reply("150 Opening BINARY mode data connection (%d bytes)" % args.size)
        else:
            self.reply("150 Opening BINARY mode data connection")
        conn = self.accept_data()
        chunk = b"x" if args.mode == "trickle" else b"x" * 65536
        try:
            while True:
                conn.sendall(chunk)
                if args.mode == "trickle":
                    time.sleep(args.every)
        except OSError:
            pass
        conn.close()
        self.reply("426 Connection closed; transfer aborted.")

    def retr(self):
        if args.mode in ("trickle", "endless"):
            self.stream()
            return
        size = args.size
        self.reply("150 Opening BINARY mode data connection (%d bytes)" % size)
        conn = self.accept_data()
        conn.sendall(b"x" * (size // 2))
        if args.cut == "stall":
            self.stalled.append(conn)
            return
        conn.close()
        if args.cut == "lie":
            self.reply("226 Transfer complete.")
        else:
            self.reply("426 Connection closed; transfer aborted.")

    def stor(self):
        self.reply("150 Ok to send data.")
        conn = self.accept_data()
        wanted = args.size // 2
        got = 0
        while got < wanted:
            chunk = conn.recv(min(65536, wanted - got))
            if not chunk:
                break
            got += len(chunk)
        if args.cut == "stall":
            self.stalled.append(conn)
            self.hold()
            return False
        conn.close()
        self.reply("426 Connection closed; transfer aborted.")
        return True

    def handle(self):
        self.stalled = []
        if args.mode == "silent":
            self.hold()
            return
        hang = {c.strip().upper() for c in args.hang.split(",")} if args.mode == "hang" else set()
        self.reply("220 Fault server ready.")
        while True:
            try:
                line = self.rfile.readline()
            except OSError:
                return
            if not line:
                return
            text = line.decode(errors="replace").strip()
            cmd, _, arg = text.partition(" ")
            cmd = cmd.upper()
            if cmd in hang:
                self.hold()
                return
            if cmd == "USER":
                self.reply("331 Password required.")
            elif cmd == "PASS":
                if args.mode == "refuse-login":
                    self.reply("530 Login incorrect.")
                else:
                    self.reply("230 Logged in.")
            elif cmd == "PWD":
                self.reply('257 "/" is the current directory.')
            elif cmd in ("CWD", "TYPE", "NOOP"):
                self.reply("250 OK." if cmd == "CWD" else "200 OK.")
            elif cmd == "EPSV":
                self.open_passive(True)
            elif cmd == "PASV":
                self.open_passive(False)
            elif cmd == "SIZE":
                if args.size > 0:
                    self.reply("213 %d" % args.size)
                else:
                    self.reply("502 Not implemented.")
            elif cmd == "MDTM":
                self.reply("213 20211220073652")
            elif cmd == "REST":
                self.reply("350 Restarting.")
            elif cmd == "RETR":
                self.retr()
            elif cmd in ("STOR", "APPE") and args.mode == "cut":
                if not self.stor():
                    return
            elif cmd in ("LIST", "NLST", "MLSD"):
                self.reply("150 Here comes the listing.")
                conn = self.accept_data()
                if args.list:
                    name = args.list if cmd == "NLST" else "type=file;size=%d; %s" % (args.size, args.list)
                    conn.sendall((name + "\r\n").encode())
                conn.close()
                self.reply("226 Done.")
            elif cmd == "QUIT":
                self.reply("221 Bye.")
                return
            else:
                self.reply("502 Not implemented.")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    global args
    args = parse_args()
    exit_with_parent()
    server = Server(("127.0.0.1", args.port), Handler)
    print(server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    threading.current_thread().name = "fault-server"
    main()
