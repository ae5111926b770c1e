"""hostcad on a pseudo-terminal, as a person at a terminal uses it, for the end-to-end tests."""

import fcntl
import os
import pty
import select
import subprocess
import tempfile
import termios
import time

from hostcad_run import HOSTCAD, private_environment


class Terminal:
    """hostcad with a pty as its controlling terminal, so that Ctrl-C reaches it as a signal.
    Settings and temporary files go to home (a folder of its own when none is given)."""

    def __init__(self, *args, home=None, locale=None):
        self.owned = tempfile.TemporaryDirectory() if home is None else None
        self.home = home if home is not None else self.owned.name
        self.master, slave = pty.openpty()
        env = private_environment(self.home)
        env["TERM"] = "xterm"
        if locale is not None:
            env["LC_ALL"] = locale
        self.process = subprocess.Popen([HOSTCAD, "--terminal", *args], stdin=slave, stdout=slave, stderr=slave,
                                        env=env, close_fds=True, start_new_session=True,
                                        preexec_fn=lambda: fcntl.ioctl(0, termios.TIOCSCTTY, 0))
        os.close(slave)
        self.seen = b""

    def read_until(self, text, timeout=20):
        """Waits for text; returns what the terminal showed since the last call, and takes it
        up to the end of text, so that the next call waits for what comes after."""
        wanted = text.encode()
        deadline = time.monotonic() + timeout
        while wanted not in self.seen:
            remaining = deadline - time.monotonic()
            if remaining <= 0:
                raise AssertionError("did not see %r in %r" % (text, self.seen.decode(errors="replace")))
            ready, _, _ = select.select([self.master], [], [], remaining)
            if ready:
                try:
                    self.seen += os.read(self.master, 4096)
                except OSError:
                    break
        shown = self.seen.decode(errors="replace")
        self.seen = self.seen[self.seen.index(wanted) + len(wanted):]
        return shown

    def type(self, keys):
        os.write(self.master, keys.encode())

    def close(self):
        try:
            self.process.wait(timeout=20)
        finally:
            os.close(self.master)
            if self.owned is not None:
                self.owned.cleanup()
