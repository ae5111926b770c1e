"""Dimensions and leaders: drawn as the peer draws them, from their blocks or from their points,
and moved with what shows them."""

import os
import tempfile
import unittest

import ezdxf

from hostcad_run import run_script
from peer_pictures import PeerComparison, hostcad_picture, ink

VIEW = ((0, 0), (100, 75))


def dimensions(doc, msp):
    msp.add_line((10, 10), (50, 10))
    msp.add_linear_dim(base=(30, 20), p1=(10, 10), p2=(50, 10), dimstyle="EZDXF").render()
    msp.add_aligned_dim(p1=(60, 10), p2=(90, 40), distance=5, dimstyle="EZDXF").render()
    msp.add_circle((30, 50), 10)
    msp.add_radius_dim(center=(30, 50), radius=10, angle=45, dimstyle="EZDXF").render()


def leaders(doc, msp):
    msp.add_leader([(40, 40), (50, 50), (70, 50)], dimstyle="EZDXF", override={"dimasz": 3})
    msp.add_leader([(10, 10), (20, 25), (35, 25)], dimstyle="EZDXF", override={"dimasz": 2, "dimscale": 2})
    msp.add_leader([(60, 10), (80, 20)], dimstyle="EZDXF").dxf.has_arrowhead = 0


class AnnotationPictures(PeerComparison, unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_annotations_are_drawn_as_the_peer_draws_them(self):
        for name, build in [("dimensions", dimensions), ("leaders", leaders)]:
            with self.subTest(name):
                doc = ezdxf.new("R2010", setup=True)
                build(doc, doc.modelspace())
                self.compare_with_peer(doc, VIEW, name)

    def test_a_dimension_without_its_block_is_drawn_from_its_points(self):
        doc = ezdxf.new("R2010", setup=True)
        dimension = doc.modelspace().add_linear_dim(base=(30, 40), p1=(10, 20), p2=(90, 20), dimstyle="EZDXF")
        dimension.render()
        doc.blocks.delete_block(dimension.dimension.dxf.geometry, safe=False)
        dxf, png = os.path.join(self.folder, "bare.dxf"), os.path.join(self.folder, "bare.png")
        doc.saveas(dxf)
        done = hostcad_picture(dxf, png, VIEW, self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        mask = ink(png)
        row = round((75 - 40) * 1024 / 100)
        # The dimension line at y 40 from x 10 to 90, and the extension lines down to y 20.
        self.assertTrue(mask[row - 1:row + 2, 200:800].any(axis=0).all())
        self.assertTrue(mask[row + 20:round((75 - 21) * 1024 / 100), round(10 * 10.24) - 1:round(10 * 10.24) + 2].any())


class AnnotationEditing(unittest.TestCase):
    def test_a_leader_round_trips_and_moves_with_its_vertices(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        doc = ezdxf.new("R2010", setup=True)
        doc.modelspace().add_leader([(40, 40), (50, 50), (70, 50)], dimstyle="EZDXF", override={"dimasz": 3})
        source, out = os.path.join(folder.name, "in.dxf"), os.path.join(folder.name, "out.dwg")
        doc.saveas(source)
        final = os.path.join(folder.name, "out.dxf")
        done = run_script("ROTATE ALL  0,0 90\nSAVEAS %s\nOPEN %s\nSAVEAS %s\n" % (out, out, final), source,
                          home=folder.name)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        leader = ezdxf.readfile(final).modelspace().query("LEADER")[0]
        self.assertEqual([tuple(round(c, 6) for c in v)[:2] for v in leader.vertices], [(-40, 40), (-50, 50), (-50, 70)])
        self.assertEqual(leader.dxf.dimstyle, "EZDXF")
        self.assertEqual(leader.get_acad_dstyle(doc.dimstyles.get("EZDXF"))["dimasz"], 3)

    def test_a_copied_dimension_is_drawn_where_the_copy_stands_and_the_original_stays(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        doc = ezdxf.new("R2010", setup=True)
        doc.modelspace().add_linear_dim(base=(30, 20), p1=(10, 10), p2=(50, 10), dimstyle="EZDXF").render()
        source, png = os.path.join(folder.name, "in.dxf"), os.path.join(folder.name, "copied.png")
        doc.saveas(source)
        done = run_script("COPY ALL  0,0 0,40\n\nZOOM W 0,0 100,75\nPNGOUT %s\n" % png, source, home=folder.name)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        mask = ink(png)
        # Both dimension lines, at y 20 and y 60, from x 10 to 50.
        for y in (20, 60):
            row = round((75 - y) * 1024 / 100)
            self.assertTrue(mask[row - 2:row + 3, round(12 * 10.24):round(48 * 10.24)].any(axis=0).all(), y)

    def test_a_moved_dimension_takes_its_block_and_points_along(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        doc = ezdxf.new("R2010", setup=True)
        doc.modelspace().add_linear_dim(base=(30, 20), p1=(10, 10), p2=(50, 10), dimstyle="EZDXF").render()
        source, out = os.path.join(folder.name, "in.dxf"), os.path.join(folder.name, "out.dxf")
        doc.saveas(source)
        done = run_script("MOVE L  0,0 100,50\nSAVEAS %s\nLIST L\n\n" % out, source, home=folder.name)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertIn("Measurement: 40", done.stdout)
        moved = ezdxf.readfile(out)
        dimension = moved.modelspace().query("DIMENSION")[0]
        self.assertEqual([round(v, 6) for v in dimension.dxf.defpoint2][:2], [110, 60])
        self.assertEqual([round(v, 6) for v in dimension.dxf.defpoint3][:2], [150, 60])
        block = moved.blocks.get(dimension.dxf.geometry)
        lines = [e for e in block if e.dxftype() == "LINE"]
        xs = sorted(round(v, 6) for line in lines for v in (line.dxf.start.x, line.dxf.end.x))
        self.assertGreaterEqual(min(xs), 100)


if __name__ == "__main__":
    unittest.main()
