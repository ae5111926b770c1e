"""hostcad on a desktop of the test's own: an Xvfb server on a free display number, real input
through XTest (xdotool) and screenshots of the real screen (the root window's image)."""

import os
import re
import select
import subprocess
import tempfile
import time

from hostcad_run import HOSTCAD, private_environment
from screen_picture import grab_screen

SCREEN = (1280, 1024)


class Display:
    """An Xvfb server that picks its own free display number and says it when it is ready; bare,
    or with a window manager (openbox) that frames and places the windows as on a desktop."""

    def __init__(self, window_manager=False):
        self.manager = None
        self.manager_home = None
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN, "-nolisten", "tcp",
             "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        # Xvfb writes the number once it accepts connections; reading it waits for that.
        with os.fdopen(read_end, "rb") as ready:
            number = ready.readline().strip()
        if not number:
            self.process.kill()
            self.process.wait()
            raise AssertionError("Xvfb did not start")
        self.name = ":" + number.decode()
        if window_manager:
            self.start_window_manager()

    def start_window_manager(self):
        # Its settings are its defaults, whatever the developer's own openbox has.
        self.manager_home = tempfile.TemporaryDirectory()
        env = dict(os.environ, DISPLAY=self.name, HOME=self.manager_home.name,
                   XDG_CONFIG_HOME=self.manager_home.name)
        ready = "window manager ready"
        # Openbox runs its start-up command once it manages the screen; the line it prints says so.
        self.manager = subprocess.Popen(["openbox", "--sm-disable", "--startup", "echo '%s'" % ready],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, env=env)
        for line in self.manager.stdout:
            if line.decode(errors="replace").strip() == ready:
                return
        self.stop()
        raise AssertionError("openbox did not start on " + self.name)

    def environment(self, env):
        env = dict(env)
        env["DISPLAY"] = self.name
        # GTK keeps its settings in memory and uses its own input method, whatever the developer's
        # desktop has: the test has no session bus.
        env["GSETTINGS_BACKEND"] = "memory"
        env["GTK_IM_MODULE"] = "gtk-im-context-simple"
        env["NO_AT_BRIDGE"] = "1"
        return env

    def stop(self):
        if self.manager is not None:
            if self.manager.poll() is None:
                self.manager.terminate()
                self.manager.wait(timeout=20)
            self.manager.stdout.close()
            self.manager = None
        if self.manager_home is not None:
            self.manager_home.cleanup()
            self.manager_home = None
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=20)


class Desktop:
    """hostcad's main window on a Display. Prompts reach standard output only once the screen
    shows what goes with them, so waiting for a prompt is waiting for the picture too."""

    def __init__(self, display, *args, home=None, extra_env=None):
        self.display = display
        self.owned = tempfile.TemporaryDirectory() if home is None else None
        self.home = home if home is not None else self.owned.name
        env = display.environment(private_environment(self.home))
        env.update(extra_env or {})
        self.env = env
        self.process = subprocess.Popen([HOSTCAD, *args], stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, env=env, cwd=self.home)
        self.seen = b""
        self.errors = b""
        self.window = self.tool("xdotool", "search", "--sync", "--onlyvisible", "--name", " - hostcad$").split()[0]
        self.tool("xdotool", "windowfocus", "--sync", self.window)
        self.wait_for("Command: ")
        # File names are typed in the tests, as in scripts; the choosers have tests of their own.
        self.command("SETVAR FILEDIA 0")

    def tool(self, *command):
        return subprocess.run(command, env=self.env, check=True, capture_output=True, text=True,
                              timeout=60).stdout

    def read_until(self, text, timeout=60):
        """Waits for text on standard output; returns what came before it and takes it."""
        wanted = text.encode()
        deadline = time.monotonic() + timeout
        while wanted not in self.seen:
            remaining = deadline - time.monotonic()
            if remaining <= 0 or self.process.poll() is not None:
                raise AssertionError("did not see %r in %r (stderr %r)" % (
                    text, self.seen.decode(errors="replace"), self.errors.decode(errors="replace")))
            ready, _, _ = select.select([self.process.stdout, self.process.stderr], [], [], remaining)
            for stream in ready:
                chunk = os.read(stream.fileno(), 65536)
                if stream is self.process.stdout:
                    self.seen += chunk
                else:
                    self.errors += chunk
        at = self.seen.index(wanted)
        before = self.seen[:at].decode(errors="replace")
        self.seen = self.seen[at + len(wanted):]
        return before

    def wait_for(self, text):
        return self.read_until(text)

    def type(self, text):
        if not text:
            return
        self.tool("xdotool", "type", "--delay", "5", text)

    def type_by_code(self, text):
        """Types each character through the input method's code entry (Ctrl+Shift+U, its code
        in hexadecimal, Space), as a person types what the keyboard has no key for."""
        for character in text:
            self.key("ctrl+shift+u", *("%x" % ord(character)), "space")

    def key(self, *names):
        self.tool("xdotool", "key", *names)

    def command(self, line):
        """Types a line and Enter, and waits for the next Command: prompt; returns the output."""
        self.type(line)
        self.key("Return")
        return self.wait_for("Command: ")

    def variable(self, name):
        out = self.command("GETVAR " + name)
        return out.strip().splitlines()[-1]

    def point_variable(self, name):
        text = self.variable(name)
        return tuple(float(v) for v in re.findall(r"-?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?", text)[-3:])

    def wait_for_keyboard(self, timeout=20):
        """Waits until the main window has the keyboard. A window manager hands it back after a
        dialog closes in its own time, which may come after the prompt."""
        deadline = time.monotonic() + timeout
        while self.tool("xdotool", "getwindowfocus").strip() != self.window:
            if time.monotonic() > deadline:
                raise AssertionError("the keyboard did not come back to the main window")
            time.sleep(0.02)

    def window_geometry(self):
        text = self.tool("xdotool", "getwindowgeometry", self.window)
        x, y = re.search(r"Position: (-?\d+),(-?\d+)", text).groups()
        width, height = re.search(r"Geometry: (\d+)x(\d+)", text).groups()
        return int(x), int(y), int(width), int(height)

    def view_rectangle(self):
        """Where the view is on the screen, found as a person would: with the view one unit per
        pixel about the origin, the point a click in it gives tells which pixel was clicked.
        Leaves the view so; the caller sets the view it wants."""
        width, height, _ = (int(v) for v in self.point_variable("SCREENSIZE"))
        self.command("ZOOM C 0,0 %d" % height)
        window_x, window_y, _, _ = self.window_geometry()
        probe = (window_x + width // 2 + 17, window_y + 150)
        self.type("SELECT")
        self.key("Return")
        self.wait_for("Select objects: ")
        self.click(*probe)
        answer = self.wait_for("\n")
        self.key("Escape")
        self.wait_for("Command: ")
        x, y = (float(v) for v in answer.strip().split(",")[:2])
        pixel = (round(x + width / 2), round(height / 2 - y))
        return probe[0] - pixel[0], probe[1] - pixel[1], width, height

    def move(self, x, y):
        self.tool("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)))

    def click(self, x, y, button=1, repeat=1):
        self.move(x, y)
        self.tool("xdotool", "click", "--repeat", str(repeat), str(button))

    def drag(self, start, end, button=1):
        self.move(*start)
        self.tool("xdotool", "mousedown", str(button))
        # Through a point between, as a hand would, so that the view sees the pointer move.
        self.move((start[0] + end[0]) / 2, (start[1] + end[1]) / 2)
        self.move(*end)
        self.tool("xdotool", "mouseup", str(button))

    def screenshot(self, rectangle):
        """The pixels of a rectangle of the screen, as rows of (r, g, b) bytes."""
        return grab_screen(self.display.name, rectangle)

    def quit(self):
        """Leaves without saving and returns the exit status."""
        self.type("QUIT")
        self.key("Return")
        return self.finish()

    def finish(self, timeout=60):
        out, err = self.process.communicate(timeout=timeout)
        self.seen += out
        self.errors += err
        return self.process.returncode

    def close(self):
        if self.process.returncode is not None and self.process.stdout is None:
            return
        if self.process.poll() is None:
            self.process.kill()
            self.process.communicate()
        for stream in (self.process.stdout, self.process.stderr):
            if stream is not None:
                stream.close()
        self.process.stdout = self.process.stderr = None
        if self.owned is not None:
            self.owned.cleanup()
            self.owned = None


def dumped_dialog(dump):
    """The title of the dialog a '~dump' shows, and its controls' rectangles, each as (left, top,
    right, bottom) from the window's top left corner, by control id."""
    rects, origin, title = {}, None, None
    for line in dump.splitlines():
        m = re.match(r"\s*(dialog|button|edit|static) (-?\d+) .*rect=(-?\d+),(-?\d+),(-?\d+),(-?\d+)", line)
        if not m:
            continue
        left, top, right, bottom = (int(v) for v in m.groups()[2:])
        if m.group(1) == "dialog":
            origin = (left, top)
            title = re.search(r'"(.*?)"', line).group(1)
        else:
            rects[int(m.group(2))] = (left - origin[0], top - origin[1], right - origin[0], bottom - origin[1])
    return title, rects


def crop(rows, rectangle):
    """A rectangle (x, y, width, height) of a picture given as rows of (r, g, b) bytes."""
    x, y, w, h = rectangle
    return [row[x * 3:(x + w) * 3] for row in rows[y:y + h]]


def read_png(path):
    """A PNG file as rows of RGB bytes, through cairo."""
    import cairo
    surface = cairo.ImageSurface.create_from_png(path)
    width, height, stride = surface.get_width(), surface.get_height(), surface.get_stride()
    data = bytes(surface.get_data())
    rows = []
    for y in range(height):
        line = data[y * stride:y * stride + width * 4]
        rgb = bytearray(width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[2::4], line[1::4], line[0::4]
        rows.append(bytes(rgb))
    return rows


def differing_pixels(a, b, tolerance=0):
    """How many pixels of two pictures of the same size differ by more than tolerance in a channel."""
    if len(a) != len(b) or (a and len(a[0]) != len(b[0])):
        raise AssertionError("pictures of different sizes: %dx%d and %dx%d" % (
            len(a[0]) // 3 if a else 0, len(a), len(b[0]) // 3 if b else 0, len(b)))
    count = 0
    for row_a, row_b in zip(a, b):
        if row_a == row_b:
            continue
        for i in range(0, len(row_a), 3):
            if any(abs(row_a[i + k] - row_b[i + k]) > tolerance for k in range(3)):
                count += 1
    return count
