"""Reading back the sample data folder data/, for the generator's checks of
what the game will meet there (every text fits its place, every line has
its files). The reader follows the property-list text format as proplist.py
writes it: TAB-nested groups, "key=value" lines, "//" comments, CR LF line
ends; a line without "=" opens a group."""

import os

DATA = os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))), "data")
# The tests' fixtures, under the same data paths.
FIXTURES = os.path.join(os.path.dirname(DATA), "tests", "fixtures", "data")


def path(relative):
    return os.path.join(DATA, *relative.split("/"))


def fixture_path(relative):
    return os.path.join(FIXTURES, *relative.split("/"))


def exists(relative):
    return os.path.isfile(path(relative))


def read(relative):
    """The file as nested lists of (key, value) pairs, value a text or a list."""
    return read_path(path(relative))


def read_path(full_path):
    """read() of a file anywhere (a data folder being written)."""
    root = []
    stack = [root]
    with open(full_path, encoding="latin-1") as f:
        for line in f.read().splitlines():
            stripped = line.lstrip("\t")
            if not stripped.strip() or stripped.startswith("//"):
                continue
            depth = len(line) - len(stripped)
            del stack[depth + 1:]
            key, equals, value = stripped.partition("=")
            if equals:
                stack[depth].append((key, value))
            else:
                group = []
                stack[depth].append((key.strip(), group))
                stack.append(group)
    return root


def get(entries, dotted, default=None):
    """The value under the dotted key, or default."""
    value = entries
    for key in dotted.split("."):
        if not isinstance(value, list):
            return default
        value = next((v for k, v in value if k == key), None)
        if value is None:
            return default
    return value


def groups(entries):
    """The (key, list) entries of a list."""
    return [(key, value) for key, value in entries if isinstance(value, list)]


def walk(relative, pattern):
    """Data paths (relative, "/"-separated) of the files under the folder
    whose names end with the pattern."""
    found = []
    for folder, _, files in os.walk(path(relative)):
        for name in sorted(files):
            if name.endswith(pattern):
                found.append(os.path.relpath(os.path.join(folder, name), DATA).replace(os.sep, "/"))
    return sorted(found)
