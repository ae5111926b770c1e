"""The test's own PulseAudio server with a null sink (scripts/pulse-test-server), one for a test
class: never the developer's sound server."""

import os
import subprocess
import unittest

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
SERVER = os.path.join(os.environ.get("HOSTCAD_SOURCE_DIR", TOP), "scripts", "pulse-test-server")


class PrivateSoundServer:
    """A mixin for a TestCase: the server starts before the class's tests, and its settings
    (PULSE_SERVER, HOSTCAD_PULSE_DIR, ...) are in cls.server. No server here skips the class."""

    @classmethod
    def setUpClass(cls):
        started = subprocess.run([SERVER, "start"], capture_output=True, text=True)
        if started.returncode != 0:
            raise unittest.SkipTest("no private PulseAudio server: " + started.stderr.strip())
        cls.server = dict(line.split("=", 1) for line in started.stdout.split() if "=" in line)

    @classmethod
    def tearDownClass(cls):
        subprocess.run([SERVER, "stop", cls.server["HOSTCAD_PULSE_DIR"]], capture_output=True)
