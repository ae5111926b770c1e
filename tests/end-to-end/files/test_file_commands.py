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

    def test_objects_a_line_owns_are_copied_with_it_and_erased_with_it(self):
        doc = ezdxf.new("R2010")
        line = doc.modelspace().add_line((0, 0), (100, 0))
        owned = line.new_extension_dict()
        owned.add_xrecord("MYDATA").extend([(1, "hello"), (40, 3.5)])
        owned.dictionary.add_new_dict("NESTED", hard_owned=True).add_xrecord("INNER").extend([(1, "deep")])
        doc.saveas(self.path("owned.dxf"))
        original = (line.dxf.handle, owned.dictionary.dxf.handle)

        # Each edit, and the lines (by start point) that must come out, each with its own tree.
        cases = [
            ("COPY 50,0  0,0 0,50 \n", [(0, 0), (0, 50)]),
            ("COPY 50,0  0,0 0,50 \nERASE 50,0 \n", [(0, 50)]),
            ("MIRROR 50,0  0,-10 10,-10 N\n", [(0, 0), (0, -20)]),
            ("ERASE 50,0 \n", []),
            ("ERASE 50,0 \nOOPS\n", [(0, 0)]),
            ("ERASE 50,0 \nU\n", [(0, 0)]),
            ("COPY 50,0  0,0 0,50 \nU\n", [(0, 0)]),
        ]
        for edit, starts in cases:
            with self.subTest(edit=edit):
                self.run_ok(f"OPEN {self.path('owned.dxf')}\n{edit}SAVEAS {self.path('out.dxf')}\n")
                saved = ezdxf.readfile(self.path("out.dxf"))
                lines = list(saved.modelspace())
                self.assertEqual([tuple(e.dxf.start)[:2] for e in lines], starts)
                trees = set()
                for e in lines:
                    dictionary = e.extension_dict.dictionary
                    nested = dictionary["NESTED"]
                    self.assertEqual(dictionary.dxf.owner, e.dxf.handle)
                    self.assertEqual(dictionary["MYDATA"].dxf.owner, dictionary.dxf.handle)
                    self.assertEqual([tuple(t) for t in dictionary["MYDATA"].tags], [(1, "hello"), (40, 3.5)])
                    self.assertEqual(nested.dxf.owner, dictionary.dxf.handle)
                    self.assertEqual(nested["INNER"].dxf.owner, nested.dxf.handle)
                    self.assertEqual([tuple(t) for t in nested["INNER"].tags], [(1, "deep")])
                    trees.add(dictionary.dxf.handle)
                    if tuple(e.dxf.start)[:2] == (0, 0):
                        self.assertEqual((e.dxf.handle, dictionary.dxf.handle), original)
                self.assertEqual(len(trees), len(lines), "two lines share one dictionary")
                # Nothing is left behind that belonged to an erased line.
                self.assertEqual(len(saved.objects.query("XRECORD")), 2 * len(lines))
                auditor = saved.audit()
                self.assertEqual((auditor.errors, auditor.fixes), ([], []))


if __name__ == "__main__":
    unittest.main()
