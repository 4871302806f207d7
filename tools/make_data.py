#!/usr/bin/env python3
"""Writes the sample data folder.

    python3 tools/make_data.py              rewrite data/ of the repository
    python3 tools/make_data.py --out DIR    write into DIR (emptied first)
    python3 tools/make_data.py --check      compare data/ with a fresh generation

Folders left without files get an empty ".keep" file so that version
control keeps them.
"""

import argparse
import filecmp
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from datagen import WRITERS, encoded  # noqa: E402
from datagen.output import DataFolder  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KEEP = ".keep"


def generate(root, reuse):
    """Writes the data into root; media encoded as in an earlier data folder
    are taken from it (reuse, an encoded.Reuse)."""
    encoded.session = reuse
    try:
        data = DataFolder(root)
        for writer in WRITERS:
            writer.write(data)
        data.finish()
        data.write_bytes(encoded.INDEX, encoded.session.index())
    finally:
        encoded.session = None
    for folder, dirs, files in os.walk(root):
        if not dirs and not files:
            open(os.path.join(folder, KEEP), "wb").close()


def tree(root):
    found = set()
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            found.add(os.path.relpath(os.path.join(folder, name), root))
    return found


def differences(expected, actual):
    wanted, present = tree(expected), tree(actual)
    problems = [f"missing: {p}" for p in sorted(wanted - present)]
    problems += [f"not generated: {p}" for p in sorted(present - wanted)]
    for p in sorted(wanted & present):
        a, b = os.path.join(expected, p), os.path.join(actual, p)
        if os.path.isfile(a) and not (os.path.isfile(b) and filecmp.cmp(a, b, shallow=False)):
            problems.append(f"differs: {p}")
    return problems


def main():
    parser = argparse.ArgumentParser(description="Write the sample data folder.")
    parser.add_argument("--out", default=os.path.join(REPO, "data"))
    parser.add_argument("--check", action="store_true", help="compare --out with a fresh generation")
    args = parser.parse_args()

    if args.check:
        with tempfile.TemporaryDirectory() as fresh:
            generate(fresh, encoded.Reuse(args.out))
            problems = differences(fresh, args.out)
        for line in problems:
            print(line)
        if problems:
            print(f"{args.out} is not what the generator writes; run: python3 tools/make_data.py")
            return 1
        return 0

    out = os.path.realpath(args.out)
    if out == os.path.sep or REPO.startswith(out + os.path.sep) or out == REPO:
        print(f"refusing to empty {out}")
        return 2
    # The folder's media are read before it is emptied.
    reuse = encoded.Reuse(out)
    if os.path.exists(out):
        shutil.rmtree(out)
    os.makedirs(out)
    generate(out, reuse)
    return 0


if __name__ == "__main__":
    sys.exit(main())
