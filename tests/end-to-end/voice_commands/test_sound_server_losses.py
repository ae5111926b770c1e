"""A sound server that is killed or frozen while a note is being recorded, on a private PulseAudio
server with a null sink, in real time: the user is told at once that the recording stopped, the
rest of the command goes on, and the mark claims no more sound than it carries."""

import io
import math
import os
import signal
import subprocess
import tempfile
import time
import unittest
import wave

from hostcad_run import HOSTCAD, module, private_environment

SCRIPT = os.path.join(os.environ.get("HOSTCAD_SOURCE_DIR", "."), "scripts", "pulse-test-server")
RECORD, STOP = 1003, 1004


def mark_groups(path):
    """The claimed length and the WAV bytes of the one voice mark in a DXF file, read by ezdxf."""
    code = ("import ezdxf, sys\n"
            "[mark] = ezdxf.readfile(sys.argv[1]).modelspace().query('PELLOXVOICE')\n"
            "tags = list(mark.xtags.get_subclass('PelloxVoice'))\n"
            "print([t.value for t in tags if t.code == 74][0])\n"
            "print(''.join(t.value.hex() for t in tags if t.code == 310))\n")
    out = subprocess.run(["/usr/bin/python3", "-c", code, path], capture_output=True, text=True, check=True)
    claimed, audio = (out.stdout.split("\n") + [""])[:2]
    return int(claimed), bytes.fromhex(audio.strip())


class SoundServerLosses(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.addCleanup(self.home.cleanup)
        self.start_server()
        self.addCleanup(self.stop_server)

    def restart_server(self):
        self.stop_server()
        self.start_server()

    def start_server(self):
        started = subprocess.run([SCRIPT, "start"], capture_output=True, text=True)
        if started.returncode != 0:
            raise unittest.SkipTest("no private PulseAudio server: " + started.stderr.strip())
        self.server = dict(line.split("=", 1) for line in started.stdout.split() if "=" in line)
        folder = self.server["HOSTCAD_PULSE_DIR"]
        pidfile = next(p for p in [os.path.join(folder, "runtime", "pid"),
                                   os.path.join(folder, "runtime", "pulse", "pid")] if os.path.exists(p))
        with open(pidfile) as f:
            self.server_pid = int(f.read().split()[0])

    def stop_server(self):
        try:
            os.kill(self.server_pid, signal.SIGCONT)
        except ProcessLookupError:
            pass
        subprocess.run([SCRIPT, "stop", self.server["HOSTCAD_PULSE_DIR"]], capture_output=True)

    def recording_streams(self):
        env = dict(os.environ, PULSE_SERVER=self.server["PULSE_SERVER"])
        listed = subprocess.run(["pactl", "list", "short", "source-outputs"], capture_output=True, text=True,
                                env=env, timeout=10)
        return len(listed.stdout.splitlines())

    def lose_the_server_while_recording(self, sent):
        """Records with hostcad and sends the server the signal once the recording has reached
        it; returns what hostcad said after the record button, and the saved mark's claimed
        length and the seconds of sound it carries."""
        drawing = os.path.join(self.home.name, "note.dxf")
        script = os.path.join(self.home.name, "run.scr")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(["LY", "0,0", "~click %d" % RECORD, "~wait 6", "~click %d" % STOP, "~close",
                               "SAVEAS " + drawing, "QUIT", ""]))
        env = private_environment(self.home.name)
        env["PULSE_SERVER"] = self.server["PULSE_SERVER"]
        before = self.recording_streams()  # the test server's own reader of the sink
        host = subprocess.Popen([HOSTCAD, "--load", module("Zendra_2009.so"), "--script", script],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, env=env)
        try:
            deadline = time.monotonic() + 30
            while self.recording_streams() <= before:
                self.assertIsNone(host.poll(), "hostcad ended before it recorded")
                self.assertLess(time.monotonic(), deadline, "hostcad never started recording")
            os.kill(self.server_pid, sent)
            out, err = host.communicate(timeout=90)
        finally:
            if host.poll() is None:
                host.kill()
                host.wait()
        self.assertEqual(host.returncode, 0, err)
        claimed, audio = mark_groups(drawing)
        held = 0.0
        if audio:
            with wave.open(io.BytesIO(audio), "rb") as w:
                held = w.getnframes() / w.getframerate()
        return out.split("~click %d" % RECORD, 1)[1], claimed, held

    def test_a_killed_or_frozen_server_cuts_the_recording_short_and_it_is_said_at_once(self):
        for what, sent, reason in [("killed", signal.SIGKILL, "声音设备停止了录音"),
                                   ("frozen", signal.SIGSTOP, "没有送来声音")]:
            with self.subTest(what):
                if what == "frozen":
                    self.restart_server()
                said, claimed, held = self.lose_the_server_while_recording(sent)
                # Said while the note was still being recorded, before the stop button.
                self.assertLess(said.index("录音中断"), said.index("~click %d" % STOP), said)
                self.assertIn(reason, said)
                self.assertLessEqual(claimed, math.ceil(held), (claimed, held))


if __name__ == "__main__":
    unittest.main()
