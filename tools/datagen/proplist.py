"""Writer of the engine's property-list text format.

Written from the format itself, not from the engine's reader, so that a
misread format shows up when the engine loads what this writes.

A list is a sequence of entries in file order. An entry is a pair
(key, value): a str value makes a property line "key=value", a list (or
dict) value opens a group named key whose entries follow one TAB deeper.
A Comment entry writes a "//" line. Lines end in CR LF; text is 8-bit
(characters 1..255, one byte each).

Anything the reader would not give back as written is refused with
ValueError rather than written: the format has no escapes.
"""

BLANKS = " \t\r\n"


class Comment:
    """A "//" comment line at the current depth."""

    def __init__(self, text):
        self.text = text


def _entries(group):
    if isinstance(group, dict):
        return list(group.items())
    return list(group)


def _check_text(text, what):
    if not isinstance(text, str):
        raise ValueError(f"{what} is not text: {text!r}")
    for ch in text:
        if ch in "\r\n" or ord(ch) == 0 or ord(ch) > 255:
            raise ValueError(f"{what} holds a character the format cannot carry: {text!r}")


def _check_key(key, is_group):
    _check_text(key, "key")
    if "=" in key:
        raise ValueError(f"key holds '=': {key!r}")
    if key[:1] in (" ", "\t"):
        raise ValueError(f"key starts with a blank: {key!r}")
    if key.startswith("//"):
        raise ValueError(f"key would read as a comment: {key!r}")
    if is_group:
        if not key or key[-1] in BLANKS or key.endswith("\\"):
            raise ValueError(f"group name would not read back: {key!r}")


def _check_value(value):
    _check_text(value, "value")
    if value and (value[-1] in BLANKS or value.endswith("\\")):
        raise ValueError(f"value would not read back (trailing blank or backslash): {value!r}")


def _lines(group, depth, out):
    seen = set()
    for entry in _entries(group):
        indent = "\t" * depth
        if isinstance(entry, Comment):
            _check_text(entry.text, "comment")
            out.append(f"{indent}//{entry.text}")
            continue
        key, value = entry
        if key in seen:
            raise ValueError(f"duplicate key in one group: {key!r}")
        seen.add(key)
        if isinstance(value, (list, dict)):
            _check_key(key, True)
            out.append(f"{indent}{key}")
            _lines(value, depth + 1, out)
        else:
            _check_key(key, False)
            _check_value(value)
            out.append(f"{indent}{key}={value}")


def dumps(group):
    """The file's bytes for a list of entries."""
    out = []
    _lines(group, 0, out)
    return "".join(line + "\r\n" for line in out).encode("latin-1")


def vector(items, delimiter="|"):
    """A vector value: the items joined by the delimiter.

    The reader splits at every delimiter and drops empty pieces, so an empty
    item or one holding the delimiter would not come back as written."""
    if not delimiter:
        raise ValueError("empty delimiter")
    texts = [str(item) for item in items]
    for text in texts:
        if not text or delimiter in text:
            raise ValueError(f"vector item would not read back: {text!r}")
    return delimiter.join(texts)
