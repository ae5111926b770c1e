"""At a terminal, leaving or replacing a drawing with unsaved changes asks first."""

import os
import pty
import select
import subprocess
import tempfile
import time
import unittest

import ezdxf

from hostcad_run import HOSTCAD, private_environment


class Terminal:
    def __init__(self, home, *args):
        self.master, slave = pty.openpty()
        env = private_environment(home)
        env["TERM"] = "xterm"
        self.process = subprocess.Popen([HOSTCAD, *args], stdin=slave, stdout=slave, stderr=slave, env=env,
                                        close_fds=True)
        os.close(slave)
        self.seen = b""

    def read_until(self, text, timeout=20):
        deadline = time.monotonic() + timeout
        while text.encode() not in self.seen:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise AssertionError("did not see %r in %r" % (text, self.seen.decode(errors="replace")))
            ready, _, _ = select.select([self.master], [], [], remaining)
            if ready:
                try:
                    self.seen += os.read(self.master, 4096)
                except OSError:
                    break
        found = self.seen.decode(errors="replace")
        self.seen = self.seen[self.seen.index(text.encode()) + len(text.encode()):]
        return found

    def type(self, keys):
        os.write(self.master, keys.encode())

    def close(self):
        try:
            self.process.wait(timeout=20)
        finally:
            os.close(self.master)


class UnsavedChanges(unittest.TestCase):
    def test_new_open_and_quit_ask_before_changes_would_be_lost(self):
        with tempfile.TemporaryDirectory() as home:
            saved = os.path.join(home, "kept.dxf")
            term = Terminal(home)
            try:
                term.read_until("Command: ")
                term.type("NEW\r")  # nothing changed yet: no question
                term.read_until("Command: ")
                term.type("LINE 0,0 1,1 \r")
                term.read_until("Command: ")
                term.type("NEW\r")
                term.read_until("Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: ")
                term.type("C\r")  # the drawing stays
                term.read_until("Command: ")
                term.type("QUIT\r")
                term.read_until("Save changes to Drawing1.dwg? [Yes/No/Cancel] <Yes>: ")
                term.type("Y\r")
                term.read_until("Save drawing as: ")
                term.type(saved + "\r")
            finally:
                term.close()
            self.assertEqual(term.process.returncode, 0)
            self.assertEqual([e.dxftype() for e in ezdxf.readfile(saved).modelspace()], ["LINE"])


if __name__ == "__main__":
    unittest.main()
