"""The data folder being written: every writer puts its files through it.

A property-list file that several modules fill (the inventory items, the
tooltips) gets each module's entries through extend_proplist; finish writes
it once every writer has run, groups of one name merged in the order the
entries came."""

import copy
import os

from . import proplist


class DataFolder:
    def __init__(self, root):
        self.root = root
        self.shared = {}

    def path(self, relative):
        return os.path.join(self.root, *relative.split("/"))

    def folder(self, relative):
        os.makedirs(self.path(relative), exist_ok=True)

    def write_bytes(self, relative, data):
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
