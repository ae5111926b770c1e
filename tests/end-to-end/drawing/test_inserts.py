"""Block inserts as a user sees and edits them: drawn as the peer draws them, snapped to inside,
and kept whole through edits and saves."""

import os
import tempfile
import unittest

import ezdxf

from hostcad_run import run_script
from peer_pictures import PeerComparison, hostcad_picture, ink

VIEW = ((0, 0), (100, 75))


def box_block(doc, name="BOX"):
    """A 10 by 5 box with a diagonal and a circle: its colours by block, red and by layer."""
    block = doc.blocks.new(name, base_point=(0, 0))
    block.add_lwpolyline([(0, 0), (10, 0), (10, 5), (0, 5)], close=True, dxfattribs={"color": 0})
    block.add_line((0, 0), (10, 5), dxfattribs={"color": 1})
    block.add_circle((2, 2), 1)
    return block


def nested(doc, msp):
    box_block(doc)
    pair = doc.blocks.new("PAIR", base_point=(0, 0))
    pair.add_blockref("BOX", (0, 0), dxfattribs={"color": 0})
    pair.add_blockref("BOX", (12, 0), dxfattribs={"xscale": -1, "rotation": 30})
    msp.add_blockref("PAIR", (20, 20), dxfattribs={"color": 3, "xscale": 2, "yscale": 2})


def scaled_and_turned(doc, msp):
    box_block(doc)
    msp.add_blockref("BOX", (10, 40), dxfattribs={"xscale": 2, "yscale": 1.5, "rotation": 45, "color": 5})
    msp.add_blockref("BOX", (80, 10), dxfattribs={"xscale": -3, "yscale": -1, "rotation": -20})


def array(doc, msp):
    box_block(doc)
    msp.add_blockref("BOX", (10, 10), dxfattribs={
        "column_count": 4, "row_count": 3, "column_spacing": 14, "row_spacing": 9, "rotation": 10})


def base_point(doc, msp):
    block = doc.blocks.new("OFFSET", base_point=(50, 50))
    block.add_circle((55, 50), 5)
    block.add_line((50, 50), (60, 60))
    msp.add_blockref("OFFSET", (30, 30))
    msp.add_blockref("OFFSET", (70, 40), dxfattribs={"rotation": 90, "xscale": 2, "yscale": 2})


def layers_inside(doc, msp):
    doc.layers.add("HIDDEN").off()
    doc.layers.add("ICE").freeze()
    doc.layers.add("RED", color=1)
    block = doc.blocks.new("MIXED")
    block.add_line((0, 0), (20, 0), dxfattribs={"layer": "HIDDEN"})
    block.add_line((0, 2), (20, 2), dxfattribs={"layer": "ICE"})
    block.add_line((0, 4), (20, 4), dxfattribs={"layer": "0"})
    block.add_line((0, 6), (20, 6), dxfattribs={"layer": "RED"})
    msp.add_blockref("MIXED", (10, 10), dxfattribs={"layer": "RED"})
    # On a layer that is off an insert still shows what its block has on other layers.
    msp.add_blockref("MIXED", (10, 40), dxfattribs={"layer": "HIDDEN"})


def attributes(doc, msp):
    box_block(doc)
    insert = msp.add_blockref("BOX", (30, 30), dxfattribs={"xscale": 2, "yscale": 2})
    insert.add_attrib("TAG", "V1", (31, 42), dxfattribs={"height": 3})
    insert.add_attrib("HIDDEN", "NOT SHOWN", (31, 20), dxfattribs={"height": 3, "flags": 1})


class InsertPictures(PeerComparison, unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_inserts_are_drawn_as_the_peer_draws_them(self):
        # Attribute text is drawn in other fonts by the peer: its ink is allowed a larger share.
        cases = [("nested", nested, 0.01), ("scaled_and_turned", scaled_and_turned, 0.01), ("array", array, 0.01),
                 ("base_point", base_point, 0.01), ("layers_inside", layers_inside, 0.01),
                 ("attributes", attributes, 0.15)]
        for name, build, share in cases:
            with self.subTest(name):
                doc = ezdxf.new("R2010")
                build(doc, doc.modelspace())
                self.compare_with_peer(doc, VIEW, name, share)


    def test_an_array_of_a_billion_cells_is_drawn_in_part_without_running_out(self):
        doc = ezdxf.new("R2010")
        doc.blocks.new("DOT").add_line((0, 0), (0.5, 0.5))
        doc.modelspace().add_blockref("DOT", (0, 0), dxfattribs={
            "column_count": 32767, "row_count": 32767, "column_spacing": 1, "row_spacing": 1})
        dxf, png = os.path.join(self.folder, "huge.dxf"), os.path.join(self.folder, "huge.png")
        doc.saveas(dxf)
        done = hostcad_picture(dxf, png, VIEW, self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertTrue(ink(png)[-10:, :10].any(), "the first cells")

    def test_an_insert_on_a_frozen_layer_shows_nothing_of_its_block(self):
        # The peer shows the parts on other layers here, as for a layer that is only off.
        doc = ezdxf.new("R2010")
        doc.layers.add("ICE").freeze()
        doc.layers.add("RED", color=1)
        block = doc.blocks.new("MIXED")
        block.add_line((0, 0), (20, 0), dxfattribs={"layer": "RED"})
        block.add_line((0, 4), (20, 4))
        doc.modelspace().add_blockref("MIXED", (10, 40), dxfattribs={"layer": "ICE"})
        doc.modelspace().add_line((0, 0), (1, 1))
        dxf, png = os.path.join(self.folder, "frozen.dxf"), os.path.join(self.folder, "frozen.png")
        doc.saveas(dxf)
        done = hostcad_picture(dxf, png, VIEW, self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        mask = ink(png)
        self.assertTrue(mask[-20:, :20].any(), "the line outside the block")
        self.assertFalse(mask[:-20, :].any(), "the frozen insert")


class InsertEditing(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name
        doc = ezdxf.new("R2010")
        box_block(doc)
        insert = doc.modelspace().add_blockref("BOX", (10, 10), dxfattribs={"xscale": 2, "yscale": 3, "rotation": 30})
        insert.add_attrib("TAG", "V1", (11, 26), dxfattribs={"height": 2})
        self.source = os.path.join(self.folder, "in.dxf")
        doc.saveas(self.source)

    def edited(self, commands):
        # Through the binary form and back, so both keep the insert and its attributes.
        mid, out = os.path.join(self.folder, "mid.dwg"), os.path.join(self.folder, "out.dxf")
        done = run_script(commands + "\nSAVEAS %s\nOPEN %s\nSAVEAS %s\n" % (mid, mid, out), self.source,
                          home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        inserts = ezdxf.readfile(out).modelspace().query("INSERT")
        self.assertEqual(len(inserts), 1)
        return inserts[0], done

    def test_edits_move_the_insert_and_its_attributes_together(self):
        # (commands, insert point, x scale, y scale, rotation, attribute point, its angle): a
        # mirror keeps the attribute readable.
        cases = [
            ("MOVE ALL  0,0 5,-5", (15, 5), 2, 3, 30, (16, 21), 0),
            ("ROTATE ALL  0,0 90", (-10, 10), 2, 3, 120, (-26, 11), 90),
            ("SCALE ALL  0,0 2", (20, 20), 4, 6, 30, (22, 52), 0),
            ("MIRROR ALL  0,0 0,10 Y", (-10, 10), 2, -3, 150, (-11, 26), 0),
        ]
        for commands, point, x, y, rotation, attribute, angle in cases:
            with self.subTest(commands):
                insert, _ = self.edited(commands)
                self.assertEqual(insert.dxf.name, "BOX")
                self.assertEqual([round(v, 6) for v in insert.dxf.insert][:2], list(point))
                scales = (insert.dxf.xscale, insert.dxf.yscale)
                self.assertEqual([round(v, 6) for v in scales], [x, y])
                self.assertAlmostEqual(insert.dxf.rotation % 360, rotation % 360, places=6)
                attribs = list(insert.attribs)
                self.assertEqual([a.dxf.text for a in attribs], ["V1"])
                self.assertEqual([round(v, 6) for v in attribs[0].dxf.insert][:2], list(attribute))
                self.assertAlmostEqual(attribs[0].dxf.rotation % 360, angle, places=6)

    def test_copies_give_their_attributes_and_vertices_handles_of_their_own(self):
        doc = ezdxf.new("R2010")
        box_block(doc)
        doc.modelspace().add_blockref("BOX", (10, 10)).add_attrib("TAG", "V1", (11, 16))
        doc.modelspace().add_polyline2d([(0, 0), (5, 5), (10, 0)])
        doc.saveas(self.source)
        out = os.path.join(self.folder, "copied.dxf")
        done = run_script("COPY ALL  0,0 50,0\n\nSAVEAS %s\n" % out, self.source, home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        # Each record's handle (5) and owner (330) stand right after its type.
        lines = [line.strip() for line in open(out, encoding="utf-8").read().split("\n")]
        pairs = list(zip(lines[0::2], lines[1::2]))
        records = []
        for i, (code, value) in enumerate(pairs):
            if code == "0":
                head = dict(pairs[i + 1:i + 3])
                records.append((value, head.get("5"), head.get("330")))
        handles = [handle for _, handle, _ in records if handle is not None]
        self.assertEqual(len(handles), len(set(handles)))
        followers = [(kind, owner) for kind, _, owner in records if kind in ("ATTRIB", "VERTEX", "SEQEND")]
        owners = {handle for kind, handle, _ in records if kind in ("INSERT", "POLYLINE")}
        self.assertEqual(len(followers), 2 * (2 + 4))
        self.assertTrue(all(owner in owners for _, owner in followers))
        copied = ezdxf.readfile(out).modelspace()
        self.assertEqual([[a.dxf.text for a in i.attribs] for i in copied.query("INSERT")], [["V1"], ["V1"]])

    def test_list_names_the_block_and_its_placement(self):
        _, done = self.edited("LIST ALL\n")
        for expected in ('Block Name: "BOX"', "at point, X=10  Y=10", "X scale factor: 2", "Y scale factor: 3",
                         "rotation angle: 30"):
            self.assertIn(expected, done.stdout)

    def test_object_snap_finds_the_insertion_point_and_points_inside(self):
        # The box's corner (10,0) lands at 10 + 2·10·cos30, 10 + 2·10·sin30; the circle's centre
        # (2,2) at 10 + 2·2·cos30 − 3·2·sin30, 10 + 2·2·sin30 + 3·2·cos30.
        cases = [("INS", "10.2,10.1", "X=10  Y=10"), ("END", "27.3,20.1", "X=27.3205  Y=20"),
                 ("CEN", "10.5,17.2", "X=10.4641  Y=17.1962")]
        for mode, near, expected in cases:
            with self.subTest(mode):
                _, done = self.edited("LINE %s %s 100,100\n\nLIST L\n" % (mode, near))
                listed = done.stdout[done.stdout.rindex("from point"):]
                self.assertTrue(listed.startswith("from point, " + expected), listed)


if __name__ == "__main__":
    unittest.main()
