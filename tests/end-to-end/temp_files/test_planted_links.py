"""Someone who can write to the temporary folder takes every temporary name and plants links,
while hostcad plays voice marks: no file the links name is ever written."""

import glob
import os
import subprocess
import tempfile
import unittest

from hostcad_run import module, run_script
from hostcad_terminal import Terminal

MODULE = module("Zendra_2009.so")
RECORD, STOP = 1003, 1004


class PlantedLinks(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        mic = os.path.join(self.home.name, "voice.wav")
        subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", "-b", "16", mic, "synth", "2", "sine", "440"],
                       check=True)
        self.drawing = os.path.join(self.home.name, "mark.dwg")
        made = run_script("\n".join(["LY", "100,200", "~click %d" % RECORD, "~wait 1", "~click %d" % STOP, "~close",
                                     "SAVEAS " + self.drawing, "QUIT", ""]),
                          "--virtual-time", "--audio", "virtual", "--mic", mic, "--load", MODULE, home=self.home.name)
        self.assertEqual(made.returncode, 0, made.stderr)
        self.tmp = os.path.join(self.home.name, "tmp")

    def tearDown(self):
        self.home.cleanup()

    def test_a_play_after_every_name_was_taken_writes_through_no_link(self):
        victim = os.path.join(self.home.name, "victim.txt")
        with open(victim, "w") as f:
            f.write("the user's own file\n")
        terminal = Terminal("--virtual-time", "--audio", "virtual", "--load", MODULE, self.drawing, home=self.home.name)
        try:
            terminal.read_until("Command: ")
            terminal.type("ZendraPlay\r100,200\r")
            terminal.read_until("Command: ")
            # The panel's copy of the sound is deleted when the panel closes.
            terminal.type("~close\r")
            terminal.read_until("Command: ")
            self.assertEqual(glob.glob(os.path.join(self.tmp, "QZT*.TMP")), [])
            # Every name the next play could take is now a link to the victim, the one just
            # freed among them.
            for number in range(1, 0x10000):
                os.symlink(victim, os.path.join(self.tmp, "QZT%X.TMP" % number))
            terminal.type("ZendraPlay\r100,200\r")
            terminal.read_until("Command: ")
            # Playing is no edit: QUIT leaves without asking to save.
            terminal.type("QUIT\r")
            terminal.close()
            self.assertNotIn(b"Save changes", terminal.seen)
        finally:
            if terminal.process.poll() is None:
                terminal.process.kill()
        with open(victim) as f:
            self.assertEqual(f.read(), "the user's own file\n")
        self.assertEqual(terminal.process.returncode, 0)


if __name__ == "__main__":
    unittest.main()
