#!/usr/bin/env python3
"""Measures the peak memory of kivo-pack build, with --builtin, for the sample's content and one large file.

The figure is the resident high-water mark of kivo-pack alone, as GNU time reports it: time forks itself,
which is small, rather than this script, whose memory a child's peak would otherwise count.

Usage: bench/pack.py BUILD_FOLDER [GIB]   (bench/run includes the figure for 1 GiB)
"""
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from report import Figure, print_table
from update import KIB, MIB


def peak_memory_mib(command):
    """Runs the command to its end, and returns its peak resident memory."""
    with tempfile.NamedTemporaryFile("r") as report:
        subprocess.run(["/usr/bin/time", "--format", "%M", "--output", report.name, *command], check=True,
                       stdout=subprocess.DEVNULL)
        return int(report.read().split()[-1]) / KIB


def write_large_file(path, gib):
    piece = os.urandom(MIB)
    with open(path, "wb") as large:
        for _ in range(round(gib * 1024)):
            large.write(piece)


def pack_figures(build, gib=1):
    # In the build folder, because /tmp may be in memory.
    with tempfile.TemporaryDirectory(prefix="bench-", dir=build) as temporary:
        work = Path(temporary)
        content = shutil.copytree(build / "sample/content", work / "content")
        resources = shutil.copytree(build / "sample/resources", work / "resources")
        write_large_file(content / "movie.bin", gib)
        pack = build / "bin/kivo-pack"
        subprocess.run([pack, "keygen", "--key", work / "key"], check=True, stdout=subprocess.DEVNULL)
        peak = peak_memory_mib([pack, "build", "--key", work / "key", "--version", "1", "--content", content,
                                "--out", work / "server", "--builtin", resources])
        peer = peak_memory_mib(["sha256sum", content / "movie.bin"])
    return [Figure(f"kivo-pack build of a {gib:g} GiB file: peak memory", peak, 64, "MiB",
                   f"sha256sum of the file: {peer:.3g} MiB")]


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    print_table(pack_figures(Path(sys.argv[1]).resolve(), float(sys.argv[2]) if len(sys.argv) == 3 else 1))
