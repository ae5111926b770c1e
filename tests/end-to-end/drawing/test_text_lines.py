"""Single-line text: each of its alignments, its width factor, slant and mirrored forms placed
where the peer places them; attribute definitions shown by their tags; their data kept through
saves and edits."""

import math
import os
import tempfile
import unittest

import ezdxf
import numpy
from ezdxf.enums import TextEntityAlignment as Align

from hostcad_run import run_script
from peer_pictures import grown, hostcad_picture, ink, peer_picture

VIEW = ((0, 0), (100, 75))
PIXELS_PER_UNIT = 1024 / 100
HEIGHT = 4


def ink_box_of(mask):
    ys, xs = numpy.nonzero(mask)
    return (xs.min(), ys.min(), xs.max(), ys.max()) if len(xs) else None


def ink_box(png):
    return ink_box_of(ink(png))


# Every alignment hangs its text from the point (50, 40); aligned and fitted text run from
# (30, 40) to that point's mirror (70, 40).
PLACEMENTS = [(name, {"align": align}) for name, align in [
    ("left", Align.LEFT), ("center", Align.CENTER), ("right", Align.RIGHT), ("middle", Align.MIDDLE),
    ("top left", Align.TOP_LEFT), ("top center", Align.TOP_CENTER), ("top right", Align.TOP_RIGHT),
    ("middle left", Align.MIDDLE_LEFT), ("middle center", Align.MIDDLE_CENTER), ("middle right", Align.MIDDLE_RIGHT),
    ("bottom left", Align.BOTTOM_LEFT), ("bottom center", Align.BOTTOM_CENTER), ("bottom right", Align.BOTTOM_RIGHT),
    ("aligned", Align.ALIGNED), ("fit", Align.FIT)]]
SHAPES = [
    ("wide", {"align": Align.LEFT, "width": 2.0}),
    ("turned and centred", {"align": Align.MIDDLE_CENTER, "rotation": 40}),
    ("backward", {"align": Align.LEFT, "text_generation_flag": 2}),
    ("backward right", {"align": Align.BOTTOM_RIGHT, "text_generation_flag": 2}),
    ("upside down", {"align": Align.TOP_LEFT, "text_generation_flag": 4}),
    ("backward fit", {"align": Align.FIT, "text_generation_flag": 2}),
]


def add_text(msp, case):
    attributes = {k: v for k, v in case.items() if k != "align"}
    text = msp.add_text("Typed Label", height=HEIGHT, dxfattribs=attributes)
    if case["align"] in (Align.ALIGNED, Align.FIT):
        text.set_placement((30, 40), (70, 40), align=case["align"])
    else:
        text.set_placement((50, 40), align=case["align"])
    return text


class TextLinePlacement(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_each_text_covers_the_box_the_peer_draws_it_in(self):
        # Fonts differ between the two, so the boxes are allowed a third of the text height each way.
        for name, case in PLACEMENTS + SHAPES:
            with self.subTest(name):
                doc = ezdxf.new("R2010")
                add_text(doc.modelspace(), case)
                dxf = os.path.join(self.folder, "text.dxf")
                doc.saveas(dxf)
                ours, theirs = os.path.join(self.folder, "ours.png"), os.path.join(self.folder, "theirs.png")
                done = hostcad_picture(dxf, ours, VIEW, self.folder)
                self.assertEqual(done.returncode, 0, done.stderr)
                peer_picture(dxf, theirs, VIEW)
                mine, peer = ink_box(ours), ink_box(theirs)
                self.assertIsNotNone(mine)
                for a, b in zip(mine, peer):
                    self.assertLess(abs(a - b), HEIGHT * PIXELS_PER_UNIT / 3, (mine, peer))

    def test_mirrored_and_slanted_forms_are_the_plain_text_moved(self):
        # The peer does not slant text, so the slant is checked against the plain text as it is
        # drawn here: each mark moved along the baseline by its height times the slant's tangent.
        # A backward text is its plain form flipped left to right about its start, an upside-down
        # one flipped top to bottom about its baseline.
        column, row = 50 * PIXELS_PER_UNIT, (75 - 40) * PIXELS_PER_UNIT
        lean = math.tan(math.radians(30))
        cases = [("backward", {"text_generation_flag": 2}, lambda x, y: (2 * column - x, y)),
                 ("upside down", {"text_generation_flag": 4}, lambda x, y: (x, 2 * row - y)),
                 ("slanted", {"oblique": 30}, lambda x, y: (x + (row - y) * lean, y))]
        plain = self.picture({})
        ys, xs = numpy.nonzero(plain)
        for name, attributes, move in cases:
            with self.subTest(name):
                expected = numpy.zeros_like(plain)
                nx, ny = move(xs + 0.5, ys + 0.5)
                expected[numpy.floor(ny).astype(int), numpy.floor(nx).astype(int)] = True
                shown = self.picture(attributes)
                missing = (expected & ~grown(shown, 2)).sum() / expected.sum()
                extra = (shown & ~grown(expected, 2)).sum() / shown.sum()
                self.assertLessEqual(max(missing, extra), 0.01, (missing, extra))

    def picture(self, attributes):
        doc = ezdxf.new("R2010")
        add_text(doc.modelspace(), dict(attributes, align=Align.LEFT))
        dxf, png = os.path.join(self.folder, "t.dxf"), os.path.join(self.folder, "t.png")
        doc.saveas(dxf)
        done = hostcad_picture(dxf, png, VIEW, self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        return ink(png)


class TextLineData(unittest.TestCase):
    def test_edits_and_saves_keep_every_alignment_whole(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = lambda name: os.path.join(folder.name, name)  # noqa: E731
        doc = ezdxf.new("R2010")
        for _, case in PLACEMENTS + SHAPES:
            add_text(doc.modelspace(), case)
        doc.saveas(path("in.dxf"))

        def data(text):
            d = text.dxf
            return (d.halign, d.valign, d.width, round(d.oblique, 6), d.text_generation_flag,
                    round(d.rotation % 360, 6), round(d.height, 6))

        def points(text):
            return [tuple(round(c, 6) for c in text.dxf.get(name, text.dxf.insert))
                    for name in ("insert", "align_point")]

        before = doc.modelspace().query("TEXT")
        # A mirror keeps text readable: turned back where it would run backwards (so rotations
        # below 90 degrees become their negatives), and text filling its line runs the other way.
        mirrored = ("MIRROR ALL  0,0 0,10 Y", lambda p: (-p[0], p[1], p[2]), lambda r: -r, 1)
        cases = [("", lambda p: p, lambda r: r, 1),
                 ("MOVE ALL  0,0 5,-3", lambda p: (p[0] + 5, p[1] - 3, p[2]), lambda r: r, 1),
                 ("ROTATE ALL  0,0 90", lambda p: (-p[1], p[0], p[2]), lambda r: r + 90, 1),
                 ("SCALE ALL  0,0 2", lambda p: (2 * p[0], 2 * p[1], 2 * p[2]), lambda r: r, 2), mirrored]
        for commands, moved, turn, scale in cases:
            with self.subTest(commands or "saved"):
                script = "%s\nSAVEAS %s\nOPEN %s\nSAVEAS %s\n" % (commands, path("mid.dwg"), path("mid.dwg"),
                                                                  path("out.dxf"))
                done = run_script(script, path("in.dxf"), home=folder.name)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                after = ezdxf.readfile(path("out.dxf")).modelspace().query("TEXT")
                self.assertEqual(len(after), len(before))
                for old, new in zip(before, after):
                    d = data(old)
                    expected = d[:5] + (round(turn(d[5]) % 360, 6), round(d[6] * scale, 6))
                    self.assertEqual(data(new), expected)
                    places = [tuple(round(c, 6) for c in moved(p)) for p in points(old)]
                    if commands == mirrored[0] and d[0] in (3, 5):
                        places.reverse()
                    self.assertEqual(points(new), places)

    def test_list_shows_the_alignment(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        doc = ezdxf.new("R2010")
        add_text(doc.modelspace(), {"align": Align.TOP_RIGHT, "width": 0.8, "text_generation_flag": 2})
        dxf = os.path.join(folder.name, "in.dxf")
        doc.saveas(dxf)
        done = run_script("LIST ALL \n", dxf, home=folder.name)
        self.assertEqual(done.returncode, 0, done.stderr)
        for line in ["justification top right", "alignment point, X=50  Y=40  Z=0", "width scale factor 0.8",
                     "backward"]:
            self.assertIn(line, done.stdout)


def attribute_definitions(doc):
    """A definition in model space, and one in a block whose insert shows none."""
    msp = doc.modelspace()
    shown = msp.add_attdef("PART_NO", (50, 40), "a default value", height=HEIGHT,
                           dxfattribs={"prompt": "Part number?", "flags": 1, "width": 0.9})
    shown.set_placement((50, 40), align=Align.TOP_CENTER)
    block = doc.blocks.new("LABELLED")
    block.add_circle((0, 0), 3)
    block.add_attdef("HIDDEN_TAG", (4, 0), "hidden", height=HEIGHT)
    msp.add_blockref("LABELLED", (20, 15))


class AttributeDefinitions(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_a_definition_shows_its_tag_in_model_space_and_nothing_in_an_insert(self):
        doc = ezdxf.new("R2010")
        attribute_definitions(doc)
        dxf = os.path.join(self.folder, "defs.dxf")
        doc.saveas(dxf)
        ours, theirs = os.path.join(self.folder, "ours.png"), os.path.join(self.folder, "theirs.png")
        done = hostcad_picture(dxf, ours, VIEW, self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        peer_picture(dxf, theirs, VIEW)
        mine, peer = ink(ours), ink(theirs)
        # The tag's box, above the circle of the insert; and the circle alone below it.
        split = round((75 - 25) * PIXELS_PER_UNIT)
        for part in (slice(0, split), slice(split, None)):
            a, b = ink_box_of(mine[part]), ink_box_of(peer[part])
            self.assertIsNotNone(a)
            for x, y in zip(a, b):
                self.assertLess(abs(x - y), HEIGHT * PIXELS_PER_UNIT / 3, (a, b))

    def test_definitions_keep_their_data_through_saves_and_edits(self):
        path = lambda name: os.path.join(self.folder, name)  # noqa: E731
        doc = ezdxf.new("R2018")
        attribute_definitions(doc)
        doc.saveas(path("in.dxf"))
        done = run_script("MOVE ALL  0,0 5,-3\nSAVEAS %s\nOPEN %s\nSAVEAS %s\nLIST ALL \n" % (
            path("mid.dwg"), path("mid.dwg"), path("out.dxf")), path("in.dxf"), home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("tag PART_NO", done.stdout)
        self.assertIn("prompt Part number?", done.stdout)
        out = ezdxf.readfile(path("out.dxf"))

        def fields(attdef):
            d = attdef.dxf
            return (d.tag, d.prompt, d.text, d.flags, d.halign, d.valign, d.width, round(d.height, 6))

        before = [fields(a) for a in doc.query("ATTDEF")]
        self.assertEqual([fields(a) for a in out.query("ATTDEF")], before)
        moved = out.modelspace().query("ATTDEF")[0]
        self.assertEqual([round(c, 6) for c in moved.dxf.align_point], [55, 37, 0])
        self.assertEqual([round(c, 6) for c in out.blocks.get("LABELLED").query("ATTDEF")[0].dxf.insert], [4, 0, 0])

    def test_an_embedded_multi_line_text_is_kept_apart_from_the_definition(self):
        # Its long text comes in groups 3, the code of the definition's prompt.
        path = lambda name: os.path.join(self.folder, name)  # noqa: E731
        doc = ezdxf.new("R2018")
        msp = doc.modelspace()
        definition = msp.add_attdef("NOTE", (10, 20), "default", height=3, dxfattribs={"prompt": "Ask"})
        definition.embed_mtext(msp.add_mtext("word " * 100, dxfattribs={"insert": (10, 20), "char_height": 3}))
        doc.saveas(path("in.dxf"))
        done = run_script("SAVEAS %s\nOPEN %s\nSAVEAS %s\n" % (path("mid.dwg"), path("mid.dwg"), path("out.dxf")),
                          path("in.dxf"), home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        kept = ezdxf.readfile(path("out.dxf")).modelspace().query("ATTDEF")[0]
        self.assertEqual((kept.dxf.tag, kept.dxf.prompt), ("NOTE", "Ask"))
        self.assertTrue(kept.has_embedded_mtext_entity)
        self.assertEqual(kept.virtual_mtext_entity().text, "word " * 100)

if __name__ == "__main__":
    unittest.main()
