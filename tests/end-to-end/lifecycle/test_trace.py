"""HOSTCAD_TRACE: the calls made into each area, with arguments and results, on standard error."""

import os
import re
import subprocess
import tempfile
import unittest

from hostcad_run import HOSTCAD, module, private_environment, run_script

KEY = "HKCU\\Software\\TraceTest"


class TraceTests(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.home.cleanup()

    def reg(self, *args, trace=None):
        env = private_environment(self.home.name)
        env.pop("HOSTCAD_TRACE", None)
        if trace is not None:
            env["HOSTCAD_TRACE"] = trace
        return subprocess.run([HOSTCAD, "reg", *args], capture_output=True, text=True, env=env, timeout=60)

    def test_registry_calls_show_their_arguments_and_status(self):
        made = self.reg("set", KEY, "height", "REG_DWORD", "12", trace="reg")
        self.assertEqual(made.returncode, 0, made.stderr)
        self.assertIn('trace:reg: RegSetValueExW(', made.stderr)
        self.assertIn('u"height"', made.stderr)
        missing = self.reg("query", KEY, "width", trace="reg")
        self.assertEqual(missing.returncode, 1)
        self.assertRegex(missing.stderr, r'trace:reg: RegQueryValueExW\(0x[0-9a-f]+, u"width".*\) = ERROR_FILE_NOT_FOUND')

    def test_only_the_named_channels_and_nothing_when_unset(self):
        for trace in (None, "", "mm", "ui,db"):
            with self.subTest(trace=trace):
                run = self.reg("set", KEY, "height", "REG_DWORD", "12", trace=trace)
                self.assertEqual(run.returncode, 0)
                self.assertNotIn("trace:", run.stderr)
        everything = self.reg("query", KEY, trace="all")
        self.assertIn("trace:reg: RegOpenKeyExW(", everything.stderr)

    def test_a_modules_calls_into_each_area(self):
        # A recorded mark placed and erased: the module registers its class and commands, runs
        # its dialog with a timer, drives the wave device and adds and erases its entity.
        script = "LY\n0,0\n~click 1003\n~wait 1\n~click 1004\n~close\nZendraDEL\n0,0\n\nQUIT\n"
        expected = {
            "rx": [r'newAcRxClass\(u"PelloxVoice", u"AcDbEntity", .*\) = 0x[0-9a-f]+',
                   r'AcEdCommandStack::addCommand\(u"PelloxVoice", u"Zendra", u"LY", 0\) = eOk'],
            "db": [r"AcDbBlockTableRecord::appendAcDbEntity\(0x[0-9a-f]+\) = eOk",
                   r'AcDbObject::erase\("handle [0-9A-F]+", true\) = eOk'],
            "mm": [r"mciSendCommandW\(\d+, %s, flags 0x[0-9a-f]+, 0x[0-9a-f]+\) = 0" % command
                   for command in ("MCI_OPEN", "MCI_RECORD", "MCI_STOP", "MCI_SAVE", "MCI_CLOSE")],
            "ui": [r"CDialog::DoModal\(\d+\) = \d+", r"CWnd::SetTimer\(0x[0-9a-f]+, 1, 500\) = 1",
                   r"CWnd::KillTimer\(0x[0-9a-f]+, 1\) = 1"],
        }
        for channel, lines in expected.items():
            with self.subTest(channel=channel):
                os.environ["HOSTCAD_TRACE"] = channel
                try:
                    run = run_script(script, "--virtual-time", "--audio", "virtual", "--load",
                                     module("Zendra_2009.so"), home=self.home.name)
                finally:
                    del os.environ["HOSTCAD_TRACE"]
                self.assertEqual(run.returncode, 0, run.stderr)
                for line in lines:
                    self.assertRegex(run.stderr, "trace:%s: %s" % (channel, line))
                others = {c for c in re.findall(r"^trace:(\w+):", run.stderr, re.MULTILINE)}
                self.assertEqual(others, {channel})
                # The host's own registrations are not a module's calls.
                self.assertNotIn('newAcRxClass(u"AcDbLine"', run.stderr)

if __name__ == "__main__":
    unittest.main()
