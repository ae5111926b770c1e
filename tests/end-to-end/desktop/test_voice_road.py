"""The whole road of a voice note on the desktop, through the test sound server: open a drawing,
YY and a click place the mark, the record dialog's window takes a Chinese name through the input
method and records a spoken note played into the null sink, its close box ends it, YYP and a
click on the mark open the player panel's window, which
plays the note to the sink, and closing the panel deletes its copy of the sound."""

import glob
import io
import os
import re
import subprocess
import tempfile
import unittest
import wave

import numpy

from desktop_session import Desktop, Display, dumped_dialog
from hostcad_run import module, run_script
from sound_server import PrivateSoundServer

SAMPLE = "/usr/share/librecad/library/elektro/power/pe25.dxf"
RATE = 8000
NAME = "张三"
NAME_FIELD = 1005
# What the sink plays is captured at its own rate and the note compared at that rate, so that the
# two line up to the sample whatever phase the capture began at.
CAPTURE_RATE = 48000


def control_rects(script):
    """The controls of the dialog the script leaves open at its ~dump, each as (left, top, right,
    bottom) from the window's top left corner, from a headless run of the same module."""
    run = run_script(script, "--load", module("Zendra_2009.so"), "--audio", "virtual", "--virtual-time")
    return dumped_dialog(run.stdout)


def mono_samples(raw):
    return numpy.frombuffer(raw, dtype="<i2").astype(float)


def upsampled(note, factor):
    """The note at factor times its rate, by linear interpolation (it holds nothing near 4 kHz)."""
    return numpy.interp(numpy.arange(len(note) * factor) / factor, numpy.arange(len(note)), note)


def best_correlation(heard, note):
    """The largest normalised correlation of the note with any stretch of what was heard."""
    if len(heard) < len(note):
        return 0.0
    spectrum = numpy.fft.rfft(heard, len(heard) + len(note))
    lagged = numpy.fft.irfft(spectrum * numpy.conj(numpy.fft.rfft(note, len(heard) + len(note))))
    lagged = lagged[:len(heard) - len(note) + 1]
    energy = numpy.convolve(heard ** 2, numpy.ones(len(note)), "valid")
    scores = lagged / numpy.sqrt(numpy.maximum(energy, 1e-9) * numpy.dot(note, note))
    return float(scores.max())


def mark_of(path):
    code = ("import ezdxf, sys\n"
            "[mark] = ezdxf.readfile(sys.argv[1]).modelspace().query('PELLOXVOICE')\n"
            "tags = [t for t in mark.xtags.get_subclass('PelloxVoice')]\n"
            "print(''.join(t.value.hex() for t in tags if t.code == 310))\n"
            "print(*next(t.value for t in tags if t.code == 10))\n"
            "print(next((t.value for t in tags if t.code == 3), ''))\n")
    out = subprocess.run(["/usr/bin/python3", "-c", code, path], capture_output=True, text=True, check=True)
    audio, position, author = out.stdout.splitlines()
    return bytes.fromhex(audio), tuple(float(v) for v in position.split()), author


class VoiceRoadTest(PrivateSoundServer, unittest.TestCase):
    def setUp(self):
        self.display = Display()
        self.addCleanup(self.display.stop)
        self.home = tempfile.TemporaryDirectory()
        self.addCleanup(self.home.cleanup)
        self.note = os.path.join(self.home.name, "note.wav")
        subprocess.run(["espeak-ng", "-w", self.note, "check this dimension against the plan once more"],
                       check=True, capture_output=True)

    def pulse(self, *command, **kw):
        env = dict(os.environ, PULSE_SERVER=self.server["PULSE_SERVER"])
        return subprocess.run(command, env=env, check=True, capture_output=True, **kw)

    def window_named(self, desktop, title):
        window = desktop.tool("xdotool", "search", "--sync", "--onlyvisible", "--name", "^%s$" % re.escape(title))
        window = window.split()[0]
        x, y = re.search(r"Position: (-?\d+),(-?\d+)", desktop.tool("xdotool", "getwindowgeometry", window)).groups()
        return window, int(x), int(y)

    def click_control(self, desktop, place, rects, control):
        left, top, right, bottom = rects[control]
        desktop.click(place[0] + (left + right) // 2, place[1] + (top + bottom) // 2)

    def test_a_note_is_recorded_and_played_on_the_desktop(self):
        record_title, record = control_rects("LY\n0,0\n~dump\n~close\n")
        panel_title, panel = control_rects("LY\n0,0\n~click 1003\n~wait 1\n~click 1004\n~close\n"
                                           "ZendraPlay\n0,0\n~dump\n~close\n")
        desktop = Desktop(self.display, "--load", module("Zendra_2009.so"), SAMPLE, home=self.home.name,
                          extra_env={"PULSE_SERVER": self.server["PULSE_SERVER"]})
        self.addCleanup(desktop.close)
        x, y, width, height = desktop.view_rectangle()
        desktop.command("ZOOM E")
        spot = (x + width // 3, y + height // 2)

        desktop.type("YY")
        desktop.key("Return")
        desktop.wait_for("<回车退出>")
        desktop.click(*spot)
        clicked = tuple(float(v) for v in desktop.wait_for("\n").strip().split(","))
        dialog, left, top = self.window_named(desktop, record_title)
        # With no window manager the keyboard follows the window it is given to, as a click on a
        # desktop's title bar would give it.
        desktop.tool("xdotool", "windowfocus", "--sync", dialog)
        self.click_control(desktop, (left, top), record, NAME_FIELD)
        desktop.type_by_code(NAME)
        self.click_control(desktop, (left, top), record, 1003)
        self.pulse("paplay", "--device=hostcad_test", self.note)
        self.click_control(desktop, (left, top), record, 1004)
        # The close box, at the caption's right end: only closing the dialog so keeps the name
        # (Esc throws it away).
        width = int(re.search(r"Geometry: (\d+)x", desktop.tool("xdotool", "getwindowgeometry", dialog)).group(1))
        desktop.click(left + width - 16, top + 13)
        desktop.wait_for("Command: ")
        saved = os.path.join(self.home.name, "annotated.dxf")
        desktop.command("SAVEAS " + saved)
        audio, position, author = mark_of(saved)
        self.assertAlmostEqual(position[0], clicked[0], places=6)
        self.assertAlmostEqual(position[1], clicked[1], places=6)
        self.assertEqual(author, NAME)
        with wave.open(io.BytesIO(audio), "rb") as w:
            self.assertEqual((w.getframerate(), w.getnchannels(), w.getsampwidth()), (RATE, 1, 2))
            recorded = mono_samples(w.readframes(w.getnframes()))
        # The note holds the spoken words: the loudest part is speech, not silence.
        self.assertGreater(numpy.abs(recorded).max(), 1000)

        # What the sink plays is heard on its monitor from before the panel opens until the
        # note has been played once, with five seconds to spare for a panel slow to open.
        length = (len(recorded) + 5 * RATE) * CAPTURE_RATE // RATE
        listener = subprocess.Popen(["parec", "--rate=%d" % CAPTURE_RATE, "--channels=1", "--format=s16le", "--latency-msec=20",
                                     "--device=hostcad_test.monitor"],
                                    env=dict(os.environ, PULSE_SERVER=self.server["PULSE_SERVER"]),
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.addCleanup(listener.kill)
        desktop.type("YYP")
        desktop.key("Return")
        desktop.wait_for(": ")
        desktop.click(*spot)
        player, left, top = self.window_named(desktop, panel_title)
        heard = b""
        while len(heard) < length * 2:
            chunk = listener.stdout.read(length * 2 - len(heard))
            if not chunk:
                break
            heard += chunk
        listener.kill()
        listener.wait()
        self.assertGreater(best_correlation(mono_samples(heard), upsampled(recorded, CAPTURE_RATE // RATE)), 0.9)
        # The panel is modeless: YYP ends with it open, and the main window takes commands.
        desktop.wait_for("Command: ")
        desktop.tool("xdotool", "windowfocus", "--sync", desktop.window)
        self.assertIn("CMDECHO = 1", desktop.command("GETVAR CMDECHO"))
        self.assertTrue(glob.glob(os.path.join(self.home.name, "tmp", "QZT*")))
        desktop.tool("xdotool", "windowfocus", "--sync", player)
        desktop.key("Escape")
        # A command after the key has been handled, so the panel is gone when it ends.
        desktop.tool("xdotool", "windowfocus", "--sync", desktop.window)
        desktop.command("GETVAR CMDECHO")
        self.assertEqual(glob.glob(os.path.join(self.home.name, "tmp", "QZT*")), [])


if __name__ == "__main__":
    unittest.main()
