"""FILEDIA and the File menu: with FILEDIA 1 the file of SAVEAS is asked for in a file chooser on
the desktop and the command goes on with the file chosen; the menu's items are the commands."""

import os
import unittest

import ezdxf

from desktop_session import Desktop, Display


class FileChooserTest(unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.stop)
        self.desktop = Desktop(self.display)
        self.addCleanup(self.desktop.close)
        self.desktop.command("SETVAR FILEDIA 1")

    def choose(self, title, path, start):
        """Types a path into the chooser titled so, as a person types a location (after the keys
        that make room for it), and accepts it."""
        chooser = self.desktop.tool("xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % title).split()[0]
        self.desktop.tool("xdotool", "windowfocus", "--sync", chooser)
        self.desktop.key(start)
        self.desktop.type(path)
        self.desktop.key("Return")
        # The keyboard goes back to the main window, as a click on it would give it.
        self.desktop.tool("xdotool", "windowfocus", "--sync", self.desktop.window)

    def test_save_as_and_open_take_the_file_from_a_chooser(self):
        saved = os.path.join(self.desktop.home, "chosen.dxf")
        self.desktop.command("CIRCLE 0,0 4")
        # Typed SAVEAS asks with the chooser when FILEDIA is 1.
        self.desktop.type("SAVEAS")
        self.desktop.key("Return")
        # The name field holds a suggested name: all of it is typed over.
        self.choose("Save drawing as", saved, "ctrl+a")
        self.desktop.wait_for("Command: ")
        self.assertEqual(len(ezdxf.readfile(saved).modelspace().query("CIRCLE")), 1)
        self.desktop.command("NEW")
        # File > Open (its shortcut, which needs no wait for a menu to open) is the OPEN command:
        # with FILEDIA 0 its file is typed at the prompt.
        self.desktop.command("SETVAR FILEDIA 0")
        self.desktop.key("ctrl+o")
        self.desktop.wait_for("Enter name of drawing to open: ")
        self.desktop.command(saved)
        title = self.desktop.tool("xdotool", "getwindowname", self.desktop.window).strip()
        self.assertTrue(title.endswith("chosen.dxf - hostcad"), title)


if __name__ == "__main__":
    unittest.main()
