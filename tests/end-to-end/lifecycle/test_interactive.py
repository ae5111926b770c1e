"""The interactive command line on a terminal: prompts, line editing and history."""

import os
import time
import unittest

import ezdxf

from hostcad_run import module
from hostcad_terminal import Terminal


class InteractiveCommandLine(unittest.TestCase):
    def test_prompts_editing_and_history(self):
        term = Terminal("--load", module("Zendra_2009.so"))
        try:
            term.read_until("Command: ")
            # Typed with a mistake, mended with backspace: "ARXX" becomes "ARX".
            term.type("ARXX\x7f\r")
            term.read_until("Command groups:")
            term.type("\x1b[A\r")  # the previous line again, from the history
            term.read_until("Command groups:")
            term.type("QUIT\r")
            self.assertEqual(term.process.wait(timeout=20), 0)
        finally:
            term.close()

    def test_text_typed_is_read_as_utf8_whatever_the_locale(self):
        term = Terminal(locale="C")
        try:
            term.read_until("Command: ")
            term.type("审图人\r")
            term.read_until('Unknown command "审图人"')
            term.type("QUIT\r")
            self.assertEqual(term.process.wait(timeout=20), 0)
        finally:
            term.close()

    def test_end_of_input_ends_the_session(self):
        term = Terminal()
        try:
            term.read_until("Command: ")
            term.type("\x04")
            self.assertEqual(term.process.wait(timeout=20), 0)
        finally:
            term.close()

    def test_the_record_dialog_counts_while_the_terminal_waits(self):
        # The dialog learns how long it has recorded from its timer; on a terminal the timer
        # must run while nobody types, or every note would be saved as 0 seconds long.
        term = Terminal("--audio", "virtual", "--load", module("Zendra_2009.so"))
        saved = os.path.join(term.home, "note.dxf")
        try:
            term.read_until("Command: ")
            term.type("YY\rS\r100\r0,0\r")
            term.read_until("0,0")
            term.type("~click 1003\r")
            term.read_until("~click 1003")
            time.sleep(2.2)  # the note is spoken
            term.type("~click 1004\r~close\r")
            term.read_until("Command: ")
            term.type(f"SAVEAS {saved}\rQUIT\r")
            self.assertEqual(term.process.wait(timeout=20), 0)
            mark = next(e for e in ezdxf.readfile(saved).modelspace() if e.dxftype() == "PELLOXVOICE")
            fields = dict((tag.code, tag.value) for tag in mark.xtags.get_subclass("PelloxVoice"))
            self.assertGreaterEqual(fields[74], 2, "durationSeconds")
        finally:
            term.close()

    def test_esc_and_ctrl_c_cancel_at_a_prompt_and_in_a_dialog(self):
        term = Terminal("--audio", "virtual", "--load", module("Zendra_2009.so"))
        try:
            term.read_until("Command: ")
            for cancel in ("\x1b", "\x03"):
                term.type("LINE\r0,0\r")
                term.read_until("Specify next point: ")
                term.type("a" + cancel)  # what was typed goes with it
                term.read_until("Command: ")
            term.type("YY\rS\r100\r5,5\r")
            term.read_until("5,5")
            term.type("~click 1003\r")
            term.read_until("~click 1003")
            term.type("\x03")  # the record dialog closes as with Esc
            term.read_until("Command: ")
            term.type("LIST ALL \r")
            listing = term.read_until("Command: ")
            # The mark the record command placed; no line, since LINE was cancelled.
            self.assertIn("1 found", listing)
            self.assertNotIn("LINE", listing.split("LIST ALL")[1])
            term.type("QUIT\rN\r")
            self.assertEqual(term.process.wait(timeout=20), 0)
        finally:
            term.close()


if __name__ == "__main__":
    unittest.main()
