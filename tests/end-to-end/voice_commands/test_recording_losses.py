"""Recordings that cannot be kept whole, and copies for the player that cannot be made: the user
is told at once and why, and a mark never claims more sound than it carries. hostcad runs in
virtual time with the virtual sound device, on temporary folders that are missing, too deep,
full (a file-size limit stands in for a full disk) or without a free name."""

import os
import resource
import signal
import subprocess
import tempfile
import unittest

from hostcad_run import HOSTCAD, module, private_environment

MODULE = module("Zendra_2009.so")
RECORD, STOP = 1003, 1004
# Names of temporary files are four hexadecimal digits after the prefix; 0 is never used.
ALL_NAMES = ["QZT%X.TMP" % n for n in range(1, 0x10000)]


def take_every_name(folder, but=()):
    for name in ALL_NAMES:
        if name not in but:
            open(os.path.join(folder, name), "w").close()


class RecordingLosses(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.mic = self.path("voice.wav")
        subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", "-b", "16", self.mic, "synth", "40",
                        "sine", "300-900", "vol", "0.5"], check=True)

    def tearDown(self):
        self.home.cleanup()

    def path(self, *names):
        return os.path.join(self.home.name, *names)

    def host(self, lines, tmpdir=None, file_limit=None, drawing=None):
        script = self.path("run.scr")
        with open(script, "w", encoding="utf-8") as f:
            f.write("\n".join(lines + ["QUIT", ""]))
        env = private_environment(self.home.name)
        if tmpdir is not None:
            env["TMPDIR"] = tmpdir

        def limit_files():
            # Past the limit a write fails with EFBIG, as on a full disk, rather than ending hostcad.
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (file_limit, file_limit))

        args = [HOSTCAD, "--virtual-time", "--audio", "virtual", "--mic", self.mic, "--load", MODULE,
                "--script", script] + ([drawing] if drawing else [])
        return subprocess.run(args, capture_output=True, text=True, env=env, timeout=120,
                              preexec_fn=limit_files if file_limit else None)

    def record(self, seconds):
        return ["LY", "0,0", "~click %d" % RECORD, "~wait %d" % seconds, "~click %d" % STOP, "~close"]

    def test_a_recording_without_a_file_for_it_is_reported_at_once(self):
        deep = self.path("d" * 200, "e" * 40)
        os.makedirs(deep)
        full = self.path("names")
        os.makedirs(full)
        take_every_name(full)
        unwritable = self.path("read-only")
        os.makedirs(unwritable)
        os.chmod(unwritable, 0o500)
        if os.geteuid() == 0:
            # Permissions do not hold root back; no file can be made in sysfs by anyone.
            unwritable = "/sys"
        cases = [("a missing folder", self.path("missing"), "文件夹不存在"),
                 ("a folder that cannot be written", unwritable, "没有写入权限"),
                 ("a folder so deep that names reach 260 units", deep, "路径太长"),
                 ("a folder where every name is taken", full, "临时文件名已全部被占用")]
        for what, folder, reason in cases:
            with self.subTest(what):
                run = self.host(self.record(2) + ["ZendraPlay", "0,0"], tmpdir=folder)
                self.assertEqual(run.returncode, 0, run.stderr)
                said = run.stdout.split("~click %d" % STOP, 1)[1]
                # Told when the stop button saves, before the dialog closes.
                self.assertLess(said.index("录音未能保存"), said.index("~close"), said)
                self.assertIn("（%s）" % reason, said)
                self.assertIn("空语音标记。", said)

    def test_a_full_folder_keeps_what_fits_and_the_mark_claims_only_that(self):
        tmp = self.path("tmp")
        run = self.host(self.record(30) + ["REG set HKCU\\Software\\Pellox3 useZendraPlayExe REG_DWORD 1",
                                           "ZendraPlay", "0,0"],
                        file_limit=64 * 1024)
        self.assertEqual(run.returncode, 0, run.stderr)
        said = run.stdout.split("~click %d" % STOP, 1)[1]
        self.assertLess(said.index("录音未能完整保存"), said.index("~close"), said)
        # 64 KiB of 16-bit sound at 8000 samples a second, less the header: 4.1 seconds.
        self.assertIn("录音只保存下 4.1 秒（计时 30 秒），语音标记的长度记为 5 秒。", said)
        [copy] = [f for f in os.listdir(tmp) if f.startswith("QZT")]
        info = subprocess.run(["soxi", "-D", os.path.join(tmp, copy)], capture_output=True, text=True, check=True)
        self.assertAlmostEqual(float(info.stdout), 4.09, places=2)

    def test_a_whole_recording_claims_its_count_and_says_nothing(self):
        run = self.host(self.record(4) + ["SAVEAS " + self.path("d.dxf")])
        self.assertEqual(run.returncode, 0, run.stderr)
        for report in ["录音未能", "录音中断", "录音只保存下", "读不进"]:
            self.assertNotIn(report, run.stdout)
        with open(self.path("d.dxf"), encoding="utf-8") as f:
            lines = [line.strip() for line in f]
        claimed = lines[lines.index("74") + 1]
        self.assertEqual(claimed, "5")

    def test_no_copy_for_the_player_means_no_playing_and_says_why(self):
        saved = self.host(self.record(2) + ["SAVEAS " + self.path("d.dwg")])
        self.assertEqual(saved.returncode, 0, saved.stderr)
        taken = self.path("taken")
        os.makedirs(taken)
        # Every name taken, one of them by a link to a file of the user's: nothing may write through it.
        victim = self.path("victim.txt")
        with open(victim, "w") as f:
            f.write("the user's own")
        take_every_name(taken, but={"QZT1.TMP"})
        os.symlink(victim, os.path.join(taken, "QZT1.TMP"))
        for what, folder, reason in [("missing", self.path("missing"), "文件夹不存在"),
                                     ("taken", taken, "临时文件名已全部被占用")]:
            with self.subTest(what):
                run = self.host(["ZendraPlay", "0,0"], tmpdir=folder, drawing=self.path("d.dwg"))
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertIn("无法播放：不能在临时文件夹 %s" % os.path.join(folder, ""), run.stdout)
                self.assertIn("（%s）" % reason, run.stdout)
        with open(victim) as f:
            self.assertEqual(f.read(), "the user's own")


if __name__ == "__main__":
    unittest.main()
