#!/usr/bin/env python3
"""Writes the sample data folder and the tests' fixtures.

    python3 tools/make_data.py              rewrite data/ and tests/fixtures/data/
    python3 tools/make_data.py --out DIR    write the sample into DIR and the
                                            fixtures into DIR-fixtures (or
                                            --fixtures DIR2), emptied first
    python3 tools/make_data.py --check      compare both with a fresh generation

data/ is the sample a player gets; tests/fixtures/data/ holds the tests'
fixtures under the same data paths (see datagen/output.py). Folders left
without files get an empty ".keep" file so that version control keeps them.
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
DATA = os.path.join(REPO, "data")
FIXTURES = os.path.join(REPO, "tests", "fixtures", "data")
KEEP = ".keep"


def generate(root, fixtures, reuse):
    """Writes the sample into root and the tests' fixtures into fixtures;
    media encoded as in the earlier folders are taken from them (reuse, an
    encoded.Reuse)."""
    encoded.session = reuse
    try:
        data = DataFolder(root, fixtures)
        for writer in WRITERS:
            writer.write(data)
        data.finish()
        # Each tree lists the encodings of the files it holds.
        fixture_files = set(encoded.digests(fixtures))
        data.fixtures.write_bytes(encoded.INDEX, encoded.session.index(lambda hashed: hashed in fixture_files))
        data.write_bytes(encoded.INDEX, encoded.session.index(lambda hashed: hashed not in fixture_files))
    finally:
        encoded.session = None
    for top in (root, fixtures):
        for folder, dirs, files in os.walk(top):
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
    parser = argparse.ArgumentParser(description="Write the sample data folder and the tests' fixtures.")
    parser.add_argument("--out", default=DATA)
    parser.add_argument("--fixtures", help="the fixtures' folder (tests/fixtures/data, or DIR-fixtures of --out DIR)")
    parser.add_argument("--check", action="store_true", help="compare both with a fresh generation")
    args = parser.parse_args()
    if args.fixtures is None:
        same = os.path.realpath(args.out) == os.path.realpath(DATA)
        args.fixtures = FIXTURES if same else os.path.realpath(args.out) + "-fixtures"

    if args.check:
        with tempfile.TemporaryDirectory() as fresh:
            fresh_data, fresh_fixtures = os.path.join(fresh, "data"), os.path.join(fresh, "fixtures")
            generate(fresh_data, fresh_fixtures, encoded.Reuse(args.out, args.fixtures))
            problems = [f"{args.out}: {p}" for p in differences(fresh_data, args.out)]
            problems += [f"{args.fixtures}: {p}" for p in differences(fresh_fixtures, args.fixtures)]
        for line in problems:
            print(line)
        if problems:
            print("the sample or the fixtures are not what the generator writes; run: python3 tools/make_data.py")
            return 1
        return 0

    targets = [os.path.realpath(args.out), os.path.realpath(args.fixtures)]
    for target in targets:
        if target == os.path.sep or REPO.startswith(target + os.path.sep) or target == REPO:
            print(f"refusing to empty {target}")
            return 2
    if targets[0] == targets[1] or targets[1].startswith(targets[0] + os.path.sep) \
            or targets[0].startswith(targets[1] + os.path.sep):
        print("the sample and the fixtures need folders apart")
        return 2
    # The folders' media are read before they are emptied.
    reuse = encoded.Reuse(*targets)
    for target in targets:
        if os.path.exists(target):
            shutil.rmtree(target)
        os.makedirs(target)
    generate(*targets, reuse)
    return 0


if __name__ == "__main__":
    sys.exit(main())
