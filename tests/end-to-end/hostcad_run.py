"""Runs hostcad as a user would, for the end-to-end tests."""

import os
import subprocess
import tempfile

HOSTCAD = os.environ.get("HOSTCAD", "build/bin/hostcad")
MODULE_DIR = os.environ.get("HOSTCAD_MODULE_DIR", "build/modules")


def module(name):
    return os.path.join(MODULE_DIR, name)


def private_environment(home):
    """Settings and temporary files of the test's own, never the user's; and no display, so
    that hostcad never opens a window on the developer's desktop."""
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    env["XDG_CONFIG_HOME"] = os.path.join(home, "config")
    env["TMPDIR"] = os.path.join(home, "tmp")
    os.makedirs(env["TMPDIR"], exist_ok=True)
    return env


def run_script(script, *args, home=None, timeout=60):
    """Writes the script to a file, runs hostcad on it and returns the finished process."""
    owned = None
    if home is None:
        owned = tempfile.TemporaryDirectory()
        home = owned.name
    try:
        path = os.path.join(home, "run.scr")
        with open(path, "w", encoding="utf-8") as f:
            f.write(script)
        return subprocess.run([HOSTCAD, *args, "--script", path], capture_output=True, text=True,
                              env=private_environment(home), timeout=timeout)
    finally:
        if owned is not None:
            owned.cleanup()
