"""Pictures of one drawing by hostcad's PNGOUT and by a peer renderer (ezdxf's drawing add-on
through matplotlib) at the same view, and the comparison of their ink."""

import os

import matplotlib

matplotlib.use("Agg")
import matplotlib.image  # noqa: E402
import matplotlib.pyplot as plt  # noqa: E402
import numpy  # noqa: E402
import ezdxf  # noqa: E402
from ezdxf.addons.drawing import Frontend, RenderContext  # noqa: E402
from ezdxf.addons.drawing.matplotlib import MatplotlibBackend  # noqa: E402
from ezdxf.addons.drawing.properties import LayoutProperties  # noqa: E402

from hostcad_run import run_script  # noqa: E402

# hostcad's default picture size; the box shown has the same shape, so both show exactly it.
WIDTH, HEIGHT = 1024, 768


def hostcad_picture(dxf, png, box, home):
    """PNGOUT of the drawing with the view on box ((x0, y0), (x1, y1)); returns the run."""
    (x0, y0), (x1, y1) = box
    script = "ZOOM W %g,%g %g,%g\nPNGOUT %s\n" % (x0, y0, x1, y1, png)
    return run_script(script, dxf, home=home)


def peer_picture(dxf, png, box, decorate=None):
    """The same view drawn by the peer, black ink on a white sheet as hostcad draws it;
    decorate(doc, axes) draws what the peer leaves out."""
    (x0, y0), (x1, y1) = box
    doc = ezdxf.readfile(dxf)
    figure = plt.figure(figsize=(WIDTH / 100, HEIGHT / 100), dpi=100)
    try:
        axes = figure.add_axes([0, 0, 1, 1])
        properties = LayoutProperties.from_layout(doc.modelspace())
        properties.set_colors("#ffffff")
        Frontend(RenderContext(doc), MatplotlibBackend(axes)).draw_layout(
            doc.modelspace(), finalize=False, layout_properties=properties)
        if decorate is not None:
            decorate(doc, axes)
        axes.set_xlim(x0, x1)
        axes.set_ylim(y0, y1)
        axes.set_axis_off()
        figure.savefig(png, dpi=100, facecolor="white")
    finally:
        plt.close(figure)


def ink(png):
    """True where the picture is not the white of the sheet."""
    pixels = matplotlib.image.imread(png)[:, :, :3]
    return (pixels < 0.8).any(axis=2)


def grown(mask, by):
    """The mask with every ink pixel spread by that many pixels each way."""
    out = mask.copy()
    for dy in range(-by, by + 1):
        for dx in range(-by, by + 1):
            shifted = numpy.roll(numpy.roll(mask, dy, axis=0), dx, axis=1)
            out |= shifted
    return out


def ink_differences(ours, theirs, tolerance=2):
    """The share of each picture's ink that has no ink of the other within tolerance pixels."""
    a, b = ink(ours), ink(theirs)
    missing = (b & ~grown(a, tolerance)).sum() / max(1, b.sum())
    extra = (a & ~grown(b, tolerance)).sum() / max(1, a.sum())
    return missing, extra, int(a.sum()), int(b.sum())


class PeerComparison:
    """Mixed into a test case: draws a drawing both ways in a folder of the case's own."""

    def compare_with_peer(self, doc, box, name, share=0.01, tolerance=2):
        folder = self.folder
        dxf = os.path.join(folder, name + ".dxf")
        doc.saveas(dxf)
        ours, theirs = os.path.join(folder, name + ".png"), os.path.join(folder, name + "-peer.png")
        done = hostcad_picture(dxf, ours, box, folder)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        peer_picture(dxf, theirs, box)
        missing, extra, ours_ink, their_ink = ink_differences(ours, theirs, tolerance)
        self.assertGreater(their_ink, 0, "the peer drew nothing of " + name)
        self.assertLessEqual(missing, share, "%s: %.1f%% of the peer's ink is missing (%s)" % (name, 100 * missing, ours))
        self.assertLessEqual(extra, share, "%s: %.1f%% of hostcad's ink is not the peer's (%s)" % (name, 100 * extra, ours))
        return done
