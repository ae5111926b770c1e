"""NEW, OPEN, SAVE and SAVEAS at the command line, and the drawing named when hostcad starts."""

import ctypes
import os
import select
import signal
import stat
import struct
import subprocess
import tempfile
import unittest

import ezdxf

from drawing_file import DrawingFile, voice_mark_fields
from hostcad_run import HOSTCAD, module, private_environment, run_script

DRAW = "LINE 0,0 10,5 \nCIRCLE 3,3 2\nTEXT 1,1 2.5 0 Hello\n"


def kinds(path):
    return [e.dxftype() for e in ezdxf.readfile(path).modelspace()]


IN_CREATE = 0x100


class CreatedFiles:
    """Names created in a folder, as the kernel reports them (inotify), so that a test acts the
    moment a file appears rather than after a guessed delay."""

    def __init__(self, folder):
        self.libc = ctypes.CDLL(None, use_errno=True)
        self.fd = self.libc.inotify_init1(os.O_CLOEXEC)
        if self.fd < 0 or self.libc.inotify_add_watch(self.fd, folder.encode(), IN_CREATE) < 0:
            raise OSError(ctypes.get_errno(), "inotify")
        self.pending = []

    def close(self):
        os.close(self.fd)

    def next(self, timeout):
        """The next name created, or None when none was within the timeout."""
        while not self.pending:
            ready, _, _ = select.select([self.fd], [], [], timeout)
            if not ready:
                return None
            data = os.read(self.fd, 65536)
            at = 0
            while at < len(data):
                _, _, _, length = struct.unpack_from("iIII", data, at)
                name = data[at + 16:at + 16 + length].rstrip(b"\0").decode()
                self.pending.append(name)
                at += 16 + length
        return self.pending.pop(0)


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

    def test_a_kept_record_whose_extended_data_is_not_of_its_kinds_survives_the_binary_form(self):
        # A record of a type the host does not know keeps its extended data as the text the file
        # gave; the binary form must open again with it, and hand it back to DXF unchanged.
        doc = ezdxf.new("R2010")
        doc.appids.new("MYAPP")
        doc.modelspace().add_line((0, 0), (1, 1)).set_xdata("MYAPP", [(1000, "kept")])
        doc.saveas(self.path("made.dxf"))
        with open(self.path("made.dxf")) as f:
            text = f.read()
        at = text.index("1001\nMYAPP\n") + len("1001\nMYAPP\n")
        text = text[:at] + " 21\n1x0\n" + text[at:]
        record = text.rindex("  0\nLINE\n", 0, at)
        text = text[:record] + "  0\nZZTHING\n" + text[record + len("  0\nLINE\n"):]
        with open(self.path("odd.dxf"), "w") as f:
            f.write(text)
        self.run_ok(f"OPEN {self.path('odd.dxf')}\nSAVEAS {self.path('odd.dwg')}\n")
        done = self.run_ok(f"OPEN {self.path('odd.dwg')}\nSAVEAS {self.path('back.dxf')}\n")
        self.assertNotIn("cannot open", done.stdout + done.stderr)
        with open(self.path("back.dxf")) as f:
            self.assertIn("ZZTHING\n", f.read())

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

    def test_a_save_through_a_link_updates_the_file_it_names_and_keeps_its_mode(self):
        os.makedirs(self.path("store"))
        real = self.path("store/real.dxf")
        self.run_ok(DRAW + f"SAVEAS {real}\n")
        os.chmod(real, 0o640)
        os.symlink("store/real.dxf", self.path("link.dxf"))
        for script, args in ((f"LINE 5,5 6,6 \nSAVE\n", (self.path("link.dxf"),)),
                             (f"OPEN {self.path('link.dxf')}\nLINE 7,7 8,8 \nSAVEAS {self.path('link.dxf')}\n", ())):
            with self.subTest(script=script):
                before = len(kinds(real))
                self.run_ok(script, *args)
                self.assertTrue(os.path.islink(self.path("link.dxf")))
                self.assertEqual(os.readlink(self.path("link.dxf")), "store/real.dxf")
                self.assertEqual(len(kinds(real)), before + 1)
                self.assertEqual(stat.S_IMODE(os.stat(real).st_mode), 0o640)
                self.assertEqual(sorted(os.listdir(self.path("store"))), ["real.dxf"])

    def test_a_save_killed_midway_leaves_a_file_the_next_save_removes_and_names(self):
        # A drawing large enough that its save is still writing when the kill arrives.
        made = self.path("made.dwg")
        self.run_ok(f"-NEWOBJECT PelloxVoice\nSAVEAS {made}\n", "--load", module("Zendra_2009.so"))
        with open(made, "rb") as f:
            drawing = DrawingFile(f.read())
        mark = drawing.objects_of("PELLOXVOICE")[0]
        common = mark["data"][:len(mark["data"]) - len(voice_mark_fields())]
        big = self.path("big.dwg")
        with open(big, "wb") as f:
            f.write(drawing.replaced(mark, common + voice_mark_fields(audio=bytes(96 << 20))))
        with open(big, "rb") as f:
            before = f.read()

        script = self.path("save.scr")
        with open(script, "w") as f:
            f.write(f"OPEN {big}\nSAVE\n")
        created = CreatedFiles(self.dir.name)
        try:
            save = subprocess.Popen([HOSTCAD, "--script", script], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                    env=private_environment(self.home))
            name = created.next(timeout=120)
            if name is not None:
                save.send_signal(signal.SIGKILL)
            save.wait(timeout=120)
        finally:
            created.close()
        self.assertIsNotNone(name, "the save made no file")
        self.assertTrue(name.startswith(".big.dwg.hostcad-save."), name)
        self.assertEqual(save.returncode, -signal.SIGKILL)
        self.assertIn(name, os.listdir(self.dir.name), "the save had finished before the kill")
        with open(big, "rb") as f:
            self.assertEqual(f.read(), before, "the drawing is as it was")

        done = self.run_ok(f"OPEN {big}\nSAVE\n")
        self.assertIn(f"Removed 1 temporary file that earlier saves of {big} left unfinished: {name}\n", done.stdout)
        self.assertEqual(sorted(n for n in os.listdir(self.dir.name) if "hostcad-save" in n), [])
        with open(big, "rb") as f:
            saved = DrawingFile(f.read())
        self.assertEqual(saved.objects_of("PELLOXVOICE")[0]["data"], common + voice_mark_fields(audio=bytes(96 << 20)))


if __name__ == "__main__":
    unittest.main()
