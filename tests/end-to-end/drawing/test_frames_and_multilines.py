"""Feature control frames: boxed cells of their text sized by their dimension style; multilines
drawn from their style as the peer draws them; both kept whole through saves and edits; these,
attribute definitions and text picked, windowed, crossed and snapped to."""

import os
import tempfile
import unittest
import xml.etree.ElementTree as ET

import ezdxf
from ezdxf.enums import TextEntityAlignment as Align

from hostcad_run import run_script
from peer_pictures import PeerComparison

SVG = "{http://www.w3.org/2000/svg}"
VIEW = ((0, 0), (100, 75))
PIXELS_PER_UNIT = 1024 / 100
FRAME = "{\\Fgdt;j}%%v{\\Fgdt;n}0.1{\\Fgdt;m}%%vA%%vB"


def groups_of(svg, class_name):
    return [g for g in ET.parse(svg).getroot().iter(SVG + "g") if g.get("data-class") == class_name]


def polygon_box(polygon):
    xs, ys = zip(*(tuple(map(float, p.split(","))) for p in polygon.get("points").split()))
    return min(xs), min(ys), max(xs), max(ys)


def add_frame(msp, text, style, override=None):
    frame = msp.new_entity("TOLERANCE", {"insert": (10, 40), "content": text, "dimstyle": style})
    if override is not None:
        frame.set_xdata("ACAD", [(1000, "DSTYLE"), (1002, "{"), (1070, 140), (1040, override), (1002, "}")])
    return frame


class FramePictures(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_cells_are_boxed_in_rows_sized_by_the_style(self):
        # (style, own text height override, rows of cell texts, the style's text height and gap)
        cases = [
            ("EZDXF", None, [["⊕", "⌀0.1Ⓜ", "A", "B"]], 0.25, 0.1),
            ("Standard", None, [["⊕", "⌀0.1Ⓜ", "A", "B"]], 2.5, 0.625),
            ("Standard", 5.0, [["⊕", "⌀0.1Ⓜ", "A", "B"]], 5.0, 0.625),
            ("Standard", None, [["⊕", "⌀0.1Ⓜ", "A", "B"], ["⊥", "0.05", "C"]], 2.5, 0.625),
        ]
        for style, override, rows, height, gap in cases:
            with self.subTest((style, override, len(rows))):
                doc = ezdxf.new("R2010", setup=True)
                text = "^J".join([FRAME] + ["{\\Fgdt;b}%%v0.05%%vC"] * (len(rows) - 1))
                add_frame(doc.modelspace(), text, style, override)
                dxf, svg = os.path.join(self.folder, "frame.dxf"), os.path.join(self.folder, "frame.svg")
                doc.saveas(dxf)
                done = run_script("ZOOM W 0,0 100,75\nSVGOUT %s\n" % svg, dxf, home=self.folder)
                self.assertEqual(done.returncode, 0, done.stderr)
                group = groups_of(svg, "AcDbFcf")[0]
                texts = ["".join(t.itertext()) for t in group.iter(SVG + "text")]
                self.assertEqual(texts, [cell for row in rows for cell in row])
                boxes = [polygon_box(p) for p in group.iter(SVG + "polygon")]
                self.assertEqual(len(boxes), len(texts))
                row_height = (height + 2 * gap) * PIXELS_PER_UNIT
                left, middle = 10 * PIXELS_PER_UNIT, (75 - 40) * PIXELS_PER_UNIT
                at = 0
                for number, row in enumerate(rows):
                    cells = boxes[at:at + len(row)]
                    at += len(row)
                    # Each row starts at the insertion point's x, the first centred on it, the next below.
                    self.assertAlmostEqual(cells[0][0], left, delta=0.5)
                    self.assertAlmostEqual((cells[0][1] + cells[0][3]) / 2, middle + number * row_height, delta=0.5)
                    for box, after in zip(cells, cells[1:]):
                        self.assertAlmostEqual(box[2], after[0], delta=0.01)
                    for box in cells:
                        self.assertAlmostEqual(box[3] - box[1], row_height, delta=0.5)


class FrameData(unittest.TestCase):
    def test_edits_and_saves_keep_the_frame_whole(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = lambda name: os.path.join(folder.name, name)  # noqa: E731
        doc = ezdxf.new("R2010", setup=True)
        add_frame(doc.modelspace(), FRAME, "EZDXF", 0.5)
        doc.saveas(path("in.dxf"))
        cases = [("", (10, 40), (1, 0)), ("MOVE ALL  0,0 5,-3", (15, 37), (1, 0)),
                 ("ROTATE ALL  0,0 90", (-40, 10), (0, 1)), ("SCALE ALL  0,0 2", (20, 80), (1, 0)),
                 ("MIRROR ALL  0,0 0,10 Y", (-10, 40), (1, 0))]
        for commands, point, direction in cases:
            with self.subTest(commands or "saved"):
                done = run_script("%s\nSAVEAS %s\nOPEN %s\nSAVEAS %s\nLIST ALL \n" % (
                    commands, path("mid.dwg"), path("mid.dwg"), path("out.dxf")), path("in.dxf"), home=folder.name)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertIn("text " + FRAME, done.stdout)
                frame = ezdxf.readfile(path("out.dxf")).modelspace().query("TOLERANCE")[0]
                self.assertEqual(frame.dxf.content, FRAME)
                self.assertEqual(frame.dxf.dimstyle, "EZDXF")
                self.assertEqual([round(c, 6) for c in frame.dxf.insert], [*point, 0])
                self.assertEqual([round(c, 6) for c in frame.dxf.x_axis_vector], [*direction, 0])
                self.assertEqual(frame.get_xdata("ACAD")[3], (1040, 0.5))


def multilines(doc):
    """Two lines of the standard style, open and closed, and a style of three coloured lines
    with a fill, square and round caps and its joints shown."""
    style = doc.mline_styles.new("FANCY")
    style.elements.append(1.5, 1)
    style.elements.append(0, 3)
    style.elements.append(-1.5, 5)
    style.dxf.fill_color = 2
    for flag in (style.FILL, style.MITER, style.START_SQUARE, style.END_ROUND):
        style.set_flag_state(flag, True)
    msp = doc.modelspace()
    msp.add_mline([(5, 5), (35, 5), (35, 25)], dxfattribs={"style_name": "Standard", "scale_factor": 2})
    msp.add_mline([(45, 5), (70, 5), (70, 25), (45, 25)], close=True, dxfattribs={"style_name": "Standard"})
    msp.add_mline([(10, 40), (40, 60), (80, 45)], dxfattribs={"style_name": "FANCY", "justification": 1})


class MultilinePictures(PeerComparison, unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_multilines_are_drawn_as_the_peer_draws_them(self):
        doc = ezdxf.new("R2010")
        multilines(doc)
        self.compare_with_peer(doc, VIEW, "multilines")


class MultilineData(unittest.TestCase):
    def test_edits_and_saves_keep_every_vertex_whole(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = lambda name: os.path.join(folder.name, name)  # noqa: E731
        doc = ezdxf.new("R2010")
        multilines(doc)
        doc.saveas(path("in.dxf"))

        def shape(mline, move, scale):
            vertices = [(tuple(round(c, 6) for c in move(v.location)), [[round(p * scale, 6) for p in params]
                                                                       for params in v.line_params])
                        for v in mline.vertices]
            return mline.dxf.style_name, round(mline.dxf.scale_factor * scale, 6), mline.is_closed, vertices

        cases = [("", lambda p: p, 1), ("MIRROR ALL  0,0 0,10 Y", lambda p: (-p[0], p[1], p[2]), 1),
                 ("SCALE ALL  0,0 2", lambda p: (2 * p[0], 2 * p[1], 2 * p[2]), 2)]
        for commands, move, scale in cases:
            with self.subTest(commands or "saved"):
                done = run_script("%s\nSAVEAS %s\nOPEN %s\nSAVEAS %s\nLIST ALL \n" % (
                    commands, path("mid.dwg"), path("mid.dwg"), path("out.dxf")), path("in.dxf"), home=folder.name)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertIn("3 vertices, 3 lines", done.stdout)
                out = ezdxf.readfile(path("out.dxf"))
                after = [shape(m, lambda p: p, 1) for m in out.modelspace().query("MLINE")]
                self.assertEqual(after, [shape(m, move, scale) for m in doc.modelspace().query("MLINE")])
                self.assertIs(out.modelspace().query("MLINE")[2].style, out.mline_styles.get("FANCY"))


class PicksAndSnaps(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        doc = ezdxf.new("R2010", setup=True)
        msp = doc.modelspace()
        msp.add_attdef("TAG", (10, 10), "value", height=3).set_placement((10, 10), (20, 12), align=Align.FIT)
        add_frame(msp, "{\\Fgdt;j}%%vA", "Standard").dxf.insert = (40, 12)
        msp.add_mline([(70, 10), (90, 10)], dxfattribs={"style_name": "Standard", "scale_factor": 2})
        msp.add_text("Label", height=3).set_placement((50, 30), align=Align.MIDDLE_CENTER)
        self.source = os.path.join(self.folder, "in.dxf")
        doc.saveas(self.source)

    def run_on_drawing(self, script):
        done = run_script("ZOOM W 0,0 100,75\n" + script, self.source, home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        return done

    def test_windows_crossings_and_picks_catch_each_kind(self):
        # (kind, a window around it, a crossing through part of it, a point on it)
        cases = [("ATTDEF", "8,8 22,15", "12,10.5 13,11", "12,11"),
                 ("TOLERANCE", "38,8 60,16", "40,11 41,12", "40.5,12"),
                 ("MLINE", "68,6 92,12", "79,9 81,11", "80,10"),
                 ("TEXT", "44,27 56,33", "49.5,29.5 50.5,30.5", "50,30")]
        kinds = sorted(kind for kind, *_ in cases)
        out = os.path.join(self.folder, "out.dxf")
        for kind, window, crossing, point in cases:
            for how, selection in (("window", "W " + window), ("crossing", "C " + crossing), ("pick", point)):
                with self.subTest(kind=kind, how=how):
                    self.run_on_drawing("ERASE %s\n\nSAVEAS %s\n" % (selection, out))
                    left = sorted(e.dxftype() for e in ezdxf.readfile(out).modelspace())
                    self.assertEqual(left, [k for k in kinds if k != kind])

    def test_object_snaps_find_insertion_points_ends_and_middles(self):
        done = self.run_on_drawing("LINE ins 10.3,10.2 end 89.8,8.3 \nLIST L \n"
                                   "LINE mid 80.2,8.3 ins 40.2,12.3 \nLIST L \n"
                                   "LINE ins 50.3,29.8 ins 10.2,9.9 \nLIST L \n")
        first, second, third = done.stdout.split("Command: LIST")[1:]
        self.assertIn("from point, X=10  Y=10  Z=0", first)
        self.assertIn("to point,   X=90  Y=8  Z=0", first)
        self.assertIn("from point, X=80  Y=8  Z=0", second)
        self.assertIn("to point,   X=40  Y=12  Z=0", second)
        self.assertIn("from point, X=50  Y=30  Z=0", third)
        self.assertIn("to point,   X=10  Y=10  Z=0", third)


if __name__ == "__main__":
    unittest.main()
