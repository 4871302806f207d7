"""The data folder being written: every writer puts its files through it."""

import os

from . import proplist


class DataFolder:
    def __init__(self, root):
        self.root = root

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
