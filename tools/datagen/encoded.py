"""Encoded media kept from the last run. Encoding with the ffmpeg tool is most
of what a run of the generator costs, and a run nearly always encodes what
the last one did. An encoding is known by its key: the ffmpeg version, its
arguments and the contents of its input files. The data folder lists, in
INDEX, the key of every encoding it holds with the SHA-256 of what ffmpeg
wrote (the sample's folder and the tests' fixtures each list their own); a
run started over earlier folders (make_data.py reads those it replaces, or
those it checks) takes an encoding whose key is listed from a folder's file
of the listed hash, and runs ffmpeg only for the rest: a medium whose
inputs, arguments or ffmpeg changed, or whose file no longer holds what was
encoded.
"""

import hashlib
import os
import shutil
import subprocess

INDEX = "encoded_media.txt"


def digest(content):
    return hashlib.sha256(content).hexdigest()


def files(root):
    """The paths of every file under root."""
    for folder, _, names in os.walk(root):
        for name in names:
            yield os.path.join(folder, name)


def digests(root):
    """The SHA-256 of every file under root."""
    for path in files(root):
        with open(path, "rb") as f:
            yield digest(f.read())


class Reuse:
    """The encodings of the folders at previous (which may not exist), and
    the encodings of this run."""

    def __init__(self, *previous):
        self.known = {}
        self.contents = {}
        self.made = {}
        self.version = None
        for root in previous:
            index = os.path.join(root, INDEX)
            if not os.path.isfile(index):
                continue
            with open(index, encoding="ascii") as f:
                for line in f:
                    fields = line.split()
                    if len(fields) == 2:
                        self.known[fields[0]] = fields[1]
        wanted = set(self.known.values())
        for root in previous:
            for path in files(root):
                with open(path, "rb") as f:
                    content = f.read()
                hashed = digest(content)
                if hashed in wanted:
                    self.contents[hashed] = content

    def key(self, tool, args):
        """The key of the encoding by tool of args, whose last is the output
        file (known by its extension) and whose other files are inputs (known
        by their contents)."""
        if self.version is None:
            self.version = subprocess.run([tool, "-version"], check=True, capture_output=True).stdout.split(b"\n")[0]
        key = hashlib.sha256(self.version)
        for arg in args[:-1]:
            if os.path.isfile(arg):
                with open(arg, "rb") as f:
                    key.update(b"\0file " + digest(f.read()).encode())
            else:
                key.update(b"\0" + arg.encode())
        key.update(b"\0output " + os.path.splitext(args[-1])[1].encode())
        return key.hexdigest()

    def take(self, key, target):
        """Writes the earlier encoding of the key to target; whether there was
        one."""
        content = self.contents.get(self.known.get(key))
        if content is None:
            return False
        with open(target, "wb") as f:
            f.write(content)
        self.made[key] = self.known[key]
        return True

    def note(self, key, target):
        with open(target, "rb") as f:
            self.made[key] = digest(f.read())

    def index(self, kept=lambda hashed: True):
        """The INDEX lines of this run's encodings whose output hash is kept."""
        return "".join(f"{key} {hashed}\n" for key, hashed in sorted(self.made.items()) if kept(hashed)).encode("ascii")


# The run's encodings, while make_data.py generates.
session = None


def run(args):
    """Runs the ffmpeg tool on args (the output file last), or takes the
    output from the last run."""
    tool = shutil.which("ffmpeg")
    if tool is None:
        raise RuntimeError("the ffmpeg tool is needed to encode the test media (tools/packages.txt)")
    args = ["-nostdin", "-v", "error", "-y", "-threads", "1"] + args
    key = session.key(tool, args) if session is not None else None
    if key is not None and session.take(key, args[-1]):
        return
    subprocess.run([tool] + args, check=True)
    if key is not None:
        session.note(key, args[-1])
