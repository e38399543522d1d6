#!/usr/bin/env python3
"""Packs a folder into the browser build's data package (stackpop.data).

    PackAssets.py FOLDER OUTPUT [--exclude NAME ...]

The package is one download that the page lays out under /assets before the
game starts (page/assets.pre.js): a 4-byte little-endian length, that many
bytes of JSON listing [path, size] for every file in order, then the files'
bytes one after another. Paths use "/" and are relative to FOLDER.
"""
import argparse
import json
import os
import struct
import sys


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("output")
    parser.add_argument("--exclude", action="append", default=[])
    options = parser.parse_args()

    files = []
    for here, folders, names in os.walk(options.folder):
        folders.sort()
        for name in sorted(names):
            full = os.path.join(here, name)
            relative = os.path.relpath(full, options.folder).replace(os.sep, "/")
            if relative not in options.exclude:
                files.append((relative, full))
    listing = json.dumps([[relative, os.path.getsize(full)] for relative, full in files], separators=(",", ":")).encode()
    partial = options.output + ".partial"
    with open(partial, "wb") as out:
        out.write(struct.pack("<I", len(listing)))
        out.write(listing)
        for _, full in files:
            with open(full, "rb") as f:
                out.write(f.read())
    os.replace(partial, options.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
