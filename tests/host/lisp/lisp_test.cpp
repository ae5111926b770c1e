#include <gtest/gtest.h>

#include <fstream>

#include "cad/ed_command_stack.h"
#include "cad/rx_dictionary.h"
#include "lisp/interpreter.h"

namespace {

using hostcad::lisp::display;
using hostcad::lisp::Interpreter;
using hostcad::lisp::LispError;

// Text with several expressions gives the value of the last one; strings come back in quotes with
// their escapes.
std::string eval(const std::string& text) { return display(Interpreter::instance().evalText(text), true); }

// Catches only LispError; when nothing is thrown it returns a text that matches none of the
// expected messages, so the caller's check fails.
std::string errorOf(const std::string& text) {
  try {
    Interpreter::instance().evalText(text);
  } catch (const LispError& error) {
    return error.message;
  }
  return "no error";
}

TEST(Lisp, ExpressionsEvaluate) {
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {
      {"(+ 1 2 3)", "6"},
      {"(/ 7 2)", "3"},
      {"(/ 7 2.0)", "3.5"},
      {"(- 5)", "-5"},
      {"(strcat \"a\" \"\\\"b\\\"\" \"\\\\c\")", "\"a\\\"b\\\"\\\\c\""},
      {"(strlen \"语音\")", "2"},
      {"(setq x 4) (* x x)", "16"},
      {"(if (= 1 1) \"yes\" \"no\")", "\"yes\""},
      {"(if nil 1)", "nil"},
      {"(cond ((= 1 2) 1) (T 2))", "2"},
      {"(list 1 \"two\" 'three)", "(1 \"two\" THREE)"},
      {"(car (cdr '(1 2 3)))", "2"},
      {"(cons 0 '(1))", "(0 1)"},
      {"(defun sq (n) (* n n)) (sq 9)", "81"},
      {"(defun f (a / b) (setq b a) b) (f 3) b", "nil"},  // locals do not leak
      {"(setq i 0) (while (< i 5) (setq i (+ i 1))) i", "5"},
      {"(repeat 3 (setq i (+ i 1))) i", "8"},
      {"(and 1 nil)", "nil"},
      {"(or nil 2)", "T"},
      {"(not nil)", "T"},
      {"(itoa 42)", "\"42\""},
      {"(atoi \"17x\")", "17"},
      {"(strcase \"Zendra\")", "\"ZENDRA\""},
      {"; a comment\n (princ)", ""},
      // Past the range of integers arithmetic goes on in reals instead of overflowing.
      {"(+ 9223372036854775807 1)", "9.22337e+18"},
      {"(* 4294967296 4294967296)", "1.84467e+19"},
      {"(/ (- -9223372036854775807 1) -1)", "9.22337e+18"},
      {"(- (- -9223372036854775807 1))", "9.22337e+18"},
      {"(- 9223372036854775807 1)", "9223372036854775806"},
      {"(fix 3.7)", "3"},
      {"(fix -3.7)", "-3"},
      {"(fix 12)", "12"},
      {"(itoa -2.5)", "\"-2\""},
      {"(atoi \"99999999999999999999\")", "9223372036854775807"},
      {"(atoi \"-99999999999999999999\")", "-9223372036854775808"},
  };
  ::testing::internal::CaptureStdout();
  for (const auto& c : cases) EXPECT_EQ(eval(c.text), c.value) << c.text;
  ::testing::internal::GetCapturedStdout();
}

TEST(Lisp, PrintingGoesToTheCommandLine) {
  ::testing::internal::CaptureStdout();
  // princ writes the newline and the text as they are, while prin1 keeps the quotes around q.
  eval("(princ \"\\n菜单\") (prin1 \"q\") (princ 12)");
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n菜单\"q\"12");
}

TEST(Lisp, ErrorsSayWhatWentWrong) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"(nosuchfunction 1)", "no function definition: NOSUCHFUNCTION"},
      {"(+ 1 \"a\")", "bad argument type"},
      {"(/ 1 0)", "divide by zero"},
      {"(strcat \"open", "malformed string on input"},
      {"(list 1 2", "malformed list on input"},
      {")", "extra right paren on input"},
      {"(load \"/nonexistent/menu.lsp\")", "LOAD failed: \"/nonexistent/menu.lsp\""},
      {"(defun loop () (loop)) (loop)", "nested too deeply"},
      // Conversions to integers that have no integer to give.
      {"(itoa 1e300)", "value out of range in itoa: 1e+300"},
      {"(fix 1e19)", "value out of range in fix"},
      {"(fix -1e19)", "value out of range in fix"},
      // Values too big to print, compare or free safely, made a step at a time.
      {"(setq a nil) (repeat 50000 (setq a (list a)))", "list nested too deeply (more than 5000 levels)"},
      {"(setq a nil) (repeat 50000 (setq a (cons a nil)))", "list nested too deeply"},
      {"(setq s \"xxxxxxxxxxxxxxxx\") (repeat 30 (setq s (strcat s s)))", "string too long: 33554432 bytes"},
      {"(setq s (strcat \"a\")) (repeat 25 (setq s (strcat s s s))) (strlen s)", "string too long"},
  };
  for (const auto& c : cases)
    EXPECT_NE(errorOf(c.text).find(c.message), std::string::npos) << c.text << ": " << errorOf(c.text);
  // Just under the limits, values are made and shown.
  EXPECT_EQ(eval("(setq a nil) (repeat 4999 (setq a (list a))) (length a)"), "1");
  EXPECT_EQ(eval("(setq s \"xxxxxxxxxxxxxxxx\") (repeat 20 (setq s (strcat s s))) (strlen s)"), "16777216");
}

TEST(Lisp, LoadEvaluatesAFileAndAFileLoadingItselfStops) {
  std::string path = ::testing::TempDir() + "/self.lsp";
  // The file counts before it loads itself, so depth tells how many nested loads were let in: 32,
  // with the next one refused. The error does not undo the assignments, which is why depth can be
  // read afterwards.
  std::ofstream(path) << "(setq depth (+ depth 1))\n(load \"" << path << "\")\n";
  eval("(setq depth 0)");
  EXPECT_NE(errorOf("(load \"" + path + "\")").find("LOAD nested too deeply"), std::string::npos);
  EXPECT_EQ(eval("depth"), "32");

  std::string plain = ::testing::TempDir() + "/plain.lsp";
  std::ofstream(plain) << "(setq loaded \"yes\")";
  // Drops the four characters of ".lsp" to check that load finds the file without its extension.
  EXPECT_EQ(eval("(load \"" + plain.substr(0, plain.size() - 4) + "\") loaded"), "\"yes\"");
}

// Kept at namespace scope because the command handler is a plain function without arguments and
// can report only through a global.
int commandRuns = 0;
void countingCommand() { ++commandRuns; }

TEST(Lisp, CommandRunsRegisteredCommands) {
  auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
  stack->addCommand(u"LISPTEST", u"COUNTIT", u"COUNTIT", 0, countingCommand);
  ::testing::internal::CaptureStdout();
  // One call runs both names in turn, and the lower-case one matches too, which makes two runs.
  eval("(command \"countit\" \"COUNTIT\")");
  EXPECT_EQ(commandRuns, 2);
  EXPECT_NE(errorOf("(command \"NOSUCHCOMMAND\")").find("unknown command"), std::string::npos);
  ::testing::internal::GetCapturedStdout();
  // The registry's stack outlives the test, so the group must go or the command would stay
  // registered.
  stack->removeGroup(u"LISPTEST");
}

}  // namespace
