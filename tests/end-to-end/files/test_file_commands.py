"""NEW, OPEN, SAVE and SAVEAS at the command line, and the drawing named when hostcad starts."""

import os
import tempfile
import unittest

import ezdxf

from hostcad_run import HOSTCAD, run_script

DRAW = "LINE 0,0 10,5 \nCIRCLE 3,3 2\nTEXT 1,1 2.5 0 Hello\n"


def kinds(path):
    return [e.dxftype() for e in ezdxf.readfile(path).modelspace()]


class FileCommands(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.TemporaryDirectory()
        self.home = os.path.join(self.dir.name, "home")
        os.makedirs(self.home)

    def tearDown(self):
        self.dir.cleanup()

    def path(self, name):
        return os.path.join(self.dir.name, name)

    def run_ok(self, script, *args):
        done = run_script(script, *args, home=self.home)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done

    def test_the_format_follows_the_name_and_both_forms_open_again(self):
        self.run_ok(DRAW + f"SAVEAS {self.path('a.dwg')}\nSAVEAS {self.path('a.dxf')}\n")
        with open(self.path("a.dwg"), "rb") as f:
            self.assertEqual(f.read(9), b"HCDWG\r\n\x1a\x00")
        self.assertEqual(kinds(self.path("a.dxf")), ["LINE", "CIRCLE", "TEXT"])
        self.run_ok(f"OPEN {self.path('a.dwg')}\nSAVEAS {self.path('b.dxf')}\n")
        self.assertEqual(kinds(self.path("b.dxf")), ["LINE", "CIRCLE", "TEXT"])
        auditor = ezdxf.readfile(self.path("b.dxf")).audit()
        self.assertEqual((auditor.errors, auditor.fixes), ([], []))

    def test_save_goes_to_the_drawings_file_and_a_new_drawing_asks_for_a_name(self):
        self.run_ok(f"SAVE {self.path('first.dxf')}\n" + DRAW + "SAVE\nNEW\nLINE 0,0 1,1 \nSAVE\n"
                    + f"{self.path('second.dxf')}\n")
        self.assertEqual(kinds(self.path("first.dxf")), ["LINE", "CIRCLE", "TEXT"])
        self.assertEqual(kinds(self.path("second.dxf")), ["LINE"])

    def test_the_drawing_named_at_start_up_is_open_when_the_script_runs(self):
        self.run_ok(DRAW + f"SAVEAS {self.path('start.dxf')}\n")
        self.run_ok(f"LINE 5,5 6,6 \nSAVE\n", self.path("start.dxf"))
        self.assertEqual(kinds(self.path("start.dxf")), ["LINE", "CIRCLE", "TEXT", "LINE"])

    def test_a_drawing_that_cannot_be_read_leaves_the_open_one(self):
        with open(self.path("broken.dxf"), "w") as f:
            f.write("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n  0\nENDSEC\n  0\nEOF\n")
        done = run_script(DRAW + f"OPEN {self.path('broken.dxf')}\nOPEN {self.path('missing.dxf')}\n"
                          + f"SAVEAS {self.path('kept.dxf')}\n", home=self.home)
        self.assertEqual(done.returncode, 1)
        self.assertIn(f"cannot open {self.path('broken.dxf')}: line 5: the LINE record is damaged", done.stderr)
        self.assertIn(f"cannot open {self.path('missing.dxf')}: No such file or directory", done.stderr)
        self.assertEqual(kinds(self.path("kept.dxf")), ["LINE", "CIRCLE", "TEXT"])

    def test_a_save_that_fails_leaves_the_previous_file_and_no_temporary_file(self):
        self.run_ok(DRAW + f"SAVEAS {self.path('keep.dxf')}\n")
        with open(self.path("keep.dxf"), "rb") as f:
            before = f.read()
        done = run_script(f"OPEN {self.path('keep.dxf')}\nLINE 0,0 1,1 \nSAVEAS {self.path('no/such/folder/x.dxf')}\n",
                          home=self.home)
        self.assertEqual(done.returncode, 1)
        self.assertIn("cannot save " + self.path("no/such/folder/x.dxf"), done.stderr)
        with open(self.path("keep.dxf"), "rb") as f:
            self.assertEqual(f.read(), before)
        self.assertEqual(sorted(os.listdir(self.dir.name)), ["home", "keep.dxf"])


if __name__ == "__main__":
    unittest.main()
