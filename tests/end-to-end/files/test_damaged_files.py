"""Damaged drawing files: each gives a message that names the file and what is wrong, and the
drawing that was open stays open and unchanged. No crash, no hang, and no memory taken beyond
what the file holds."""

import os
import resource
import struct
import tempfile
import unittest

import ezdxf

from drawing_file import DEFAULT_MARK_FIELDS, DrawingFile, MAGIC, voice_mark_fields
from hostcad_run import module, run_script

MODULE = module("Zendra_2009.so")
GOOD_DXF = ("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
            "  0\nENDSEC\n  0\nEOF\n")
# Far less than the audio sizes the damaged files claim.
MEMORY_BOUND = 200 * 1024 * 1024


def mark_with_audio_size(drawing, size, audio=b""):
    """The drawing's mark data with this audio after a stated audio size that may not be its length."""
    mark = drawing.objects_of("PELLOXVOICE")[0]
    common = mark["data"][:len(mark["data"]) - len(DEFAULT_MARK_FIELDS)]
    return common + voice_mark_fields(audio=audio, audio_size=size)


def unreadable_marks(drawing):
    """(name, the mark's data, the reason the host gives) for marks the module cannot read."""
    audio = bytes(range(200))
    return [
        ("an audio size beyond the bound", mark_with_audio_size(drawing, 0xFFFFFFF0), "eInvalidInput"),
        ("an audio size beyond the data", mark_with_audio_size(drawing, 100 * 1024 * 1024), "eEndOfFile"),
        ("an audio size past the end of the data", mark_with_audio_size(drawing, 300, audio), "eEndOfFile"),
        ("an audio size short of the data", mark_with_audio_size(drawing, 2, b"\0\0" + bytes(8)),
         "8 bytes of its data are more than its class reads"),
    ]


def binary_cases(drawing):
    """(name, bytes, what the message says) for damaged forms of a good binary drawing."""
    data = drawing.data
    first = drawing.objects[0]
    long_object = data[:first["data_at"] - 8] + struct.pack("<Q", 1 << 40) + data[first["data_at"]:]
    many_classes = data[:len(MAGIC) + 4] + struct.pack("<I", 0x7FFFFFFF) + data[len(MAGIC) + 8:]
    many_objects = data[:drawing.header_end] + struct.pack("<Q", 1 << 60) + data[drawing.header_end + 8:]
    second = drawing.objects[1]
    twice = data[:second["start"] + 4] + struct.pack("<Q", first["handle"]) + data[second["start"] + 12:]
    return [
        ("wrong magic", b"HCDWG\r\n\x1a\x07" + data[8:], "not a hostcad drawing (wrong magic)"),
        ("newer version", data[:len(MAGIC)] + struct.pack("<H", 9) + data[len(MAGIC) + 2:], "format version 9"),
        ("cut in the header", data[:20], "the class count 22 is more than the file holds"),
        ("cut in the last object", data[:drawing.objects[-1]["data_at"] + 3], "more than the file holds"),
        ("cut in the last graphics", data[:drawing.objects[-1]["end"] - 2], "the file ends inside"),
        ("cut before the end", data[:-3], "missing the end mark of the file"),
        ("bytes after the end", data + b"more", "bytes follow the end mark"),
        ("an object longer than the file", long_object, "more than the file holds"),
        ("a class count beyond the file", many_classes, "class count 2147483647 is more than the file holds"),
        ("an object count beyond the file", many_objects, "object count"),
        ("a handle twice", twice, "appears twice"),
    ]


DXF_CASES = [
    ("an empty file", "", "the file is empty"),
    ("ENDSEC without a section", "  0\nENDSEC\n  0\nEOF\n", "found ENDSEC outside of a section"),
    ("a section without its end", "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n", "the file ends inside the LINE record"),
    ("a group code that is not a number", "  0\nSECTION\n  2\nENTITIES\nxyz\nLINE\n", "line 5: a group code was expected"),
    ("a value of the wrong kind", GOOD_DXF.replace(" 10\n0.0", " 10\nten"), "the LINE record is damaged"),
    ("a table without its end", "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n  0\nENDSEC\n  0\nEOF\n",
     "the LAYER table has no end"),
    ("a block without its end", "  0\nSECTION\n  2\nBLOCKS\n  0\nBLOCK\n  2\nB\n  0\nENDSEC\n  0\nEOF\n",
     "the BLOCKS section ends inside a block"),
    ("an entity outside a block", "  0\nSECTION\n  2\nBLOCKS\n  0\nLINE\n  0\nENDSEC\n  0\nEOF\n",
     "found LINE outside of a block"),
    ("a group where a section should start", "  9\n$ACADVER\n  1\nAC1021\n", "a group 0 was expected between sections"),
    ("binary DXF of nothing but its sentinel", "AutoCAD Binary DXF\r\n\x1a\x00", "the file holds no groups"),
    ("binary DXF cut inside a text", "AutoCAD Binary DXF\r\n\x1a\x00\x00\x00SECTION\x00\x02\x00ENTI",
     "byte 32: the file ends inside the group"),
    ("binary DXF cut inside a real", "AutoCAD Binary DXF\r\n\x1a\x00\x00\x00SECTION\x00\x02\x00ENTITIES\x00"
     "\x00\x00LINE\x00\x0a\x00\x00\x00", "the file ends inside the group"),
    ("binary DXF with a group code beyond the last", "AutoCAD Binary DXF\r\n\x1a\x00\x00\x00SECTION\x00\xff\x7f",
     "a group code was expected, not 32767"),
]


class DamagedFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.good = os.path.join(cls.dir.name, "good.dxf")
        with open(cls.good, "w") as f:
            f.write(GOOD_DXF)
        made = os.path.join(cls.dir.name, "made.dwg")
        done = run_script(f"-NEWOBJECT PelloxVoice\nLINE 0,0 2,2 \nSAVEAS {made}\n", "--load", MODULE)
        assert done.returncode == 0, done.stderr
        with open(made, "rb") as f:
            cls.drawing = DrawingFile(f.read())

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    def check(self, name, content, reason, *args):
        damaged = os.path.join(self.dir.name, "damaged")
        after = os.path.join(self.dir.name, "after.dxf")
        with open(damaged, "wb") as f:
            f.write(content if isinstance(content, bytes) else content.encode("latin-1"))
        done = run_script(f"OPEN {self.good}\nOPEN {damaged}\nSAVEAS {after}\n", *args, timeout=60)
        with self.subTest(case=name):
            self.assertEqual(done.returncode, 1, done.stderr)
            self.assertIn(f"cannot open {damaged}: ", done.stderr)
            self.assertIn(reason, done.stderr)
            kinds = [e.dxftype() for e in ezdxf.readfile(after).modelspace()]
            self.assertEqual(kinds, ["LINE"], "the drawing open before is still there")

    def test_damaged_binary_drawings(self):
        for name, content, reason in binary_cases(self.drawing):
            self.check(name, content, reason, "--load", MODULE)

    def test_damaged_dxf(self):
        for name, content, reason in DXF_CASES:
            self.check(name, content, reason)

    def test_a_mark_its_module_cannot_read_is_kept_as_a_proxy_and_saved_back_unchanged(self):
        mark = self.drawing.objects_of("PELLOXVOICE")[0]
        kept = os.path.join(self.dir.name, "kept.dwg")
        for name, data, reason in unreadable_marks(self.drawing):
            damaged = os.path.join(self.dir.name, "unreadable.dwg")
            with open(damaged, "wb") as f:
                f.write(self.drawing.replaced(mark, data))
            done = run_script(f"OPEN {damaged}\nLIST ALL \nSAVEAS {kept}\n", "--load", MODULE, timeout=60)
            with self.subTest(case=name):
                self.assertEqual(done.returncode, 0, done.stderr)
                notice = (f"{damaged}: object {mark['handle']:X} (PelloxVoice) could not be read: {reason}; "
                          "it is kept as a proxy with its data")
                self.assertEqual(done.stdout.count(notice), 1, done.stdout)
                self.assertIn("Proxy entity", done.stdout)
                with open(kept, "rb") as f:
                    saved = DrawingFile(f.read())
                records = saved.objects_of("PELLOXVOICE")
                self.assertEqual([(r["handle"], r["data"]) for r in records], [(mark["handle"], data)])
                self.assertEqual((saved.class_of(records[0])["name"], saved.class_of(records[0])["kind"] & 4),
                                 ("PelloxVoice", 4))
                self.assertEqual(len(saved.objects_of("LINE")), 1, "the rest of the drawing opened")
                # Saved back, the proxy opens again as the same proxy, and says so again.
                again = run_script(f"OPEN {kept}\n", "--load", MODULE, timeout=60)
                self.assertEqual(again.stdout.count(notice.replace(damaged, kept)), 1, again.stdout)

    def test_a_dxf_mark_whose_audio_size_disagrees_with_its_data_is_kept_as_a_proxy(self):
        plain = os.path.join(self.dir.name, "plain.dxf")
        self.assertEqual(run_script(f"OPEN {self.good}\n-NEWOBJECT PelloxVoice\nSAVEAS {plain}\n",
                                    "--load", MODULE).returncode, 0)
        with open(plain, encoding="utf-8") as f:
            lines = f.read().split("\n")
        mark = lines.index("PELLOXVOICE", lines.index("ENTITIES"))
        handle = lines[lines.index("  5", mark) + 1]
        size = lines.index(" 90", lines.index("PelloxVoice", mark))
        lines[size + 1] = "5"
        damaged = os.path.join(self.dir.name, "disagrees.dxf")
        with open(damaged, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        kept = os.path.join(self.dir.name, "disagrees2.dxf")
        done = run_script(f"OPEN {damaged}\nSAVEAS {kept}\n", "--load", MODULE, timeout=60)
        self.assertEqual(done.returncode, 0, done.stderr)
        notice = (f"{damaged}: object {handle} (PelloxVoice) could not be read: eBadDxfSequence; "
                  "it is kept as a proxy with its data")
        self.assertEqual(done.stdout.count(notice), 1, done.stdout)
        marks = [e for e in ezdxf.readfile(kept).modelspace() if e.dxftype() == "PELLOXVOICE"]
        self.assertEqual(len(marks), 1)
        self.assertEqual([t.value for t in marks[0].xtags.get_subclass("PelloxVoice") if t.code == 90], [5])

    def test_no_damaged_file_took_more_memory_than_a_small_drawing_needs(self):
        for name, content, reason in binary_cases(self.drawing):
            self.check(name, content, reason, "--load", MODULE)
        for name, data, reason in unreadable_marks(self.drawing):
            mark = self.drawing.objects_of("PELLOXVOICE")[0]
            damaged = os.path.join(self.dir.name, "unreadable.dwg")
            with open(damaged, "wb") as f:
                f.write(self.drawing.replaced(mark, data))
            self.assertEqual(run_script(f"OPEN {damaged}\n", "--load", MODULE, timeout=60).returncode, 0)
        for name, content, reason in DXF_CASES:
            self.check(name, content, reason)
        peak = resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss * 1024
        self.assertLess(peak, MEMORY_BOUND)


if __name__ == "__main__":
    unittest.main()
