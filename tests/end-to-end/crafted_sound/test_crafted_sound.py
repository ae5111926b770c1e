"""WAV bytes chosen by whoever made a drawing, inside a DXF voice mark, played with ZendraPlay."""

import os
import struct
import subprocess
import tempfile
import unittest
import wave

from hostcad_run import module, run_script

MODULE = module("Zendra_2009.so")
RECORD, STOP = 1003, 1004
# A run that takes longer than this has hung.
TIMEOUT = 60


def fmt_chunk(rate, channels=1, bits=16):
    align = channels * bits // 8
    return b"fmt " + struct.pack("<IHHIIHH", 16, 1, channels, rate, (rate * align) & 0xFFFFFFFF, align, bits)


def riff(*chunks):
    body = b"WAVE" + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body)) + body


def data_chunk(frames):
    samples = bytes(range(256)) * (frames * 2 // 256 + 1)
    return b"data" + struct.pack("<I", frames * 2) + samples[:frames * 2]


def corpus(name):
    """An input the WAV fuzzer found a fault with."""
    source = os.environ.get("HOSTCAD_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", "..", ".."))
    with open(os.path.join(source, "fuzz", "corpus", "wav", name), "rb") as f:
        return f.read()


def huge_list():
    return b"LIST" + struct.pack("<I", 0xFFFFFFF0) + b"INFO"


def with_audio(dxf_text, audio):
    """The drawing with its one mark's audio size (90) and hex lines (310) replaced."""
    lines = dxf_text.split("\n")
    pairs = [(lines[i], lines[i + 1]) for i in range(0, len(lines) - 1, 2)]
    out = []
    hex_text = audio.hex().upper()
    in_mark = False
    for code, value in pairs:
        if code.strip() == "0":
            in_mark = value == "PELLOXVOICE"
        if in_mark and code.strip() == "90":
            out.append((code, str(len(audio))))
            for at in range(0, len(hex_text), 254):
                out.append(("310", hex_text[at:at + 254]))
        elif not (in_mark and code.strip() == "310"):
            out.append((code, value))
    return "\n".join(c + "\n" + v for c, v in out) + "\n"


class CraftedSound(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.home = tempfile.TemporaryDirectory()
        mic = os.path.join(cls.home.name, "voice.wav")
        subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", "-b", "16", mic, "synth", "3", "sine", "440"],
                       check=True)
        cls.recorded = os.path.join(cls.home.name, "recorded.dxf")
        run = run_script("\n".join(["LY", "100,200", "~click %d" % RECORD, "~wait 1", "~click %d" % STOP,
                                    "~close", "SAVEAS " + cls.recorded, "QUIT", ""]),
                         "--virtual-time", "--audio", "virtual", "--mic", mic, "--load", MODULE,
                         home=cls.home.name, timeout=TIMEOUT)
        assert run.returncode == 0, run.stderr

    @classmethod
    def tearDownClass(cls):
        cls.home.cleanup()

    def play(self, audio, name):
        """Plays the mark holding audio; returns the run and the frames the speaker heard."""
        with open(self.recorded, encoding="utf-8") as f:
            text = with_audio(f.read(), audio)
        drawing = os.path.join(self.home.name, name + ".dxf")
        with open(drawing, "w", encoding="utf-8") as f:
            f.write(text)
        speaker = os.path.join(self.home.name, name + ".played.wav")
        script = "\n".join(["ZendraPlay", "100,200", "~wait 5", "~close", "LINE", "0,0", "10,10", "",
                            "SAVEAS " + os.path.join(self.home.name, name + ".after.dxf"), "QUIT", ""])
        try:
            run = run_script(script, "--virtual-time", "--audio", "virtual", "--speaker", speaker,
                             "--load", MODULE, drawing, home=self.home.name, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            self.fail("hostcad hung playing the mark")
        self.assertLess(os.path.getsize(speaker), 1 << 20)
        with wave.open(speaker) as w:
            return run, w.getnframes(), w.getframerate()

    def test_sound_whose_chunks_or_format_no_device_plays_is_refused_and_work_goes_on(self):
        cases = {
            # libsndfile never returned from opening such a file.
            "a list claiming 0xFFFFFFF0 bytes": riff(fmt_chunk(8000), huge_list(), data_chunk(1000)),
            "a list after the data claiming 0xFFFFFFF0 bytes": riff(fmt_chunk(8000), data_chunk(1000), huge_list()),
            # Its chunks lie within it, but libsndfile never returned from reading its list.
            "entries of a list that hung libsndfile": corpus("list-entries-hang-libsndfile.wav"),
            # The virtual speaker grew without end at this rate.
            "2,147,483,647 samples a second": riff(fmt_chunk(2147483647), data_chunk(1000)),
            "33 channels": riff(fmt_chunk(8000, channels=33), data_chunk(33 * 10)),
            "a format chunk past the end": riff(b"fmt " + struct.pack("<I", 0x7FFFFFF0) + b"\0" * 16),
            "not a RIFF file at all": b"ID3\x03" + b"\0" * 200,
        }
        for what, audio in cases.items():
            with self.subTest(what):
                run, frames, _ = self.play(audio, what.replace(" ", "_").replace(",", ""))
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual(frames, 0)
                self.assertIn("Command: SAVEAS", run.stdout)
                self.assertTrue(os.path.exists(os.path.join(self.home.name, what.replace(" ", "_").replace(",", "")
                                                            + ".after.dxf")))

    def test_a_sound_cut_short_and_a_well_formed_one_play(self):
        whole = riff(fmt_chunk(8000), data_chunk(4000))
        # The speaker file holds the sound played and no more, whatever its rate.
        fastest = riff(fmt_chunk(384000, channels=32), data_chunk(100 * 32))
        cases = {"a well-formed sound": (whole, 4000, 8000),
                 "a sound whose data the file cuts short": (whole[:-2000], 3000, 8000),
                 "the fastest rate and most channels servers take": (fastest, 100, 384000)}
        for what, (audio, heard, played_rate) in cases.items():
            with self.subTest(what):
                run, frames, rate = self.play(audio, what.replace(" ", "_"))
                self.assertEqual(run.returncode, 0, run.stderr)
                self.assertEqual((frames, rate), (heard, played_rate))


if __name__ == "__main__":
    unittest.main()
