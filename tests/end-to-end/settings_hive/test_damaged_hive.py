"""A damaged settings hive: said once a session, defaults meanwhile, moved aside before a new one."""

import glob
import os
import subprocess
import tempfile
import unittest

from hostcad_run import HOSTCAD, module, private_environment, run_script

MODULE = module("Zendra_2009.so")


class DamagedHive(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.hive = os.path.join(self.home.name, "config", "hostcad", "registry.db")
        os.makedirs(os.path.dirname(self.hive))
        with open(self.hive, "wb") as f:
            f.write(b"not a hive, and never to be written over\n")

    def tearDown(self):
        self.home.cleanup()

    def hive_lines(self, stderr):
        return [line for line in stderr.splitlines() if "settings hive" in line]

    def test_reads_say_it_once_and_leave_the_file_alone(self):
        env = private_environment(self.home.name)
        for attempt in range(2):
            shown = subprocess.run([HOSTCAD, "reg", "query", r"HKCU\Software\Pellox3"], env=env, capture_output=True,
                                   text=True, timeout=60)
            lines = self.hive_lines(shown.stderr)
            self.assertEqual(len(lines), 1, shown.stderr)
            self.assertIn(self.hive + " is damaged", lines[0])
            self.assertIn("move or remove it", lines[0])
        with open(self.hive, "rb") as f:
            self.assertEqual(f.read(), b"not a hive, and never to be written over\n")

    def test_a_session_with_many_settings_reads_says_it_once_and_keeps_the_file_as_a_backup(self):
        script = "\n".join(["LY", "100,200", "~close", "LY", "0,0", "~close", "LY", "5,5", "~close", "QUIT", ""])
        run = run_script(script, "--virtual-time", "--audio", "virtual", "--load", MODULE, home=self.home.name)
        self.assertEqual(run.returncode, 0, run.stderr)
        lines = self.hive_lines(run.stderr)
        [backup] = glob.glob(self.hive + ".damaged-*")
        damaged = [line for line in lines if "is damaged" in line]
        moved = [line for line in lines if "moved it to " + backup in line]
        self.assertLessEqual(len(damaged), 1, run.stderr)
        self.assertEqual(len(moved), 1, run.stderr)
        self.assertEqual(len(lines), len(damaged) + len(moved), run.stderr)
        with open(backup, "rb") as f:
            self.assertEqual(f.read(), b"not a hive, and never to be written over\n")

        again = run_script(script, "--virtual-time", "--audio", "virtual", "--load", MODULE, home=self.home.name)
        self.assertEqual(again.returncode, 0, again.stderr)
        self.assertEqual(self.hive_lines(again.stderr), [])
        self.assertEqual(glob.glob(self.hive + ".damaged-*"), [backup])


if __name__ == "__main__":
    unittest.main()
