"""The data folder being written: every writer puts its files through it.

A property-list file that several modules fill (the inventory items, the
tooltips) gets each module's entries through extend_proplist; finish writes
it once every writer has run, groups of one name merged in the order the
entries came.

The tests' fixtures (files under a folder named "test": small and damaged
files for the readers, test movies, sounds and tables) go to a tree of
their own, data.fixtures, never into the sample a player gets. The tests
see that tree laid over the sample under the same data paths, a file of
the fixture tree standing in for the sample's file of the same path."""

import copy
import os

from . import proplist


def is_fixture(relative):
    """Whether a data path ("/"-separated) is a test fixture's: a file under
    a folder named "test"."""
    return "test" in relative.split("/")[:-1]


class DataFolder:
    """The sample's tree at root; with fixtures (a folder), the tests' tree
    there as data.fixtures."""

    holds_fixtures = False

    def __init__(self, root, fixtures=None):
        self.root = root
        self.shared = {}
        self.fixtures = FixtureFolder(fixtures) if fixtures is not None else None

    def path(self, relative):
        return os.path.join(self.root, *relative.split("/"))

    def folder(self, relative):
        os.makedirs(self.path(relative), exist_ok=True)

    def write_bytes(self, relative, data):
        if is_fixture(relative) and not self.holds_fixtures:
            raise ValueError(f"a test fixture in the sample: {relative} (write it to data.fixtures)")
        target = self.path(relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        if os.path.exists(target):
            raise ValueError(f"written twice: {relative}")
        with open(target, "wb") as f:
            f.write(data)

    def write_proplist(self, relative, entries):
        self.write_bytes(relative, proplist.dumps(entries))

    def extend_proplist(self, relative, entries, first=False):
        """Adds entries to the shared file; with first, groups and properties
        new to their list go before the list's other entries, not after."""
        merge(self.shared.setdefault(relative, []), entries, relative, first)

    def finish(self):
        for relative, entries in self.shared.items():
            self.write_proplist(relative, entries)
        self.shared = {}
        if self.fixtures is not None:
            self.fixtures.finish()


class FixtureFolder(DataFolder):
    """The tests' tree: their fixtures, and the files that stand in for the
    sample's when the tests run (a table with the tests' entries added)."""

    holds_fixtures = True


def merge(into, entries, where, first=False):
    """Adds entries to the list into: a group whose name is there already
    takes the new group's entries; a property given twice is refused. New
    entries go at the end, or, with first, ahead of the others in their
    given order."""
    front = 0
    for entry in entries:
        if isinstance(entry, proplist.Comment):
            into.append(entry)
            continue
        key, value = entry
        old = next((i for i, e in enumerate(into) if not isinstance(e, proplist.Comment) and e[0] == key), None)
        if old is None and first:
            into.insert(front, (key, copy.deepcopy(value)))
            front += 1
        elif old is None:
            into.append((key, copy.deepcopy(value)))
        elif isinstance(value, list) and isinstance(into[old][1], list):
            merge(into[old][1], value, f"{where}: {key}", first)
        else:
            raise ValueError(f"{where}: {key} given twice")
