"""Two builds of one module in a session, and modules that throw: hostcad says what happened and goes on."""

import os
import tempfile
import unittest

from hostcad_run import module, run_script

LOADED = "TovrinZendra加载成功！"
FIRST, SECOND = "Zendra_2007.so", "Zendra_2009.so"
THROWING = os.path.join(os.environ.get("HOSTCAD_BINARY_DIR", "build"), "tests/host/rx/fixtures/test_throwing_module.so")


def real(name):
    return os.path.realpath(module(name))


class TwoBuilds(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.home.cleanup()

    def run_host(self, script, *args, **kwargs):
        return run_script(script, *args, home=self.home.name, **kwargs)

    def test_a_second_build_is_refused_naming_both_files_and_the_first_keeps_working(self):
        for first, second in [(FIRST, SECOND), (SECOND, FIRST)]:
            with self.subTest(first=first):
                # Settings of its own: the first build's start-up entry would load it first.
                self.tearDown()
                self.setUp()
                drawing = os.path.join(self.home.name, "keep.dwg")
                script = ("ARXLOAD %s\n-NEWOBJECT PelloxVoice\nSAVEAS %s\nLY\n^C\nARX\nARXUNLOAD %s\nQUIT\n"
                          % (module(second), drawing, first.replace(".so", "")))
                run = self.run_host(script, "--load", module(first))
                self.assertNotEqual(run.returncode, 139, run.stderr)
                refusal = [line for line in run.stderr.splitlines() if "cannot load module" in line]
                self.assertEqual(len(refusal), 1, run.stderr)
                for part in [real(second), "the class PelloxVoice is already registered by " + real(first),
                             "the command group PelloxVoice is already registered by " + real(first),
                             "the application PelloxVoice is already loaded from " + real(first)]:
                    self.assertIn(part, refusal[0])
                self.assertIn("Created a PelloxVoice object", run.stdout)
                self.assertTrue(os.path.exists(drawing))
                listing = run.stdout.split("Command: ARX\n", 1)[1].split("Command: ARXUNLOAD", 1)[0]
                self.assertNotIn(second, listing)
                self.assertIn("maintenance release %d" % (25 if first == FIRST else 50), listing)
                for command in ["ZendraDEL  local ZendraDEL", "Zendra  local LY", "ZendraPlay  local ZendraPlay"]:
                    self.assertIn(command, listing)
                # The demand-load entry still names the build that runs.
                self.assertIn("PelloxVoice  " + real(first) + "  load reasons 7", listing)
                self.assertIn(first.replace(".so", "") + " unloaded", run.stdout)

    def test_a_build_saved_for_start_up_and_another_given_with_load(self):
        self.run_host("QUIT\n", "--load", module(FIRST))
        drawing = os.path.join(self.home.name, "keep.dwg")
        run = self.run_host("-NEWOBJECT PelloxVoice\nSAVEAS %s\nQUIT\n" % drawing, "--load", module(SECOND))
        self.assertEqual(run.stdout.count("Created a PelloxVoice object"), 1, run.stdout)
        self.assertIn("the application PelloxVoice is already loaded from " + real(FIRST), run.stderr)
        self.assertEqual(run.returncode, 1, run.stderr)
        self.assertTrue(os.path.exists(drawing))

    def test_after_the_first_is_unloaded_the_second_loads_and_owns_everything(self):
        script = ("ARXLOAD %s\nARXUNLOAD Zendra_2007\nARXLOAD %s\n-NEWOBJECT PelloxVoice\nARX\nQUIT\n"
                  % (module(SECOND), module(SECOND)))
        run = self.run_host(script, "--load", module(FIRST))
        self.assertEqual(run.stderr.count("cannot load module"), 1, run.stderr)
        listing = run.stdout.rsplit("Command: ARX\n", 1)[1]
        self.assertIn("maintenance release 50", listing)
        self.assertIn("Zendra  local LY", listing)
        self.assertIn("PelloxVoice  " + real(SECOND) + "  load reasons 7", listing)


class ThrowingModule(unittest.TestCase):
    def run_throwing(self, when, script):
        # The fixture reads where to throw from its environment, which run_script passes on.
        os.environ["HOSTCAD_TEST_THROW"] = when
        try:
            return run_script(script, "--load", THROWING)
        finally:
            del os.environ["HOSTCAD_TEST_THROW"]

    def test_what_a_module_throws_is_told_and_the_session_goes_on(self):
        unloaded = "Loaded modules:\n  (none)"
        cases = [
            ("init", "ARX\nQUIT\n", "threw int 7 while initialising; it was unloaded", unloaded),
            ("init-error", "ARX\nQUIT\n", "threw std::runtime_error: the fixture cannot start", unloaded),
            ("drawing", "NEW\nTHROWN\nQUIT\n", 'threw std::string "no drawings please" while handling message 3',
             "the throwing module's command ran"),
            ("unload", "THROWN\nARXUNLOAD test_throwing_module\nARX\nQUIT\n",
             'threw std::string "gone wrong" while unloading; it is unloaded', unloaded),
            ("command", "THROWN\nARX\nQUIT\n", "THROWN: threw int 9", "test_throwing_module.so"),
            # At the end of the session as well.
            ("unload", "THROWN\nQUIT\n", 'threw std::string "gone wrong" while unloading',
             "the throwing module's command ran"),
        ]
        for when, script, told, shown in cases:
            with self.subTest(when=when, script=script):
                run = self.run_throwing(when, script)
                self.assertIn(told, run.stderr)
                self.assertIn(shown, run.stdout)
                self.assertIn("Command: QUIT", run.stdout)
                self.assertEqual(run.returncode, 1, run.stderr)

    def test_the_commands_of_a_module_that_threw_while_unloading_are_gone(self):
        run = self.run_throwing("unload", "ARXUNLOAD test_throwing_module\nTHROWN\nQUIT\n")
        self.assertIn('Unknown command "THROWN".', run.stderr)
        self.assertEqual(run.stderr.count("while unloading"), 1, run.stderr)


if __name__ == "__main__":
    unittest.main()
