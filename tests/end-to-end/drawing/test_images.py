"""Images drawn from the files their definitions name: looked for as written, then beside the
drawing, placed by their pixel vectors and clipped by their boundaries, as a peer places them
(ezdxf's geometry of each image painted by matplotlib, since ezdxf's drawing add-on leaves
images out). An image whose file cannot be read shows its frame and says why."""

import base64
import os
import re
import stat
import tempfile
import unittest
import xml.etree.ElementTree as ET

import matplotlib.image
import numpy
import ezdxf
from matplotlib.patches import Polygon
from matplotlib.transforms import Affine2D

from hostcad_run import run_script
from peer_pictures import grown, hostcad_picture, ink, peer_picture

VIEW = ((0, 0), (100, 75))
PIXELS_PER_UNIT = 1024 / 100
RED, GREEN, BLUE = (1, 0, 0), (0, 0.8, 0), (0, 0, 1)
SVG = "{http://www.w3.org/2000/svg}"


def make_picture(path, colours=(RED, BLUE, GREEN)):
    """64 by 48 pixels: the left half, the right half, and the top left quarter of the left half
    each in a colour of their own, so that a picture turned or mirrored shows it."""
    left, right, corner = colours
    pixels = numpy.zeros((48, 64, 3))
    pixels[:, :32] = left
    pixels[:, 32:] = right
    pixels[:16, :16] = corner
    matplotlib.image.imsave(path, pixels)
    return path


def colour(png, rgb):
    """True where the picture shows the colour, allowing for JPEG and antialiasing."""
    pixels = matplotlib.image.imread(png)[:, :, :3]
    if pixels.dtype == numpy.uint8:
        pixels = pixels / 255.0
    return (numpy.abs(pixels - numpy.array(rgb)) < 0.3).all(axis=2)


def images_of(entities):
    """The layout's images, those of its inserts too, in world coordinates."""
    for entity in entities:
        if entity.dxftype() == "IMAGE":
            yield entity
        elif entity.dxftype() == "INSERT":
            yield from images_of(entity.virtual_entities())


def paint_images(files):
    """A decoration for the peer: each image whose definition names one of files (written name
    to path) painted through its placement and clipped by its boundary."""

    def decorate(doc, axes):
        for image in images_of(doc.modelspace()):
            path = files.get(image.image_def.dxf.filename)
            if path is None:
                continue
            pixels = matplotlib.image.imread(path)
            height, width = pixels.shape[:2]
            size_x, size_y = image.dxf.image_size.x, image.dxf.image_size.y
            u, v, at = image.dxf.u_pixel, image.dxf.v_pixel, image.dxf.insert
            # Picture coordinates with y up, one unit a file pixel, to world.
            matrix = Affine2D(numpy.array([[u.x * size_x / width, v.x * size_y / height, at.x],
                                           [u.y * size_x / width, v.y * size_y / height, at.y], [0, 0, 1]]))
            shown = axes.imshow(pixels, extent=(0, width, 0, height), origin="upper", interpolation="nearest",
                                transform=matrix + axes.transData)
            boundary = Polygon([(p.x, p.y) for p in image.boundary_path_wcs()], closed=True,
                               transform=axes.transData)
            shown.set_clip_path(boundary)

    return decorate


def without_flags(dxf, handle):
    """Takes group 70 out of the IMAGE record of that handle, in the file."""
    with open(dxf, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = next(i for i in range(0, len(lines) - 1, 2) if lines[i].strip() == "5" and lines[i + 1] == handle)
    for i in range(start, len(lines) - 1, 2):
        if lines[i].strip() == "70":
            del lines[i:i + 2]
            break
    with open(dxf, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def placed(doc, written, block=False):
    """Three images of one file: turned, stretched and clipped by a polygon, and (block) one in
    an insert that is scaled and turned."""
    definition = doc.add_image_def(filename=written, size_in_pixel=(64, 48))
    msp = doc.modelspace()
    msp.add_image(insert=(8, 8), size_in_units=(32, 24), image_def=definition, rotation=20)
    stretched = msp.add_image(insert=(55, 40), size_in_units=(40, 20), image_def=definition)
    stretched.set_boundary_path([(0, 0), (60, 0), (60, 40), (10, 47)])
    if block:
        inside = doc.blocks.new("PICTURE")
        inside.add_image(insert=(0, 0), size_in_units=(32, 24), image_def=definition)
        msp.add_blockref("PICTURE", (60, 5), dxfattribs={"xscale": 0.8, "yscale": 0.8, "rotation": -15})


class ImagePictures(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.folder = folder.name

    def path(self, *names):
        return os.path.join(self.folder, *names)

    def compare(self, doc, name, files, share=0.02):
        """hostcad's picture and the peer's, colour by colour."""
        dxf, ours, theirs = self.path(name + ".dxf"), self.path(name + ".png"), self.path(name + "-peer.png")
        doc.saveas(dxf)
        done = hostcad_picture(dxf, ours, VIEW, self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertNotIn("cannot be shown", done.stdout)
        peer_picture(dxf, theirs, VIEW, paint_images(files))
        for rgb in (RED, GREEN, BLUE):
            a, b = colour(ours, rgb), colour(theirs, rgb)
            self.assertGreater(b.sum(), 500, "the peer shows little of %s in %s" % (rgb, theirs))
            missing = (b & ~grown(a, 2)).sum() / b.sum()
            extra = (a & ~grown(b, 2)).sum() / max(1, a.sum())
            self.assertLessEqual(missing, share, "%s: %.1f%% of the peer's %s is missing (%s)" %
                                 (name, 100 * missing, rgb, ours))
            self.assertLessEqual(extra, share, "%s: %.1f%% of hostcad's %s is not the peer's (%s)" %
                                 (name, 100 * extra, rgb, ours))
        return done

    def test_pictures_are_found_as_written_or_beside_the_drawing_and_placed_as_the_peer_places_them(self):
        os.mkdir(self.path("pictures"))
        cases = [
            # written in the drawing, where the file is, and its kind
            ("C:\\Drawings\\site.png", "site.png", "png"),
            ("site.jpg", "site.jpg", "jpeg"),
            ("C:\\Drawings\\SITE.PNG", "site.png", "png"),
            ("pictures\\site.png", os.path.join("pictures", "site.png"), "png"),
            (self.path("pictures", "absolute.png"), os.path.join("pictures", "absolute.png"), "png"),
        ]
        for written, where, kind in cases:
            with self.subTest(written=written):
                file = self.path(where)
                if not os.path.exists(file):
                    make_picture(file)
                doc = ezdxf.new("R2010")
                placed(doc, written, block=True)
                self.compare(doc, kind + str(cases.index((written, where, kind))), {written: file})

    def test_the_path_as_written_comes_before_a_file_of_that_name_beside_the_drawing(self):
        os.mkdir(self.path("elsewhere"))
        written = make_picture(self.path("elsewhere", "site.png"))
        make_picture(self.path("site.png"), colours=(GREEN, GREEN, GREEN))
        doc = ezdxf.new("R2010")
        placed(doc, written)
        self.compare(doc, "written", {written: written})

    def test_the_drawing_s_folder_follows_saveas(self):
        os.mkdir(self.path("first"))
        os.mkdir(self.path("second"))
        make_picture(self.path("second", "site.png"))
        doc = ezdxf.new("R2010")
        placed(doc, "site.png")
        source = self.path("first", "plan.dxf")
        doc.saveas(source)
        before, after = self.path("before.png"), self.path("after.png")
        done = run_script("ZOOM W 0,0 100,75\nPNGOUT %s\nSAVEAS %s\nPNGOUT %s\nLIST ALL\n\n"
                          % (before, self.path("second", "plan.dxf"), after), source, home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertEqual(done.stdout.count('image file: "site.png"'), 2, done.stdout)
        self.assertIn("site.png cannot be shown", done.stdout)
        self.assertEqual(done.stdout.count("cannot be shown"), 1, done.stdout)
        self.assertFalse(colour(before, RED).any())
        self.assertGreater(colour(after, RED).sum(), 1000)

    def test_a_picture_that_cannot_be_read_shows_its_frame_and_says_why(self):
        os.mkfifo(self.path("pipe.png"))
        with open(self.path("notes.png"), "w") as f:
            f.write("not a picture\n")
        with open(self.path("cut.png"), "wb") as f:
            with open(make_picture(self.path("whole.png")), "rb") as whole:
                f.write(whole.read(33))
        cases = [
            ("missing.png", "not found at " + self.path("missing.png")),
            ("pipe.png", "not a plain file"),
            ("/dev/zero", "not a plain file"),
            ("notes.png", "not a PNG or JPEG picture"),
            ("cut.png", self.path("cut.png") + ": "),
            (self.folder, "not a plain file"),
        ]
        for written, reason in cases:
            with self.subTest(written=written):
                doc = ezdxf.new("R2010")
                definition = doc.add_image_def(filename=written, size_in_pixel=(64, 48))
                doc.modelspace().add_image(insert=(20, 20), size_in_units=(40, 30), image_def=definition)
                dxf, png = self.path("bad.dxf"), self.path("bad.png")
                doc.saveas(dxf)
                done = hostcad_picture(dxf, png, VIEW, self.folder)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertIn("image file %s cannot be shown (" % written, done.stdout)
                self.assertIn(reason, done.stdout)
                self.assertIn("its frame is drawn", done.stdout)
                mask = ink(png)
                # The frame's edges, and nothing inside it.
                for x, y in ((40, 20), (60, 35), (40, 50), (20, 35)):
                    px, py = round(x * PIXELS_PER_UNIT), round((75 - y) * PIXELS_PER_UNIT)
                    self.assertTrue(mask[py - 2:py + 3, px - 2:px + 3].any(), (written, x, y))
                self.assertFalse(mask[round(30 * PIXELS_PER_UNIT):round(50 * PIXELS_PER_UNIT),
                                      round(25 * PIXELS_PER_UNIT):round(55 * PIXELS_PER_UNIT)].any())
        self.assertTrue(stat.S_ISFIFO(os.stat(self.path("pipe.png")).st_mode))

    def test_an_image_switched_off_shows_its_frame_and_a_faded_one_pales(self):
        make_picture(self.path("site.png"))
        doc = ezdxf.new("R2010")
        definition = doc.add_image_def(filename="site.png", size_in_pixel=(64, 48))
        off = doc.modelspace().add_image(insert=(5, 20), size_in_units=(40, 30), image_def=definition)
        off.dxf.flags = 0
        faded = doc.modelspace().add_image(insert=(55, 20), size_in_units=(40, 30), image_def=definition)
        faded.dxf.fade = 50
        dxf, png = self.path("looks.dxf"), self.path("looks.png")
        doc.saveas(dxf)
        done = hostcad_picture(dxf, png, VIEW, self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        pixels = matplotlib.image.imread(png)[:, :, :3]
        left = pixels[round(30 * PIXELS_PER_UNIT):round(45 * PIXELS_PER_UNIT),
                      round(10 * PIXELS_PER_UNIT):round(40 * PIXELS_PER_UNIT)]
        self.assertTrue((left > 0.95).all(), "only the frame of an image switched off")
        # Half faded into the white sheet: the red half is pink.
        red = pixels[round((75 - 30) * PIXELS_PER_UNIT), round(62 * PIXELS_PER_UNIT)]
        numpy.testing.assert_allclose(red, (1, 0.5, 0.5), atol=0.05)

    def test_clear_pixels_show_what_lies_under_only_when_transparency_is_on(self):
        pixels = numpy.zeros((48, 64, 4))
        pixels[:, :32] = (1, 0, 0, 1)
        matplotlib.image.imsave(self.path("half.png"), pixels)
        # None: a record without the group, which shows the picture as flags 3 do.
        for flags, line_shows in ((3, False), (3 | 8, True), (None, False)):
            with self.subTest(flags=flags):
                doc = ezdxf.new("R2010")
                doc.modelspace().add_line((5, 37.5), (95, 37.5), dxfattribs={"color": 5})
                definition = doc.add_image_def(filename="half.png", size_in_pixel=(64, 48))
                image = doc.modelspace().add_image(insert=(20, 20), size_in_units=(64, 48), image_def=definition)
                image.dxf.flags = flags if flags is not None else 3
                dxf, png, svg = self.path("clear.dxf"), self.path("clear.png"), self.path("clear.svg")
                doc.saveas(dxf)
                if flags is None:
                    without_flags(dxf, image.dxf.handle)
                done = run_script("ZOOM W 0,0 100,75\nPNGOUT %s\nSVGOUT %s\n" % (png, svg), dxf, home=self.folder)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                line = ink(png)[round(37.5 * PIXELS_PER_UNIT) - 2:round(37.5 * PIXELS_PER_UNIT) + 3]
                # Under the clear half, beyond it, and under the red half (never).
                self.assertEqual(bool(line[:, round(70 * PIXELS_PER_UNIT)].any()), line_shows)
                self.assertTrue(line[:, round(90 * PIXELS_PER_UNIT)].any())
                self.assertFalse(colour(png, BLUE)[:, round(21 * PIXELS_PER_UNIT):round(51 * PIXELS_PER_UNIT)].any())
                sheets = [r for g in ET.parse(svg).getroot().iter(SVG + "g") if g.get("clip-path")
                          for r in g.iter(SVG + "rect")]
                self.assertEqual(len(sheets), 0 if line_shows else 1)

    def test_the_boundary_clips_only_while_clipping_is_on_and_hides_its_inside_when_inverted(self):
        make_picture(self.path("site.png"))
        # The boundary holds the middle of the picture: pixels 16 to 48 across, 12 to 36 down.
        inner = [(16, 12), (48, 12), (48, 36), (16, 36)]
        cases = [
            # clipping state, clip mode, whether the middle and the corners of the picture show
            (1, 0, True, False),
            (0, 0, True, True),
            (1, 1, False, True),
        ]
        for clipping, mode, middle, corners in cases:
            with self.subTest(clipping=clipping, mode=mode):
                doc = ezdxf.new("R2010")
                definition = doc.add_image_def(filename="site.png", size_in_pixel=(64, 48))
                image = doc.modelspace().add_image(insert=(18, 13.5), size_in_units=(64, 48), image_def=definition)
                image.set_boundary_path(inner)
                image.dxf.clipping = clipping
                image.dxf.clip_mode = mode
                dxf, png = self.path("clip.dxf"), self.path("clip.png")
                doc.saveas(dxf)
                done = hostcad_picture(dxf, png, VIEW, self.folder)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                mask = ink(png)

                def shows(x, y):
                    # A file pixel's middle, in picture pixels.
                    px, py = (18 + x + 0.5) * PIXELS_PER_UNIT, (75 - (13.5 + 48 - y - 0.5)) * PIXELS_PER_UNIT
                    return bool(mask[round(py) - 3:round(py) + 4, round(px) - 3:round(px) + 4].all())

                # ZOOM Extents fits what shows: the boundary's box, or the whole picture around a hole.
                zoomed = run_script("ZOOM E\nGETVAR VIEWSIZE\n", dxf, home=self.folder)
                size = float(re.search(r"VIEWSIZE = ([-\d.e]+)", zoomed.stdout).group(1))
                self.assertAlmostEqual(size, 24 if clipping and not mode else 48, delta=0.5)
                self.assertEqual(shows(24, 24), middle)
                self.assertEqual(shows(40, 20), middle)
                self.assertEqual(shows(4, 4), corners)
                self.assertEqual(shows(60, 44), corners)

    def test_svgout_embeds_the_file_placed_and_clipped(self):
        file = make_picture(self.path("site.png"))
        doc = ezdxf.new("R2010")
        placed(doc, "site.png")
        dxf, svg = self.path("plan.dxf"), self.path("plan.svg")
        doc.saveas(dxf)
        done = run_script("ZOOM W 0,0 100,75\nSVGOUT %s\n" % svg, dxf, home=self.folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        root = ET.parse(svg).getroot()
        with open(file, "rb") as f:
            expected = f.read()
        clips = {c.get("id"): c for c in root.iter(SVG + "clipPath")}
        shown = [(g, g.find(SVG + "image")) for g in root.iter(SVG + "g") if g.find(SVG + "image") is not None]
        images = list(doc.modelspace().query("IMAGE"))
        self.assertEqual(len(shown), len(images))
        for (group, element), image in zip(shown, images):
            href = element.get("{http://www.w3.org/1999/xlink}href")
            self.assertTrue(href.startswith("data:image/png;base64,"))
            self.assertEqual(base64.b64decode(href.split(",", 1)[1]), expected)
            # The matrix takes the picture's corners to where the image's corners are seen.
            a, b, c, d, e, f = (float(n) for n in re.findall(r"[-\d.e]+", element.get("transform")))
            at, u, v = image.dxf.insert, image.dxf.u_pixel, image.dxf.v_pixel
            for x, y, world in ((0, 48, at), (64, 48, at + u * 64), (0, 0, at + v * 48)):
                self.assertAlmostEqual(a * x + c * y + e, world.x * PIXELS_PER_UNIT, delta=0.01)
                self.assertAlmostEqual(b * x + d * y + f, (75 - world.y) * PIXELS_PER_UNIT, delta=0.01)
            clip = clips[re.match(r"url\(#(.*)\)", group.get("clip-path")).group(1)]
            corners = re.findall(r"[ML]([-\d.]+),([-\d.]+)", clip.find(SVG + "path").get("d"))
            # The same corners, from whichever one each starts, a closing repeat of the first aside.
            self.assertEqual({(round(float(x), 1), round(float(y), 1)) for x, y in corners},
                             {(round(p.x * PIXELS_PER_UNIT, 1), round((75 - p.y) * PIXELS_PER_UNIT, 1))
                              for p in image.boundary_path_wcs()})


if __name__ == "__main__":
    unittest.main()
