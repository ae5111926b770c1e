"""Where a session runs: on the desktop when a display can be opened, at the terminal (saying why
once) when none can, headless for a script unless --desktop asks to watch it; and what is kept
when the display goes away under a session."""

import os
import subprocess
import tempfile
import unittest

import ezdxf

from desktop_session import Desktop, Display
from hostcad_run import HOSTCAD, module, private_environment

SCRIPT = "CIRCLE 0,0 5\nGETVAR SCREENSIZE\nZOOM E\nGETVAR VIEWSIZE\n"


class DisplayTest(unittest.TestCase):
    def run_hostcad(self, *args, display=None, stdin="", script=None):
        with tempfile.TemporaryDirectory() as home:
            env = private_environment(home)
            if display is not None:
                env = display.environment(env)
            if script is not None:
                path = os.path.join(home, "run.scr")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(script)
                args = (*args, "--script", path)
            return subprocess.run([HOSTCAD, *args], input=stdin, capture_output=True, text=True, env=env,
                                  timeout=60)

    def test_without_a_display_the_command_line_runs_and_says_why_once(self):
        done = self.run_hostcad(stdin="CIRCLE 0,0 5\nNEW\nN\n")
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(done.stderr.count("no display"), 1, done.stderr)
        self.assertIn("using the terminal", done.stderr)
        self.assertIn("Specify radius of circle: 5", done.stdout)

    def test_desktop_asked_for_without_a_display_is_an_error(self):
        done = self.run_hostcad("--desktop", stdin="QUIT\n")
        self.assertEqual(done.returncode, 2)
        self.assertIn("--desktop: no display", done.stderr)
        self.assertEqual(self.run_hostcad("--desktop", "--terminal").returncode, 2)

    def test_a_script_stays_headless_unless_the_desktop_is_asked_for(self):
        display = Display()
        self.addCleanup(display.stop)
        # The module's dialog takes its lines from the script while its window shows.
        script = SCRIPT + "LY\n0,0\n~type 1005 审图人\n~click 1003\n~wait 1\n~click 1004\n~close\nLIST L \n"
        options = ("--load", module("Zendra_2009.so"), "--audio", "virtual", "--virtual-time")
        headless = self.run_hostcad(*options, display=display, script=script)
        watched = self.run_hostcad("--desktop", *options, display=display, script=script)
        for done in (headless, watched):
            self.assertEqual(done.returncode, 0, done.stderr)
        # Pictures of a headless session have the default size; on the desktop the view's.
        self.assertIn("SCREENSIZE = 1024,768,0", headless.stdout)
        self.assertNotIn("SCREENSIZE = 1024,768,0", watched.stdout)
        lines = lambda out: [line for line in out.splitlines() if "SCREENSIZE" not in line and "VIEWSIZE" not in line]
        self.assertEqual(lines(watched.stdout), lines(headless.stdout))

    def test_only_a_session_on_the_desktop_loads_gtk(self):
        # A headless run does not pay for mapping GTK and the libraries it brings.
        display = Display()
        self.addCleanup(display.stop)
        cases = [(("--script",), False), (("--terminal",), False), (("--desktop", "--script"), True)]
        for args, loads in cases:
            with self.subTest(args=args), tempfile.TemporaryDirectory() as home:
                env = display.environment(private_environment(home))
                env["LD_DEBUG"] = "files"
                env["LD_DEBUG_OUTPUT"] = os.path.join(home, "loader")
                script = os.path.join(home, "run.scr")
                with open(script, "w", encoding="utf-8") as f:
                    f.write(SCRIPT)
                command = [HOSTCAD, *args] + ([script] if args[-1] == "--script" else [])
                done = subprocess.run(command, input=SCRIPT, capture_output=True, text=True, env=env, timeout=60)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertIn("VIEWSIZE", done.stdout)
                log = "".join(open(os.path.join(home, name), encoding="utf-8", errors="replace").read()
                              for name in os.listdir(home) if name.startswith("loader"))
                self.assertEqual("libgtk-3.so" in log, loads)

    def test_losing_the_display_keeps_the_unsaved_changes_beside_the_drawing(self):
        display = Display()
        self.addCleanup(display.stop)
        desktop = Desktop(display)
        self.addCleanup(desktop.close)
        drawing = os.path.join(desktop.home, "plan.dxf")
        desktop.command("SAVEAS " + drawing)
        desktop.command("LINE 0,0 30,40 ")
        display.stop()
        self.assertEqual(desktop.finish(), 1)
        recovered = os.path.join(desktop.home, "plan.recover.dxf")
        self.assertIn("unsaved changes are in " + recovered, desktop.errors.decode())
        (line,) = ezdxf.readfile(recovered).modelspace().query("LINE")
        self.assertEqual((tuple(line.dxf.start), tuple(line.dxf.end)), ((0, 0, 0), (30, 40, 0)))
        # The drawing itself is as it was saved.
        self.assertEqual(len(ezdxf.readfile(drawing).modelspace().query("LINE")), 0)

    def test_a_drawing_never_saved_is_kept_in_the_working_folder(self):
        display = Display()
        self.addCleanup(display.stop)
        desktop = Desktop(display)
        self.addCleanup(desktop.close)
        desktop.command("CIRCLE 5,5 2")
        display.stop()
        self.assertEqual(desktop.finish(), 1)
        self.assertIn("unsaved changes are in Drawing1.recover.dwg", desktop.errors.decode())
        recovered = os.path.join(desktop.home, "Drawing1.recover.dwg")
        copy = os.path.join(desktop.home, "copy.dxf")
        done = self.run_hostcad(recovered, script="SAVEAS %s\n" % copy)
        self.assertEqual(done.returncode, 0, done.stderr)
        (circle,) = ezdxf.readfile(copy).modelspace().query("CIRCLE")
        self.assertEqual((tuple(circle.dxf.center), circle.dxf.radius), ((5, 5, 0), 2))

    def test_losing_the_display_with_nothing_unsaved_writes_nothing(self):
        display = Display()
        self.addCleanup(display.stop)
        desktop = Desktop(display)
        self.addCleanup(desktop.close)
        desktop.command("SAVEAS " + os.path.join(desktop.home, "plan.dxf"))
        display.stop()
        self.assertEqual(desktop.finish(), 1)
        self.assertFalse(os.path.exists(os.path.join(desktop.home, "plan.recover.dxf")))
        self.assertNotIn("unsaved", desktop.errors.decode())


if __name__ == "__main__":
    unittest.main()
