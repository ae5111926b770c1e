"""The module's record dialog in a real session on the desktop, on a bare X server and under a
window manager: it shows on the screen as its '~snapshot' picture, a Chinese name typed through
the input method lands in its name field, and once it closes the keyboard is the main window's
again."""

import os
import re
import tempfile
import time
import unittest

from desktop_session import Desktop, Display, differing_pixels, dumped_dialog, read_png
from hostcad_run import module, run_script

SAMPLE = "/usr/share/librecad/library/elektro/power/pe25.dxf"
TITLE = "PelloxVoice录音标记"
NAME_FIELD = 1005
NAME = "张三"
# A step of antialiasing: the screen and the picture are painted by one painter, so only the
# edges of glyphs may differ, and by little.
ANTIALIASING = 24


def headless_picture(script):
    """The '~snapshot' picture a headless run of the module makes after the script's ~ lines,
    and the rectangles of the dialog's controls from its ~dump. Each run has settings of its own,
    since the dialog keeps the name it was given for the next time."""
    with tempfile.TemporaryDirectory() as home:
        path = os.path.join(home, "snapshot.png")
        run = run_script("LY\n0,0\n%s~snapshot %s\n~dump\n~close\n" % (script, path), "--load",
                         module("Zendra_2009.so"), "--audio", "virtual", "--virtual-time", home=home)
        if run.returncode != 0 or not os.path.exists(path):
            raise AssertionError("the headless run failed: %s%s" % (run.stdout, run.stderr))
        picture = read_png(path)
    _, rects = dumped_dialog(run.stdout)
    return picture, rects


def shows(desktop, rectangle, picture, timeout=30):
    """Whether the screen shows the picture in the rectangle, once what is pending is painted;
    returns the pixels that differ the last time it looked."""
    deadline = time.monotonic() + timeout
    while True:
        differing = differing_pixels(desktop.screenshot(rectangle), picture, ANTIALIASING)
        if differing == 0 or time.monotonic() > deadline:
            return differing
        time.sleep(0.05)


class RecordDialogCases:
    WINDOW_MANAGER = False

    def setUp(self):
        self.display = Display(window_manager=self.WINDOW_MANAGER)
        self.addCleanup(self.display.stop)
        self.home = tempfile.TemporaryDirectory()
        self.addCleanup(self.home.cleanup)
        self.desktop = Desktop(self.display, "--load", module("Zendra_2009.so"), "--audio", "virtual", SAMPLE,
                               home=self.home.name)
        self.addCleanup(self.desktop.close)

    def open_dialog(self):
        desktop = self.desktop
        x, y, width, height = desktop.view_rectangle()
        desktop.command("ZOOM E")
        desktop.type("YY")
        desktop.key("Return")
        desktop.wait_for("<回车退出>")
        desktop.click(x + width // 3, y + height // 2)
        desktop.wait_for("\n")
        window = desktop.tool("xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % TITLE).split()[0]
        geometry = desktop.tool("xdotool", "getwindowgeometry", window)
        left, top = (int(v) for v in re.search(r"Position: (-?\d+),(-?\d+)", geometry).groups())
        width, height = (int(v) for v in re.search(r"Geometry: (\d+)x(\d+)", geometry).groups())
        return window, (left, top, width, height)

    def test_the_screen_shows_the_dialogs_picture_with_a_name_typed_by_the_input_method(self):
        desktop = self.desktop
        fresh, _ = headless_picture("")
        named, rects = headless_picture("~type %d %s\n" % (NAME_FIELD, NAME))
        window, place = self.open_dialog()
        # The dialog comes up where its settings put it: at the screen's origin. Without a window
        # manager that is the main window's corner too, where a screenshot once showed it black.
        self.assertEqual(place[:2], (0, 0))
        if not self.WINDOW_MANAGER:
            self.assertEqual(desktop.window_geometry()[:2], (0, 0))
        self.assertEqual((place[2], place[3]), (len(fresh[0]) // 3, len(fresh)))
        self.assertEqual(shows(desktop, place, fresh), 0)

        desktop.tool("xdotool", "windowfocus", "--sync", window)
        left, top, right, bottom = rects[NAME_FIELD]
        desktop.click(place[0] + (left + right) // 2, place[1] + (top + bottom) // 2)
        desktop.type_by_code(NAME)
        # The picture is the model's own, so the name on the screen is the name in the field.
        self.assertEqual(shows(desktop, place, named), 0)

    def test_the_keyboard_goes_back_to_the_main_window_when_the_dialog_closes(self):
        desktop = self.desktop
        window, _ = self.open_dialog()
        desktop.tool("xdotool", "windowfocus", "--sync", window)
        # The pointer rests off every window, so that nothing but the focus takes the keys.
        desktop.move(1270, 1010)
        desktop.key("Escape")
        desktop.wait_for("Command: ")
        desktop.wait_for_keyboard()
        self.assertIn("CMDECHO = 1", desktop.command("GETVAR CMDECHO"))


class RecordDialogOnABareServerTest(RecordDialogCases, unittest.TestCase):
    pass


class RecordDialogUnderAWindowManagerTest(RecordDialogCases, unittest.TestCase):
    WINDOW_MANAGER = True


if __name__ == "__main__":
    unittest.main()
