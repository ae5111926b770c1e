"""Linetypes and line weights as the file says: dash patterns scaled by LTSCALE and each
entity's own scale, by layer and by block, and line weights in millimetres when LWDISPLAY is on.
CELTSCALE gives new entities their own scale."""

import os
import tempfile
import unittest

import ezdxf
import numpy

from hostcad_run import run_script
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


class CurrentLinetypeScale(unittest.TestCase):
    """CELTSCALE is the scale new entities take; the ones already there keep their own."""

    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        doc = ezdxf.new("R2010", setup=True)
        doc.header["$CELTSCALE"] = 0.5
        doc.header["$LTSCALE"] = 8
        doc.header["$CELTYPE"] = "DASHED"
        doc.modelspace().add_line((5, 70), (95, 70), dxfattribs={"linetype": "DASHED"})
        self.source = os.path.join(self.folder, "in.dxf")
        doc.saveas(self.source)

    def run_hostcad(self, script):
        done = run_script(script, self.source, home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return done

    def saved(self, name):
        return os.path.join(self.folder, name)

    def test_new_entities_take_the_scale_that_the_header_setvar_or_the_typed_name_gives(self):
        # Each line is drawn after the scale before it is set; the last one goes through the binary form.
        script = ("LINE 5,60 95,60\n\nSETVAR CELTSCALE 3\nLINE 5,50 95,50\n\n"
                  "CELTSCALE 0.25\nLINE 5,40 95,40\n\nSAVEAS %s\nOPEN %s\nLINE 5,30 95,30\n\nSAVEAS %s\n"
                  % (self.saved("mid.dwg"), self.saved("mid.dwg"), self.saved("out.dxf")))
        self.run_hostcad(script)
        out = ezdxf.readfile(self.saved("out.dxf"))
        self.assertEqual(out.header["$CELTSCALE"], 0.25)
        self.assertEqual(out.header["$LTSCALE"], 8)
        scales = {round(line.dxf.start.y): line.dxf.ltscale for line in out.modelspace().query("LINE")}
        self.assertEqual(scales, {70: 1.0, 60: 0.5, 50: 3.0, 40: 0.25, 30: 0.25})

    def test_a_scale_that_is_not_a_positive_number_is_refused_and_changes_nothing(self):
        for value in ("0", "-2", "abc"):
            with self.subTest(value=value):
                done = run_script("SETVAR CELTSCALE %s\nGETVAR CELTSCALE\nLINE 5,60 95,60\n\nSAVEAS %s\n"
                                  % (value, self.saved("out.dxf")), self.source, home=self.folder)
                self.assertIn("cannot set CELTSCALE", done.stderr + done.stdout)
                self.assertIn("CELTSCALE = 0.5", done.stdout)
                out = ezdxf.readfile(self.saved("out.dxf"))
                self.assertEqual(out.header["$CELTSCALE"], 0.5)
                new = [line for line in out.modelspace().query("LINE") if round(line.dxf.start.y) == 60]
                self.assertEqual([line.dxf.ltscale for line in new], [0.5])

    def test_a_variable_s_name_typed_as_a_command_asks_for_its_value_or_shows_one_only_read(self):
        done = self.run_hostcad("CELTSCALE\n2\nVIEWSIZE\nGETVAR CELTSCALE\n")
        self.assertIn("Enter new value for CELTSCALE <0.5>: 2", done.stdout)
        self.assertRegex(done.stdout, r"VIEWSIZE = [\d.]+\n")
        # The line after a variable only read is a command again.
        self.assertIn("CELTSCALE = 2", done.stdout)
        self.assertNotIn("Unknown command", done.stdout + done.stderr)

    def test_a_new_entity_is_drawn_with_ltscale_times_its_own_scale(self):
        png = self.saved("new.png")
        self.run_hostcad("LINE 5,40 95,40\n\nZOOM W 0,0 100,75\nPNGOUT %s\n" % png)
        mask = ink(png)
        old, new = runs(mask, 70), runs(mask, 40)
        self.assertGreater(len(old), 5)
        # Half the scale of the line that was there: twice the dashes.
        self.assertAlmostEqual(len(new) / len(old), 2, delta=0.2)


if __name__ == "__main__":
    unittest.main()
