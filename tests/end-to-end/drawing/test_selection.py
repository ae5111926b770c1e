"""Every kind the host draws can be picked, windowed and crossed, and erased whole."""

import os
import tempfile
import unittest

import ezdxf

from hostcad_run import run_script


def drawing(doc):
    """One entity of each kind, each in its own cell of a grid 30 units apart."""
    msp = doc.modelspace()
    block = doc.blocks.new("CELL")
    block.add_circle((0, 0), 5)
    msp.add_blockref("CELL", (15, 15))
    msp.add_ellipse((45, 15), (8, 0), 0.5)
    msp.add_open_spline([(65, 10), (70, 20), (75, 10), (80, 20)])
    msp.add_polyline2d([(100, 10), (110, 20), (120, 10)])
    hatch = msp.add_hatch()
    hatch.paths.add_polyline_path([(10, 40), (20, 40), (20, 50), (10, 50)])
    msp.add_mtext("note", dxfattribs={"insert": (40, 50), "char_height": 3})
    msp.add_solid([(70, 40), (80, 40), (70, 50), (80, 50)])
    msp.add_leader([(100, 40), (110, 50), (120, 50)])


KINDS = ["INSERT", "ELLIPSE", "SPLINE", "POLYLINE", "HATCH", "MTEXT", "SOLID", "LEADER"]


class Selection(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        doc = ezdxf.new("R2010")
        drawing(doc)
        self.source = os.path.join(self.folder, "in.dxf")
        doc.saveas(self.source)

    def left_after(self, selection):
        out = os.path.join(self.folder, "out.dxf")
        done = run_script("ZOOM W 0,0 130,97.5\nERASE %s\n\nSAVEAS %s\n" % (selection, out), self.source,
                          home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return sorted(e.dxftype() for e in ezdxf.readfile(out).modelspace())

    def test_windows_crossings_and_picks_catch_each_kind(self):
        # (kind, a window around it, a crossing through part of it, a point on it)
        cases = [("INSERT", "9,9 21,21", "14,14 16,16", "20,15"),
                 ("ELLIPSE", "36,10 54,20", "52,14 54,16", "53,15"),
                 ("SPLINE", "63,8 82,22", "64,9 66,12", "65,10"),
                 ("POLYLINE", "98,8 122,22", "109,18 111,21", "110,20"),
                 ("HATCH", "8,38 22,52", "14,44 16,46", "15,40"),
                 ("MTEXT", "38,42 52,52", "40,49 41,50", "41,49"),
                 ("SOLID", "68,38 82,52", "74,44 76,46", "75,45"),
                 ("LEADER", "98,38 122,52", "114,49 116,51", "115,50")]
        for kind, window, crossing, point in cases:
            rest = sorted(k for k in KINDS if k != kind)
            for how, selection in (("window", "W " + window), ("crossing", "C " + crossing), ("pick", point)):
                with self.subTest(kind=kind, how=how):
                    self.assertEqual(self.left_after(selection), rest)


if __name__ == "__main__":
    unittest.main()
