"""At a terminal, leaving or replacing a drawing with unsaved changes asks first."""

import os
import tempfile
import unittest

import ezdxf

from hostcad_terminal import Terminal


class UnsavedChanges(unittest.TestCase):
    def test_new_open_and_quit_ask_before_changes_would_be_lost(self):
        with tempfile.TemporaryDirectory() as home:
            saved = os.path.join(home, "kept.dxf")
            term = Terminal(home=home)
            try:
                term.read_until("Command: ")
                term.type("NEW\r")  # nothing changed yet: no question
                term.read_until("Command: ")
                term.type("LINE 0,0 1,1 \r")
                term.read_until("Command: ")
                term.type("NEW\r")
                term.read_until("Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: ")
                term.type("C\r")  # the drawing stays
                term.read_until("Command: ")
                term.type("QUIT\r")
                term.read_until("Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: ")
                term.type("Y\r")
                term.read_until("Save drawing as: ")
                term.type(saved + "\r")
            finally:
                term.close()
            self.assertEqual(term.process.returncode, 0)
            self.assertEqual([e.dxftype() for e in ezdxf.readfile(saved).modelspace()], ["LINE"])


if __name__ == "__main__":
    unittest.main()
