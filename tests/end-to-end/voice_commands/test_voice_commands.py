"""The module's three commands in hostcad, in virtual time with the virtual sound device."""

import glob
import os
import subprocess
import tempfile
import unittest
import wave

from hostcad_run import module, run_script

MODULE = module("Zendra_2009.so")
RECORD, STOP, NAME, REMARK = 1003, 1004, 1005, 1007


def record(seconds, remark="这里要改", name="张三", stop=True):
    lines = ["~type %d %s" % (NAME, name), "~type %d %s" % (REMARK, remark), "~click %d" % RECORD,
             "~wait %s" % seconds]
    if stop:
        lines.append("~click %d" % STOP)
    return lines + ["~close"]


def place(point, seconds=3, remark="这里要改"):
    return ["LY", point] + record(seconds, remark)


def samples(path):
    with wave.open(path, "rb") as w:
        return w.getframerate(), w.getnchannels(), w.readframes(w.getnframes())


class VoiceCommands(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.tmp = os.path.join(self.home.name, "tmp")
        self.mic = os.path.join(self.home.name, "voice.wav")
        self.speaker = os.path.join(self.home.name, "played.wav")
        subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", "-b", "16", self.mic, "synth", "6",
                        "sine", "300-900", "vol", "0.5"], check=True)

    def tearDown(self):
        self.home.cleanup()

    def host(self, lines):
        script = "\n".join(lines + ["QUIT", ""])
        return run_script(script, "--virtual-time", "--audio", "virtual", "--mic", self.mic,
                          "--speaker", self.speaker, "--load", MODULE, home=self.home.name)

    def temp_files(self):
        return sorted(glob.glob(os.path.join(self.tmp, "QZT*")))

    def test_the_point_prompt_shows_the_height_and_s_changes_it(self):
        run = self.host(["LY", "S", "250", "Set", "", "^C"])
        self.assertIn("[当前大小 = 500.000000, 按'S'设置大小] 指定语音图标位置:  <回车退出>", run.stdout)
        self.assertIn("指定语音图标高度 [默认为当前窗口高度的20分之一]: 250", run.stdout)
        self.assertIn("[当前大小 = 250.000000, 按'S'设置大小]", run.stdout)
        # Enter at the height prompt gives a twentieth of the view height, not rounded.
        self.assertIn("[当前大小 = 500.000000, 按'S'设置大小] 指定语音图标位置:  <回车退出>^C", run.stdout)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_the_first_height_follows_the_view_however_large(self):
        for height, shown in [("1000", "50.000000"), ("12345", "600.000000"), ("1e13", "500000000000.000000")]:
            with self.subTest(height=height):
                run = self.host(["ZOOM C 0,0 " + height, "LY", "^C"])
                self.assertIn("[当前大小 = %s, 按'S'设置大小]" % shown, run.stdout)
                self.assertEqual(run.returncode, 0, run.stderr)

    def test_enter_or_escape_at_the_point_prompt_gives_the_variables_back(self):
        for answer in ["", "^C"]:
            with self.subTest(answer=answer):
                run = self.host(["SETVAR OSMODE 35", "SETVAR CMDECHO 0", "LY", answer,
                                 "GETVAR OSMODE", "GETVAR HIGHLIGHT", "GETVAR CMDECHO"])
                self.assertIn("OSMODE = 35", run.stdout)
                self.assertIn("HIGHLIGHT = 1", run.stdout)
                self.assertIn("CMDECHO = 0", run.stdout)
                self.assertEqual(run.returncode, 0, run.stderr)

    def test_a_recorded_mark_plays_back_what_was_recorded(self):
        run = self.host(place("10,20") + ["LIST", "10,20", "", "ZendraPlay", "10,20", "~wait 5"])
        self.assertIn("热点链接[1][这里要改]", run.stdout)
        self.assertEqual(run.returncode, 0, run.stderr)
        # The recording went into the mark, and the panel's copy went with the panel.
        self.assertEqual(self.temp_files(), [])
        recorded = samples(self.mic)[2][:3 * 8000 * 2]
        played_rate, played_channels, played = samples(self.speaker)
        self.assertEqual((played_rate, played_channels), (8000, 1))
        self.assertEqual(played[:len(recorded)], recorded)

    def test_no_recording_stays_in_the_temporary_folder(self):
        cases = [("stopped and closed", place("0,0")),
                 ("recorded twice in one dialog", ["LY", "0,0", "~click %d" % RECORD, "~wait 1", "~click %d" % STOP,
                                                   "~click %d" % RECORD, "~wait 2", "~click %d" % STOP, "~close"]),
                 ("closed while recording", ["LY", "0,0"] + record(2, stop=False)),
                 ("the input ends with the dialog open", ["LY", "0,0", "~click %d" % RECORD, "~wait 2",
                                                          "~click %d" % STOP]),
                 ("Esc while recording", ["LY", "0,0", "~click %d" % RECORD, "~wait 2", "^C"])]
        for what, lines in cases:
            with self.subTest(what):
                if what.startswith("the input ends"):
                    run = run_script("\n".join(lines + [""]), "--virtual-time", "--audio", "virtual", "--mic",
                                     self.mic, "--load", MODULE, home=self.home.name)
                else:
                    run = self.host(lines)
                self.assertIn("Command: LY", run.stdout)
                self.assertEqual(self.temp_files(), [])

    def test_a_mark_placed_without_a_recording_is_empty(self):
        run = self.host(["LY", "0,0", "~close", "ZendraPlay", "0,0"])
        self.assertIn("空语音标记。", run.stdout)
        self.assertEqual(self.temp_files(), [])

    def test_selecting_two_marks_advises_and_plays_the_first(self):
        run = self.host(place("0,0") + place("1000,0") + ["ZendraPlay", "W", "-500,-500", "1500,500", "~wait 4"])
        self.assertIn("建议一次只选择一个语音标记，否则不能准确分辨你选择了哪个。", run.stdout)
        self.assertTrue(os.path.exists(self.speaker))

    def test_other_objects_are_not_offered(self):
        run = self.host(["LINE", "0,0", "100,0", "", "ZendraPlay", "50,0", ""])
        self.assertNotIn("语音标记错误", run.stdout)
        self.assertNotIn("空语音标记", run.stdout)
        self.assertEqual(self.temp_files(), [])

    def test_with_the_external_player_set_a_complete_file_stays_and_nothing_opens(self):
        run = self.host(["REG set HKCU\\Software\\Pellox3 useZendraPlayExe REG_DWORD 1"] + place("0,0")
                        + ["ZendraPlay", "0,0", "~dump"])
        files = self.temp_files()
        self.assertEqual(len(files), 1, files)  # the copy for the player; the recording is in the mark
        self.assertEqual(samples(files[0]), (8000, 1, samples(self.mic)[2][:3 * 8000 * 2]))
        self.assertNotIn('dialog 115', run.stdout)

    def test_two_plays_open_two_panels_and_each_takes_its_file(self):
        run = self.host(place("0,0") + ["ZendraPlay", "0,0", "ZendraPlay", "0,0", "~close", "~dump"])
        # With the newer panel closed, the first one is still open.
        self.assertIn('dialog 115 "PelloxVoice 语音标注"', run.stdout.rsplit("~close", 1)[1])
        # At the end the panels closed and took their files with them.
        self.assertEqual(self.temp_files(), [])

    def test_delete_erases_the_selected_marks_and_nothing_else(self):
        lines = place("0,0") + place("1000,0") + place("2000,0")
        lines += ["LINE", "0,500", "2000,500", "", "ZendraDEL", "W", "-500,-500", "2500,800", "",
                  "LIST", "ALL", ""]
        run = self.host(lines)
        listing = run.stdout.rsplit("Command: LIST", 1)[1]
        self.assertNotIn("热点链接", listing)
        self.assertIn("LINE", listing.upper())

    def test_a_mark_being_played_can_be_erased_while_its_panel_plays_on(self):
        run = self.host(place("0,0", seconds=4) + ["ZendraPlay", "0,0", "~wait 1", "ZendraDEL", "0,0", "",
                                                   "~wait 4"])
        self.assertEqual(run.returncode, 0, run.stderr)
        _, _, played = samples(self.speaker)
        self.assertEqual(len(played), 4 * 8000 * 2)


if __name__ == "__main__":
    unittest.main()
