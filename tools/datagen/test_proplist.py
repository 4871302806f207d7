import unittest

from datagen import proplist
from datagen.proplist import Comment


class DumpsTest(unittest.TestCase):
    def test_nesting_tabs_and_crlf(self):
        text = proplist.dumps([
            Comment(" lights"),
            ("ambient", "0.25"),
            ("lights", [("lamp", {"type": "point", "radius": "4"})]),
            ("name ", " Hall"),
            ("", ""),
        ])
        self.assertEqual(
            text,
            b"// lights\r\nambient=0.25\r\nlights\r\n\tlamp\r\n\t\ttype=point\r\n\t\tradius=4\r\n"
            b"name = Hall\r\n=\r\n")

    def test_eight_bit_text_is_one_byte_per_character(self):
        self.assertEqual(proplist.dumps([("caf\xe9", "\xff")]), b"caf\xe9=\xff\r\n")

    def test_refuses_what_would_not_read_back(self):
        cases = [
            [("a=b", "1")],
            [(" a", "1")],
            [("\ta", "1")],
            [("//a", "1")],
            [("a", "1 ")],
            [("a", "1\\")],
            [("a", "x\ny")],
            [("a", "\u0100")],
            [("", [])],
            [("g ", [])],
            [("a", "1"), ("a", "2")],
        ]
        for entries in cases:
            with self.subTest(entries=entries):
                with self.assertRaises(ValueError):
                    proplist.dumps(entries)

    def test_vector(self):
        self.assertEqual(proplist.vector([1.5, 2, "x"]), "1.5|2|x")
        self.assertEqual(proplist.vector([1, 2], ", "), "1, 2")
        for items, delimiter in [(["a", ""], "|"), (["a|b"], "|"), (["1, 2"], ", "), (["a"], "")]:
            with self.subTest(items=items, delimiter=delimiter):
                with self.assertRaises(ValueError):
                    proplist.vector(items, delimiter)


if __name__ == "__main__":
    unittest.main()


class MergeTest(unittest.TestCase):
    def test_groups_merge_and_new_entries_go_last_or_first(self):
        from datagen.output import merge
        into = [("topics", [("t1", [("a", "1")]), ("t2", [])])]
        merge(into, [("topics", [("t1", [("b", "2")]), ("t3", [])])], "f")
        merge(into, [("topics", [("t9", []), ("t8", [])])], "f", first=True)
        self.assertEqual(into, [("topics", [("t9", []), ("t8", []), ("t1", [("a", "1"), ("b", "2")]),
                                            ("t2", []), ("t3", [])])])
        with self.assertRaises(ValueError):
            merge(into, [("topics", [("t1", [("a", "3")])])], "f", first=True)
