// The resource compiler refuses a script with a mistake, naming the file and the line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ui_test_support.h"

namespace {

// The status is the raw value of std::system, so only its being zero or not is used.
struct Outcome {
  int status;
  std::string messages;
};

// Runs the real compiler on a script in a directory named after the case, so cases do not
// overwrite each other's files. Both input streams are temporaries, closed before the command
// starts, and the messages come back through a file that takes the error output.
Outcome compile(const std::string& name, const std::string& script) {
  std::string dir = uitest::temporaryPath("rc-" + name);
  std::filesystem::create_directories(dir);
  std::ofstream(dir + "/script.rc") << script;
  // Starts with the BM mark of a bitmap and holds nothing else of use, so the case that names it
  // as an ICON must be refused.
  std::ofstream(dir + "/good.bmp") << "BMxxxx";
  std::string command = std::string(HOSTCAD_RC) + " " + dir + "/script.rc " + dir + "/out.cpp 2>" + dir + "/err.txt";
  int status = std::system(command.c_str());
  std::ifstream errors(dir + "/err.txt");
  std::stringstream text;
  text << errors.rdbuf();
  return {status, text.str()};
}

TEST(ResourceCompiler, RefusesMistakesNamingFileAndLine) {
  struct Case {
    std::string name, script, message;
  };
  const std::string head = "1 DIALOGEX 0, 0, 10, 10\nBEGIN\n";
  for (const Case& c : {
           Case{"kind", head + "  SLIDER \"x\", 1, 0, 0, 1, 1\nEND\n", "script.rc:3: unknown control kind SLIDER"},
           Case{"unclosed", head + "  LTEXT \"x\", 1, 0, 0, 1, 1\n", "script.rc:4: dialog is not closed with END"},
           Case{"name", head + "  LTEXT \"x\", IDC_NOWHERE, 0, 0, 1, 1\nEND\n",
                "script.rc:3: unknown name IDC_NOWHERE"},
           Case{"file", "5 BITMAP \"missing.bmp\"\n", "cannot read"},
           Case{"notbmp", "5 ICON \"good.bmp\"\n", "good.bmp is not an ICO file"},
           Case{"twice", "5 BITMAP \"good.bmp\"\n5 BITMAP \"good.bmp\"\n", "script.rc:2: resource 5 is defined twice"},
           Case{"string", head + "  LTEXT \"x, 1, 0, 0, 1, 1\nEND\n", "script.rc:3: string is not closed"},
           Case{"class", head + "  CONTROL \"\", 1, \"SysListView32\", 0, 0, 0, 1, 1\nEND\n",
                "script.rc:3: control class \"SysListView32\" is not Static, Button or Edit"},
       }) {
    SCOPED_TRACE(c.name);
    Outcome outcome = compile(c.name, c.script);
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.messages.find(c.message), std::string::npos) << outcome.messages;
  }
}

TEST(ResourceCompiler, AppliesControlDefaultsAndNot) {
  Outcome outcome = compile("ok",
                            "#define IDC_X 7\n1 DIALOGEX 0, 0, 10, 10\nCAPTION \"a\"\"b\"\nBEGIN\n"
                            "  EDITTEXT IDC_X, 1, 2, 3, 4, ES_READONLY | NOT WS_BORDER | NOT WS_TABSTOP\nEND\n");
  EXPECT_EQ(outcome.status, 0) << outcome.messages;
}

}  // namespace
