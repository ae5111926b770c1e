"""ZOOM Extents and All fit what the entities report as their geometric extents, not the
picture they draw."""

import subprocess
import tempfile
import unittest

from hostcad_run import HOSTCAD, module, private_environment, run_script


def variable(output, name):
    for line in output.splitlines():
        if line.startswith(name + " = "):
            return [round(float(v), 6) for v in line.split(" = ")[1].split(",")]
    raise AssertionError("%s not in %r" % (name, output))


class ZoomToExtents(unittest.TestCase):
    def setUp(self):
        folder = tempfile.TemporaryDirectory()
        self.addCleanup(folder.cleanup)
        self.home = folder.name
        # The mark's label, drawn below its icon, lies outside the mark's extents.
        subprocess.run([HOSTCAD, "reg", "set", "HKCU\\Software\\Pellox3", "viewName", "REG_DWORD", "1"],
                       check=True, env=private_environment(self.home), capture_output=True)

    def test_a_voice_mark_and_a_line_fill_the_view_by_their_extents(self):
        # A new mark has no radius of its own: it is drawn 100 across about the origin (and its
        # label below that), but reports the single point at the origin as its extents. With
        # the line they span (0,0)-(400,50): at 4:3 the view is 300 tall, centred on (200, 25).
        # ZOOM All adds the limits (0,0)-(420,297): 315 tall, centred on (210, 148.5).
        for zoom, size, center in (("E", 300.0, [200.0, 25.0, 0.0]), ("A", 315.0, [210.0, 148.5, 0.0])):
            with self.subTest(zoom):
                script = ("-NEWOBJECT PelloxVoice\nLINE 300,0 400,50\n\nZOOM %s\n"
                          "GETVAR VIEWSIZE\nGETVAR VIEWCTR\n" % zoom)
                done = run_script(script, "--load", module("Zendra_2009.so"), home=self.home)
                self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
                self.assertEqual(variable(done.stdout, "VIEWSIZE"), [size])
                self.assertEqual(variable(done.stdout, "VIEWCTR"), center)


if __name__ == "__main__":
    unittest.main()
