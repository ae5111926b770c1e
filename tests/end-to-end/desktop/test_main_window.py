"""The main window as a person uses it: typing anywhere goes to the command line, which keeps a
history and completes command names; the title follows the drawing; the File menu's Quit asks
about unsaved changes with a dialog."""

import os
import tempfile
import unittest

import ezdxf

from desktop_session import Desktop, Display


class MainWindowTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.stop)

    def open(self, *args, home=None):
        desktop = Desktop(self.display, *args, home=home)
        self.addCleanup(desktop.close)
        return desktop

    def title(self, desktop):
        return desktop.tool("xdotool", "getwindowname", desktop.window).strip()

    def test_typing_anywhere_reaches_the_command_line_with_history_and_completion(self):
        desktop = self.open()
        x, y, width, height = desktop.view_rectangle()
        # The view has the focus after a click in it; what is typed goes to the entry all the same.
        desktop.click(x + width // 2, y + height // 2, button=2)
        out = desktop.command("CIRCLE 0,0 5")
        self.assertIn("Specify radius of circle: 5", out)
        # Up brings back the last command (not its answers); Tab completes a name.
        desktop.key("Up")
        desktop.key("Return")
        desktop.wait_for("Specify center point for circle: ")
        desktop.type("1,1 7")
        desktop.key("Return")
        desktop.wait_for("Command: ")
        desktop.type("CIRCL")
        desktop.key("Tab")
        desktop.key("Return")
        desktop.wait_for("Specify center point for circle: ")
        desktop.type("2,2 9")
        desktop.key("Return")
        desktop.wait_for("Command: ")
        path = os.path.join(desktop.home, "circles.dxf")
        desktop.command("SAVEAS " + path)
        radii = sorted(c.dxf.radius for c in ezdxf.readfile(path).modelspace().query("CIRCLE"))
        self.assertEqual(radii, [5, 7, 9])

    def test_the_title_names_the_drawing_and_its_unsaved_changes(self):
        desktop = self.open()
        steps = [
            ("a new drawing", None, "Drawing1.dwg - hostcad"),
            ("a change", "LINE 0,0 10,10 ", "*Drawing1.dwg - hostcad"),
            ("saved under a name", "SAVEAS " + os.path.join(desktop.home, "plan.dxf"), "plan.dxf - hostcad"),
            ("changed again", "CIRCLE 0,0 3", "*plan.dxf - hostcad"),
        ]
        for name, line, title in steps:
            with self.subTest(step=name):
                if line is not None:
                    desktop.command(line)
                self.assertEqual(self.title(desktop), title)

    def test_an_opened_drawing_is_unchanged_until_it_is_edited(self):
        home = tempfile.TemporaryDirectory()
        self.addCleanup(home.cleanup)
        path = os.path.join(home.name, "opened.dxf")
        doc = ezdxf.new("R2007")
        doc.modelspace().add_line((0, 0), (40, 30))
        doc.set_modelspace_vport(height=60, center=(20, 15))
        doc.saveas(path)
        desktop = self.open(path, home=home.name)
        self.assertEqual(self.title(desktop), "opened.dxf - hostcad")
        # Looking at the drawing is no edit: the wheel, ZOOM and REGEN leave the title as it was.
        x, y, width, height = desktop.view_rectangle()
        before = float(desktop.variable("VIEWSIZE").split("=")[-1])
        desktop.click(x + width // 3, y + height // 3, button=4)
        self.assertNotEqual(float(desktop.variable("VIEWSIZE").split("=")[-1]), before)
        for line in ("ZOOM E", "REGEN"):
            desktop.command(line)
        self.assertEqual(self.title(desktop), "opened.dxf - hostcad")
        desktop.command("MOVE ALL  0,0 5,5")
        self.assertEqual(self.title(desktop), "*opened.dxf - hostcad")

    def test_quit_from_the_file_menu_asks_about_unsaved_changes(self):
        # Cancel goes back to the command line; No leaves without saving; Yes saves first.
        for answer, stays, saved in (("alt+c", True, False), ("alt+n", False, False), ("alt+y", False, True)):
            with self.subTest(answer=answer):
                path = os.path.join(self.display.name.strip(":") + answer.replace("+", "-") + ".dxf")
                desktop = self.open()
                drawing = os.path.join(desktop.home, path)
                desktop.command("SAVEAS " + drawing)
                desktop.command("LINE 0,0 10,10 ")
                # File > Quit through its shortcut: a menu opened by Alt+F may take a moment to
                # take the keyboard, which nothing on the screen would tell the test.
                desktop.key("ctrl+q")
                question = desktop.tool("xdotool", "search", "--sync", "--onlyvisible", "--name",
                                        "^hostcad$").split()[0]
                desktop.tool("xdotool", "windowfocus", "--sync", question)
                desktop.key(answer)
                if stays:
                    desktop.wait_for("Command: ")
                    self.assertEqual(self.title(desktop), "*%s - hostcad" % path)
                    desktop.command("CIRCLE 0,0 1")
                    desktop.close()
                    continue
                self.assertEqual(desktop.finish(), 0)
                lines = ezdxf.readfile(drawing).modelspace().query("LINE")
                self.assertEqual(len(lines), 1 if saved else 0)


if __name__ == "__main__":
    unittest.main()
