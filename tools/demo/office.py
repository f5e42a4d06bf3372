#!/usr/bin/python3
"""The demo office: an FTP server on 127.0.0.1 laid out the way the office's server is.

  office.py layout  --root DIR --references DIR --port N [--user demo --password demo]
      download/            spr_tov.txt, spr_kl.txt, spr_nast.txt and spr.zip holding them
      download/kl-12345-9001234567/spr_kl.txt   the personal folder of the demo agent
      download/kl-420-0123456789/spr_kl.txt     one typed with the PIN 00420
      download/kl-11111-9000000000/             one the office has not filled yet
      upload/              where the agents' orders and payments arrive
      providers/_12345.ini the demo provider, pointing at this office
      providers/_54321.ini the same office with personal login on
  office.py serve   --root DIR --port N [--confirm-every SECONDS]
      runs tests/support/ftp_server.py on the root; with --confirm-every the office
      confirms what arrived (repdost) that often
  office.py port
      prints 2121 when it is free on 127.0.0.1, else some free port
  office.py repdost --root DIR
      writes download/repDost.txt listing every document in upload/ (and the names
      already confirmed), and packs it into spr.zip too

The office's text files are windows-1251 with CR LF, like everything the agents exchange.
"""
import argparse
import os
import signal
import socket
import subprocess
import sys
import time
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
FTP_SERVER = os.path.join(HERE, "..", "..", "tests", "support", "ftp_server.py")

REFERENCES = ["spr_kl.txt", "spr_tov.txt", "spr_nast.txt"]
REPORT = "repDost.txt"
# The agent's login on the pad: ten phone digits and a five-digit PIN. The folder names the PIN
# as a number, without its leading zeros.
DEMO_PIN = 12345
DEMO_PHONE = "9001234567"
SECOND_PIN = 420
SECOND_PHONE = "0123456789"
EMPTY_FOLDER = "kl-11111-9000000000"
DEMO_PROVIDER_CODE = 12345
PERSONAL_PROVIDER_CODE = 54321


def personal_folder(pin=DEMO_PIN, phone=DEMO_PHONE):
    return "kl-%d-%s" % (pin, phone)


def write_text(path, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp1251", errors="replace")
    temporary = path + ".tmp"
    with open(temporary, "wb") as f:
        f.write(data)
    os.replace(temporary, path)


def read_lines(path):
    if not os.path.exists(path):
        return []
    with open(path, "rb") as f:
        return [line for line in f.read().decode("cp1251", errors="replace").splitlines() if line.strip()]


def pack_archive(download):
    """spr.zip holds whatever references and delivery report the download folder has."""
    temporary = os.path.join(download, "spr.zip.tmp")
    with zipfile.ZipFile(temporary, "w", zipfile.ZIP_DEFLATED) as archive:
        for name in REFERENCES + [REPORT]:
            path = os.path.join(download, name)
            if os.path.exists(path):
                archive.write(path, name)
    os.replace(temporary, os.path.join(download, "spr.zip"))


def copy_file(source, target):
    with open(source, "rb") as f:
        data = f.read()
    with open(target, "wb") as f:
        f.write(data)


def layout(args):
    download = os.path.join(args.root, "download")
    personal = os.path.join(download, personal_folder())
    second = os.path.join(download, personal_folder(SECOND_PIN, SECOND_PHONE))
    for folder in (download, personal, second, os.path.join(download, EMPTY_FOLDER),
                   os.path.join(args.root, "upload"), os.path.join(args.root, "providers")):
        os.makedirs(folder, exist_ok=True)
    for name in REFERENCES:
        source = os.path.join(args.references, name)
        if not os.path.exists(source):
            sys.exit("missing reference: " + source)
        copy_file(source, os.path.join(download, name))
    for folder in (personal, second):
        copy_file(os.path.join(args.references, "spr_kl.txt"), os.path.join(folder, "spr_kl.txt"))
    pack_archive(download)
    write_text(os.path.join(args.root, "providers", "_%d.ini" % DEMO_PROVIDER_CODE),
               provider(args, "demo-office", "Демо офис", []))
    # Personal login: the clients come from the agent's own folder, after phone and PIN.
    write_text(os.path.join(args.root, "providers", "_%d.ini" % PERSONAL_PROVIDER_CODE),
               provider(args, "demo-personal", "Демо персональный", ["RBVxodPersona=Да"]))


def provider(args, folder, name, main):
    return [
        "[Юр.лицо]",
        "директория=" + folder,
        "Имя=" + name,
        "Код=002",
        "Оператор=Агент Демо",
        "Авто отправка FTP=Да",
        "Адрес FTP=127.0.0.1:%d" % args.port,
        "Login FTP=" + args.user,
        "Passw FTP=" + args.password,
        "Upload FTP=upload",
        "DownLoad FTP=download",
        "Принимать ZIP файлы=Да",
        "[Главные]",
        "Пункты меню ОК=авто,min",
    ] + main


def repdost(args):
    """The office confirms every document it has received."""
    download = os.path.join(args.root, "download")
    upload = os.path.join(args.root, "upload")
    report = os.path.join(download, REPORT)
    confirmed = set(read_lines(report))
    for name in os.listdir(upload):
        # Files still arriving carry a temporary name.
        if os.path.isfile(os.path.join(upload, name)) and not name.endswith(".part"):
            confirmed.add(name)
    write_text(report, sorted(confirmed))
    pack_archive(download)


def serve(args):
    server = subprocess.Popen([sys.executable, FTP_SERVER, "--root", args.root, "--user", args.user,
                               "--password", args.password, "--port", str(args.port)])
    stop = lambda *_: server.terminate()
    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    try:
        while server.poll() is None:
            if args.confirm_every > 0:
                time.sleep(args.confirm_every)
                if server.poll() is None:
                    repdost(args)
            else:
                server.wait()
    finally:
        if server.poll() is None:
            server.terminate()
        server.wait()


def free_port(preferred):
    for port in (preferred, 0):
        probe = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        try:
            probe.bind(("127.0.0.1", port))
            return probe.getsockname()[1]
        except OSError:
            continue
        finally:
            probe.close()
    sys.exit("no free port")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("command", choices=["layout", "serve", "repdost", "port"])
    p.add_argument("--root", help="the office server's folder")
    p.add_argument("--references", help="folder with spr_tov.txt, spr_kl.txt, spr_nast.txt (layout)")
    p.add_argument("--port", type=int, default=2121)
    p.add_argument("--user", default="demo")
    p.add_argument("--password", default="demo")
    p.add_argument("--confirm-every", type=float, default=0, help="seconds between confirmations (serve)")
    args = p.parse_args()
    if args.command == "port":
        print(free_port(2121))
        return
    if not args.root:
        p.error("--root is required")
    args.root = os.path.abspath(args.root)
    if args.command == "layout":
        if not args.references:
            p.error("layout needs --references")
        layout(args)
    elif args.command == "repdost":
        repdost(args)
    else:
        serve(args)


if __name__ == "__main__":
    main()
