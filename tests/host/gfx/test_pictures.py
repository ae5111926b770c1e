"""Pictures and views as a user makes them: voice marks drawn into SVG and PNG files."""

import os
import resource
import signal
import subprocess
import tempfile
import unittest
import xml.etree.ElementTree as ET

import cairo

from hostcad_run import HOSTCAD, module, private_environment

SVG = "{http://www.w3.org/2000/svg}"


class Session:
    """A private settings folder and a place for pictures, and hostcad runs that share them."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory()
        self.home = self.folder.name

    def path(self, name):
        return os.path.join(self.home, name)

    def set_view_name(self, value):
        subprocess.run([HOSTCAD, "reg", "set", "HKCU\\Software\\Pellox3", "viewName", "REG_DWORD", str(value)],
                       check=True, env=private_environment(self.home), capture_output=True)

    def run(self, script):
        with open(self.path("run.scr"), "w", encoding="utf-8") as f:
            f.write(script)
        return subprocess.run([HOSTCAD, "--load", module("Zendra_2009.so"), "--script", self.path("run.scr")],
                              capture_output=True, text=True, env=private_environment(self.home), timeout=60)


def variable(output, name):
    for line in output.splitlines():
        if line.startswith(name + " = "):
            return [float(v) for v in line.split(" = ")[1].split(",")]
    raise AssertionError("%s not in %r" % (name, output))


def entity_groups(path, class_name):
    root = ET.parse(path).getroot()
    return [g for g in root.iter(SVG + "g") if g.get("data-class") == class_name]


class VoiceMarkPictures(unittest.TestCase):
    def setUp(self):
        self.session = Session()
        self.addCleanup(self.session.folder.cleanup)

    def picture(self, extra=""):
        s = self.session
        # A new mark reports a point as its extents, so the view is set to show its icon.
        done = s.run("-NEWOBJECT PelloxVoice\n%sZOOM C 0,0 200\nSVGOUT %s\nPNGOUT %s\nGETVAR VIEWSIZE\nGETVAR VIEWCTR\n"
                     % (extra, s.path("view.svg"), s.path("view.png")))
        self.assertEqual(done.returncode, 0, done.stderr)
        return done

    def test_a_default_mark_shows_its_icon_in_the_svg_filling_a_view_its_size(self):
        done = self.picture()
        # The icon of radius 100 fills the view's height.
        self.assertAlmostEqual(variable(done.stdout, "VIEWSIZE")[0], 200.0, places=6)
        self.assertEqual([round(v, 6) for v in variable(done.stdout, "VIEWCTR")], [0, 0, 0])
        groups = entity_groups(self.session.path("view.svg"), "PelloxVoice")
        self.assertEqual(len(groups), 1)
        shapes = list(groups[0])
        self.assertEqual([e.tag[len(SVG):] for e in shapes], ["polygon"] * 3 + ["circle", "path", "polygon"])
        self.assertEqual([len(e.get("points").split()) for e in shapes if e.tag == SVG + "polygon"], [50, 50, 50, 6])
        self.assertEqual([e.get("fill") for e in shapes], ["#000000"] * 3 + ["none", "none", "#000000"])
        circle = shapes[3]
        # 1024 by 768 pixels; 200 units tall, so the radius is half the height.
        self.assertEqual((float(circle.get("cx")), float(circle.get("cy")), float(circle.get("r"))), (512, 384, 384))
        self.assertEqual(groups[0].findall(SVG + "text"), [])

    def test_with_view_name_one_the_label_shows_below_the_icon_in_chinese_capable_fonts(self):
        self.session.set_view_name(1)
        self.picture()
        group = entity_groups(self.session.path("view.svg"), "PelloxVoice")[0]
        texts = group.findall(SVG + "text")
        self.assertEqual(["".join(t.itertext()) for t in texts], ["0s"])
        self.assertIn("CJK", texts[0].get("font-family"))
        matrix = [float(v) for v in texts[0].get("transform")[len("matrix("):-1].split()]
        circle = group.find(SVG + "circle")
        # The baseline lies 1.3 radii below the centre, the text's middle on the centre's x.
        radius = float(circle.get("r"))
        self.assertAlmostEqual(matrix[5], float(circle.get("cy")) + 1.3 * radius, places=2)
        self.assertLess(matrix[4], float(circle.get("cx")))
        self.assertEqual(matrix[:4], [1, 0, 0, 1])

    def test_view_name_zero_and_negative_show_no_label(self):
        for value in (0, -1):
            with self.subTest(viewName=value):
                self.session.set_view_name(value)
                self.picture()
                group = entity_groups(self.session.path("view.svg"), "PelloxVoice")[0]
                self.assertEqual(group.findall(SVG + "text"), [])

    def test_the_png_shows_the_speaker_bands_and_outline_in_black_on_white(self):
        self.picture()
        image = cairo.ImageSurface.create_from_png(self.session.path("view.png"))
        self.assertEqual((image.get_width(), image.get_height()), (1024, 768))
        data = image.get_data()
        stride = image.get_stride()

        def pixel(x_units, y_units):
            # 3.84 pixels a unit, the mark's centre at the picture's centre.
            x = int(round(512 + x_units * 3.84))
            y = int(round(384 - y_units * 3.84))
            offset = y * stride + 4 * x
            return tuple(data[offset + i] for i in (2, 1, 0))

        black, white = (0, 0, 0), (255, 255, 255)
        self.assertEqual(pixel(-20, 0), black, "speaker body")
        self.assertEqual(pixel(46, 0), black, "inner band")
        self.assertEqual(pixel(66, 0), black, "middle band")
        self.assertEqual(pixel(60, 60), black, "outer band at 45 degrees")
        self.assertEqual(pixel(0, 66), white, "above the speaker, where no band reaches")
        self.assertEqual(pixel(30, 0), white, "between the front and the bands")
        self.assertEqual(pixel(-70, 0), white, "inside the circle, behind the speaker")
        # The one-pixel outline straddles two pixel columns: both grey, darker than half.
        self.assertLess(max(pixel(-100, 0)), 160, "the outline")
        self.assertEqual(pixel(-95, -95), white, "outside the circle")


class HostEntityPictures(unittest.TestCase):
    def test_lines_circles_arcs_and_text_show_in_their_colour_and_weight(self):
        session = Session()
        self.addCleanup(session.folder.cleanup)
        script = ("LINE 0,0 100,0 100,50\n\nCIRCLE 50,25 20\nCHPROP L  C 1 LW 0.50\n\n"
                  "ARC 0,60 50,80 100,60\nTEXT 0,-20 8 0 阀门 Valve 45%%d\nZOOM E\nSVGOUT {0}\n"
                  .format(session.path("host.svg")))
        done = session.run(script)
        self.assertEqual(done.returncode, 0, done.stderr)
        root = ET.parse(session.path("host.svg")).getroot()
        shapes = {}
        for g in root.iter(SVG + "g"):
            shapes.setdefault(g.get("data-class"), []).extend(list(g))
        self.assertEqual([e.tag[len(SVG):] for e in shapes["AcDbLine"]], ["polyline", "polyline"])
        circle = shapes["AcDbCircle"][0]
        self.assertEqual((circle.get("stroke"), circle.get("fill"), circle.get("stroke-width")), ("#ff0000", "none", "1.89"))
        arc = shapes["AcDbArc"][0]
        self.assertEqual((arc.tag, arc.get("stroke")), (SVG + "path", "#000000"))
        self.assertIn(" A", arc.get("d"))
        text = shapes["AcDbText"][0]
        self.assertEqual("".join(text.itertext()), "阀门 Valve 45°")
        self.assertIn("CJK", text.get("font-family"))


class Views(unittest.TestCase):
    def test_zoom_options_set_the_view_size_and_centre(self):
        session = Session()
        self.addCleanup(session.folder.cleanup)
        cases = [
            ("ZOOM W 0,0 100,50", 75.0, [50, 25, 0]),
            ("ZOOM 0,0 100,50", 75.0, [50, 25, 0]),
            ("ZOOM C 10,20 500", 500.0, [10, 20, 0]),
            ("ZOOM C 10,20 500 ZOOM 2X", 250.0, [10, 20, 0]),
            ("ZOOM C 10,20 500 ZOOM S 0.5X", 1000.0, [10, 20, 0]),
            ("ZOOM C 10,20 500 ZOOM 2", 157.5, [10, 20, 0]),
            # A new mark's extents are the point at its position, whatever it draws: All shows
            # the limits (0,0)-(420,297), and Extents only centres the view on the point.
            ("-NEWOBJECT PelloxVoice ZOOM A", 315.0, [210, 148.5, 0]),
            ("-NEWOBJECT PelloxVoice ZOOM E", 10000.0, [0, 0, 0]),
            ("LINE 10,10 30,25\n\nZOOM E", 20 * 0.75, [20, 17.5, 0]),
        ]
        for script, size, center in cases:
            with self.subTest(script=script):
                done = session.run(script + "\nGETVAR VIEWSIZE\nGETVAR VIEWCTR\n")
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertAlmostEqual(variable(done.stdout, "VIEWSIZE")[0], size, places=6)
                self.assertEqual([round(v, 6) for v in variable(done.stdout, "VIEWCTR")], center)

    def test_regen_and_a_picture_that_cannot_be_written(self):
        session = Session()
        self.addCleanup(session.folder.cleanup)
        done = session.run("REGEN\n")
        self.assertIn("Regenerating model.", done.stdout)
        missing = session.path("no/such/folder/view.svg")
        done = session.run("SVGOUT %s\n" % missing)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn(missing, done.stderr)
        self.assertIn("No such file or directory", done.stderr)

    def test_a_png_cut_short_by_a_full_disk_is_an_error_and_leaves_no_file(self):
        session = Session()
        self.addCleanup(session.folder.cleanup)
        picture = session.path("view.png")
        with open(session.path("run.scr"), "w", encoding="utf-8") as f:
            f.write("CIRCLE 0,0 50\nLINE -60,-40 60,45 \nZOOM E\nPNGOUT %s\n" % picture)

        def limit_files():
            # Past the limit a write fails with EFBIG, as on a full disk, rather than ending hostcad.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (1024, 1024))

        done = subprocess.run([HOSTCAD, "--script", session.path("run.scr")], capture_output=True, text=True,
                              env=private_environment(session.home), timeout=60, preexec_fn=limit_files)
        self.assertNotEqual(done.returncode, 0, done.stdout)
        self.assertIn("cannot write " + picture, done.stderr)
        self.assertIn("File too large", done.stderr)
        self.assertFalse(os.path.exists(picture))


if __name__ == "__main__":
    unittest.main()
