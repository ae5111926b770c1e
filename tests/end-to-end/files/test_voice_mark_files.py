"""Voice marks in drawing files: every field saved and read back in both forms, and kept whole
as proxies where the module that defines them is not loaded."""

import os
import struct
import tempfile
import unittest

import ezdxf

from drawing_file import DEFAULT_MARK_FIELDS, DrawingFile, voice_mark_fields
from hostcad_run import module, run_script

MODULE = module("Zendra_2009.so")
AUDIO = bytes((i * 37 + 11) % 256 for i in range(3000))
FIELDS = dict(erasable=False, display_mode=-1, link_code=7, extra_code=9, normal=(0, 0.6, 0.8),
              text_direction=(0.8, -0.6, 0), position=(12.5, -3.25, 4), icon_radius=50.0,
              remark="楼梯间的扶手", author="张三", audio=AUDIO, duration=42, extra_text="备注")


def read(path):
    with open(path, "rb") as f:
        return DrawingFile(f.read())


def mark_records(path):
    return read(path).objects_of("PELLOXVOICE")


class VoiceMarkFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        made = cls.path("made.dwg")
        done = run_script(f"-NEWOBJECT PelloxVoice\n-NEWOBJECT PelloxVoice\nSAVEAS {made}\n", "--load", MODULE)
        assert done.returncode == 0, done.stderr
        # The marks get every field away from its default, written as the module's filing does.
        drawing = read(made)
        data = drawing.data
        for mark in reversed(drawing.objects_of("PELLOXVOICE")):
            common = mark["data"][:len(mark["data"]) - len(DEFAULT_MARK_FIELDS)]
            data = DrawingFile(data).replaced(DrawingFile(data).objects[drawing.objects.index(mark)],
                                              common + voice_mark_fields(**FIELDS))
        with open(cls.path("marks.dwg"), "wb") as f:
            f.write(data)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.dir.name, name)

    def run_ok(self, script, *args):
        done = run_script(script, *args)
        self.assertEqual(done.returncode, 0, done.stderr)
        return done

    def own_data(self, record):
        return record["data"][-len(voice_mark_fields(**FIELDS)):]

    def test_every_field_comes_back_from_both_forms(self):
        self.run_ok(f"OPEN {self.path('marks.dwg')}\nSAVEAS {self.path('both.dxf')}\nOPEN {self.path('both.dxf')}\n"
                    f"SAVEAS {self.path('both.dwg')}\n", "--load", MODULE)
        for record in mark_records(self.path("both.dwg")):
            self.assertEqual(self.own_data(record), voice_mark_fields(**FIELDS))
        marks = [e for e in ezdxf.readfile(self.path("both.dxf")).modelspace() if e.dxftype() == "PELLOXVOICE"]
        self.assertEqual(len(marks), 2)
        own = marks[0].xtags.get_subclass("PelloxVoice")
        values = {}
        for tag in own:
            values.setdefault(tag.code, []).append(tag.value)
        self.assertEqual(values[70], [1])
        self.assertEqual(values[1], ["楼梯间的扶手"])
        self.assertEqual(values[3], ["张三"])
        self.assertEqual(values[90], [len(AUDIO)])
        self.assertEqual(b"".join(values[310]), AUDIO)
        self.assertTrue(all(len(chunk) <= 127 for chunk in values[310]))

    def test_without_the_module_marks_are_kept_as_proxies_and_saved_back_unchanged(self):
        original = mark_records(self.path("marks.dwg"))
        self.run_ok(f"OPEN {self.path('marks.dwg')}\nSAVEAS {self.path('kept.dwg')}\nSAVEAS {self.path('kept.dxf')}\n"
                    f"ARXLOAD {MODULE}\nSAVEAS {self.path('loaded.dwg')}\n")
        kept = mark_records(self.path("kept.dwg"))
        self.assertEqual([r["data"] for r in kept], [r["data"] for r in original])
        self.assertEqual([r["graphics"] for r in kept], [r["graphics"] for r in original])
        self.assertTrue(all(len(r["graphics"]) > 0 for r in kept), "the last graphics are kept")
        classes = [read(self.path("kept.dwg")).class_of(r) for r in kept]
        self.assertEqual({(c["name"], c["dwg"], c["proxyFlags"]) for c in classes}, {("PelloxVoice", 27, 1024)})
        # Loading the module makes the proxies marks again, of the same data.
        loaded = mark_records(self.path("loaded.dwg"))
        self.assertEqual([r["data"] for r in loaded], [r["data"] for r in original])
        self.assertEqual(read(self.path("loaded.dwg")).class_of(loaded[0])["kind"] & 4, 0, "no proxy any more")
        proxies = ezdxf.readfile(self.path("kept.dxf")).modelspace().query("ACAD_PROXY_ENTITY")
        self.assertEqual(len(proxies), 2)
        auditor = ezdxf.readfile(self.path("kept.dxf")).audit()
        self.assertEqual(auditor.errors, [])
        # The module's class reads the proxies' data again: the same bytes once more.
        self.run_ok(f"OPEN {self.path('kept.dxf')}\nSAVEAS {self.path('revived.dwg')}\n", "--load", MODULE)
        revived = mark_records(self.path("revived.dwg"))
        self.assertEqual([r["data"] for r in revived], [r["data"] for r in original])
        self.assertEqual(read(self.path("revived.dwg")).class_of(revived[0])["kind"] & 4, 0, "no proxy any more")

    def test_unloading_the_module_turns_its_marks_into_proxies_of_the_same_data(self):
        self.run_ok(f"OPEN {self.path('marks.dwg')}\nSAVEAS {self.path('before.dwg')}\nARXUNLOAD Zendra_2009.so\n"
                    f"SAVEAS {self.path('after.dwg')}\n", "--load", MODULE)
        before, after = mark_records(self.path("before.dwg")), mark_records(self.path("after.dwg"))
        self.assertEqual([(r["handle"], r["data"], r["graphics"]) for r in after],
                         [(r["handle"], r["data"], r["graphics"]) for r in before])

    def test_an_edit_made_before_the_module_went_is_taken_back_on_its_proxies(self):
        self.run_ok(f"OPEN {self.path('marks.dwg')}\nSAVEAS {self.path('before.dwg')}\nMOVE ALL  0,0 100,50\n"
                    f"ARXUNLOAD Zendra_2009.so\nU\nSAVEAS {self.path('after.dwg')}\n", "--load", MODULE)
        before, after = mark_records(self.path("before.dwg")), mark_records(self.path("after.dwg"))
        self.assertEqual(len(after), 2)
        self.assertEqual([(r["handle"], r["data"], r["graphics"]) for r in after],
                         [(r["handle"], r["data"], r["graphics"]) for r in before])

    def test_loading_the_module_again_makes_its_proxies_marks_again(self):
        before = mark_records(self.path("marks.dwg"))
        for edit in ("", "MOVE ALL  0,0 100,50\n"):
            with self.subTest(edit=edit):
                done = self.run_ok(f"OPEN {self.path('marks.dwg')}\n{edit}ARXUNLOAD Zendra_2009.so\n"
                                   f"ARXLOAD {MODULE}\n{'U' if edit else ''}\nLIST ALL \n"
                                   f"SAVEAS {self.path('again.dwg')}\n", "--load", MODULE)
                self.assertNotIn("Proxy entity", done.stdout)
                again = mark_records(self.path("again.dwg"))
                self.assertEqual([(r["handle"], r["data"]) for r in again], [(r["handle"], r["data"]) for r in before])
                self.assertEqual(read(self.path("again.dwg")).class_of(again[0])["kind"] & 4, 0, "no proxy any more")

    def test_a_newer_version_of_a_mark_is_kept_as_a_proxy(self):
        drawing = read(self.path("marks.dwg"))
        mark = drawing.objects_of("PELLOXVOICE")[0]
        at = len(mark["data"]) - len(voice_mark_fields(**FIELDS))
        newer = mark["data"][:at] + struct.pack("<H", 2) + mark["data"][at + 2:]
        with open(self.path("newer.dwg"), "wb") as f:
            f.write(drawing.replaced(mark, newer))
        done = self.run_ok(f"OPEN {self.path('newer.dwg')}\nSAVEAS {self.path('newer2.dwg')}\n", "--load", MODULE)
        self.assertIn("请安装更高版本Tovrin VOICE 软件！\nwww.pellox.example", done.stdout)
        saved = read(self.path("newer2.dwg"))
        records = saved.objects_of("PELLOXVOICE")
        self.assertEqual([r["data"] for r in records], [newer, mark_records(self.path("marks.dwg"))[1]["data"]])
        self.assertEqual([saved.class_of(r)["kind"] & 4 for r in records], [4, 0], "only the newer one is a proxy")

    def test_a_newer_mark_keeps_its_class_and_data_through_every_path(self):
        drawing = read(self.path("marks.dwg"))
        mark = drawing.objects_of("PELLOXVOICE")[0]
        at = len(mark["data"]) - len(voice_mark_fields(**FIELDS))
        newer = mark["data"][:at] + struct.pack("<H", 2) + mark["data"][at + 2:]
        with open(self.path("newer.dwg"), "wb") as f:
            f.write(drawing.replaced(mark, newer))
        for loaded in ((), ("--load", MODULE)):
            with self.subTest(module=bool(loaded)):
                done = self.run_ok(f"OPEN {self.path('newer.dwg')}\nSAVEAS {self.path('newer.dxf')}\n"
                                   f"OPEN {self.path('newer.dxf')}\nLIST ALL \nSAVEAS {self.path('newer2.dwg')}\n"
                                   f"SAVEAS {self.path('newer2.dxf')}\nOPEN {self.path('newer2.dxf')}\n"
                                   f"SAVEAS {self.path('newer3.dwg')}\n", *loaded)
                self.assertIn("Proxy entity of class PelloxVoice (PELLOXVOICE)", done.stdout)
                self.assertNotIn("Proxy entity of class  (", done.stdout)
                for name in ("newer2.dwg", "newer3.dwg"):
                    saved = read(self.path(name))
                    record = [r for r in saved.objects if r["handle"] == mark["handle"]][0]
                    cls = saved.class_of(record)
                    self.assertEqual((cls["name"], cls["dxf"], cls["app"], cls["dwg"], cls["proxyFlags"]),
                                     (drawing.class_of(mark)["name"], "PELLOXVOICE", drawing.class_of(mark)["app"],
                                      drawing.class_of(mark)["dwg"], drawing.class_of(mark)["proxyFlags"]), name)
                    self.assertEqual(record["format"], 0, "the class's own bytes, as a binary drawing keeps them")
                    self.assertEqual(record["data"], newer, name)
                    self.assertEqual(record["graphics"], mark["graphics"], name)
                dxf = ezdxf.readfile(self.path("newer2.dxf"))
                proxies = dxf.modelspace().query("ACAD_PROXY_ENTITY")
                self.assertEqual(len(proxies), 1 if loaded else 2)
                self.assertEqual(dxf.audit().errors, [])

    def test_a_dxf_mark_without_the_module_is_kept_and_read_by_it_later(self):
        self.run_ok(f"OPEN {self.path('marks.dwg')}\nSAVEAS {self.path('plain.dxf')}\n", "--load", MODULE)
        self.run_ok(f"OPEN {self.path('plain.dxf')}\nSAVEAS {self.path('plain2.dxf')}\nSAVEAS {self.path('plain2.dwg')}\n")
        first = [e for e in ezdxf.readfile(self.path("plain.dxf")).modelspace() if e.dxftype() == "PELLOXVOICE"]
        second = [e for e in ezdxf.readfile(self.path("plain2.dxf")).modelspace() if e.dxftype() == "PELLOXVOICE"]
        self.assertEqual([list(e.xtags.get_subclass("PelloxVoice")) for e in first],
                         [list(e.xtags.get_subclass("PelloxVoice")) for e in second])
        self.run_ok(f"OPEN {self.path('plain2.dwg')}\nSAVEAS {self.path('plain3.dwg')}\n", "--load", MODULE)
        for record in mark_records(self.path("plain3.dwg")):
            self.assertEqual(self.own_data(record), voice_mark_fields(**FIELDS))
        # Loading the module while the DXF drawing is open makes its kept records marks at once.
        done = self.run_ok(f"OPEN {self.path('plain.dxf')}\nARXLOAD {MODULE}\nLIST ALL \n"
                           f"SAVEAS {self.path('loaded.dwg')}\n")
        self.assertNotIn("Proxy entity", done.stdout)
        loaded = mark_records(self.path("loaded.dwg"))
        self.assertEqual(len(loaded), 2)
        self.assertEqual(read(self.path("loaded.dwg")).class_of(loaded[0])["kind"] & 4, 0, "no proxy any more")
        for record in loaded:
            self.assertEqual(self.own_data(record), voice_mark_fields(**FIELDS))


if __name__ == "__main__":
    unittest.main()
