"""hostcad reg: the settings of the current user, read and changed from the command line."""

import os
import stat
import subprocess
import tempfile
import unittest

HOSTCAD = os.environ.get("HOSTCAD", "hostcad")
KEY = "HKCU\\Software\\Pellox3"


class RegCommand(unittest.TestCase):
    def setUp(self):
        self.config = tempfile.TemporaryDirectory()
        self.env = dict(os.environ, XDG_CONFIG_HOME=self.config.name)

    def tearDown(self):
        self.config.cleanup()

    def reg(self, *args):
        return subprocess.run([HOSTCAD, "reg", *args], env=self.env, capture_output=True,
                              text=True, timeout=60)

    def test_set_then_query_in_another_run(self):
        for name, kind, data in [("name", "REG_SZ", "张三"), ("viewName", "REG_DWORD", "1"),
                                 ("OSmode", "REG_DWORD", "-8")]:
            done = self.reg("set", KEY, name, kind, data)
            self.assertEqual(done.returncode, 0, done.stderr)
        shown = self.reg("query", KEY)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        lines = shown.stdout.splitlines()
        self.assertEqual(lines[0], "HKEY_CURRENT_USER\\Software\\Pellox3")
        self.assertIn("    name    REG_SZ    张三", lines)
        self.assertIn("    viewName    REG_DWORD    0x1 (1)", lines)
        self.assertIn("    OSmode    REG_DWORD    0xfffffff8 (-8)", lines)
        one = self.reg("query", "HKEY_CURRENT_USER\\Software\\Pellox3", "osmode")
        self.assertEqual(one.returncode, 0, one.stderr)
        self.assertIn("REG_DWORD    0xfffffff8 (-8)", one.stdout)

    def test_missing_key_or_value_exits_with_one(self):
        missing = self.reg("query", KEY)
        self.assertEqual(missing.returncode, 1)
        self.assertIn("no such key", missing.stderr)
        self.assertEqual(os.listdir(self.config.name), [], "a read created files")
        self.assertEqual(self.reg("set", KEY, "viewName", "REG_DWORD", "0").returncode, 0)
        no_value = self.reg("query", KEY, "useZendraPlayExe")
        self.assertEqual(no_value.returncode, 1)
        self.assertIn("no value", no_value.stderr)
        self.assertEqual(self.reg("delete", KEY, "useZendraPlayExe").returncode, 1)

    def test_delete_and_export(self):
        self.assertEqual(self.reg("set", KEY + "\\VoiceREC", "top", "REG_DWORD", "12").returncode, 0)
        self.assertEqual(self.reg("set", KEY, "name", "REG_SZ", "Li").returncode, 0)
        exported = self.reg("export", KEY)
        self.assertEqual(exported.returncode, 0, exported.stderr)
        self.assertEqual(exported.stdout,
                         "Windows Registry Editor Version 5.00\n\n"
                         "[HKEY_CURRENT_USER\\Software\\Pellox3]\n\"name\"=\"Li\"\n\n"
                         "[HKEY_CURRENT_USER\\Software\\Pellox3\\VoiceREC]\n\"top\"=dword:0000000c\n\n")
        self.assertEqual(self.reg("delete", KEY).returncode, 0)
        self.assertEqual(self.reg("query", KEY + "\\VoiceREC").returncode, 1)

    def test_many_processes_writing_at_once_lose_nothing(self):
        count = 24
        runs = [subprocess.Popen([HOSTCAD, "reg", "set", KEY, "v%d" % i, "REG_DWORD", str(i)],
                                 env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                 text=True)
                for i in range(count)]
        for run in runs:
            _, error = run.communicate(timeout=120)
            self.assertEqual(run.returncode, 0, error)
        shown = self.reg("query", KEY)
        self.assertEqual(shown.returncode, 0, shown.stderr)
        for i in range(count):
            self.assertIn("    v%d    REG_DWORD    0x%x (%d)" % (i, i, i), shown.stdout.splitlines())

    def test_hive_is_the_owners_alone(self):
        old_mask = os.umask(0)
        try:
            self.assertEqual(self.reg("set", KEY, "name", "REG_SZ", "x").returncode, 0)
        finally:
            os.umask(old_mask)
        folder = os.path.join(self.config.name, "hostcad")
        self.assertEqual(stat.S_IMODE(os.stat(folder).st_mode), 0o700)
        for entry in os.listdir(folder):
            self.assertEqual(stat.S_IMODE(os.stat(os.path.join(folder, entry)).st_mode), 0o600, entry)

    def test_bad_command_line_is_a_usage_error(self):
        bad = self.reg("set", KEY, "viewName", "REG_DWORD", "lots")
        self.assertEqual(bad.returncode, 2)
        self.assertIn("usage: hostcad reg", bad.stderr)


if __name__ == "__main__":
    unittest.main()
