"""The main window's view: the same pixels as PNGOUT for the same view, and navigation with the
pointer and the keys that keeps what it should in place."""

import os
import tempfile
import unittest

from desktop_session import SCREEN, Desktop, Display, crop, differing_pixels, read_png

SAMPLE = "/usr/share/librecad/library/elektro/power/pe25.dxf"


def world_under(center, size, screen, pixel):
    """The plan view's world point under a pixel of a view centred on center, size units high."""
    width, height = screen
    per_pixel = size / height
    return (center[0] + (pixel[0] - width / 2) * per_pixel, center[1] + (height / 2 - pixel[1]) * per_pixel)


class ViewTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.stop)

    def open(self, *args):
        desktop = Desktop(self.display, *args)
        self.addCleanup(desktop.close)
        return desktop

    def test_the_view_shows_the_pixels_pngout_writes(self):
        # Each view is set up by commands; the screen must follow every one of them.
        views = [
            ("extents", ["ZOOM E"]),
            ("zoomed in on a corner", ["ZOOM E", "ZOOM C 20,20 60"]),
            ("seen from above at an angle", ["VPOINT 1,-1,1", "ZOOM E"]),
            ("turned", ["DVIEW  TW 30 ", "ZOOM E"]),
            ("in a turned UCS", ["UCS Z 30", "ZOOM E"]),
            ("after a regeneration", ["ZOOM E", "REGEN"]),
        ]
        desktop = self.open(SAMPLE)
        rectangle = desktop.view_rectangle()
        for name, commands in views:
            with self.subTest(view=name):
                for line in ("UCS W", "VPOINT 0,0,1", "DVIEW  TW 0 "):
                    desktop.command(line)
                for line in commands:
                    desktop.command(line)
                picture = os.path.join(desktop.home, "view.png")
                desktop.command("PNGOUT " + picture)
                shown = desktop.screenshot(rectangle)
                written = read_png(picture)
                self.assertEqual(differing_pixels(shown, written), 0)

    def test_the_first_frame_shows_the_drawing_at_the_views_real_size(self):
        # Nothing touches the view before the first look: the screen as the drawing opens is the
        # picture PNGOUT makes of that view, and the picture is as large as the view.
        desktop = self.open(SAMPLE)
        first = desktop.screenshot((0, 0) + SCREEN)
        picture = os.path.join(desktop.home, "first.png")
        desktop.command("PNGOUT " + picture)
        written = read_png(picture)
        rectangle = desktop.view_rectangle()
        self.assertEqual((len(written[0]) // 3, len(written)), rectangle[2:])
        self.assertEqual(differing_pixels(crop(first, rectangle), written), 0)

    def test_an_image_beside_the_drawing_shows_its_picture_as_pngout_draws_it(self):
        import ezdxf
        import matplotlib.image
        import numpy

        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        pixels = numpy.zeros((48, 64, 3))
        pixels[:, :32] = (1, 0, 0)
        pixels[:, 32:] = (0, 0, 1)
        matplotlib.image.imsave(os.path.join(folder.name, "site.png"), pixels)
        doc = ezdxf.new("R2010")
        definition = doc.add_image_def(filename="C:\\Drawings\\site.png", size_in_pixel=(64, 48))
        doc.modelspace().add_image(insert=(0, 0), size_in_units=(64, 48), image_def=definition, rotation=15)
        drawing = os.path.join(folder.name, "plan.dxf")
        doc.saveas(drawing)
        desktop = self.open(drawing)
        rectangle = desktop.view_rectangle()
        desktop.command("ZOOM E")
        picture = os.path.join(desktop.home, "view.png")
        desktop.command("PNGOUT " + picture)
        shown = desktop.screenshot(rectangle)
        self.assertEqual(differing_pixels(shown, read_png(picture)), 0)
        red = sum(1 for row in shown for i in range(0, len(row), 3) if row[i] > 200 and row[i + 2] < 60)
        blue = sum(1 for row in shown for i in range(0, len(row), 3) if row[i + 2] > 200 and row[i] < 60)
        self.assertGreater(min(red, blue), 10000, "the picture shows, not only its frame")

    def test_the_wheel_zooms_about_the_pointer(self):
        desktop = self.open()
        x, y, width, height = desktop.view_rectangle()
        desktop.command("ZOOM C 100,50 200")
        pixel = (width // 4, height // 3)
        before = world_under((100, 50), 200, (width, height), pixel)
        for button, steps in ((4, 3), (5, 1), (5, 4)):
            with self.subTest(button=button, steps=steps):
                desktop.click(x + pixel[0], y + pixel[1], button=button, repeat=steps)
                center = desktop.point_variable("VIEWCTR")
                size = float(desktop.variable("VIEWSIZE").split()[-1])
                after = world_under(center, size, (width, height), pixel)
                self.assertAlmostEqual(after[0], before[0], delta=size * 1e-5)
                self.assertAlmostEqual(after[1], before[1], delta=size * 1e-5)
        self.assertNotAlmostEqual(size, 200)

    def test_panning_moves_the_drawing_with_the_pointer_and_the_keys(self):
        desktop = self.open()
        x, y, width, height = desktop.view_rectangle()
        desktop.command("ZOOM C 0,0 100")
        per_pixel = 100 / height
        desktop.drag((x + 300, y + 200), (x + 340, y + 170), button=2)
        center = desktop.point_variable("VIEWCTR")
        self.assertAlmostEqual(center[0], -40 * per_pixel, delta=1e-5)
        self.assertAlmostEqual(center[1], -30 * per_pixel, delta=1e-5)
        # A click gives the view the focus (typing gave it to the entry); there Left shows more
        # of what lies to the left.
        desktop.click(x + 300, y + 200, button=2)
        desktop.key("Left")
        moved = desktop.point_variable("VIEWCTR")
        self.assertAlmostEqual(moved[0], center[0] - width * per_pixel / 8, delta=1e-5)
        self.assertAlmostEqual(moved[1], center[1], delta=1e-5)

    def test_a_middle_double_click_zooms_to_the_extents(self):
        desktop = self.open(SAMPLE)
        x, y, width, height = desktop.view_rectangle()
        desktop.command("ZOOM E")
        extents = (desktop.point_variable("VIEWCTR"), desktop.variable("VIEWSIZE"))
        x, y, width, height = desktop.view_rectangle()
        desktop.command("ZOOM C 0,0 5")
        desktop.click(x + width // 2, y + height // 2, button=2, repeat=2)
        self.assertEqual((desktop.point_variable("VIEWCTR"), desktop.variable("VIEWSIZE")), extents)

    def test_resizing_keeps_the_centre_and_the_height(self):
        desktop = self.open()
        _, _, width, height = desktop.view_rectangle()
        desktop.command("ZOOM C 30,40 120")
        desktop.tool("xdotool", "windowsize", "--sync", desktop.window, "700", "500")
        # A size the window did not have: the view takes it at the next prompt.
        desktop.command("")
        new_width, new_height, _ = desktop.point_variable("SCREENSIZE")
        self.assertNotEqual((new_width, new_height), (width, height))
        self.assertEqual(desktop.point_variable("VIEWCTR"), (30.0, 40.0, 0.0))
        self.assertEqual(float(desktop.variable("VIEWSIZE").split()[-1]), 120.0)


if __name__ == "__main__":
    unittest.main()
