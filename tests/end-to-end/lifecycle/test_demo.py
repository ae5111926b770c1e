"""scripts/demo as users run it: from more than one clone, by one user, after earlier runs."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

from hostcad_run import HOSTCAD, MODULE_DIR

SOURCE = os.environ.get("HOSTCAD_SOURCE_DIR", ".")
BUILD_BIN = os.path.dirname(HOSTCAD)
BUILD_LIB = os.path.join(os.path.dirname(BUILD_BIN), "lib")


def make_clone(root):
    """A checkout as far as the demo sees it: its scripts and example, and a build whose modules
    are its own files (so that each clone's module has another path), already set up."""
    os.makedirs(os.path.join(root, "scripts"))
    os.makedirs(os.path.join(root, "examples"))
    os.makedirs(os.path.join(root, "build"))
    shutil.copy(os.path.join(SOURCE, "scripts", "demo"), os.path.join(root, "scripts", "demo"))
    shutil.copy(os.path.join(SOURCE, "examples", "demo.scr"), os.path.join(root, "examples", "demo.scr"))
    setup = os.path.join(root, "scripts", "setup")
    with open(setup, "w") as f:
        f.write("#!/bin/sh\nexit 0\n")
    os.chmod(setup, stat.S_IRWXU)
    os.symlink(BUILD_BIN, os.path.join(root, "build", "bin"))
    os.symlink(BUILD_LIB, os.path.join(root, "build", "lib"))
    shutil.copytree(MODULE_DIR, os.path.join(root, "build", "modules"))


class DemoTests(unittest.TestCase):
    def test_two_clones_and_the_same_home(self):
        with tempfile.TemporaryDirectory() as top:
            home = os.path.join(top, "home")
            os.makedirs(home)
            env = {k: v for k, v in os.environ.items() if k not in ("XDG_CONFIG_HOME", "HOME")}
            env["HOME"] = home
            env["TMPDIR"] = os.path.join(top, "tmp")
            os.makedirs(env["TMPDIR"])
            clones = [os.path.join(top, name) for name in ("first", "second")]
            for clone in clones:
                make_clone(clone)
            for clone in clones + clones[:1]:
                run = subprocess.run([os.path.join(clone, "scripts", "demo")], cwd=top, env=env,
                                     capture_output=True, text=True, timeout=120)
                self.assertEqual(run.returncode, 0, run.stdout[-2000:] + run.stderr)
                self.assertEqual(run.stderr, "")
                for name in ("annotated.dxf", "annotated.dwg", "annotated.png", "played.wav"):
                    written = os.path.join(clone, "build", "demo", name)
                    self.assertIn(os.path.join("build", "demo", name), run.stdout)
                    self.assertGreater(os.path.getsize(written), 1000, written)
            # The user's own settings were never touched.
            self.assertFalse(os.path.exists(os.path.join(home, ".config", "hostcad")))


if __name__ == "__main__":
    unittest.main()
