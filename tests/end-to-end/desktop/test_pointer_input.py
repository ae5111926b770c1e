"""Clicks and drags in the view answer prompts as typed points would: points (with object snap),
picks, windows and crossings; a right click is Enter and Esc cancels."""

import math
import os
import unittest

import ezdxf

from desktop_session import Desktop, Display

HIGHLIGHT = bytes((30, 144, 255))


class PointerTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.stop)
        self.desktop = Desktop(self.display)
        self.addCleanup(self.desktop.close)
        self.x, self.y, self.width, self.height = self.desktop.view_rectangle()
        # One drawing unit is two pixels, the origin in the middle of the view.
        self.desktop.command("ZOOM C 0,0 %d" % (self.height // 2))
        self.desktop.command("SETVAR OSMODE 0")

    def screen(self, world):
        """The screen pixel that shows a world point of the plan view."""
        return (self.x + self.width / 2 + world[0] * 2, self.y + self.height / 2 - world[1] * 2)

    def world(self, pixel):
        return ((pixel[0] - self.x - self.width / 2) / 2, (self.height / 2 - (pixel[1] - self.y)) / 2)

    def saved(self):
        path = os.path.join(self.desktop.home, "saved.dxf")
        self.desktop.command("SAVEAS " + path)
        return ezdxf.readfile(path).modelspace()

    def test_clicks_give_the_points_under_the_pointer(self):
        # The point is given in the current UCS; the line keeps the world point that was shown.
        for ucs in ("W", "Z 30", "O 10,5,0"):
            with self.subTest(ucs=ucs):
                self.desktop.command("ERASE ALL ")
                self.desktop.command("UCS " + ucs)
                first, second = (self.x + 200, self.y + 100), (self.x + 420, self.y + 260)
                self.desktop.type("LINE")
                self.desktop.key("Return")
                self.desktop.wait_for("Specify first point: ")
                self.desktop.click(*first)
                self.desktop.wait_for("Specify next point")
                self.desktop.click(*second)
                self.desktop.wait_for("Specify next point")
                self.desktop.click(*second, button=3)
                self.desktop.wait_for("Command: ")
                self.desktop.command("UCS W")
                line = self.saved().query("LINE")[0]
                for got, pixel in ((line.dxf.start, first), (line.dxf.end, second)):
                    expected = self.world(pixel)
                    self.assertAlmostEqual(got[0], expected[0], places=9)
                    self.assertAlmostEqual(got[1], expected[1], places=9)
                    self.assertAlmostEqual(got[2], 0.0, places=9)

    def test_a_click_snaps_as_a_typed_point_would_and_shows_the_snap(self):
        self.desktop.command("LINE 0,0 60,20 ")
        self.desktop.command("SETVAR OSMODE 1")
        self.desktop.type("LINE")
        self.desktop.key("Return")
        self.desktop.wait_for("Specify first point: ")
        near_end = self.screen((60, 20))
        self.desktop.click(near_end[0] + 3, near_end[1] - 2)
        self.assertEqual(self.desktop.wait_for("\n").strip(), "60,20,0")
        self.desktop.wait_for("Specify next point")
        near_start = self.screen((0, 0))
        self.desktop.move(near_start[0] - 2, near_start[1] + 3)
        # An override asked for from the keyboard brings its own prompt, and with it a screen
        # that shows where the pointer would snap.
        self.desktop.type("end")
        self.desktop.key("Return")
        self.desktop.wait_for("of ")
        marker = self.desktop.screenshot((int(near_start[0]) - 8, int(near_start[1]) - 8, 17, 17))
        self.assertTrue(any(self.orange(row) for row in marker))
        # The click is the point the override snaps, as a typed one would be.
        self.desktop.click(near_start[0] - 2, near_start[1] + 3)
        self.desktop.wait_for("Specify next point")
        self.desktop.key("Escape")
        self.desktop.wait_for("Command: ")
        drawn = [line for line in self.saved().query("LINE") if tuple(line.dxf.start)[:2] == (60, 20)]
        self.assertEqual([tuple(line.dxf.end) for line in drawn], [(0, 0, 0)])

    @staticmethod
    def orange(row):
        return any(row[i] > 200 and 100 < row[i + 1] < 180 and row[i + 2] < 60 for i in range(0, len(row), 3))

    def test_windows_crossings_and_picks_select_what_they_should(self):
        # inside: wholly within the dragged rectangle; across: over its right edge; outside.
        circles = {"inside": (-20, 0, 5), "across": (20, 0, 5), "outside": (60, 0, 5)}
        rectangle = ((-40, 15), (20, -15))
        cases = [
            ("window, left to right", rectangle[0], rectangle[1], {"inside"}),
            ("crossing, right to left", rectangle[1], rectangle[0], {"inside", "across"}),
            ("pick on an outline", (60, 5), None, {"outside"}),
        ]
        for name, start, end, erased in cases:
            with self.subTest(case=name):
                self.desktop.command("ERASE ALL ")
                for cx, cy, r in circles.values():
                    self.desktop.command("CIRCLE %g,%g %g" % (cx, cy, r))
                self.desktop.type("ERASE")
                self.desktop.key("Return")
                self.desktop.wait_for("Select objects: ")
                if end is None:
                    self.desktop.click(*self.screen(start))
                else:
                    self.desktop.drag(self.screen(start), self.screen(end))
                self.desktop.wait_for("total")
                self.desktop.wait_for("Select objects: ")
                # What is selected shows highlighted until the selection ends.
                shown = self.desktop.screenshot((self.x, self.y, self.width, self.height))
                self.assertTrue(any(HIGHLIGHT in row for row in shown))
                self.desktop.key("Return")
                self.desktop.wait_for("Command: ")
                shown = self.desktop.screenshot((self.x, self.y, self.width, self.height))
                self.assertFalse(any(HIGHLIGHT in row for row in shown))
                left = {(round(c.dxf.center[0]), round(c.dxf.center[1])) for c in self.saved().query("CIRCLE")}
                kept = {name for name, (cx, cy, _) in circles.items() if (cx, cy) in left}
                self.assertEqual(set(circles) - kept, erased)

    def test_a_right_click_is_enter_and_esc_cancels(self):
        self.desktop.type("LINE")
        self.desktop.key("Return")
        self.desktop.wait_for("Specify first point: ")
        self.desktop.click(*self.screen((0, 0)))
        self.desktop.wait_for("Specify next point")
        self.desktop.key("Escape")
        self.desktop.wait_for("Command: ")
        self.desktop.type("CIRCLE")
        self.desktop.key("Return")
        self.desktop.wait_for("Specify center point for circle: ")
        self.desktop.click(*self.screen((10, 10)))
        self.desktop.wait_for("radius")
        self.desktop.click(*self.screen((10, 30)))
        self.desktop.wait_for("Command: ")
        # At the command prompt a right click is an empty answer, which does nothing.
        self.desktop.click(*self.screen((0, 0)), button=3)
        self.desktop.wait_for("Command: ")
        space = self.saved()
        self.assertEqual(len(space.query("LINE")), 0)
        (circle,) = space.query("CIRCLE")
        self.assertAlmostEqual(circle.dxf.radius, 20.0, places=9)


if __name__ == "__main__":
    unittest.main()
