"""A voice note saved with its drawing, in both forms, and heard again in a new session."""

import os
import subprocess
import tempfile
import unittest
import wave

from hostcad_run import HOSTCAD, module, private_environment, run_script

MODULE = module("Zendra_2009.so")
RECORD, STOP, NAME, REMARK = 1003, 1004, 1005, 1007
# A drawing with one mark whose every field is away from its default, saved by an earlier build
# in the binary form, and that binary drawing saved as DXF by the same build.
SAVED = os.path.join(os.path.dirname(os.path.abspath(__file__)), "saved")


def mark_fields(path):
    """The voice marks of a DXF file, read by ezdxf (which knows nothing of them)."""
    code = ("import ezdxf, json, sys\n"
            "doc = ezdxf.readfile(sys.argv[1])\n"
            "marks = []\n"
            "for e in doc.modelspace().query('PELLOXVOICE'):\n"
            "    d = {}\n"
            "    for t in e.xtags.get_subclass('PelloxVoice'):\n"
            "        if t.code == 310: d['310'] = d.get('310', '') + t.value.hex()\n"
            "        else: d[str(t.code)] = t.value\n"
            "    marks.append(d)\n"
            "print(json.dumps(marks))\n")
    out = subprocess.run(["/usr/bin/python3", "-c", code, path], capture_output=True, text=True, check=True)
    import json
    return json.loads(out.stdout)


class VoiceFiles(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.mic = os.path.join(self.home.name, "voice.wav")
        subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", "-b", "16", self.mic, "synth", "8",
                        "sine", "300-900", "vol", "0.5"], check=True)

    def tearDown(self):
        self.home.cleanup()

    def host(self, lines, *args, speaker=None):
        extra = ["--speaker", speaker] if speaker else []
        return run_script("\n".join(lines + ["QUIT", ""]), "--virtual-time", "--audio", "virtual", "--mic", self.mic,
                          *extra, *args, home=self.home.name)

    def path(self, name):
        return os.path.join(self.home.name, name)

    def test_a_saved_mark_plays_in_a_new_session_from_either_form(self):
        record = ["LY", "100,200", "~type %d 张三" % NAME, "~type %d 这里要改" % REMARK, "~click %d" % RECORD,
                  "~wait 4", "~click %d" % STOP, "~close"]
        saved = self.host(record + ["SAVEAS " + self.path("d.dwg"), "SAVEAS " + self.path("d.dxf")], "--load", MODULE)
        self.assertEqual(saved.returncode, 0, saved.stderr)
        for drawing in ["d.dwg", "d.dxf"]:
            with self.subTest(drawing=drawing):
                speaker = self.path(drawing + ".played.wav")
                run = self.host(["ZendraPlay", "100,200", "~wait 5"], self.path(drawing), speaker=speaker)
                self.assertEqual(run.returncode, 0, run.stderr)
                with wave.open(speaker) as w:
                    self.assertEqual(w.getnframes(), 4 * 8000)

    def test_the_saved_mark_holds_the_stored_name_the_world_point_and_the_length(self):
        script = ["UCS", "Z", "90", "LY", "100,0", "~type %d 李四" % NAME, "~type %d 备注" % REMARK,
                  "~click %d" % RECORD, "~wait 4", "~click %d" % STOP, "~close", "SAVEAS " + self.path("u.dxf")]
        run = self.host(script, "--load", MODULE)
        self.assertEqual(run.returncode, 0, run.stderr)
        [mark] = mark_fields(self.path("u.dxf"))
        self.assertAlmostEqual(mark["10"][0], 0.0, places=6)   # the point picked in the turned UCS,
        self.assertAlmostEqual(mark["10"][1], 100.0, places=6)  # stored in world coordinates
        self.assertEqual(mark["3"], "李四")
        self.assertEqual(mark["1"], "备注")
        self.assertEqual(mark["74"], 5)  # the dialog counted 4 seconds
        self.assertEqual(mark["90"], 4 * 8000 * 2 + 44)
        self.assertEqual(bytes.fromhex(mark["310"])[:4], b"RIFF")

    def test_a_drawing_saved_by_an_earlier_build_is_written_again_byte_for_byte(self):
        with open(os.path.join(SAVED, "every_field.dwg"), "rb") as f:
            earlier_dwg = f.read()
        with open(os.path.join(SAVED, "every_field.dxf"), "rb") as f:
            earlier_dxf = f.read()
        run = self.host(["SAVEAS " + self.path("again.dwg"), "SAVEAS " + self.path("again.dxf")], "--load", MODULE,
                        os.path.join(SAVED, "every_field.dwg"))
        self.assertEqual(run.returncode, 0, run.stderr)
        for name, earlier in [("again.dwg", earlier_dwg), ("again.dxf", earlier_dxf)]:
            with self.subTest(form=name), open(self.path(name), "rb") as f:
                self.assertTrue(f.read() == earlier, "%s differs from what the earlier build wrote" % name)

    def test_a_drawing_with_marks_loads_the_module_for_them(self):
        self.host(["LY", "0,0", "~close", "SAVEAS " + self.path("m.dwg")], "--load", MODULE)
        env = private_environment(self.home.name)
        key = r"HKCU\Software\hostcad\Applications\PelloxVoice"
        subprocess.run([HOSTCAD, "reg", "set", key, "LOADCTRLS", "REG_DWORD", "1"], env=env, check=True)
        without = self.host(["ARX"])
        self.assertIn("Loaded modules:\n  (none)", without.stdout)
        opened = self.host(["ZendraPlay", "0,0"], self.path("m.dwg"))
        self.assertIn("TovrinZendra加载成功！", opened.stdout)
        self.assertIn("空语音标记。", opened.stdout)


if __name__ == "__main__":
    unittest.main()
