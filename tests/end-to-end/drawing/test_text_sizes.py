"""Text of any height in a drawing: a height far beyond any picture (a damaged or careless file)
leaves out only that text, and everything else is drawn as if it were not there."""

import os
import tempfile
import unittest

import ezdxf
import matplotlib.image
import numpy

from peer_pictures import hostcad_picture

VIEW = ((0, 0), (100, 75))


class TextSizes(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def picture(self, name, extra):
        """PNGOUT of a drawing with a line and a small text, and the extra texts drawn first."""
        doc = ezdxf.new("R2010")
        msp = doc.modelspace()
        for kind, text, attributes in extra:
            if kind == "TEXT":
                msp.add_text(text, dxfattribs=attributes)
            else:
                msp.add_mtext(text, dxfattribs=attributes)
        msp.add_line((0, 0), (100, 75))
        msp.add_text("small 张三", dxfattribs={"insert": (30, 30), "height": 5})
        dxf, png = os.path.join(self.folder, name + ".dxf"), os.path.join(self.folder, name + ".png")
        doc.saveas(dxf)
        done = hostcad_picture(dxf, png, VIEW, self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        return matplotlib.image.imread(png)

    def test_text_too_large_for_any_picture_leaves_the_rest_drawn(self):
        plain = self.picture("plain", [])
        self.assertTrue((plain[:, :, :3] < 0.5).any(), "the line and the small text show")
        cases = [
            ("a height of 1e300", [("TEXT", "HUGE 张三", {"insert": (10, 10), "height": 1e300})]),
            ("a height of 1e30", [("TEXT", "BIG", {"insert": (20, 20), "height": 1e30})]),
            ("multi-line text of 1e300", [("MTEXT", "MT 张三", {"insert": (40, 40), "char_height": 1e300})]),
            ("a small text far off", [("TEXT", "far", {"insert": (1e12, 0), "height": 5})]),
        ]
        for name, extra in cases:
            with self.subTest(name):
                self.assertTrue(numpy.array_equal(self.picture(name.replace(" ", "_"), extra), plain))
        # Text far larger than the view, but within what a picture holds, is drawn.
        big = self.picture("big", [("TEXT", "BIG", {"insert": (-200, -50), "height": 300})])
        self.assertGreater(numpy.count_nonzero((big[:, :, :3] < 0.5).any(axis=2)),
                           2 * numpy.count_nonzero((plain[:, :, :3] < 0.5).any(axis=2)))


if __name__ == "__main__":
    unittest.main()
