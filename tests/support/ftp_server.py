#!/usr/bin/python3
"""A small FTP server for the exchange tests and the demo office.

Serves one folder to one account. The first line on stdout is the port the
server listens on (useful with --port 0); then it runs until killed.

  --no-mlsd    answer 500 to MLSD/MLST, as many office servers do
  --no-rename  refuse RNFR/RNTO (550), as servers that forbid renames do
  --delay-ms N answer every command N milliseconds late, as a slow office does
  --login-delay-ms N
               answer the password N milliseconds late, as a server slow to log in does
  --refuse     answer 550 to the commands listed ("RNFR,RNTO,DELE": a drop folder
               where files may be put but neither renamed nor deleted)
  --log        append every command (the password left out) to a file, one a line
  --max-connections N
               answer 421 to a connection beyond the first N, as offices that allow
               each login few connections do
  --busy N     answer the first N connections "421 Too many connections" and close them: an
               office that still counts a connection the client has just closed
  --greet-alone
               greet a connection only once no other is open: a server that queues
               the connections it cannot serve yet
  --break N:M  close the N-th connection (counted from 1 as they come) at its M-th STOR,
               before answering it: a link that breaks under one connection only
  --cut-stor N:M:BYTES
               on the N-th connection, close it once BYTES of its M-th STOR have come: a
               link that breaks in the middle of a document, leaving part of it stored
  --tls-cert FILE
               require explicit TLS on the control and data connections, with the key and
               certificate in FILE (PEM). pyftpdlib's protected data connections break under
               libcurl: this stands for a server that drops them, not for a working one
  --arrivals FILE
               append "connect N OPEN" when the N-th connection comes (OPEN: how many are
               open with it) and "arrive N NAME" when a file is whole under its final name
               NAME (stored directly, or renamed from a temporary name starting with ".")
"""
import argparse
import logging
import os
import signal
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.ioloop import Select
from pyftpdlib.servers import FTPServer

from parent_watch import exit_with_parent

# read, list, write, append, delete, make folder, modify time ... ; "f" is rename
FULL_PERMS = "elradfmwMT"


def parse_args():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--root", required=True, help="folder served as the account's home")
    p.add_argument("--user", required=True)
    p.add_argument("--password", required=True)
    p.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    p.add_argument("--port", type=int, default=0, help="0 picks a free port")
    p.add_argument("--no-mlsd", action="store_true", help="answer 500 to MLSD and MLST")
    p.add_argument("--no-rename", action="store_true", help="refuse RNFR and RNTO")
    p.add_argument("--delay-ms", type=int, default=0, help="answer every command this many ms late")
    p.add_argument("--login-delay-ms", type=int, default=0, help="answer PASS this many ms late")
    p.add_argument("--refuse", default="", help="comma-separated commands answered 550")
    p.add_argument("--log", help="file that receives every command, one a line")
    p.add_argument("--cut-stor", default="", help="N:M:BYTES, cut connection N after BYTES of its STOR M")
    p.add_argument("--tls-cert", default="", help="PEM key and certificate: require explicit TLS")
    p.add_argument("--arrivals", help="file that receives connections and whole files as they come")
    p.add_argument("--max-connections", type=int, default=0, help="connections served at once (0: any)")
    p.add_argument("--busy", type=int, default=0, help="answer 421 to the first N connections")
    p.add_argument("--greet-alone", action="store_true", help="greet only while no other connection is open")
    p.add_argument("--break", dest="break_at", default="", help="N:M, close connection N at its STOR M")
    p.add_argument("--verbose", action="store_true", help="log every command to stderr")
    return p.parse_args()


def refuse(handler, *_):
    handler.respond("550 Not allowed in this folder.")


def logging_commands(path, process):
    def pre_process_command(handler, line, cmd, arg):
        with open(path, "a", encoding="utf-8") as log:
            log.write((cmd if cmd == "PASS" else line) + "\n")
        process(handler, line, cmd, arg)
    return pre_process_command


def numbering_connections(arrivals):
    count = {"connections": 0, "open": 0}

    def write(line):
        if arrivals:
            with open(arrivals, "a", encoding="utf-8") as log:
                log.write(line + "\n")

    def on_connect(handler):
        count["connections"] += 1
        count["open"] += 1
        handler.kavrio_number = count["connections"]
        handler.kavrio_stors = 0
        write("connect %d %d" % (handler.kavrio_number, count["open"]))

    def on_disconnect(handler):
        count["open"] -= 1

    def arrived(handler, path):
        name = os.path.basename(path)
        if not name.startswith(".") and os.path.isfile(path):
            write("arrive %d %s" % (handler.kavrio_number, name))

    def on_file_received(handler, path):
        arrived(handler, path)

    def ftp_RNTO(handler, path):
        FTPHandler.ftp_RNTO(handler, path)
        arrived(handler, path)

    return {"on_connect": on_connect, "on_disconnect": on_disconnect,
            "on_file_received": on_file_received, "ftp_RNTO": ftp_RNTO}


def cutting_stor(at, process):
    connection, stor, limit = (int(n) for n in at.split(":"))

    def pre_process_command(handler, line, cmd, arg):
        if cmd == "STOR" and handler.kavrio_number == connection:
            handler.kavrio_stors += 1
            if handler.kavrio_stors == stor:
                handler.kavrio_cut_after = limit
        process(handler, line, cmd, arg)

    class CuttingDTP(DTPHandler):
        def handle_read(self):
            DTPHandler.handle_read(self)
            limit = getattr(self.cmd_channel, "kavrio_cut_after", 0)
            if limit and self.tot_bytes_received >= limit:
                self.file_obj.flush()
                self.cmd_channel.close()
        # The base class binds its own reading to the event directly.
        handle_read_event = handle_read
    return pre_process_command, CuttingDTP


def breaking_connection(at, process):
    connection, stor = (int(n) for n in at.split(":"))

    def pre_process_command(handler, line, cmd, arg):
        if cmd == "STOR" and handler.kavrio_number == connection:
            handler.kavrio_stors += 1
            if handler.kavrio_stors == stor:
                handler.close()
                return
        process(handler, line, cmd, arg)
    return pre_process_command


def answering_late(delay_ms, process, only=None):
    delay = delay_ms / 1000.0

    # Later, not blocking: the server keeps serving data connections meanwhile.
    def pre_process_command(handler, line, cmd, arg):
        if only is None or cmd == only:
            handler.call_later(delay, process, handler, line, cmd, arg)
        else:
            process(handler, line, cmd, arg)
    return pre_process_command


def busy_first(count):
    seen = {"connections": 0}

    def handle(handler):
        seen["connections"] += 1
        if seen["connections"] <= count:
            handler.respond("421 Too many connections from your internet address.")
            handler.close_when_done()
        else:
            FTPHandler.handle(handler)
    return handle


def greeting_alone(handler):
    # The server counts its open connections by address, this one included.
    if handler._closed or handler._closing:
        return
    if len(handler.server.ip_map) > 1:
        handler.ioloop.call_later(0.05, greeting_alone, handler)
    else:
        FTPHandler.handle(handler)


def main():
    args = parse_args()
    exit_with_parent()
    root = os.path.abspath(args.root)
    if not os.path.isdir(root):
        sys.exit("root folder does not exist: " + root)

    perms = FULL_PERMS.replace("f", "") if args.no_rename else FULL_PERMS
    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, root, perm=perms)

    proto_cmds = dict(FTPHandler.proto_cmds)
    if args.no_mlsd:
        # An unknown command gets "500 ... not understood", and FEAT stops offering MLST.
        proto_cmds.pop("MLSD", None)
        proto_cmds.pop("MLST", None)

    members = {
        "authorizer": authorizer,
        "proto_cmds": proto_cmds,
        "banner": "Kavrio test FTP server ready.",
        "use_sendfile": False,
        # Answer a wrong password at once: clients give up on login after about a second.
        "auth_failed_timeout": 0,
    }
    process = FTPHandler.pre_process_command
    if args.delay_ms > 0:
        process = answering_late(args.delay_ms, process)
    if args.login_delay_ms > 0:
        process = answering_late(args.login_delay_ms, process, only="PASS")
    if args.log:
        process = logging_commands(args.log, process)
    members.update(numbering_connections(args.arrivals))
    if args.break_at:
        process = breaking_connection(args.break_at, process)
    if args.cut_stor:
        process, members["dtp_handler"] = cutting_stor(args.cut_stor, process)
    members["pre_process_command"] = process
    if args.greet_alone:
        members["handle"] = greeting_alone
    if args.busy > 0:
        members["handle"] = busy_first(args.busy)
    for command in filter(None, (c.strip().upper() for c in args.refuse.split(","))):
        members["ftp_" + command] = refuse
    base = FTPHandler
    if args.tls_cert:
        from pyftpdlib.handlers import TLS_FTPHandler
        base = TLS_FTPHandler
        members.update({"certfile": args.tls_cert, "tls_control_required": True, "tls_data_required": True})
    handler = type("KavrioHandler", (base,), members)

    logging.basicConfig(level=logging.INFO if args.verbose else logging.WARNING, stream=sys.stderr)
    # Not the default epoll loop: it takes a wait of 0 s (a late answer already due) for "wait for
    # ever", and the answer then waits for the next event on some socket.
    server = FTPServer((args.host, args.port), handler, ioloop=Select())
    if args.max_connections > 0:
        server.max_cons_per_ip = args.max_connections
    print(server.address[1], flush=True)

    def stop(*_):
        # Leave the serving loop first; closing the sockets under it would break its poll.
        raise KeyboardInterrupt

    signal.signal(signal.SIGTERM, stop)
    try:
        server.serve_forever(handle_exit=False)
    except KeyboardInterrupt:
        pass
    finally:
        server.close_all()


if __name__ == "__main__":
    main()
