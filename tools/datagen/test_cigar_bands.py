"""The cigar band puzzle's starting layout: every label reads whole and the
bands left on the solved screen are the box's."""

import unittest

from datagen import cigar_bands


class CigarBandLayoutTest(unittest.TestCase):
    def test_the_sample_layout_has_no_fault(self):
        self.assertEqual(cigar_bands.band_faults(), [])

    def test_faults_are_found(self):
        bands = dict(cigar_bands.BANDS)
        cases = [
            # A band above moved over the middle of the next one's label.
            ("piece3", lambda b: b.update(piece8=(540, 400, b["piece8"][2])), "piece3 covers piece8's label"),
            # A band outside the solution that the solved puzzle keeps.
            ("piece4", lambda b: b.update(piece4=b.pop("piece8")), "piece4 kept when solved"),
        ]
        for name, change, fault in cases:
            with self.subTest(name):
                changed = dict(bands)
                change(changed)
                original = cigar_bands.BANDS
                cigar_bands.BANDS = changed
                try:
                    self.assertIn(fault, cigar_bands.band_faults())
                finally:
                    cigar_bands.BANDS = original


if __name__ == "__main__":
    unittest.main()
