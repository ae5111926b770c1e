"""A voice note recorded and played in real time through the desktop's sound server (a private
PulseAudio server with a null sink), as a person at a desktop would use hostcad."""

import glob
import io
import os
import subprocess
import tempfile
import unittest
import wave

from hostcad_run import module, run_script
from sound_server import PrivateSoundServer


def mark_audio(path):
    """The WAV bytes of the one voice mark in a DXF file, read by ezdxf."""
    code = ("import ezdxf, sys\n"
            "[mark] = ezdxf.readfile(sys.argv[1]).modelspace().query('PELLOXVOICE')\n"
            "print(''.join(t.value.hex() for t in mark.xtags.get_subclass('PelloxVoice') if t.code == 310))\n")
    out = subprocess.run(["/usr/bin/python3", "-c", code, path], capture_output=True, text=True, check=True)
    return bytes.fromhex(out.stdout.strip())




class RealSound(PrivateSoundServer, unittest.TestCase):
    def test_a_note_is_recorded_and_played_through_the_sound_server(self):
        with tempfile.TemporaryDirectory() as home:
            os.environ["PULSE_SERVER"] = self.server["PULSE_SERVER"]
            drawing = os.path.join(home, "note.dxf")
            script = "\n".join(["LY", "0,0", "~type 1007 实时", "~click 1003", "~wait 2", "~click 1004", "~close",
                                "ZendraPlay", "0,0", "~wait 3", "~close", "SAVEAS " + drawing, "QUIT", ""])
            run = run_script(script, "--load", module("Zendra_2009.so"), home=home, timeout=120)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertNotIn("sound", run.stderr.lower())
            self.assertNotIn("录音中断", run.stdout)  # a server that answers is not taken for a lost one
            self.assertEqual(glob.glob(os.path.join(home, "tmp", "QZT*")), [])  # nothing of the note left behind
            with wave.open(io.BytesIO(mark_audio(drawing)), "rb") as w:
                self.assertEqual((w.getframerate(), w.getnchannels(), w.getsampwidth()), (8000, 1, 2))
                self.assertAlmostEqual(w.getnframes() / 8000.0, 2.0, delta=0.3)


if __name__ == "__main__":
    unittest.main()
