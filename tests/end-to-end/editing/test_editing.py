import os
import tempfile
import unittest

import ezdxf

from hostcad_run import module, run_script

LINK = "热点链接[1][]"


def run(script):
    """Runs the script with the voice mark module loaded; a script ends with QUIT."""
    return run_script(script + "\nQUIT\n", "--load", module("Zendra_2009.so"))


def after(text, marker):
    return text.split(marker, 1)[1]


class Editing(unittest.TestCase):
    def check_clean(self, done):
        self.assertEqual(done.stderr, "")
        self.assertEqual(done.returncode, 0)

    def test_a_mark_is_picked_moved_and_listed_where_it_went(self):
        done = run("-NEWOBJECT PelloxVoice\n"
                   "LIST 0,0 \n"
                   "MOVE 0,0  0,0 100,50\n"
                   "LIST W 90,40 110,60 \n"
                   "LIST C -5,-5 5,5 \n")
        self.check_clean(done)
        listings = done.stdout.split("Command: LIST")
        self.assertIn("\n" + LINK, listings[1])
        self.assertIn("\n" + LINK, listings[2])
        self.assertNotIn(LINK, listings[3])
        self.assertIn("0 found, 0 total", listings[3])

    def test_a_mark_cannot_be_exploded_and_erase_then_oops_brings_it_back(self):
        done = run("-NEWOBJECT PelloxVoice\n"
                   "EXPLODE 0,0 \n"
                   "LIST ALL \n"
                   "ERASE 0,0 \n"
                   "LIST ALL \n"
                   "OOPS\n"
                   "LIST ALL \n")
        self.check_clean(done)
        self.assertIn("1 object(s) could not be exploded.", done.stdout)
        listings = done.stdout.split("Command: LIST")
        self.assertIn(LINK, listings[1])
        self.assertNotIn(LINK, listings[2])
        self.assertIn(LINK, listings[3])

    def test_windows_catch_what_lies_inside_and_crossings_what_they_touch(self):
        done = run("LINE 0,0 10,0 \n"
                   "LINE 0,20 30,20 \n"
                   "LIST W -1,-1 15,25 \n"
                   "LIST C -1,-1 15,25 \n"
                   "LIST ALL R 0,20 \n")
        self.check_clean(done)
        window, crossing, removed = done.stdout.split("Command: LIST")[1:]
        self.assertEqual(window.count("LINE  Layer"), 1)
        self.assertIn("to point,   X=10  Y=0", window)
        self.assertEqual(crossing.count("LINE  Layer"), 2)
        self.assertIn("1 found, 1 removed, 1 total", removed)
        self.assertEqual(removed.count("LINE  Layer"), 1)
        self.assertIn("to point,   X=10  Y=0", removed)

    def test_select_makes_the_pick_first_set_of_the_next_command_only(self):
        done = run("-NEWOBJECT PelloxVoice\n"
                   "SELECT 0,0 \n"
                   "LIST\n"
                   "SETVAR PICKFIRST 0\n"
                   "SELECT 0,0 \n"
                   "LIST P \n")
        self.check_clean(done)
        first, second = done.stdout.split("Command: LIST")[1:]
        first = first.split("Command: SETVAR")[0]
        self.assertNotIn("Select objects:", first)
        self.assertIn(LINK, first)
        self.assertIn("Select objects: P", second)
        self.assertIn(LINK, second)

    def test_points_typed_in_a_rotated_ucs_land_in_world_coordinates(self):
        done = run("UCS Z 90\n"
                   "LINE 0,0 10,0 \n"
                   "GETVAR UCSXDIR\n"
                   "UCS W\n"
                   "GETVAR WORLDUCS\n"
                   "LIST L \n")
        self.check_clean(done)
        self.assertIn("UCSXDIR = 6.123234e-17,1,0", done.stdout)
        self.assertIn("WORLDUCS = 1", done.stdout)
        listing = after(done.stdout, "Command: LIST")
        self.assertRegex(listing, r"to point,   X=[-0-9.e]+  Y=10  Z=0")

    def test_copies_rotations_scales_and_grips_of_lines(self):
        # The copy is the last object made; the original is turned about its start.
        done = run("LINE 0,0 10,0 \n"
                   "COPY L  0,0 0,100 \n"
                   "ROTATE 5,0  0,0 90\n"
                   "SCALE 5,100  0,100 2\n"
                   "GRIPEDIT 10,100 20,100 30,105\n"
                   "LIST ALL \n")
        self.check_clean(done)
        listing = after(done.stdout, "Command: LIST")
        self.assertEqual(listing.count("LINE  Layer"), 2)
        self.assertRegex(listing, r"to point,   X=[-0-9.e]+  Y=10  Z=0")
        self.assertIn("from point, X=0  Y=100  Z=0", listing)
        self.assertIn("to point,   X=30  Y=105  Z=0", listing)

    def test_mirror_copies_a_mark_that_makes_no_transformed_copy_of_itself(self):
        # The mark at 10,20 is mirrored in the X axis; keeping the source makes a second mark.
        cases = [("N", 2, 1), ("Y", 1, 0)]
        for erase, total, at_source in cases:
            with self.subTest(erase=erase):
                done = run("-NEWOBJECT PelloxVoice\n"
                           "MOVE 0,0  0,0 10,20\n"
                           "MIRROR 10,20  0,0 1,0 %s\n"
                           "LIST ALL \n"
                           "LIST C 9,-21 11,-19 \n"
                           "LIST C 9,19 11,21 \n" % erase)
                self.check_clean(done)
                everything, mirrored, source = done.stdout.split("Command: LIST")[1:]
                self.assertEqual(everything.count(LINK), total, everything)
                self.assertEqual(mirrored.count(LINK), 1, mirrored)
                self.assertEqual(source.count(LINK), at_source, source)
                self.assertNotIn("could not be mirrored", done.stdout)

    def test_mirror_says_which_objects_it_could_not_mirror(self):
        # Without their module the marks are proxies, which cannot be copied or changed.
        done = run("-NEWOBJECT PelloxVoice\n"
                   "LINE 0,0 10,0 \n"
                   "ARXUNLOAD Zendra_2009\n"
                   "MIRROR ALL  0,-5 1,-5 N\n"
                   "LIST ALL \n")
        self.check_clean(done)
        self.assertIn("1 object(s) could not be mirrored.", done.stdout)
        self.assertEqual(after(done.stdout, "Command: LIST").count("LINE  Layer"), 2)

    def test_transparent_commands_run_at_a_prompt_and_others_are_refused(self):
        refused = "** That command may not be invoked transparently **"
        cases = [
            # A transparent command runs, and the prompt it interrupted is asked again.
            ("LINE 0,0 'ZendraPlay 0,0 10,0 \n", ["Resuming LINE command.\nSpecify next point: 10,0"], 1, False),
            ("MOVE 'ZendraPlay 0,0 0,0 \n0,0 5,5\n", ["Resuming MOVE command.\nSelect objects: 0,0"], 0, False),
            # Others are refused where they were typed, and the command goes on.
            ("LINE 0,0 'LINE 10,0 'ERASE 20,0 \n", [refused + "\nSpecify next point: 10,0"], 2, False),
            ("LINE 0,0 'ZendraPlay 'ZendraPlay 0,0 10,0 \n",
             ["** Transparent commands cannot be nested **", "Resuming LINE command."], 1, False),
            ("LINE 0,0 'NOSUCH 10,0 \n", [], 1, 'Unknown command "NOSUCH".'),
            # At the command prompt the apostrophe asks for the command itself.
            ("'LINE 0,0 10,0 \n", [], 1, False),
        ]
        for script, shown, lines, error in cases:
            with self.subTest(script=script):
                done = run("-NEWOBJECT PelloxVoice\n" + script + "LIST ALL \n")
                for text in shown:
                    self.assertIn(text, done.stdout)
                self.assertEqual(after(done.stdout, "Command: LIST").count("LINE  Layer"), lines, done.stdout)
                if error:
                    self.assertIn(error, done.stderr)
                else:
                    self.assertEqual(done.stderr, "")
                self.assertEqual(done.returncode, 1 if error else 0, done.stderr)
                self.assertNotIn("Invalid point", done.stdout)

    def test_the_view_twist_and_the_spaces_of_a_layout(self):
        done = run("DVIEW  TW 90 \n"
                   "GETVAR VIEWTWIST\n"
                   "MSPACE\n"
                   "SETVAR TILEMODE 0\n"
                   "GETVAR CVPORT\n"
                   "MSPACE\n"
                   "GETVAR CVPORT\n"
                   "PSPACE\n"
                   "GETVAR CVPORT\n"
                   "SETVAR TILEMODE 1\n"
                   "GETVAR CVPORT\n")
        self.check_clean(done)
        self.assertIn("VIEWTWIST = 1.5707963", done.stdout)
        self.assertIn("** Command not allowed in Model Tab **", done.stdout)
        self.assertEqual([line.split(" = ")[1] for line in done.stdout.splitlines() if line.startswith("CVPORT = ")],
                         ["1", "2", "1", "2"])

    def test_in_a_layout_new_entities_go_to_the_sheet_or_through_the_viewport_to_the_model(self):
        with tempfile.TemporaryDirectory() as folder:
            saved = os.path.join(folder, "spaces.dxf")
            done = run("SETVAR TILEMODE 0\n"
                       "LINE 0,0 10,0 \n"
                       "MSPACE\n"
                       "LINE 0,0 20,0 \n"
                       "LIST ALL \n"
                       "PSPACE\n"
                       "CIRCLE 5,5 2\n"
                       f"SAVEAS {saved}\n"
                       f"OPEN {saved}\n"
                       "GETVAR CVPORT\n")
            self.check_clean(done)
            listing = after(done.stdout, "Command: LIST").split("Command: PSPACE")[0]
            self.assertIn("1 found, 1 total", listing)
            self.assertIn("to point,   X=20  Y=0", listing)
            # A drawing saved in a layout opens on the sheet.
            self.assertIn("CVPORT = 1", done.stdout)
            drawing = ezdxf.readfile(saved)
            self.assertEqual([tuple(e.dxf.end)[:2] for e in drawing.modelspace()], [(20, 0)])
            sheet = drawing.layouts.active_layout()
            self.assertEqual([e.dxftype() for e in sheet], ["LINE", "CIRCLE"])
            self.assertEqual(tuple(next(iter(sheet)).dxf.end)[:2], (10, 0))

    def test_undo_takes_back_one_command_at_a_time(self):
        done = run("LINE 0,0 10,0 \n"
                   "LINE 0,20 30,20 \n"
                   "MOVE ALL  0,0 5,5\n"
                   "ERASE ALL \n"
                   "U\n"
                   "LIST ALL \n"
                   "UNDO 2\n"
                   "LIST ALL \n"
                   "UNDO 5\n")
        self.check_clean(done)
        self.assertIn("\nERASE\n", done.stdout)
        first, second = done.stdout.split("Command: LIST")[1:]
        self.assertIn("from point, X=5  Y=5  Z=0", first)
        self.assertIn("from point, X=0  Y=0  Z=0", second)
        self.assertEqual(second.count("LINE  Layer"), 1)
        self.assertIn("Everything has been undone", after(second, "Command: UNDO"))

    def test_object_snap_overrides_and_running_modes(self):
        done = run("LINE 0,0 100,0 \n"
                   "CIRCLE 50,50 10\n"
                   "LINE end 98,3 cen 45,45 \n"
                   "SETVAR OSNAPCOORD 0\n"
                   "SETVAR APERTURE 1\n"
                   "SETVAR OSMODE 2\n"
                   "LINE 52,1 non 52,1 \n"
                   "LIST L \n"
                   "LIST 90,10 \n")
        self.check_clean(done)
        snapped, running = done.stdout.split("Command: LIST")[1:]
        self.assertIn("from point, X=50  Y=0  Z=0", snapped)
        self.assertIn("to point,   X=52  Y=1  Z=0", snapped)
        self.assertIn("from point, X=100  Y=0  Z=0", running)
        self.assertIn("to point,   X=50  Y=50  Z=0", running)

    def test_object_snap_finds_nothing_on_a_mark(self):
        done = run("-NEWOBJECT PelloxVoice\n"
                   "SETVAR OSNAPCOORD 0\n"
                   "SETVAR OSMODE 1023\n"
                   "LINE end 1,1 nea 3,3 \n"
                   "LINE cen 2,2 qua 1,0 \n"
                   "LIST ALL R 0,0 \n")
        self.check_clean(done)
        listing = after(done.stdout, "Command: LIST")
        self.assertIn("from point, X=1  Y=1  Z=0", listing)
        self.assertIn("to point,   X=3  Y=3  Z=0", listing)

    def test_chprop_refuses_a_layer_the_drawing_does_not_have(self):
        done = run("LINE 0,0 10,0 \n"
                   "CHPROP L  LA NOSUCHLAYER \n"
                   "CHPROP L  LA 0 LW 0.3 C 2 LT Continuous S 2 \n")
        self.check_clean(done)
        self.assertEqual(done.stdout.count("1 object(s) could not be changed."), 1)


if __name__ == "__main__":
    unittest.main()
