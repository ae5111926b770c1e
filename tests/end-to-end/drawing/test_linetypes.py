"""Linetypes and line weights as the file says: dash patterns scaled by LTSCALE and each
entity's own scale, by layer and by block, and line weights in millimetres when LWDISPLAY is on."""

import os
import tempfile
import unittest

import ezdxf
import numpy

from peer_pictures import PeerComparison, hostcad_picture, ink

VIEW = ((0, 0), (100, 75))
PIXELS_PER_UNIT = 1024 / 100


def row_of(y):
    return round((75 - y) * PIXELS_PER_UNIT)


def runs(mask, y):
    """The lengths of the inked runs (the dashes) along the picture row of y."""
    row = numpy.concatenate([[0], mask[row_of(y) - 1:row_of(y) + 2].any(axis=0).astype(int), [0]])
    edges = numpy.flatnonzero(numpy.diff(row))
    return edges[1::2] - edges[0::2]


def thickness(mask, x, y):
    column = mask[:, round(x * PIXELS_PER_UNIT)]
    near = column[row_of(y) - 20:row_of(y) + 20]
    return int(near.sum())


class Linetypes(PeerComparison, unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def picture(self, doc, name):
        dxf, png = os.path.join(self.folder, name + ".dxf"), os.path.join(self.folder, name + ".png")
        doc.saveas(dxf)
        done = hostcad_picture(dxf, png, VIEW, self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        return ink(png)

    def test_dashes_are_drawn_as_the_peer_draws_them(self):
        doc = ezdxf.new("R2010", setup=True)
        doc.header["$LTSCALE"] = 2
        doc.modelspace().add_line((5, 70), (95, 70), dxfattribs={"linetype": "DASHED"})
        doc.modelspace().add_line((5, 10), (60, 60), dxfattribs={"linetype": "DASHED"})
        self.compare_with_peer(doc, VIEW, "dashed")

    def test_the_pattern_scales_with_ltscale_and_the_entitys_own_scale_by_layer_and_by_block(self):
        doc = ezdxf.new("R2010", setup=True)
        doc.header["$LTSCALE"] = 8
        doc.layers.add("DASHES", linetype="DASHED")
        msp = doc.modelspace()
        msp.add_line((5, 70), (95, 70), dxfattribs={"linetype": "DASHED"})
        msp.add_line((5, 60), (95, 60), dxfattribs={"linetype": "DASHED", "ltscale": 0.5})
        msp.add_line((5, 50), (95, 50), dxfattribs={"layer": "DASHES"})
        msp.add_line((5, 40), (95, 40))
        block = doc.blocks.new("BAR")
        block.add_line((0, 0), (90, 0), dxfattribs={"linetype": "BYBLOCK"})
        msp.add_blockref("BAR", (5, 30), dxfattribs={"linetype": "DASHED"})
        msp.add_blockref("BAR", (5, 20))
        mask = self.picture(doc, "scales")
        full, half = runs(mask, 70), runs(mask, 60)
        self.assertGreater(len(full), 5)
        # Half the scale: twice the dashes, each half as long.
        self.assertAlmostEqual(len(half) / len(full), 2, delta=0.2)
        self.assertAlmostEqual(numpy.median(full) / numpy.median(half), 2, delta=0.4)
        self.assertEqual(len(runs(mask, 50)), len(full), "by layer")
        self.assertEqual(len(runs(mask, 40)), 1, "continuous")
        self.assertEqual(len(runs(mask, 30)), len(full), "by block inside a dashed insert")
        self.assertEqual(len(runs(mask, 20)), 1, "by block inside a continuous insert")

    def test_line_weights_show_in_millimetres_only_when_lwdisplay_is_on(self):
        # A file that says nothing (None) has them off.
        for display, wide in ((1, True), (0, False), (None, False)):
            with self.subTest(LWDISPLAY=display):
                doc = ezdxf.new("R2010")
                if display is None:
                    del doc.header["$LWDISPLAY"]
                else:
                    doc.header["$LWDISPLAY"] = display
                doc.modelspace().add_line((5, 40), (95, 40), dxfattribs={"lineweight": 100})
                doc.modelspace().add_line((5, 20), (95, 20), dxfattribs={"lineweight": 35,
                                                                          "true_color": ezdxf.rgb2int((200, 100, 0))})
                mask = self.picture(doc, "weights")
                # 1 mm at 96 dots an inch is 3.8 pixels; 0.35 mm at most 2.
                if wide:
                    self.assertGreaterEqual(thickness(mask, 50, 40), 4)
                    self.assertLessEqual(thickness(mask, 50, 20), 3)
                else:
                    self.assertLessEqual(thickness(mask, 50, 40), 2)


if __name__ == "__main__":
    unittest.main()
