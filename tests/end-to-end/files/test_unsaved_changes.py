"""At a terminal, leaving or replacing a drawing with unsaved changes asks first."""

import os
import tempfile
import unittest

import ezdxf

from hostcad_run import module, run_script
from hostcad_terminal import Terminal


def drawings_of_both_forms(home):
    """A small DXF written by ezdxf, with a view kept in its *ACTIVE viewport, and the same
    drawing saved in the binary form, with a voice mark beside it."""
    dxf = os.path.join(home, "plan.dxf")
    doc = ezdxf.new("R2007")
    doc.modelspace().add_line((0, 0), (40, 30))
    doc.modelspace().add_circle((10, 10), 5)
    doc.modelspace().add_text("A-1", dxfattribs={"insert": (5, 25), "height": 2.5})
    doc.set_modelspace_vport(height=60, center=(20, 15))
    doc.saveas(dxf)
    dwg = os.path.join(home, "plan.dwg")
    result = run_script("SETVAR FILEDIA 0\nLY\n30,5\n~close\nSAVEAS " + dwg + "\n", "--virtual-time", "--load",
                        module("Zendra_2009.so"), dxf, home=home)
    if not os.path.exists(dwg):
        raise AssertionError("the binary drawing was not made: " + result.stdout + result.stderr)
    return dxf, dwg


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

    def test_an_opened_drawing_counts_as_changed_only_after_an_edit(self):
        # Looking at a drawing (zooming, turning the view, regenerating, a new coordinate system)
        # changes nothing in it; an edit does, and QUIT then asks.
        looks = ["", "ZOOM E", "REGEN", "ZOOM 2X", "VPOINT 1,-1,1", "DVIEW ALL  ", "UCS 5,5,0 ", "PNGOUT {home}/v.png"]
        edits = ["MOVE ALL  0,0 1,1", "ERASE L ", "CHPROP ALL  C 1 ", "LINE 0,0 5,5 ", "LY 2,2 ~close",
                 "CIRCLE 3,3 1 UNDO 1"]
        with tempfile.TemporaryDirectory() as home:
            for path in drawings_of_both_forms(home):
                name = os.path.basename(path)
                for lines, asks in [(looks, False)] + [([line], True) for line in edits]:
                    with self.subTest(drawing=name, lines=lines):
                        term = Terminal("--load", module("Zendra_2009.so"), path, home=home)
                        try:
                            term.read_until("Command: ")
                            for line in lines:
                                for word in line.format(home=home).split(" "):
                                    term.type(word + ("\n" if word.startswith("~") else " "))
                                term.type("\r")
                                shown = term.read_until("Command: ")
                                self.assertNotIn("Unknown command", shown)
                            term.type("QUIT\r")
                            if asks:
                                # The terminal wraps a question this long; what it asks is whole all the same.
                                shown = term.read_until("<Yes>: ").replace(" \r", "")
                                self.assertIn("Save changes to %s? [Yes/No/Cancel]" % path, shown)
                                term.type("N\r")
                        finally:
                            term.close()
                        self.assertNotIn(b"Save changes", term.seen)
                        self.assertEqual(term.process.returncode, 0)


if __name__ == "__main__":
    unittest.main()
