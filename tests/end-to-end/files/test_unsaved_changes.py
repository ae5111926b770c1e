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

    def test_the_end_of_input_asks_as_quit_does(self):
        question = "Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: "
        with tempfile.TemporaryDirectory() as home:
            saved = os.path.join(home, "kept.dxf")
            term = Terminal(home=home)
            try:
                term.read_until("Command: ")
                term.type("LINE 0,0 1,1 \r")
                term.read_until("Command: ")
                term.type("\x04")  # Ctrl-D
                term.read_until(question)
                term.type("C\r")  # back to the command line, the line kept
                term.read_until("Command: ")
                term.type("\x04")
                term.read_until(question)
                term.type("Y\r")
                term.read_until("Save drawing as: ")
                term.type(saved + "\r")
            finally:
                term.close()
            self.assertEqual(term.process.returncode, 0)
            self.assertEqual([e.dxftype() for e in ezdxf.readfile(saved).modelspace()], ["LINE"])

    def test_the_end_of_input_at_the_question_leaves_without_saving(self):
        with tempfile.TemporaryDirectory() as home:
            term = Terminal(home=home)
            try:
                term.read_until("Command: ")
                term.type("LINE 0,0 1,1 \r")
                term.read_until("Command: ")
                term.type("\x04")
                term.read_until("<Yes>: ")
                term.type("\x04")  # a second Ctrl-D is the way out, as No would be
            finally:
                term.close()
            self.assertEqual(term.process.returncode, 0)


if __name__ == "__main__":
    unittest.main()
