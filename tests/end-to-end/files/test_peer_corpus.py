"""Drawings that other programs wrote, read as those programs read them. Every file of Debian's
librecad-data opens; what hostcad saves opens in python3-ezdxf whenever the file it read did, and
keeps the comment the file opens with and every entity. Binary DXF that ezdxf writes opens and is
saved as text. Edits of entities whose common groups stand after their subclass marker reach ezdxf
and GDAL as the user made them."""

import glob
import multiprocessing
import os
import re
import shutil
import subprocess
import tempfile
import unittest

import ezdxf

from dxf_compare import differences
from hostcad_run import run_script

CORPUS = sorted(glob.glob("/usr/share/librecad/**/*.dxf", recursive=True))
# A LibreCAD library part from an older writer: every entity's layer, colour, line weight and
# linetype stand after its subclass marker.
LATE_GROUPS = "/usr/share/librecad/library/elektro/diode/vd6.dxf"
RED = "PEN(c:#ff0000"


def ezdxf_error(path):
    """Why python3-ezdxf cannot open the file, or None when it can."""
    try:
        ezdxf.readfile(path)
        return None
    except Exception as error:  # ezdxf raises many kinds; each one means the file was refused.
        return f"{type(error).__name__}: {error}"


def saved_error(pair):
    """Why ezdxf refuses what hostcad saved of a file ezdxf opens, or None."""
    source, saved = pair
    if ezdxf_error(source) is not None:
        return None
    return ezdxf_error(saved)


def raw_groups(path):
    with open(path, "rb") as f:
        lines = f.read().decode("utf-8", errors="replace").splitlines()
    return [(int(code), value.strip()) for code, value in zip(lines[0::2], lines[1::2])]


def leading_comments(groups):
    comments = []
    for code, value in groups:
        if code != 999:
            break
        comments.append(value)
    return comments


def entity_kinds(groups):
    """How many records of each type the BLOCKS and ENTITIES sections hold, block markers aside."""
    kinds = {}
    section = None
    expect_name = False
    for code, value in groups:
        if expect_name:
            section, expect_name = value, False
        elif code == 0 and value == "SECTION":
            expect_name = True
        elif code == 0 and value == "ENDSEC":
            section = None
        elif code == 0 and section in ("BLOCKS", "ENTITIES") and value not in ("BLOCK", "ENDBLK"):
            kinds[value] = kinds.get(value, 0) + 1
    return kinds


def ogr_features(path):
    """(style, coordinates) of each feature GDAL's DXF driver reads from the file."""
    done = subprocess.run(["ogrinfo", "-ro", "-al", path], capture_output=True, text=True, timeout=120)
    assert done.returncode == 0 and "ERROR" not in done.stderr, done.stderr
    features = []
    for block in done.stdout.split("OGRFeature(")[1:]:
        style = re.search(r"Style = (\S+)", block)
        shapes = [line.strip() for line in block.splitlines() if line.strip().startswith(("POINT", "LINESTRING"))]
        coordinates = shapes[0][shapes[0].index("(") + 1:shapes[0].rindex(")")] if shapes else ""
        features.append((style.group(1) if style else "", coordinates))
    return features


class PeerCorpus(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.TemporaryDirectory()
        cls.saved = [cls.path(f"saved{i}.dxf") for i in range(len(CORPUS))]
        script = "".join(f"OPEN {source}\nSAVEAS {saved}\n" for source, saved in zip(CORPUS, cls.saved))
        home = os.path.join(cls.dir.name, "home")
        os.makedirs(home)
        cls.done = run_script(script, home=home, timeout=600)

    @classmethod
    def tearDownClass(cls):
        cls.dir.cleanup()

    @classmethod
    def path(cls, name):
        return os.path.join(cls.dir.name, name)

    def test_the_corpus_is_installed(self):
        self.assertGreater(len(CORPUS), 1000, "librecad-data is not installed (scripts/test-packages.txt)")

    def test_every_corpus_file_opens_and_saves(self):
        self.assertEqual(self.done.returncode, 0, self.done.stderr[-2000:])
        self.assertEqual(self.done.stderr, "")
        for source, saved in zip(CORPUS, self.saved):
            with self.subTest(source=source):
                self.assertTrue(os.path.exists(saved))

    def test_ezdxf_opens_every_save_of_a_file_it_opens(self):
        with multiprocessing.Pool() as pool:
            errors = pool.map(saved_error, zip(CORPUS, self.saved), chunksize=8)
        for source, error in zip(CORPUS, errors):
            with self.subTest(source=source):
                self.assertIsNone(error)

    def test_a_round_trip_keeps_the_leading_comment_and_every_entity(self):
        for source, saved in zip(CORPUS, self.saved):
            with self.subTest(source=source):
                before, after = raw_groups(source), raw_groups(saved)
                self.assertEqual(leading_comments(after), leading_comments(before))
                self.assertEqual(entity_kinds(after), entity_kinds(before))


class BinaryDxf(unittest.TestCase):
    VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]

    def test_binary_dxf_that_ezdxf_writes_opens_and_is_saved_as_text(self):
        with tempfile.TemporaryDirectory() as folder:
            cases = []
            for version in self.VERSIONS:
                doc = ezdxf.new(version)
                doc.appids.add("PEERAPP")
                doc.layers.add("Größe", color=3)
                block = doc.blocks.new("MARK")
                block.add_circle((0, 0), 1.5)
                msp = doc.modelspace()
                line = msp.add_line((0.1, 0.2), (1e6 / 3, -2.5), dxfattribs={"layer": "Größe", "color": 1})
                # Extended data has codes above 255, which R12's binary form writes in three bytes.
                line.set_xdata("PEERAPP", [(1000, "note"), (1040, 0.125), (1070, -7), (1071, 70000)])
                msp.add_circle((3, 4), 0.375)
                msp.add_text("Мера", dxfattribs={"insert": (1, 1), "height": 2.5})
                msp.add_blockref("MARK", (5, 5), dxfattribs={"xscale": -2})
                if version != "R12":
                    msp.add_lwpolyline([(0, 0, 0.5), (4, 0), (4, 4)], format="xyb", close=True)
                binary = os.path.join(folder, f"{version}.dxf")
                doc.saveas(binary, fmt="bin")
                cases.append((version, binary, os.path.join(folder, f"{version}-text.dxf")))
            script = "".join(f"OPEN {binary}\nSAVEAS {text}\n" for _, binary, text in cases)
            done = run_script(script, home=folder)
            self.assertEqual(done.returncode, 0, done.stderr)
            for version, binary, text in cases:
                with self.subTest(version=version):
                    with open(binary, "rb") as f:
                        self.assertTrue(f.read(22).startswith(b"AutoCAD Binary DXF"))
                    with open(text, "rb") as f:
                        self.assertEqual(f.read(9), b"  0\nSECTI")
                    self.assertEqual(differences(binary, text, compare_handles=version != "R12"), [])
                    saved = ezdxf.readfile(text)
                    line = saved.modelspace().query("LINE")[0]
                    self.assertEqual(line.dxf.layer, "Größe")
                    self.assertEqual([tag.value for tag in line.get_xdata("PEERAPP")], ["note", 0.125, -7, 70000])


@unittest.skipUnless(shutil.which("ogrinfo"), "GDAL's ogrinfo is not installed (scripts/test-packages.txt)")
class EditsOfGroupsAfterTheMarker(unittest.TestCase):
    def test_chprop_move_and_saveas_reach_ezdxf_and_gdal(self):
        source = ezdxf.readfile(LATE_GROUPS)
        original = [(e.dxftype(), e.dxf.color, e.dxf.lineweight) for e in source.modelspace()]
        self.assertIn(("LINE", 7, 70), original, "the fixture's groups stand after the marker")
        with tempfile.TemporaryDirectory() as folder:
            coloured, moved = os.path.join(folder, "coloured.dxf"), os.path.join(folder, "moved.dxf")
            done = run_script(f"OPEN {LATE_GROUPS}\nCHPROP ALL  C 1 LW 0.35 \nSAVEAS {coloured}\n"
                              f"MOVE ALL  0,0 10,5\nSAVEAS {moved}\n", home=folder)
            self.assertEqual(done.returncode, 0, done.stderr)
            for path in (coloured, moved):
                with self.subTest(saved=os.path.basename(path)):
                    entities = list(ezdxf.readfile(path).modelspace())
                    self.assertEqual(len(entities), len(original))
                    self.assertEqual({(e.dxf.color, e.dxf.lineweight) for e in entities}, {(1, 35)})
                    features = ogr_features(path)
                    self.assertEqual(len(features), len(original))
                    for style, _ in features:
                        self.assertTrue(style.startswith(RED) and "w:0.35g" in style, style)
            starts = [tuple(e.dxf.start) for e in source.modelspace().query("LINE")]
            moved_starts = [tuple(e.dxf.start) for e in ezdxf.readfile(moved).modelspace().query("LINE")]
            self.assertEqual(moved_starts, [(x + 10, y + 5, z) for x, y, z in starts])
            before = [shape for _, shape in ogr_features(coloured)]
            after = [shape for _, shape in ogr_features(moved)]
            self.assertNotEqual(before, after)
            first = [float(v) for v in after[0].split(",")[0].split()]
            origin = [float(v) for v in before[0].split(",")[0].split()]
            self.assertEqual(first[:2], [origin[0] + 10, origin[1] + 5])


if __name__ == "__main__":
    unittest.main()
