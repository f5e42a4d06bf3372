#!/usr/bin/python3
"""A real office server for the TLS tests: Debian's vsftpd, run as root on 127.0.0.1.

Serves --root to one local account (created when missing, with --password) on a free port. The
first line on stdout is the port; then it runs until killed, and vsftpd ends with it.

  --tls none|self|trusted|expired
               no TLS at all; a self-signed certificate; one signed by a test authority
               (written to WORKDIR/ca.pem, for KAVRIO_FTP_CA_BUNDLE); the same, expired
  --reuse yes|no
               require_ssl_reuse: whether data connections must resume the control
               connection's TLS session (vsftpd's default is yes)
  --workdir DIR
               where the configuration, the certificates, WORKDIR/pin.txt (the server key as
               "sha256//<base64>") and WORKDIR/vsftpd.log (every command) go
"""
import argparse
import base64
import ctypes
import datetime
import hashlib
import ipaddress
import os
import pwd
import signal
import socket
import subprocess
import sys
import time

from cryptography import x509
from cryptography.hazmat.primitives import hashes, serialization
from cryptography.hazmat.primitives.asymmetric import rsa
from cryptography.x509.oid import NameOID

from parent_watch import exit_with_parent

VSFTPD = "/usr/sbin/vsftpd"


def parse_args():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--root", required=True)
    p.add_argument("--user", default="kavrioftp")
    p.add_argument("--password", required=True)
    p.add_argument("--tls", default="self", choices=["none", "self", "trusted", "expired"])
    p.add_argument("--reuse", default="yes", choices=["yes", "no"])
    p.add_argument("--workdir", required=True)
    return p.parse_args()


def new_key():
    return rsa.generate_private_key(public_exponent=65537, key_size=2048)


def certificate(subject_key, subject, issuer_key, issuer, days_from, days_to, ca=False):
    now = datetime.datetime.now(datetime.timezone.utc)
    builder = (x509.CertificateBuilder()
               .subject_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, subject)]))
               .issuer_name(x509.Name([x509.NameAttribute(NameOID.COMMON_NAME, issuer)]))
               .public_key(subject_key.public_key())
               .serial_number(x509.random_serial_number())
               .not_valid_before(now + datetime.timedelta(days=days_from))
               .not_valid_after(now + datetime.timedelta(days=days_to))
               .add_extension(x509.BasicConstraints(ca=ca, path_length=None), critical=True))
    if not ca:
        builder = builder.add_extension(
            x509.SubjectAlternativeName([x509.IPAddress(ipaddress.ip_address("127.0.0.1"))]), critical=False)
    return builder.sign(issuer_key, hashes.SHA256())


def write_pem(path, data):
    with open(path, "wb") as f:
        f.write(data)


def make_certificates(kind, workdir):
    key = new_key()
    if kind == "self":
        cert = certificate(key, "127.0.0.1", key, "127.0.0.1", -1, 30)
    else:
        authority_key = new_key()
        authority = certificate(authority_key, "Kavrio test authority", authority_key,
                                "Kavrio test authority", -10, 30, ca=True)
        write_pem(os.path.join(workdir, "ca.pem"), authority.public_bytes(serialization.Encoding.PEM))
        days = (-5, -1) if kind == "expired" else (-1, 30)
        cert = certificate(key, "127.0.0.1", authority_key, "Kavrio test authority", *days)
    write_pem(os.path.join(workdir, "cert.pem"), cert.public_bytes(serialization.Encoding.PEM))
    write_pem(os.path.join(workdir, "key.pem"), key.private_bytes(
        serialization.Encoding.PEM, serialization.PrivateFormat.TraditionalOpenSSL, serialization.NoEncryption()))
    spki = key.public_key().public_bytes(serialization.Encoding.DER,
                                         serialization.PublicFormat.SubjectPublicKeyInfo)
    with open(os.path.join(workdir, "pin.txt"), "w") as f:
        f.write("sha256//" + base64.b64encode(hashlib.sha256(spki).digest()).decode())


def ensure_account(user, password, root):
    try:
        pwd.getpwnam(user)
        # vsftpd enters the account's home before its local_root: an earlier run's home is gone.
        subprocess.run(["usermod", "-d", root, user], check=True)
    except KeyError:
        subprocess.run(["useradd", "-M", "-d", root, "-s", "/bin/bash", user], check=True)
    subprocess.run(["chpasswd"], input="%s:%s" % (user, password), text=True, check=True)
    entry = pwd.getpwnam(user)
    for folder, _, files in os.walk(root):
        os.chown(folder, entry.pw_uid, entry.pw_gid)
        for name in files:
            os.chown(os.path.join(folder, name), entry.pw_uid, entry.pw_gid)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    args = parse_args()
    exit_with_parent()
    if os.geteuid() != 0 or not os.path.exists(VSFTPD):
        sys.exit("vsftpd_server.py needs root and " + VSFTPD)
    root = os.path.abspath(args.root)
    workdir = os.path.abspath(args.workdir)
    os.makedirs(workdir, exist_ok=True)
    ensure_account(args.user, args.password, root)
    os.makedirs("/var/run/vsftpd/empty", exist_ok=True)
    port = free_port()
    lines = [
        "listen=YES", "listen_address=127.0.0.1", "listen_port=%d" % port, "background=NO",
        "anonymous_enable=NO", "local_enable=YES", "write_enable=YES", "local_umask=022",
        "chroot_local_user=YES", "allow_writeable_chroot=YES", "local_root=" + root,
        "pasv_enable=YES", "seccomp_sandbox=NO", "pam_service_name=vsftpd",
        "secure_chroot_dir=/var/run/vsftpd/empty", "log_ftp_protocol=YES", "xferlog_enable=YES",
        "xferlog_std_format=NO", "vsftpd_log_file=" + os.path.join(workdir, "vsftpd.log"),
    ]
    if args.tls != "none":
        make_certificates(args.tls, workdir)
        lines += [
            "ssl_enable=YES", "rsa_cert_file=" + os.path.join(workdir, "cert.pem"),
            "rsa_private_key_file=" + os.path.join(workdir, "key.pem"),
            "force_local_logins_ssl=YES", "force_local_data_ssl=YES",
            "require_ssl_reuse=" + args.reuse.upper(), "ssl_ciphers=HIGH",
        ]
    config = os.path.join(workdir, "vsftpd.conf")
    with open(config, "w") as f:
        f.write("\n".join(lines) + "\n")

    # vsftpd ends with this script, however the test ends it.
    libc = ctypes.CDLL("libc.so.6", use_errno=True)
    server = subprocess.Popen([VSFTPD, config], preexec_fn=lambda: libc.prctl(1, signal.SIGTERM))
    # Wait until it listens before telling the port.
    for _ in range(100):
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.2):
                break
        except OSError:
            if server.poll() is not None:
                sys.exit("vsftpd did not start")
            time.sleep(0.05)
    print(port, flush=True)

    def stop(*_):
        server.terminate()
        sys.exit(0)

    signal.signal(signal.SIGTERM, stop)
    server.wait()


if __name__ == "__main__":
    main()
