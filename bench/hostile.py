#!/usr/bin/env python3
"""Measures the peak memory of the whole kivo-sample process while every server answers without end.

A package server over HTTP and a back end over HTTPS, both on loopback, answer every request with 200 and
either an endless chunked body, a Content-Length of 5 GB, or a short chunked body followed by endless tiny
trailer lines, or with a redirect whose page is endless. The sample plays in both play modes until "sample
done", and its peak resident memory is its own high-water mark at that line. Behind a proxy that refuses
every CONNECT with an endless page, it must reach "sample done" and exit as well.

Usage: bench/hostile.py BUILD_FOLDER   (bench/run includes these figures)
"""
import contextlib
import http.server
import os
import re
import shutil
import socketserver
import ssl
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

from report import Figure, print_table
from update import KIB, Sample, peak_memory_mib

PIECE = b"{" * (64 * KIB)
HUGE_LENGTH = 5 * 10**9
# Each answer ends by itself, should the app ever read on.
ANSWER_SECONDS = 60
PLAY_SECONDS = 120


class HostileHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Set on each server's class: "endless", "huge", "trailers" or "redirect", and the package files that are
    # answered truly.
    kind = "endless"
    folder = None
    genuine = ()

    def log_message(self, *arguments):
        pass

    def do_GET(self):
        name = self.path.split("?")[0].rsplit("/", 1)[-1]
        if name.endswith(self.genuine) and (self.folder / name).is_file():
            body = (self.folder / name).read_bytes()
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        self.answer()

    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.answer()

    def answer(self):
        if self.kind == "redirect":
            self.send_response(302)
            self.send_header("Location", "/moved" + self.path)
            self.send_header("Content-Type", "text/html")
        else:
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
        if self.kind == "huge":
            self.send_header("Content-Length", str(HUGE_LENGTH))
        else:
            self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        if self.kind == "trailers":
            self.send_lines(b"2\r\n{}\r\n0\r\n", b"a:\r\n" * (16 * KIB))
            return
        chunk = PIECE if self.kind == "huge" else b"%x\r\n%s\r\n" % (len(PIECE), PIECE)
        deadline = time.monotonic() + ANSWER_SECONDS
        sent = 0
        with contextlib.suppress(OSError):
            while sent < HUGE_LENGTH - len(PIECE) and time.monotonic() < deadline:
                self.wfile.write(chunk)
                sent += len(PIECE)
        self.close_connection = True

    def send_lines(self, start, lines):
        deadline = time.monotonic() + ANSWER_SECONDS
        with contextlib.suppress(OSError):
            self.wfile.write(start)
            while time.monotonic() < deadline:
                self.wfile.write(lines)
        self.close_connection = True


class RefusingProxy(socketserver.ThreadingTCPServer):
    """Answers every CONNECT with 407 and a page without end."""
    daemon_threads = True

    class Handler(socketserver.BaseRequestHandler):
        def handle(self):
            head = b""
            while b"\r\n\r\n" not in head:
                received = self.request.recv(4096)
                if not received:
                    return
                head += received
            deadline = time.monotonic() + ANSWER_SECONDS
            with contextlib.suppress(OSError):
                self.request.sendall(b"HTTP/1.1 407 Proxy Authentication Required\r\n"
                                     b"Content-Length: %d\r\n\r\n" % HUGE_LENGTH)
                while time.monotonic() < deadline:
                    self.request.sendall(PIECE)

    def __init__(self):
        super().__init__(("127.0.0.1", 0), self.Handler)


def make_certificate(work):
    key, certificate = work / "key.pem", work / "ca.pem"
    subprocess.run(["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", key, "-out", certificate, "-days", "1", "-subj", "/CN=127.0.0.1",
                    "-addext", "subjectAltName=IP:127.0.0.1"], check=True, stderr=subprocess.DEVNULL)
    return key, certificate


@contextlib.contextmanager
def hostile_servers(work, kind, genuine=()):
    """Yields the address of the package server, the back end's host and port, and its certificate."""
    handler = type("Handler", (HostileHandler,), {"kind": kind, "folder": work / "server", "genuine": genuine})
    files = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    backend = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    key, certificate = make_certificate(work)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(certificate, key)
    backend.socket = context.wrap_socket(backend.socket, server_side=True)
    threads = [threading.Thread(target=server.serve_forever, daemon=True) for server in (files, backend)]
    for thread in threads:
        thread.start()
    try:
        yield f"http://127.0.0.1:{files.server_port}", f"127.0.0.1:{backend.server_port}", certificate
    finally:
        for server in (files, backend):
            server.shutdown()
            server.server_close()


def play(sample, hot_update, api_host, certificate, until="sample done"):
    """Plays the sample from a new data folder until it logs the text; returns its peak memory in MiB and its
    log. The peak is read before the process is stopped."""
    command = [sample.programs / "kivo-sample", "--headless", "--resources", sample.resources, "--data",
               sample.data, "--pref", f"HotUpdate={hot_update}", "--api-host", api_host, "--ca", certificate,
               "--timeout", str(PLAY_SECONDS)]
    shutil.rmtree(sample.data, ignore_errors=True)
    lines = []
    with subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
                          env=os.environ | {"https_proxy": ""}) as process:
        for line in process.stdout:
            lines.append(line)
            if until in line:
                peak = peak_memory_mib(process.pid)
                process.terminate()
                lines += process.stdout.readlines()
                return peak, "".join(lines)
    sys.exit(f"the sample did not reach \"{until}\" (status {process.returncode}):\n{''.join(lines[-60:])}")


def hostile_figures(build):
    figures = []
    # What shows that the answers were refused, in each play mode. The back end's requests follow no
    # redirect; the version request of the host play mode reads the redirect's page.
    too_long = "result:DataProcessingError, error:The answer is longer than"
    too_many_lines = "result:DataProcessingError, error:The answer has too much besides its body: its heads"
    refusals = {"endless": (too_long, too_long), "huge": (too_long, too_long),
                "trailers": (too_many_lines, too_many_lines),
                "redirect": ("result:ProtocolError, error:HTTP status 302",
                             r"DefaultPackage\.version\?t=\d+: The answer has too much besides its body")}
    for kind, name in (("endless", "endless bodies"), ("huge", "5 GB Content-Lengths"),
                       ("trailers", "endless trailers"), ("redirect", "redirects with endless pages")):
        for hot_update, mode in ((0, "offline"), (1, "host")):
            with tempfile.TemporaryDirectory(prefix="bench-", dir=build) as temporary:
                work = Path(temporary)
                with hostile_servers(work, kind) as (files, api_host, certificate):
                    sample = Sample(build, work, work / "server", files)
                    peak, lines = play(sample, hot_update, api_host, certificate)
            if not re.search(refusals[kind][hot_update], lines):
                sys.exit(f"the answers with {name} were not refused:\n" + lines[-4000:])
            figures.append(Figure(f"{mode} play against {name}: peak memory", peak, 64, "MiB"))
    return figures + failed_update_figures(build) + proxy_figures(build)


def proxy_figures(build):
    """The back end behind a proxy that refuses with an endless page: the sample plays on, and its scripted
    play ends it with status 0."""
    with tempfile.TemporaryDirectory(prefix="bench-", dir=build) as temporary:
        work = Path(temporary)
        with hostile_servers(work, "endless", (".version", ".manifest", ".bundle")) as (files, api_host,
                                                                                       certificate):
            sample = Sample(build, work, work / "server", files)
            proxy = RefusingProxy()
            threading.Thread(target=proxy.serve_forever, daemon=True).start()
            command = [sample.programs / "kivo-sample", "--headless", "--resources", sample.resources, "--data",
                       sample.data, "--pref", "HotUpdate=1", "--api-host", api_host, "--ca", certificate,
                       "--until", "sample done", "--timeout", str(PLAY_SECONDS)]
            environment = os.environ | {"https_proxy": f"http://127.0.0.1:{proxy.server_address[1]}"}
            began = time.perf_counter()
            try:
                done = subprocess.run(command, env=environment, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                      text=True, timeout=2 * PLAY_SECONDS)
            finally:
                proxy.shutdown()
                proxy.server_close()
            seconds = time.perf_counter() - began
    if done.returncode != 0 or "refused the connection: HTTP status 407" not in done.stdout:
        sys.exit(f"the sample did not end behind the refusing proxy (status {done.returncode}):\n"
                 + done.stdout[-4000:])
    return [Figure("host play behind a proxy refusing with endless pages: time to its exit", seconds, 30, "s")]


def failed_update_figures(build):
    """Where only the manifest or the bundles answer without end, the patch fails and waits for the user."""
    figures = []
    cases = (("manifest", (".version",), "Failed! code#002"),
             ("bundles", (".version", ".manifest"), "Failed to download file"))
    for kind, name in (("endless", "endless"), ("huge", "of 5 GB")):
        for part, genuine, failure in cases:
            with tempfile.TemporaryDirectory(prefix="bench-", dir=build) as temporary:
                work = Path(temporary)
                with hostile_servers(work, kind, genuine) as (files, api_host, certificate):
                    sample = Sample(build, work, work / "server", files)
                    (sample.content / "motd.txt").write_text("Updated")
                    sample.publish("next")
                    peak, _ = play(sample, 1, api_host, certificate, failure)
            figures.append(Figure(f"host play, {part} {name}: peak memory to the failure", peak, 64, "MiB"))
    return figures


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    print_table(hostile_figures(Path(sys.argv[1]).resolve()))
