"""Demand loading and the menu script, across separate runs of hostcad with one settings folder."""

import os
import shutil
import tempfile
import unittest

from hostcad_run import module, run_script

LOADED = "TovrinZendra加载成功！"
MENU = "语音标记菜单已加载"


class DemandLoading(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()

    def tearDown(self):
        self.home.cleanup()

    def run_host(self, script, *args):
        return run_script(script, *args, home=self.home.name)

    def test_a_module_loaded_once_comes_back_by_itself(self):
        first = self.run_host("ARX\nQUIT\n", "--load", module("Zendra_2009.so"))
        self.assertIn("PelloxVoice  " + os.path.realpath(module("Zendra_2009.so")) + "  load reasons 7", first.stdout)
        self.assertIn("command Zendra  local LY", first.stdout)
        self.assertIn("group PelloxVoice", first.stdout)

        second = self.run_host("LY\n^C\nQUIT\n")
        self.assertEqual(second.stdout.count(LOADED), 1, second.stdout)
        self.assertNotIn("Unknown command", second.stderr)
        self.assertEqual(second.returncode, 0, second.stderr)

    def test_the_menu_script_beside_the_module_is_loaded_with_the_drawing(self):
        for folder in ["deep/er/still deeper", 'with "quote"']:
            with self.subTest(folder=folder):
                place = os.path.join(self.home.name, folder)
                os.makedirs(place, exist_ok=True)
                copy = os.path.join(place, "Zendra_2009.so")
                shutil.copy(module("Zendra_2009.so"), copy)
                shutil.copy(module("loadMenu_2007-2009.lsp"), place)
                run = self.run_host("YY\n^C\nQUIT\n", "--load", copy)
                self.assertIn(MENU, run.stdout)
                self.assertNotIn("error", run.stderr)
                self.assertNotIn("Unknown command", run.stderr)  # the menu's alias is known

    def test_every_drawing_loads_the_menu_again(self):
        run = self.run_host("NEW\nNEW\nQUIT\n", "--load", module("Zendra_2009.so"))
        self.assertEqual(run.stdout.count(MENU), 3, run.stdout)

    def test_a_drawing_that_loads_the_module_hears_of_itself_once(self):
        drawing = os.path.join(self.home.name, "mark.dwg")
        self.run_host("-NEWOBJECT PelloxVoice\nSAVEAS %s\nQUIT\n" % drawing, "--load", module("Zendra_2009.so"))
        key = "HKCU\\Software\\hostcad\\Applications\\PelloxVoice"
        # A file cut short loads the module and then fails: the drawing that stays is announced.
        cut = os.path.join(self.home.name, "cut.dwg")
        with open(drawing, "rb") as whole, open(cut, "wb") as part:
            data = whole.read()
            part.write(data[:len(data) * 2 // 3])
        for script in ["OPEN %s\nQUIT\n" % drawing, "QUIT\n", "OPEN %s\nQUIT\n" % cut]:
            with self.subTest(script=script):
                # Loaded only for the objects of its class, while the drawing is read (the module
                # asks for start-up loading again each time it loads).
                run = self.run_host("REG set %s LOADCTRLS REG_DWORD 1\nQUIT\n" % key)
                self.assertEqual(run.returncode, 0, run.stderr)
                args = [] if script.startswith("OPEN") else [drawing]
                run = self.run_host(script, *args)
                self.assertEqual(run.stdout.count(LOADED), 1, run.stdout)
                self.assertEqual(run.stdout.count(MENU), 1, run.stdout)
                self.assertEqual(run.returncode, 1 if cut in script else 0, run.stderr)

    def test_a_dxf_drawing_loads_the_module_its_class_section_asks_for(self):
        drawing = os.path.join(self.home.name, "mark.dxf")
        self.run_host("-NEWOBJECT PelloxVoice\nSAVEAS %s\nQUIT\n" % drawing, "--load", module("Zendra_2009.so"))
        key = "HKCU\\Software\\hostcad\\Applications\\PelloxVoice"
        # Loaded for the objects of its class alone; with no load reason the mark stays a proxy.
        for reasons, loads in [(1, 1), (0, 0)]:
            with self.subTest(reasons=reasons):
                run = self.run_host("REG set %s LOADCTRLS REG_DWORD %d\nQUIT\n" % (key, reasons))
                self.assertEqual(run.returncode, 0, run.stderr)
                run = self.run_host("QUIT\n", drawing)
                self.assertEqual(run.stdout.count(LOADED), loads, run.stdout)
                self.assertEqual(run.returncode, 0, run.stderr)

    def test_no_menu_script_means_nothing_is_queued(self):
        place = os.path.join(self.home.name, "bare")
        os.makedirs(place)
        copy = os.path.join(place, "Zendra_2009.so")
        shutil.copy(module("Zendra_2009.so"), copy)
        run = self.run_host("QUIT\n", "--load", copy)
        self.assertIn(LOADED, run.stdout)
        self.assertNotIn(MENU, run.stdout)
        self.assertEqual(run.returncode, 0, run.stderr)

    def test_later_releases_load_the_other_script_and_earlier_ones_none(self):
        cases = [("18", "（2010-2021）"), ("16", None)]
        for release, marker in cases:
            with self.subTest(release=release):
                run = self.run_host("QUIT\n", "--release", release, "--load", module("Zendra_2009.so"))
                if marker:
                    self.assertIn(marker, run.stdout)
                else:
                    self.assertNotIn(MENU, run.stdout)


if __name__ == "__main__":
    unittest.main()
