"""Ellipses, splines and old-style polylines: drawn as the peer draws them, kept whole through
saves in both forms and through edits."""

import math
import os
import tempfile
import unittest

import ezdxf

from hostcad_run import run_script
from peer_pictures import PeerComparison

VIEW = ((0, 0), (100, 75))


def ellipses(doc, msp):
    msp.add_ellipse((20, 20), (15, 5), 0.4)
    msp.add_ellipse((60, 20), (0, 10), 0.5, start_param=0.5, end_param=4)
    # Seen from below (normal -Z), the arc runs clockwise on the sheet.
    msp.add_ellipse((80, 55), (10, 0, 0), 0.6, start_param=0, end_param=2, dxfattribs={"extrusion": (0, 0, -1)})


def splines(doc, msp):
    msp.add_spline([(5, 50), (20, 70), (35, 45), (50, 65), (65, 50)])
    msp.add_open_spline([(60, 40), (70, 70), (80, 40), (95, 70)], degree=3)
    msp.add_rational_spline([(10, 5), (30, 15), (50, 5)], [1, 3, 1], degree=2)
    msp.add_spline([(55, 5), (70, 20), (90, 8)], degree=3).set_open_uniform([(55, 5), (65, 25), (80, 0), (95, 15)])


def polylines(doc, msp):
    msp.add_polyline2d([(5, 5), (25, 5), (25, 20), (5, 20)], close=True)
    msp.add_polyline2d([(35, 5, 0, 0, 1), (55, 5, 0, 0, 0), (55, 20, 0, 0, -0.5), (35, 25, 0, 0, 0)],
                       format="xyseb")
    # Widths: a band of 2, then one narrowing from 2 to 0.5 along an arc.
    msp.add_polyline2d([(65, 5, 2, 2, 0), (85, 5, 2, 0.5, 0.6), (90, 25, 1, 1, 0)], format="xyseb")
    msp.add_polyline3d([(5, 40, 0), (20, 60, 5), (30, 45, 10)])
    mesh = msp.add_polymesh(size=(3, 4))
    for i in range(3):
        for j in range(4):
            mesh.set_mesh_vertex((i, j), (40 + i * 5, 40 + j * 4, 0))
    faces = msp.add_polyface()
    faces.append_face([(70, 40, 0), (85, 40, 0), (85, 55, 0), (70, 55, 0)])
    faces.append_face([(85, 40, 0), (95, 48, 0), (85, 55, 0)])


def polyline_data(polyline):
    return (polyline.dxf.flags, [(tuple(round(c, 9) for c in v.dxf.location), round(v.dxf.bulge, 9),
                                  round(v.dxf.start_width, 9), round(v.dxf.end_width, 9), v.dxf.flags)
                                 for v in polyline.vertices])


class CurvePictures(PeerComparison, unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def test_curves_are_drawn_as_the_peer_draws_them(self):
        for name, build in [("ellipses", ellipses), ("splines", splines), ("polylines", polylines)]:
            with self.subTest(name):
                doc = ezdxf.new("R2010")
                build(doc, doc.modelspace())
                self.compare_with_peer(doc, VIEW, name)


def spline_data(spline):
    return (spline.dxf.degree, spline.dxf.flags, [round(k, 9) for k in spline.knots], list(spline.weights),
            [tuple(round(v, 9) for v in p) for p in spline.control_points],
            [tuple(round(v, 9) for v in p) for p in spline.fit_points])


class CurveData(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def path(self, name):
        return os.path.join(self.folder, name)

    def test_a_dxf_and_a_binary_round_trip_keep_every_group(self):
        doc = ezdxf.new("R2010")
        ellipses(doc, doc.modelspace())
        splines(doc, doc.modelspace())
        polylines(doc, doc.modelspace())
        doc.saveas(self.path("in.dxf"))
        done = run_script("SAVEAS %s\nOPEN %s\nSAVEAS %s\n" % (self.path("mid.dwg"), self.path("mid.dwg"),
                                                             self.path("out.dxf")), self.path("in.dxf"), home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        before, after = doc.modelspace(), ezdxf.readfile(self.path("out.dxf")).modelspace()
        self.assertEqual([spline_data(s) for s in after.query("SPLINE")],
                         [spline_data(s) for s in before.query("SPLINE")])
        ellipse_data = [lambda e: (tuple(e.dxf.center), tuple(e.dxf.major_axis), tuple(e.dxf.extrusion), e.dxf.ratio,
                                   e.dxf.start_param, e.dxf.end_param)][0]
        self.assertEqual([ellipse_data(e) for e in after.query("ELLIPSE")],
                         [ellipse_data(e) for e in before.query("ELLIPSE")])
        self.assertEqual([polyline_data(p) for p in after.query("POLYLINE")],
                         [polyline_data(p) for p in before.query("POLYLINE")])

    def test_an_old_polyline_is_edited_with_its_vertices(self):
        doc = ezdxf.new("R12")
        doc.modelspace().add_polyline2d([(10, 0, 1, 1, 0.5), (20, 0, 1, 1, 0), (20, 10, 0, 0, 0)], format="xyseb")
        doc.saveas(self.path("r12.dxf"))
        cases = [("MOVE ALL  0,0 5,5", [((15, 5), 0.5, 1), ((25, 5), 0, 1), ((25, 15), 0, 0)]),
                 ("SCALE ALL  0,0 2", [((20, 0), 0.5, 2), ((40, 0), 0, 2), ((40, 20), 0, 0)]),
                 ("MIRROR ALL  0,0 0,10 Y", [((-10, 0), -0.5, 1), ((-20, 0), 0, 1), ((-20, 10), 0, 0)]),
                 ("ROTATE ALL  0,0 90", [((0, 10), 0.5, 1), ((0, 20), 0, 1), ((-10, 20), 0, 0)])]
        for commands, expected in cases:
            with self.subTest(commands):
                done = run_script("%s\nSAVEAS %s\n" % (commands, self.path("out.dxf")), self.path("r12.dxf"),
                                  home=self.folder)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                polyline = ezdxf.readfile(self.path("out.dxf")).modelspace().query("POLYLINE")[0]
                # In the world's plane the points are the plane's own, whatever way the normal points.
                ocs = polyline.ocs()
                vertices = [(tuple(round(c, 6) for c in ocs.to_wcs(v.dxf.location))[:2], round(v.dxf.bulge, 6)
                             * round(polyline.dxf.extrusion.z), round(v.dxf.start_width, 6))
                            for v in polyline.vertices]
                self.assertEqual(vertices, expected)

    def test_a_mirrored_elliptic_arc_keeps_its_place(self):
        doc = ezdxf.new("R2010")
        # From the end of the major axis (30,10) a quarter turn counter-clockwise to (20,15).
        doc.modelspace().add_ellipse((20, 10), (10, 0), 0.5, start_param=0, end_param=math.pi / 2)
        doc.saveas(self.path("in.dxf"))
        done = run_script("MIRROR ALL  0,0 0,10 Y\nSAVEAS %s\n" % self.path("out.dxf"), self.path("in.dxf"),
                          home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        arc = ezdxf.readfile(self.path("out.dxf")).modelspace().query("ELLIPSE")[0]
        ends = sorted(tuple(round(v, 6) for v in p)[:2] for p in (arc.start_point, arc.end_point))
        self.assertEqual(ends, [(-30, 10), (-20, 15)])
        middle = next(arc.vertices([arc.dxf.start_param + (arc.dxf.end_param - arc.dxf.start_param) / 2]))
        self.assertLess(middle.x, -20)
        self.assertGreater(middle.y, 10)

    def test_object_snap_and_list_on_the_new_curves(self):
        doc = ezdxf.new("R2010")
        doc.modelspace().add_ellipse((20, 10), (10, 0), 0.5, start_param=0, end_param=math.pi)
        doc.modelspace().add_open_spline([(50, 0), (60, 20), (70, 0), (80, 20)])
        doc.saveas(self.path("in.dxf"))
        cases = [("CEN", "20.5,10.2", "X=20  Y=10"), ("END", "29.9,10.1", "X=30  Y=10"),
                 ("QUA", "20.1,14.9", "X=20  Y=15"), ("MID", "20.1,15.2", "X=20  Y=15"),
                 ("END", "79.9,19.9", "X=80  Y=20")]
        for mode, near, expected in cases:
            with self.subTest(mode + " " + near):
                done = run_script("LINE %s %s 100,100\n\nLIST L\n\n" % (mode, near), self.path("in.dxf"),
                                  home=self.folder)
                listed = done.stdout[done.stdout.rindex("from point"):]
                self.assertTrue(listed.startswith("from point, " + expected), listed)
        done = run_script("LIST ALL\n\n", self.path("in.dxf"), home=self.folder)
        for expected in ("ELLIPSE", "Center: X=20  Y=10", "Radius Ratio: 0.5", "SPLINE", "Degree: 3",
                         "Number of control points: 4", "End point: X=80  Y=20"):
            self.assertIn(expected, done.stdout)


if __name__ == "__main__":
    unittest.main()
