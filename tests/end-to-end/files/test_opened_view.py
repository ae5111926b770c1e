"""A drawing opens showing what its author last saw: its active viewport, or all of it when the
file keeps no view of its own."""

import os
import tempfile
import unittest

import ezdxf

from hostcad_run import run_script


def view_of(path, home):
    run = run_script("GETVAR VIEWCTR\nGETVAR VIEWSIZE\nQUIT\n", path, home=home)
    values = {}
    for line in run.stdout.splitlines():
        if " = " in line:
            name, value = line.split(" = ", 1)
            values[name.strip()] = [float(v) for v in value.split(",")]
    return values["VIEWCTR"][:2], values["VIEWSIZE"][0]


class OpenedView(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.home.cleanup()

    def drawing(self, name, keep_view):
        doc = ezdxf.new("R2010")
        doc.modelspace().add_line((100, 200), (300, 260))
        active = doc.viewports.get("*Active")[0]
        if keep_view:
            active.dxf.center = (150, 210)
            active.dxf.height = 80
        else:
            doc.viewports.delete_config("*Active")
        path = os.path.join(self.home.name, name)
        doc.saveas(path)
        return path

    def test_the_active_viewport_is_the_view(self):
        centre, height = view_of(self.drawing("kept.dxf", True), self.home.name)
        self.assertEqual(centre, [150, 210])
        self.assertAlmostEqual(height, 80)

    def test_without_a_view_of_its_own_the_drawing_is_shown_whole(self):
        centre, height = view_of(self.drawing("none.dxf", False), self.home.name)
        self.assertAlmostEqual(centre[0], 200, delta=1e-6)
        self.assertAlmostEqual(centre[1], 230, delta=1e-6)
        # The view's width (4:3 pictures) spans the line's 200 units.
        self.assertAlmostEqual(height, 150, delta=1e-6)


if __name__ == "__main__":
    unittest.main()
