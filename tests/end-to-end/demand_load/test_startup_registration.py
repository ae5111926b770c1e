"""What a start with the module registered writes to the settings hive, and a module that moved."""

import os
import shutil
import subprocess
import tempfile
import unittest

from hostcad_run import HOSTCAD, module, private_environment, run_script

LOADED = "TovrinZendra加载成功！"
ENTRY = r"HKCU\Software\hostcad\Applications\PelloxVoice"


def change_counter(hive):
    """SQLite's file change counter: one more for every transaction that wrote to the hive."""
    with open(hive, "rb") as f:
        header = f.read(28)
    return int.from_bytes(header[24:28], "big")


class StartupRegistration(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.hive = os.path.join(self.home.name, "config", "hostcad", "registry.db")
        self.env = private_environment(self.home.name)

    def tearDown(self):
        self.home.cleanup()

    def host(self, script, *args):
        return run_script(script, *args, home=self.home.name)

    def reg(self, *args):
        return subprocess.run([HOSTCAD, "reg", *args], env=self.env, capture_output=True, text=True, timeout=60)

    def test_an_unchanged_registration_is_not_written_and_a_changed_one_is_one_transaction(self):
        first = self.host("QUIT\n", "--load", module("Zendra_2009.so"))
        self.assertEqual(first.returncode, 0, first.stderr)
        before = change_counter(self.hive)
        for attempt in range(2):
            again = self.host("QUIT\n")
            self.assertIn(LOADED, again.stdout)
            self.assertEqual(again.returncode, 0, again.stderr)
            self.assertEqual(change_counter(self.hive), before, "a start that changed nothing wrote to the hive")

        self.assertEqual(self.reg("set", ENTRY, "LOADCTRLS", "REG_DWORD", "2").returncode, 0)
        self.assertEqual(self.reg("delete", ENTRY + r"\Commands", "Zendra").returncode, 0)
        changed = change_counter(self.hive)
        run = self.host("QUIT\n")
        self.assertIn(LOADED, run.stdout)
        self.assertEqual(change_counter(self.hive), changed + 1, "the changed registration took more than one write")
        shown = self.reg("query", ENTRY)
        self.assertIn("LOADCTRLS    REG_DWORD    0x7 (7)", shown.stdout)
        self.assertIn("LY", self.reg("query", ENTRY + r"\Commands", "Zendra").stdout)

    def test_a_module_that_moved_is_a_warning_once_and_the_script_still_succeeds(self):
        place = os.path.join(self.home.name, "moved")
        os.makedirs(place)
        copy = os.path.join(place, "Zendra_2009.so")
        shutil.copy(module("Zendra_2009.so"), copy)
        self.assertEqual(self.host("QUIT\n", "--load", copy).returncode, 0)
        shutil.rmtree(place)

        for script, status in [("QUIT\n", 0), ("LINE\n0,0\n1,1\n\nQUIT\n", 0), ("NOSUCHCOMMAND\nQUIT\n", 1)]:
            with self.subTest(script=script):
                run = self.host(script)
                self.assertEqual(run.returncode, status, run.stderr)
                warnings = [line for line in run.stderr.splitlines() if "warning" in line]
                self.assertEqual(len(warnings), 1, run.stderr)
                self.assertIn("PelloxVoice", warnings[0])
                self.assertIn(copy, warnings[0])
                self.assertIn("hostcad reg delete '%s'" % ENTRY, warnings[0])

        removed = subprocess.run([HOSTCAD, "reg", "delete", ENTRY], env=self.env, capture_output=True, text=True,
                                 timeout=60)
        self.assertEqual(removed.returncode, 0, removed.stderr)
        quiet = self.host("QUIT\n")
        self.assertEqual(quiet.returncode, 0, quiet.stderr)
        self.assertNotIn("warning", quiet.stderr)


if __name__ == "__main__":
    unittest.main()
