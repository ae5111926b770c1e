"""Hatches: solid, pattern and gradient fills inside boundaries of every edge kind, with islands,
drawn as the peer draws them, and kept whole through saves and edits."""

import math
import os
import tempfile
import unittest

import ezdxf
import matplotlib.image
from ezdxf.math import Matrix44, Vec3

from hostcad_run import run_script
from peer_pictures import PeerComparison, hostcad_picture, ink_differences, peer_picture

VIEW = ((0, 0), (100, 75))


def islands(doc, msp):
    # Even-odd: the middle square is a hole, the small one inside it is filled again.
    hatch = msp.add_hatch(color=1)
    hatch.paths.add_polyline_path([(5, 5), (30, 5), (30, 30), (5, 30)])
    hatch.paths.add_polyline_path([(10, 10), (25, 10), (25, 25), (10, 25)])
    hatch.paths.add_polyline_path([(14, 14), (20, 14), (20, 20), (14, 20)])
    pattern = msp.add_hatch(color=3)
    pattern.set_pattern_fill("ANSI31", scale=0.5)
    pattern.paths.add_polyline_path([(40, 5), (70, 5), (70, 30), (40, 30)])
    pattern.paths.add_polyline_path([(50, 12), (60, 12), (55, 22)])


def edges(doc, msp):
    hatch = msp.add_hatch(color=5)
    hatch.set_pattern_fill("ANSI37", scale=0.5, angle=30)
    path = hatch.paths.add_edge_path()
    path.add_line((10, 5), (30, 5))
    path.add_arc((30, 15), 10, -90, 90)
    path.add_line((30, 25), (10, 25))
    path.add_ellipse((10, 15), (0, 10), 0.5, 90, 270)
    bulges = msp.add_hatch(color=3)
    bulges.set_pattern_fill("ANSI31", scale=0.5)
    bulges.paths.add_polyline_path([(45, 5, 0), (70, 5, 0.5), (70, 30, 0), (45, 30, 0)], is_closed=True)
    dots = msp.add_hatch(color=6)
    dots.set_pattern_fill("DOTS", scale=1)
    path = dots.paths.add_edge_path()
    path.add_spline(control_points=[(40, 40), (50, 70), (60, 40), (70, 70)], knot_values=[0, 0, 0, 0, 1, 1, 1, 1],
                    degree=3)
    path.add_line((70, 70), (40, 40))
    circle = msp.add_hatch(color=2)
    circle.paths.add_edge_path().add_arc((85, 55), 10, 0, 360)
    half = msp.add_hatch(color=4)
    path = half.paths.add_edge_path()
    path.add_line((75, 40), (95, 40))
    path.add_arc((85, 40), 10, 0, 180, ccw=False)


def transform_with_pattern(hatch, matrix):
    """The peer's transform of a hatch, with its pattern lines taken along as a CAD program
    takes them (the peer leaves them where they were). The lines are kept in the hatch's
    plane, whose axes a mirror may turn over."""
    before = hatch.ocs()
    lines = [(before.to_wcs(Vec3.from_deg_angle(l.angle)) - before.to_wcs(Vec3()), before.to_wcs(Vec3(l.base_point)),
              before.to_wcs(Vec3(l.offset)) - before.to_wcs(Vec3()), list(l.dash_length_items))
             for l in (hatch.pattern.lines if hatch.pattern else [])]
    hatch.transform(matrix)
    after = hatch.ocs()
    scale = math.sqrt(abs(matrix.determinant()))
    for line, (direction, base, offset, dashes) in zip(hatch.pattern.lines if hatch.pattern else [], lines):
        line.angle = after.from_wcs(matrix.transform_direction(direction)).angle_deg
        line.base_point = after.from_wcs(matrix.transform(base)).vec2
        line.offset = after.from_wcs(matrix.transform_direction(offset)).vec2
        line.dash_length_items = [d * scale for d in dashes]


class HatchPictures(PeerComparison, unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_hatches_are_drawn_as_the_peer_draws_them(self):
        for name, build in [("islands", islands), ("edges", edges)]:
            with self.subTest(name):
                doc = ezdxf.new("R2010")
                build(doc, doc.modelspace())
                self.compare_with_peer(doc, VIEW, name)

    def test_a_gradient_is_filled_with_its_first_colour(self):
        # The peer draws a gradient in the entity's colour; this host in the gradient's first.
        doc = ezdxf.new("R2010")
        hatch = doc.modelspace().add_hatch()
        hatch.set_gradient((200, 50, 10), (10, 10, 200))
        hatch.paths.add_polyline_path([(10, 10), (90, 10), (90, 65), (10, 65)])
        dxf, png = os.path.join(self.folder, "gradient.dxf"), os.path.join(self.folder, "gradient.png")
        doc.saveas(dxf)
        done = hostcad_picture(dxf, png, VIEW, self.folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        pixels = matplotlib.image.imread(png)
        self.assertEqual([round(c * 255) for c in pixels[384, 512, :3]], [200, 50, 10])
        self.assertEqual([round(c * 255) for c in pixels[20, 20, :3]], [255, 255, 255])

    def test_edited_hatches_match_the_peers_transform_of_them(self):
        # Each command and the same map as the peer applies it.
        cases = [("MOVE ALL  0,0 -50,-30", Matrix44.translate(-50, -30, 0)),
                 ("ROTATE ALL  50,37.5 90", Matrix44.chain(Matrix44.translate(-50, -37.5, 0), Matrix44.z_rotate(1.5707963267948966),
                                                          Matrix44.translate(50, 37.5, 0))),
                 ("SCALE ALL  50,37.5 0.5", Matrix44.chain(Matrix44.translate(-50, -37.5, 0), Matrix44.scale(0.5),
                                                          Matrix44.translate(50, 37.5, 0))),
                 ("MIRROR ALL  50,0 50,10 Y", Matrix44.chain(Matrix44.translate(-50, 0, 0), Matrix44.scale(-1, 1, 1),
                                                            Matrix44.translate(50, 0, 0)))]
        wide = ((-50, -37.5), (150, 112.5))
        for commands, matrix in cases:
            with self.subTest(commands):
                doc = ezdxf.new("R2010")
                islands(doc, doc.modelspace())
                edges(doc, doc.modelspace())
                source = os.path.join(self.folder, "source.dxf")
                doc.saveas(source)
                ours = os.path.join(self.folder, "edited.png")
                (x0, y0), (x1, y1) = wide
                done = run_script("%s\nZOOM W %g,%g %g,%g\nPNGOUT %s\n" % (commands, x0, y0, x1, y1, ours), source,
                                  home=self.folder)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                for hatch in doc.modelspace().query("HATCH"):
                    transform_with_pattern(hatch, matrix)
                moved = os.path.join(self.folder, "moved.dxf")
                doc.saveas(moved)
                theirs = os.path.join(self.folder, "moved-peer.png")
                peer_picture(moved, theirs, wide)
                missing, extra, _, _ = ink_differences(ours, theirs)
                self.assertLessEqual(missing, 0.01, commands)
                self.assertLessEqual(extra, 0.01, commands)


def hatch_data(hatch):
    paths = []
    for path in hatch.paths:
        if hasattr(path, "vertices"):
            paths.append([tuple(round(v, 9) for v in vertex) for vertex in path.vertices])
        else:
            paths.append([type(edge).__name__ for edge in path.edges])
    lines = [(round(l.angle, 9), tuple(l.base_point), tuple(l.offset), list(l.dash_length_items))
             for l in (hatch.pattern.lines if hatch.pattern else [])]
    return hatch.dxf.pattern_name, hatch.dxf.solid_fill, paths, lines


class HatchData(unittest.TestCase):
    def test_a_dxf_and_a_binary_round_trip_keep_every_group(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        path = lambda name: os.path.join(folder.name, name)  # noqa: E731
        doc = ezdxf.new("R2010")
        islands(doc, doc.modelspace())
        edges(doc, doc.modelspace())
        doc.saveas(path("in.dxf"))
        done = run_script("SAVEAS %s\nOPEN %s\nSAVEAS %s\nLIST ALL\n\n" % (path("mid.dwg"), path("mid.dwg"), path("out.dxf")),
                          path("in.dxf"), home=folder.name)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        after = ezdxf.readfile(path("out.dxf")).modelspace().query("HATCH")
        self.assertEqual([hatch_data(h) for h in after], [hatch_data(h) for h in doc.modelspace().query("HATCH")])
        self.assertIn("Hatch pattern: ANSI31", done.stdout)
        self.assertIn("Loops: 3", done.stdout)


if __name__ == "__main__":
    unittest.main()
