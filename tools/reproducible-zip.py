#!/usr/bin/env python3
"""Packs files into a zip whose bytes depend on nothing but their names and
contents: the same zip whoever packs them, wherever and whenever.

  tools/reproducible-zip.py OUT.zip PATH...

Each PATH (a file, or a folder taken with everything below it) is stored
under its name relative to the current folder. The members are sorted by
name; every one carries the time SOURCE_DATE_EPOCH (tools/source-date-epoch.sh
when it is not set), read in UTC, so no time zone enters; folders get mode
0755, executables 0755 and other files 0644, whatever the packer's umask;
no owner, no extra field, and the same compression level every time.
"""
import os
import stat
import subprocess
import sys
import time
import zipfile

TOOLS = os.path.dirname(os.path.abspath(__file__))


def epoch():
    value = os.environ.get("SOURCE_DATE_EPOCH")
    if not value:
        value = subprocess.run([os.path.join(TOOLS, "source-date-epoch.sh")], check=True,
                               capture_output=True, text=True).stdout
    # A zip's times start in 1980.
    return max(int(value.strip()), 315532800)


def members(paths):
    found = set()
    for path in paths:
        path = os.path.normpath(path)
        if os.path.isdir(path):
            found.add(path + "/")
            for folder, folders, files in os.walk(path):
                found.update(os.path.join(folder, name) + "/" for name in folders)
                found.update(os.path.join(folder, name) for name in files)
        elif os.path.isfile(path):
            found.add(path)
        else:
            sys.exit(f"reproducible-zip: {path} is neither a file nor a folder")
    return sorted(found)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, paths = sys.argv[1], sys.argv[2:]
    stamp = time.gmtime(epoch())[:6]
    with zipfile.ZipFile(out + ".part", "w") as archive:
        for name in members(paths):
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 3  # Unix, so that the modes below are read
            if name.endswith("/"):
                info.external_attr = (stat.S_IFDIR | 0o755) << 16 | 0x10
                archive.writestr(info, b"")
                continue
            executable = os.stat(name).st_mode & stat.S_IXUSR
            info.external_attr = (stat.S_IFREG | (0o755 if executable else 0o644)) << 16
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(name, "rb") as data:
                archive.writestr(info, data.read(), compresslevel=9)
    os.replace(out + ".part", out)


if __name__ == "__main__":
    main()
