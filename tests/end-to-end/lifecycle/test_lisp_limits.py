"""One-line LISP inputs that go too far end that expression with an error, never the session."""

import unittest

from hostcad_run import run_script


class LispLimits(unittest.TestCase):
    def test_lines_that_go_too_far_fail_and_the_session_goes_on(self):
        cases = [
            ("(" * 50000 + ")" * 50000, "expression nested too deeply"),
            ("(setq a nil) (repeat 1000000 (setq a (list a)))", "list nested too deeply"),
            ('(setq s "xxxxxxxxxxxxxxxx") (repeat 30 (setq s (strcat s s)))', "string too long"),
            # Each string fits, but the list's printed form would not.
            ('(setq s "xxxxxxxxxxxxxxxx") (repeat 20 (setq s (strcat s s))) (setq l nil)'
             " (repeat 10 (setq l (cons s l)))", "value too large to show"),
            ("(itoa 1e300)", "value out of range in itoa"),
            ("(fix -1e19)", "value out of range in fix"),
            ('(setvar "OSMODE" 65537)', 'rejected function: (setvar "OSMODE" 65537): value out of range'),
        ]
        for line, told in cases:
            with self.subTest(line=line[:40]):
                run = run_script(line + '\n(princ "still here")\nGETVAR OSMODE\nQUIT\n', timeout=120)
                self.assertIn("LISP error: " + told, run.stderr)
                self.assertIn("still here", run.stdout)
                self.assertIn("OSMODE = 4133", run.stdout)
                self.assertEqual(run.returncode, 1, run.stderr)

    def test_whole_numbers_past_the_integer_range_are_worked_as_reals(self):
        run = run_script("(+ 9223372036854775807 1)\n(fix 2.9)\nQUIT\n")
        self.assertIn("9.22337e+18", run.stdout)
        self.assertIn("\n2\n", run.stdout)
        self.assertEqual(run.returncode, 0, run.stderr)


if __name__ == "__main__":
    unittest.main()
