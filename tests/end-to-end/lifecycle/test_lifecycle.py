import os
import subprocess
import unittest

from hostcad_run import HOSTCAD, module, run_script

LOADED = "TovrinZendra加载成功！"
NAMES = ["Zendra", "LY", "ZendraPlay", "ZendraDEL"]
# Each command, ended with Esc at its first prompt.
TYPED = [line for name in NAMES for line in (name, "^C")]


class ModuleLifecycle(unittest.TestCase):
    def check_flavour(self, file, maintenance):
        path = module(file)
        script = "\n".join(TYPED + ["ARX", "ARXUNLOAD " + file, "ARX", "ARXLOAD " + path] + TYPED
                           + ["ARXUNLOAD " + file, "LY", "^C", "QUIT", ""])
        run = run_script(script, "--load", path)
        # Loaded at start, by ARXLOAD, and on demand by its command after the last unload.
        self.assertEqual(run.stdout.count(LOADED), 3, run.stdout)
        self.assertEqual(run.stderr, "")
        self.assertEqual(run.returncode, 0)

        listing, after_unload = run.stdout.split("Command: ARXUNLOAD", 1)
        self.assertIn(file + "  " + os.path.realpath(path), listing)
        self.assertIn("PelloxVoice  parent AcDbEntity  DXF name PELLOXVOICE  drawing-format version 27  "
                      "maintenance release %d  proxy flags 0x400" % maintenance, listing)
        self.assertIn('application "PelloxObj3|Product Desc:     PelloxVoice|Company:          ', listing)
        self.assertIn("ZendraPlay  local ZendraPlay  flags 0x200003", listing)
        self.assertIn("Zendra  local LY  flags 0x0", listing)
        self.assertIn("ZendraDEL  local ZendraDEL  flags 0x0", listing)
        second_listing = after_unload.split("Command: ARXLOAD", 1)[0]
        self.assertIn("Loaded modules:\n  (none)", second_listing)
        self.assertIn("Registered classes:\n  (none)", second_listing)
        self.assertNotIn("    ZendraDEL  local ZendraDEL  flags", second_listing)

    def test_unloaded_commands_are_unknown_without_a_demand_load_entry(self):
        script = ("ARXUNLOAD Zendra_2009.so\nREG delete HKCU\\Software\\hostcad\\Applications\n"
                  + "\n".join(TYPED) + "\nQUIT\n")
        run = run_script(script, "--load", module("Zendra_2009.so"))
        self.assertEqual(run.stdout.count(LOADED), 1, run.stdout)
        for name in NAMES:
            self.assertEqual(run.stderr.count('Unknown command "%s".' % name), 1, run.stderr)

    def test_2007_module(self):
        self.check_flavour("Zendra_2007.so", 25)

    def test_2009_module(self):
        self.check_flavour("Zendra_2009.so", 50)

    def test_a_clean_script_exits_with_success(self):
        run = run_script("ARX\nZendra\n^C\nQUIT\n", "--load", module("Zendra_2009.so"))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stderr, "")

    def test_modules_that_cannot_load_are_named_with_the_reason(self):
        cases = [
            ("/nonexistent/Zendra.so", "No such file"),
            (__file__, "not a loadable module"),
        ]
        for path, reason in cases:
            run = run_script("ARXLOAD %s\nARX\nQUIT\n" % path)
            self.assertIn(path, run.stderr)
            self.assertIn(reason, run.stderr)
            self.assertIn("Loaded modules:\n  (none)", run.stdout)
            self.assertEqual(run.returncode, 1)

    def test_unknown_commands_do_not_end_the_session(self):
        run = run_script("NOSUCHTHING and more\nARX\nQUIT\n")
        self.assertIn('Unknown command "NOSUCHTHING".', run.stderr)
        self.assertNotIn('"and"', run.stderr)
        self.assertIn("Command groups:", run.stdout)

    def test_objects_of_an_unloaded_module_do_not_outlive_it(self):
        run = run_script("-NEWOBJECT PelloxVoice\nARXUNLOAD Zendra_2009\nQUIT\n",
                         "--load", module("Zendra_2009.so"))
        self.assertIn("Created a PelloxVoice object", run.stdout)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_a_missing_script_is_named(self):
        run = subprocess.run([HOSTCAD, "--script", "/nonexistent/run.scr"], capture_output=True, text=True,
                             timeout=60)
        self.assertIn("/nonexistent/run.scr", run.stderr)
        self.assertNotEqual(run.returncode, 0)


if __name__ == "__main__":
    unittest.main()
