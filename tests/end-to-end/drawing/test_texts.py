"""Multi-line text: wrapped, spaced, placed by its attachment point and turned as the peer places
it, with its inline formatting; kept whole through saves and edits."""

import os
import tempfile
import unittest
import xml.etree.ElementTree as ET

import ezdxf
import numpy

from hostcad_run import run_script
from peer_pictures import hostcad_picture, ink, peer_picture

VIEW = ((0, 0), (100, 75))
PIXELS_PER_UNIT = 1024 / 100
SVG = "{http://www.w3.org/2000/svg}"


def ink_box(png):
    ys, xs = numpy.nonzero(ink(png))
    return (xs.min(), ys.min(), xs.max(), ys.max()) if len(xs) else None


class MTextPlacement(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_each_text_covers_the_box_the_peer_draws_it_in(self):
        # Fonts differ between the two, so the boxes are allowed half a text height each way.
        cases = [
            ("wrapped", "Hello world this wraps\\Pnext paragraph", {"insert": (5, 70), "char_height": 3, "width": 30}),
            ("middle", "Centered\\Pmiddle", {"insert": (50, 40), "char_height": 3, "attachment_point": 5}),
            ("bottom right", "Bottom right", {"insert": (95, 5), "char_height": 3, "attachment_point": 9}),
            ("turned", "Rotated text", {"insert": (20, 20), "char_height": 3, "rotation": 30}),
            ("heights", "{\\H2x;Big} small text", {"insert": (30, 60), "char_height": 2.5, "width": 60}),
            ("spacing", "one\\Ptwo\\Pthree", {"insert": (60, 60), "char_height": 2, "line_spacing_factor": 2}),
        ]
        for name, text, attributes in cases:
            with self.subTest(name):
                doc = ezdxf.new("R2010")
                doc.modelspace().add_mtext(text, dxfattribs=attributes)
                dxf = os.path.join(self.folder, "text.dxf")
                doc.saveas(dxf)
                ours, theirs = os.path.join(self.folder, "ours.png"), os.path.join(self.folder, "theirs.png")
                done = hostcad_picture(dxf, ours, VIEW, self.folder)
                self.assertEqual(done.returncode, 0, done.stderr)
                peer_picture(dxf, theirs, VIEW)
                slack = attributes["char_height"] * PIXELS_PER_UNIT / 2
                for mine, peer in zip(ink_box(ours), ink_box(theirs)):
                    self.assertLess(abs(mine - peer), slack, (ink_box(ours), ink_box(theirs)))

    def test_formatting_codes_reach_the_picture(self):
        doc = ezdxf.new("R2010")
        doc.modelspace().add_mtext("plain \\C1;red\\C7; {\\fDejaVu Serif|b1;bold} \\Lline\\l a\\~b \\S1/2; \\\\x",
                                   dxfattribs={"insert": (5, 50), "char_height": 3})
        dxf, svg = os.path.join(self.folder, "codes.dxf"), os.path.join(self.folder, "codes.svg")
        doc.saveas(dxf)
        done = run_script("ZOOM W 0,0 100,75\nSVGOUT %s\n" % svg, dxf, home=self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        group = [g for g in ET.parse(svg).getroot().iter(SVG + "g") if g.get("data-class") == "AcDbMText"][0]
        texts = [("".join(t.itertext()), t.get("fill"), t.get("font-family")) for t in group.iter(SVG + "text")]
        self.assertEqual([t[0] for t in texts], ["plain", "red", "bold", "line", "a\u00a0b", "1/2", "\\x"])
        self.assertEqual(texts[1][1], "#ff0000")
        self.assertEqual(texts[0][1], texts[2][1])
        self.assertIn("Serif", texts[2][2])
        # The underline is a line under its word.
        self.assertEqual(len(group.findall(SVG + "polyline")), 1)


class MTextData(unittest.TestCase):
    def test_long_text_round_trips_and_edits_keep_it_readable(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = lambda name: os.path.join(folder.name, name)  # noqa: E731
        long_text = "长文本 " * 150 + "end"
        doc = ezdxf.new("R2010")
        doc.modelspace().add_mtext(long_text, dxfattribs={"insert": (10, 20), "char_height": 2, "width": 40,
                                                          "attachment_point": 4})
        doc.saveas(path("in.dxf"))
        cases = [("", (10, 20), 0, 2), ("ROTATE ALL  0,0 90", (-20, 10), 90, 2), ("SCALE ALL  0,0 2", (20, 40), 0, 4),
                 ("MIRROR ALL  0,0 0,10 Y", (-10, 20), 0, 2)]
        for commands, point, rotation, height in cases:
            with self.subTest(commands or "saved"):
                done = run_script("%s\nSAVEAS %s\nOPEN %s\nSAVEAS %s\n" % (commands, path("mid.dwg"), path("mid.dwg"),
                                                                       path("out.dxf")), path("in.dxf"), home=folder.name)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                mtext = ezdxf.readfile(path("out.dxf")).modelspace().query("MTEXT")[0]
                self.assertEqual(mtext.text, long_text)
                self.assertEqual([round(v, 6) for v in mtext.dxf.insert][:2], list(point))
                self.assertAlmostEqual(mtext.get_rotation() % 360, rotation, places=6)
                self.assertAlmostEqual(mtext.dxf.char_height, height, places=6)
                self.assertEqual(mtext.dxf.attachment_point, 4)


if __name__ == "__main__":
    unittest.main()
