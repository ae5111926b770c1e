"""Drawings that other programs made go OPEN → SAVEAS .dwg → OPEN → SAVEAS .dxf and come out
with the same entities, tables and objects, as python3-ezdxf reads them; what the host writes
opens cleanly in ezdxf's audit, in GDAL's ogrinfo and in LibreCAD.

The default run takes a fixed, evenly spread choice of the samples that Debian's librecad-data
installs; HOSTCAD_ALL_SAMPLES=1 takes every one."""

import glob
import os
import shutil
import subprocess
import tempfile
import unittest
import zlib

import ezdxf

from dxf_compare import audit, differences
from hostcad_run import run_script

SAMPLE_ROOT = "/usr/share/librecad"
SUBSET = 50


def samples():
    found = sorted(glob.glob(os.path.join(SAMPLE_ROOT, "**", "*.dxf"), recursive=True))
    if os.environ.get("HOSTCAD_ALL_SAMPLES") == "1" or len(found) <= SUBSET:
        return found
    step = len(found) / SUBSET
    return [found[int(i * step)] for i in range(SUBSET)]


def readable_by_ezdxf(path):
    try:
        ezdxf.readfile(path)
        return True
    except Exception:
        return False


def leading_comments(path):
    """The values of the 999 groups the file opens with (LibreCAD tells writers apart by them)."""
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8", errors="replace").splitlines()
    comments = []
    for code, value in zip(lines[0::2], lines[1::2]):
        if code.strip() != "999":
            break
        comments.append(value)
    return comments


def make_r12_drawings(folder):
    """R12 drawings with the kinds of records that version has, and one written in a code page
    other than Windows-1252 (as older programs wrote them)."""
    doc = ezdxf.new("R12")
    doc.layers.add("WALLS", color=3)
    doc.linetypes.add("DASHED2", pattern=[0.6, 0.5, -0.1])
    doc.styles.add("NOTES", font="romans.shx")
    block = doc.blocks.new("MARK")
    block.add_circle((0, 0), 1)
    block.add_attdef("TAG", (0, -2), dxfattribs={"height": 0.5})
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 5), dxfattribs={"layer": "WALLS", "linetype": "DASHED2"})
    msp.add_circle((3, 3), 2, dxfattribs={"color": 5})
    msp.add_arc((0, 0), 4, 10, 200)
    msp.add_point((7, 8, 9))
    msp.add_text("Größe", dxfattribs={"insert": (1, 1), "height": 2.5, "style": "NOTES", "rotation": 30})
    msp.add_polyline2d([(0, 0), (5, 0), (5, 5)], close=True)
    msp.add_polyline3d([(0, 0, 0), (1, 2, 3), (4, 5, 6)])
    msp.add_solid([(0, 0), (1, 0), (0, 1), (1, 1)])
    msp.add_3dface([(0, 0, 0), (1, 0, 0), (1, 1, 1), (0, 1, 1)])
    insert = msp.add_blockref("MARK", (20, 20))
    insert.add_attrib("TAG", "Größe", (20, 18))
    latin = os.path.join(folder, "r12_latin.dxf")
    doc.saveas(latin)

    cyrillic = os.path.join(folder, "r12_cyrillic.dxf")
    groups = ["0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1009", "9", "$DWGCODEPAGE", "3", "ANSI_1251",
              "0", "ENDSEC", "0", "SECTION", "2", "ENTITIES", "0", "TEXT", "8", "Слой", "10", "1.0", "20", "2.0",
              "30", "0.0", "40", "2.5", "1", "Размер", "0", "ENDSEC", "0", "EOF"]
    with open(cyrillic, "wb") as f:
        f.write(("\r\n".join(groups) + "\r\n").encode("cp1251"))
    return [latin, cyrillic]


class SampleRoundTrips(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.sources = [p for p in samples() if readable_by_ezdxf(p)] + make_r12_drawings(cls.dir.name)
        script = []
        for i, source in enumerate(cls.sources):
            script += [f"OPEN {source}", f"SAVEAS {cls.copy(i, 'dwg')}", f"OPEN {cls.copy(i, 'dwg')}",
                       f"SAVEAS {cls.copy(i, 'dxf')}"]
        home = os.path.join(cls.dir.name, "home")
        os.makedirs(home)
        cls.done = run_script("\n".join(script) + "\n", home=home, timeout=600)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    @classmethod
    def copy(cls, index, extension):
        return os.path.join(cls.dir.name, f"copy{index}.{extension}")

    def test_every_drawing_opens_and_saves_in_both_forms(self):
        self.assertEqual(self.done.returncode, 0, self.done.stderr[-2000:])
        self.assertEqual(self.done.stderr, "")

    def test_ezdxf_finds_the_same_drawing_after_the_round_trip(self):
        for i, source in enumerate(self.sources):
            with self.subTest(source=source):
                r12 = ezdxf.readfile(source).dxfversion == "AC1009"
                found = differences(source, self.copy(i, "dxf"), compare_handles=not r12)
                self.assertEqual(found[:10], [])

    def test_the_audit_finds_nothing_the_source_did_not_have(self):
        for i, source in enumerate(self.sources):
            with self.subTest(source=source):
                errors, fixes = audit(self.copy(i, "dxf"))
                source_errors, source_fixes = audit(source)
                self.assertLessEqual(len(errors), len(source_errors), errors[:5])
                self.assertLessEqual(len(fixes), len(source_fixes), fixes[:5])

    def test_the_leading_comments_come_through_both_forms(self):
        for i, source in enumerate(self.sources):
            with self.subTest(source=source):
                self.assertEqual(leading_comments(self.copy(i, "dxf")), leading_comments(source))

    def test_the_r12_text_is_read_in_its_code_page(self):
        for i, source in enumerate(self.sources):
            if not os.path.basename(source).startswith("r12_"):
                continue
            copy = ezdxf.readfile(self.copy(i, "dxf"))
            texts = [e.dxf.text for e in copy.modelspace().query("TEXT")]
            self.assertIn("Größe" if "latin" in source else "Размер", texts)
            if "cyrillic" in source:
                self.assertIn("Слой", [layer.dxf.name for layer in copy.layers])

    @unittest.skipUnless(shutil.which("ogrinfo"), "GDAL's ogrinfo is not installed")
    def test_ogrinfo_reads_what_the_host_wrote(self):
        for i in range(0, len(self.sources), 10):
            done = subprocess.run(["ogrinfo", "-ro", "-al", "-so", self.copy(i, "dxf")], capture_output=True, text=True,
                                  timeout=120)
            with self.subTest(source=self.sources[i]):
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn("Feature Count", done.stdout)
                self.assertNotIn("ERROR", done.stderr)

    @unittest.skipUnless(shutil.which("librecad"), "LibreCAD is not installed")
    def test_librecad_prints_what_the_host_wrote(self):
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        for i in range(0, len(self.sources), 17):
            dxf = self.copy(i, "dxf")
            pdf = dxf[:-4] + ".pdf"
            # LibreCAD's exit status says nothing; the picture it prints does.
            subprocess.run(["librecad", "dxf2pdf", "-a", dxf], capture_output=True, env=env, timeout=120,
                           cwd=self.dir.name)
            with self.subTest(source=self.sources[i]):
                self.assertTrue(os.path.exists(pdf), "no PDF")
                with open(pdf, "rb") as f:
                    self.assertGreater(drawn_operators(f.read()), 0)


def drawn_operators(pdf):
    """How many path operators (lines and curves) the PDF's content streams hold."""
    count = 0
    at = 0
    while True:
        start = pdf.find(b"stream", at)
        if start < 0:
            return count
        start = pdf.index(b"\n", start) + 1
        end = pdf.find(b"endstream", start)
        body = pdf[start:end]
        try:
            body = zlib.decompress(body)
        except zlib.error:
            pass
        count += body.count(b" l\n") + body.count(b" c\n") + body.count(b" l ") + body.count(b" c ")
        at = end + 9


if __name__ == "__main__":
    unittest.main()
