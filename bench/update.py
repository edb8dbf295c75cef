#!/usr/bin/env python3
"""Measures hot updates of the whole kivo-sample process against nginx on loopback.

Usage: bench/update.py BUILD_FOLDER   (bench/run includes these figures)
"""
import contextlib
import ctypes
import json
import math
import os
import re
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

from report import Figure, print_table

KIB = 1024
MIB = 1024 * KIB
ROUNDS = 5
BUNDLES = 1000
BUNDLE_SIZE = 256 * KIB
LARGE_BUNDLE_MIB = 1024

NGINX_CONFIG = """
daemon off;
master_process off;
pid nginx.pid;
events {{}}
http {{
    access_log off;
    sendfile on;
    client_body_temp_path tmp; proxy_temp_path tmp; fastcgi_temp_path tmp; uwsgi_temp_path tmp; scgi_temp_path tmp;
    server {{
        listen 127.0.0.1:{port};
        location /CDN/PC/v1.0.0/ {{ alias {folder}/; }}
    }}
}}
"""


@contextlib.contextmanager
def nginx(work, folder):
    """Serves the folder where the launcher looks for it, and yields the server's address."""
    with socket.create_server(("127.0.0.1", 0)) as probe:
        port = probe.getsockname()[1]
    (work / "nginx.conf").write_text(NGINX_CONFIG.format(port=port, folder=folder))
    program = shutil.which("nginx") or "/usr/sbin/nginx"
    with subprocess.Popen([program, "-p", work, "-c", "nginx.conf", "-e", "stderr"]) as server:
        try:
            while not is_listening(port):
                if server.poll() is not None:
                    sys.exit("nginx did not start")
                time.sleep(0.01)
            yield f"http://127.0.0.1:{port}"
        finally:
            server.terminate()


def is_listening(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) == 0


@contextlib.contextmanager
def in_background():
    """Keeps this script, which each log line wakes, from interrupting the frame that logs the line."""
    os.sched_setscheduler(0, os.SCHED_BATCH, os.sched_param(0))
    try:
        yield
    finally:
        os.sched_setscheduler(0, os.SCHED_OTHER, os.sched_param(0))


@contextlib.contextmanager
def opened_files(folder):
    """Yields a set that afterwards holds the names of the folder's files that anyone opened meanwhile."""
    in_open = 0x20
    event = struct.Struct("iIII")
    libc = ctypes.CDLL(None)
    names = set()
    with open(libc.inotify_init1(os.O_NONBLOCK), "rb", buffering=0) as events:
        if libc.inotify_add_watch(events.fileno(), bytes(folder), in_open) < 0:
            sys.exit(f"cannot watch {folder}")
        yield names
        while data := events.read(MIB):
            while data:
                end = event.size + event.unpack_from(data)[3]
                names.add(data[event.size:end].rstrip(b"\0").decode())
                data = data[end:]


@dataclass
class Start:
    """One start of the sample, up to the frame in which it logs "sample ready"."""
    seconds: float
    peak_mib: float
    lines: list

    def frame_times(self, first_line="", last_line="sample ready"):
        """The milliseconds of each frame from the one that logged one text to the one that logged the other."""
        first, last = (next(index for index, line in enumerate(self.lines) if text in line)
                       for text in (first_line, last_line))
        frames = [(index, frame_time(line)) for index, line in enumerate(self.lines) if frame_time(line) is not None]
        end = next(index for index, _ in frames if index > last)
        return [milliseconds for index, milliseconds in frames if first <= index <= end]

    def expect_downloads(self, count):
        if not any(line.endswith(f"CreateDownloader:{count}\n") for line in self.lines):
            sys.exit(f"expected {count} downloads:\n" + "".join(self.lines))
        return self


def frame_time(line):
    match = re.fullmatch(r"frame \d+: ([\d.]+) ms\n", line)
    return float(match[1]) if match else None


class Sample:
    """A copy of the sample app, with the content that it was built with as its built-in version."""

    def __init__(self, build, work, server_folder, address):
        self.programs = build / "bin"
        self.key = work / "key"
        self.data = work / "data"
        self.server_folder = server_folder
        self.resources = shutil.copytree(build / "sample/resources", work / "resources")
        self.content = shutil.copytree(build / "sample/content", work / "content")

        config = self.resources / "HotUpdateConfig.json"
        config.write_text(json.dumps(json.loads(config.read_text()) | {"hostServerIP": address}))
        self.pack("keygen")
        self.publish("builtin", "--builtin", self.resources)

    def pack(self, *arguments):
        subprocess.run([self.programs / "kivo-pack", *arguments, "--key", self.key], check=True,
                       stdout=subprocess.DEVNULL)

    def publish(self, version, *options):
        """Returns the names of the bundle files that are new on the server."""
        before = set(self.server_folder.glob("*.bundle"))
        self.pack("build", "--version", version, "--content", self.content, "--out", self.server_folder, *options)
        return sorted(file.name for file in set(self.server_folder.glob("*.bundle")) - before)

    def first_start(self):
        remove_and_sync(self.data)
        return self.start()

    def start(self):
        command = [self.programs / "kivo-sample", "--headless", "--resources", self.resources, "--data", self.data,
                   "--pref", "HotUpdate=1", "--api-host", "127.0.0.1:1", "--frame-times", "--timeout", "120"]
        lines = []
        began = time.perf_counter()
        with subprocess.Popen(command, stdout=subprocess.PIPE, text=True) as process, in_background():
            for line in process.stdout:
                lines.append(line)
                if "sample ready" in line:
                    seconds = time.perf_counter() - began
                    peak_mib = peak_memory_mib(process.pid)
                    process.terminate()
                    return Start(seconds, peak_mib, lines + process.stdout.readlines())
        sys.exit("the sample never got ready:\n" + "".join(lines[-20:]))


def peak_memory_mib(pid):
    """The high-water mark of a running process's resident memory. It starts afresh at exec, unlike a child's
    ru_maxrss, which also counts the memory of the process that forked it."""
    status = Path(f"/proc/{pid}/status").read_text()
    return int(re.search(r"VmHWM:\s*(\d+)", status)[1]) / KIB


def remove_and_sync(folder):
    """Leaves nothing unwritten that the next measured sync would pay for."""
    shutil.rmtree(folder, ignore_errors=True)
    os.sync()


def time_curl(urls, folder):
    remove_and_sync(folder)
    folder.mkdir()
    began = time.perf_counter()
    subprocess.run(["curl", "--silent", "--no-progress-meter", "--fail", "--parallel", "--parallel-max", "10",
                    "--remote-name-all", *urls], cwd=folder, check=True)
    subprocess.run(["sync"], check=True)
    return time.perf_counter() - began


def slow_frame_time(starts):
    """The time that 99% of the frames of the downloads stay within."""
    times = sorted(each for start in starts for each in start.frame_times("BeginDownload:", "Load AOT:"))
    return times[math.ceil(0.99 * len(times)) - 1]


def many_bundles(sample, work, address):
    for index in range(BUNDLES):
        (sample.content / f"filler_{index}.bin").write_bytes(os.urandom(BUNDLE_SIZE))
    files = sample.publish("many")
    urls = [f"{address}/CDN/PC/v1.0.0/{name}" for name in files]

    starts, peer_times = [], []
    for _ in range(ROUNDS):
        peer_times.append(time_curl(urls, work / "curl"))
        starts.append(sample.first_start().expect_downloads(BUNDLES))
    peer = statistics.median(peer_times)
    with opened_files(sample.data / "packages/DefaultPackage/CacheFiles") as opened:
        idle_starts = [sample.start().expect_downloads(0) for _ in range(ROUNDS)]

    for filler in sample.content.glob("filler_*"):
        filler.unlink()
    return [
        Figure("first start, 1,000 bundles of 256 KiB", statistics.median(start.seconds for start in starts),
               2 * peer, "s", f"curl --parallel and sync: {peer:.3g} s"),
        Figure("  peak memory", max(start.peak_mib for start in starts), 64, "MiB"),
        Figure("  99% of download frames", slow_frame_time(starts), 4, "ms"),
        Figure("start with nothing to fetch, to \"sample ready\"",
               max(len(start.frame_times()) for start in idle_starts), 20, "frames"),
        Figure("  bundles read but not loaded", len(opened.intersection(files)), 0, "files"),
    ]


def one_large_bundle(sample):
    # The title moves into the large bundle, so that the start loads it too.
    folder = sample.content / "large"
    folder.mkdir()
    (sample.content / "title.txt").rename(folder / "title.txt")
    with open(folder / "movie.bin", "wb") as movie:
        for _ in range(LARGE_BUNDLE_MIB):
            movie.write(os.urandom(MIB))
    sample.publish("large")

    start = sample.first_start().expect_downloads(1)
    return [
        Figure("fetching and loading a 1 GiB bundle: peak memory", start.peak_mib, 64, "MiB"),
        Figure("  99% of download frames", slow_frame_time([start]), 4, "ms"),
    ]


def update_figures(build):
    # In the build folder, because /tmp may be in memory, where a sync costs nothing.
    with tempfile.TemporaryDirectory(prefix="bench-", dir=build) as temporary:
        work = Path(temporary)
        with nginx(work, work / "server") as address:
            sample = Sample(build, work, work / "server", address)
            return many_bundles(sample, work, address) + one_large_bundle(sample)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    print_table(update_figures(Path(sys.argv[1]).resolve()))
