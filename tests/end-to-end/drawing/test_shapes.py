"""Solids, traces and 3D faces: filled or outlined as the peer draws them, and edited whole."""

import os
import tempfile
import unittest

import ezdxf

from hostcad_run import run_script
from peer_pictures import PeerComparison, hostcad_picture, ink


def shapes(doc, msp):
    msp.add_solid([(5, 5), (25, 5), (5, 20), (25, 20)], dxfattribs={"color": 1})
    msp.add_solid([(30, 5), (50, 5), (40, 20)], dxfattribs={"color": 3})
    msp.add_trace([(55, 5), (75, 5), (55, 15), (75, 15)], dxfattribs={"color": 5})
    # Seen from below, the plane's x axis runs the other way.
    msp.add_solid([(-80, 30), (-95, 30), (-80, 45)], dxfattribs={"color": 6, "extrusion": (0, 0, -1)})
    msp.add_3dface([(5, 30, 0), (25, 30, 0), (25, 50, 5), (5, 50, 5)], dxfattribs={"invisible": 2})
    msp.add_3dface([(30, 30, 0), (50, 30, 0), (40, 50, 0)])


def covers(doc, msp):
    hatch = msp.add_hatch(color=1)
    hatch.paths.add_polyline_path([(5, 5), (95, 5), (95, 70), (5, 70)])
    msp.add_wipeout([(20, 20), (50, 20), (35, 50)])


def images(doc):
    """An image whose file is missing, turned, and one clipped by a polygon."""
    definition = doc.add_image_def(filename="missing.png", size_in_pixel=(640, 480))
    doc.modelspace().add_image(insert=(55, 10), size_in_units=(32, 24), image_def=definition, rotation=10)
    clipped = doc.modelspace().add_image(insert=(10, 40), size_in_units=(32, 24), image_def=definition)
    clipped.set_boundary_path([(0, 0), (320, 0), (320, 240), (100, 300)])


class ShapePictures(PeerComparison, unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_shapes_are_drawn_as_the_peer_draws_them(self):
        for name, build in [("shapes", shapes), ("covers", covers)]:
            with self.subTest(name):
                doc = ezdxf.new("R2010")
                build(doc, doc.modelspace())
                self.compare_with_peer(doc, ((0, 0), (100, 75)), name)

    def test_an_image_whose_file_is_missing_shows_its_clipped_frame(self):
        doc = ezdxf.new("R2010")
        images(doc)
        dxf, png = os.path.join(self.folder, "images.dxf"), os.path.join(self.folder, "images.png")
        doc.saveas(dxf)
        done = hostcad_picture(dxf, png, ((0, 0), (100, 75)), self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        mask = ink(png)
        for image in doc.modelspace().query("IMAGE"):
            corners = list(image.boundary_path_wcs())
            for a, b in zip(corners, corners[1:]):
                middle = (a + b) / 2
                x, y = round(middle.x * 10.24), round((75 - middle.y) * 10.24)
                self.assertTrue(mask[y - 2:y + 3, x - 2:x + 3].any(), (image.dxf.handle, a, b))


class ConstructionLines(unittest.TestCase):
    def test_xlines_and_rays_reach_the_edges_of_every_view(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        doc = ezdxf.new("R2010")
        doc.modelspace().add_xline((50, 37.5), (1, 0))
        doc.modelspace().add_ray((50, 20), (0, -1))
        dxf, png = os.path.join(folder.name, "lines.dxf"), os.path.join(folder.name, "lines.png")
        doc.saveas(dxf)
        # (view, row of the xline or None, whether the ray shows)
        cases = [(((0, 0), (100, 75)), 384, True), (((-1e5, -75e3), (1e5, 75e3)), 384, True),
                 (((1000, 1000), (1100, 1075)), None, False)]
        for view, row, ray in cases:
            with self.subTest(view=view):
                done = hostcad_picture(dxf, png, view, folder.name)
                self.assertEqual(done.returncode, 0, done.stderr)
                mask = ink(png)
                if row is None:
                    self.assertFalse(mask.any())
                    continue
                # The xline runs across the whole picture; the ray only down from its base.
                self.assertTrue(mask[row - 1:row + 2].any(axis=0).all())
                column = mask[:, 511:514].any(axis=1)
                self.assertEqual(bool(column[-5:].all()), ray)
                if view == ((0, 0), (100, 75)):
                    self.assertFalse(column[:300].any(), "above the ray's base")


class ShapeEditing(unittest.TestCase):
    def test_mirrored_and_saved_shapes_keep_their_corners(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        doc = ezdxf.new("R2010")
        shapes(doc, doc.modelspace())
        source, mid, out = (os.path.join(folder.name, n) for n in ("in.dxf", "mid.dwg", "out.dxf"))
        doc.saveas(source)
        done = run_script("MIRROR ALL  0,0 0,10 Y\nSAVEAS %s\nOPEN %s\nSAVEAS %s\n" % (mid, mid, out), source,
                          home=folder.name)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

        def corners(entity):
            ocs = entity.ocs()
            return [tuple(round(c, 6) for c in ocs.to_wcs(entity.dxf.get(name))) for name in ("vtx0", "vtx1", "vtx2", "vtx3")]

        before = [(e.dxftype(), [(-x, y, z) for x, y, z in corners(e)]) for e in doc.modelspace()]
        after = [(e.dxftype(), corners(e)) for e in ezdxf.readfile(out).modelspace()]
        self.assertEqual(after, before)

    def test_images_and_wipeouts_keep_their_frames_through_saves_and_edits(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        doc = ezdxf.new("R2010")
        images(doc)
        covers(doc, doc.modelspace())
        source, mid, out = (os.path.join(folder.name, n) for n in ("in.dxf", "mid.dwg", "out.dxf"))
        doc.saveas(source)
        done = run_script("MOVE ALL  0,0 10,-5\nSAVEAS %s\nOPEN %s\nSAVEAS %s\n" % (mid, mid, out), source,
                          home=folder.name)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

        def frames(modelspace):
            return [[tuple(round(c, 6) for c in p)[:2] for p in e.boundary_path_wcs()]
                    for e in modelspace.query("IMAGE WIPEOUT")]

        expected = [[(round(x + 10, 6), round(y - 5, 6)) for x, y in frame] for frame in frames(doc.modelspace())]
        self.assertEqual(frames(ezdxf.readfile(out).modelspace()), expected)


if __name__ == "__main__":
    unittest.main()
