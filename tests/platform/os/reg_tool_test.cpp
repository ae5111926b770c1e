/*
 * Drives the registry command line tool in-process and checks its exit status, its printed text
 * and what it leaves in the hive. Commands go through reg(), which captures both output streams.
 * Where stored bytes or exact value types matter, the tests read or write the registry directly,
 * so that a mistake in the tool's parsing cannot be hidden by the same mistake in its display.
 * Exit status 0 means done, 1 that the key or value is missing or cannot be deleted, and 2 a usage
 * error.
 */
#include "os/reg_tool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "registry_fixture.h"

namespace {

class RegTool : public RegistryTest {
 protected:
  // Runs the tool; out and err hold what it printed.
  int reg(const std::vector<std::string>& args) {
    // Emptied on each run, so the streams hold only the last command's text; read them before the
    // next call.
    out.str("");
    err.str("");
    return platform::runRegTool(args, out, err);
  }
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(RegTool, SetThenQueryShowsEachTypeAndStoresItsBytes) {
  struct Case {
    const char* type;
    const char* data;
    const char* shown;
    std::vector<BYTE> stored;
  };
  // Strings are stored with their two-byte terminator, so an empty one takes two bytes. In a
  // REG_MULTI_SZ a typed \0 separates the strings, and an empty string ends the list. Numbers may
  // be typed signed or unsigned and are shown as hex with the signed reading: 4294967295 is stored
  // as ff ff ff ff and shown as -1.
  const Case cases[] = {
      {"REG_SZ", "Zhang San", "Zhang San", bytesOf(u"Zhang San")},
      {"REG_SZ", "\xe5\xbc\xa0\xe4\xb8\x89", "\xe5\xbc\xa0\xe4\xb8\x89", bytesOf(u"\u5f20\u4e09")},
      {"REG_SZ", "", "", {0, 0}},
      {"REG_EXPAND_SZ", "%TMPDIR%/x", "%TMPDIR%/x", bytesOf(u"%TMPDIR%/x")},
      {"REG_MULTI_SZ", "a\\0bc", "a\\0bc", {'a', 0, 0, 0, 'b', 0, 'c', 0, 0, 0, 0, 0}},
      {"REG_DWORD", "-8", "0xfffffff8 (-8)", {0xf8, 0xff, 0xff, 0xff}},
      {"REG_DWORD", "0x10", "0x10 (16)", {0x10, 0, 0, 0}},
      {"REG_DWORD", "4294967295", "0xffffffff (-1)", {0xff, 0xff, 0xff, 0xff}},
      {"REG_DWORD", "-2147483648", "0x80000000 (-2147483648)", {0, 0, 0, 0x80}},
      {"REG_QWORD", "0x100000000", "0x100000000 (4294967296)", {0, 0, 0, 0, 1, 0, 0, 0}},
      {"REG_QWORD", "-1", "0xffffffffffffffff (-1)", std::vector<BYTE>(8, 0xff)},
      {"REG_BINARY", "00ff10", "00FF10", {0x00, 0xff, 0x10}},
      {"REG_BINARY", "01,02, 0A", "01020A", {1, 2, 10}},
      {"REG_BINARY", "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.data);
    // Each case writes the same value again, so set must replace the type and size as well as the
    // data.
    ASSERT_EQ(reg({"set", "HKCU\\Software\\Pellox3", "value", c.type, c.data}), 0) << err.str();
    ASSERT_EQ(reg({"query", "HKCU\\Software\\Pellox3", "value"}), 0) << err.str();
    EXPECT_EQ(out.str(), std::string("HKEY_CURRENT_USER\\Software\\Pellox3\n    value    ") + c.type +
                             "    " + c.shown + "\n");
    Key key;
    ASSERT_ERROR(ERROR_SUCCESS, open(u"Software\\Pellox3", key));
    DWORD type = 0;
    std::vector<BYTE> data;
    // Read through the registry functions rather than the tool, which checks the bytes apart from
    // how they are shown.
    ASSERT_ERROR(ERROR_SUCCESS, query(key, u"value", type, data));
    EXPECT_EQ(data, c.stored);
  }
}

TEST_F(RegTool, DataThatDoesNotFitItsTypeIsAUsageError) {
  // The numbers lie just outside the range, which runs from -2147483648 to 4294967295 for a
  // REG_DWORD, or are no numbers at all. "abc" is valid hex but half a byte short, and REG_NONE is
  // a real type that set does not take.
  const std::vector<std::vector<std::string>> cases = {
      {"REG_DWORD", "abc"},
      {"REG_DWORD", "4294967296"},
      {"REG_DWORD", "-2147483649"},
      {"REG_DWORD", "0x"},
      {"REG_DWORD", "+1"},
      {"REG_DWORD", ""},
      {"REG_QWORD", "0x1ffffffffffffffff"},
      {"REG_BINARY", "abc"},
      {"REG_BINARY", "zz"},
      {"REG_FOO", "1"},
      {"REG_NONE", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(reg({"set", "HKCU\\Software\\Pellox3", "value", c[0], c[1]}), 2) << c[0] << " " << c[1];
    EXPECT_NE(err.str().find("usage:"), std::string::npos);
  }
  // The data is checked before the hive is opened for writing, so a refused command leaves no
  // folder or file behind.
  EXPECT_TRUE(configFolderEmpty());
}

TEST_F(RegTool, MissingKeysAndValuesExitWithOneAndSaySo) {
  EXPECT_EQ(reg({"query", "HKCU\\Software\\Pellox3"}), 1);
  EXPECT_EQ(err.str(), "reg: no such key: HKEY_CURRENT_USER\\Software\\Pellox3\n");
  EXPECT_EQ(reg({"delete", "HKCU\\Software\\Pellox3"}), 1);
  EXPECT_EQ(reg({"delete", "HKCU\\Software\\Pellox3", "name"}), 1);
  EXPECT_EQ(reg({"export", "HKCU\\Software\\Pellox3"}), 1);
  // Looking for, deleting or exporting something that is missing must not create the hive either.
  EXPECT_TRUE(configFolderEmpty());

  // Now the key exists, so the failures below concern the value alone and the message changes.
  ASSERT_EQ(reg({"set", "HKCU\\Software\\Pellox3", "viewName", "REG_DWORD", "1"}), 0);
  EXPECT_EQ(reg({"query", "HKCU\\Software\\Pellox3", "name"}), 1);
  EXPECT_EQ(err.str(), "reg: no value \"name\" under HKEY_CURRENT_USER\\Software\\Pellox3\n");
  EXPECT_EQ(reg({"query", "HKCU\\Software\\Pellox3", ""}), 1);
  EXPECT_EQ(err.str(), "reg: no value \"(Default)\" under HKEY_CURRENT_USER\\Software\\Pellox3\n");
  EXPECT_EQ(reg({"delete", "HKCU\\Software\\Pellox3", "name"}), 1);
  EXPECT_EQ(out.str(), "");
}

TEST_F(RegTool, QueryOfAKeyListsItsValuesThenItsSubKeys) {
  ASSERT_EQ(reg({"set", "HKEY_CURRENT_USER\\Software\\Pellox3", "name", "REG_SZ", "Li"}), 0);
  // The root may be written in full or as HKCU, in either case; output uses the full name.
  ASSERT_EQ(reg({"set", "hkcu\\Software\\Pellox3", "viewName", "REG_DWORD", "1"}), 0);
  ASSERT_EQ(reg({"set", "HKCU\\Software\\Pellox3\\VoiceREC", "top", "REG_DWORD", "-8"}), 0);
  ASSERT_EQ(reg({"set", "HKCU\\Software\\Pellox3\\VoicePlay", "left", "REG_DWORD", "3"}), 0);
  // The backslash at the end is ignored.
  ASSERT_EQ(reg({"query", "HKCU\\Software\\Pellox3\\"}), 0) << err.str();
  // Sub keys are listed by name, VoicePlay before VoiceREC although it was made later, and without
  // their own values.
  EXPECT_EQ(out.str(),
            "HKEY_CURRENT_USER\\Software\\Pellox3\n"
            "    name    REG_SZ    Li\n"
            "    viewName    REG_DWORD    0x1 (1)\n"
            "\n"
            "HKEY_CURRENT_USER\\Software\\Pellox3\\VoicePlay\n"
            "HKEY_CURRENT_USER\\Software\\Pellox3\\VoiceREC\n");
  // Names match regardless of case, and the value is printed as it was asked for, "Top", although
  // it was stored as "top".
  ASSERT_EQ(reg({"query", "HKCU\\Software\\Pellox3\\VoiceREC", "Top"}), 0);
  EXPECT_EQ(out.str(),
            "HKEY_CURRENT_USER\\Software\\Pellox3\\VoiceREC\n    Top    REG_DWORD    0xfffffff8 (-8)\n");
}

TEST_F(RegTool, DeleteRemovesAValueOrAWholeKey) {
  ASSERT_EQ(reg({"set", "HKCU\\Software\\Pellox3", "name", "REG_SZ", "Li"}), 0);
  ASSERT_EQ(reg({"set", "HKCU\\Software\\Pellox3", "viewName", "REG_DWORD", "1"}), 0);
  ASSERT_EQ(reg({"set", "HKCU\\Software\\Pellox3\\VoiceREC", "top", "REG_DWORD", "1"}), 0);
  EXPECT_EQ(reg({"delete", "HKCU\\Software\\Pellox3", "NAME"}), 0);
  EXPECT_EQ(reg({"query", "HKCU\\Software\\Pellox3", "name"}), 1);
  EXPECT_EQ(reg({"query", "HKCU\\Software\\Pellox3", "viewName"}), 0);
  // Without a value name the key goes together with its sub keys, while its parent stays.
  EXPECT_EQ(reg({"delete", "HKCU\\Software\\Pellox3"}), 0);
  EXPECT_EQ(reg({"query", "HKCU\\Software\\Pellox3\\VoiceREC"}), 1);
  EXPECT_EQ(reg({"query", "HKCU\\Software"}), 0);
  // The root itself cannot be deleted, and the refused attempt leaves what is below it in place.
  EXPECT_EQ(reg({"delete", "HKCU"}), 1);
  EXPECT_EQ(reg({"query", "HKCU\\Software"}), 0);
}

TEST_F(RegTool, ExportWritesTheRegistryEditorsTextForm) {
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  // Quotes and backslashes get a backslash in front when exported.
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, u"name", REG_SZ, bytesOf(u"\u5f20 \"Q\" C:\\x")));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"viewName", 0xfffffff8));
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, u"", REG_EXPAND_SZ, bytesOf(u"%A%")));
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, u"big", REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}));
  // A line break does not fit into a quoted string, so this REG_SZ is exported as hex(1), with its
  // bytes in UTF-16.
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, u"lines", REG_SZ, bytesOf(u"a\nb")));
  // Long enough to wrap: 22 bytes bring the first line to 78 characters with its backslash, and
  // the other 8 follow on an indented line.
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, u"blob", REG_BINARY, std::vector<BYTE>(30, 0xab)));
  Key rec;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3\\VoiceREC", rec));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(rec, u"top", 12));

  ASSERT_EQ(reg({"export", "HKCU\\Software\\Pellox3"}), 0) << err.str();
  // Values come in the order in which they were set, not by name, and the one without a name is
  // written as @.
  EXPECT_EQ(out.str(),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Pellox3]\n"
            "\"name\"=\"\xe5\xbc\xa0 \\\"Q\\\" C:\\\\x\"\n"
            "\"viewName\"=dword:fffffff8\n"
            "@=hex(2):25,00,41,00,25,00,00,00\n"
            "\"big\"=hex(b):01,00,00,00,00,00,00,00\n"
            "\"lines\"=hex(1):61,00,0a,00,62,00,00,00\n"
            "\"blob\"=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\n"
            "  ab,ab,ab,ab,ab,ab,ab,ab\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Pellox3\\VoiceREC]\n"
            "\"top\"=dword:0000000c\n"
            "\n");

  ASSERT_EQ(reg({"export"}), 0) << err.str();
  // Compares only the beginning: rfind with position 0 can match nowhere else. The root and
  // Software have no values, yet each gets its own heading.
  EXPECT_EQ(out.str().rfind("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\n"
                            "[HKEY_CURRENT_USER\\Software]\n\n[HKEY_CURRENT_USER\\Software\\Pellox3]\n",
                            0),
            0u)
      << out.str();
}

TEST_F(RegTool, ExportOfAnEmptyAccountCreatesNothing) {
  ASSERT_EQ(reg({"export"}), 0) << err.str();
  // The root is printed although there is no hive to read it from.
  EXPECT_EQ(out.str(), "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER]\n\n");
  EXPECT_TRUE(configFolderEmpty());
}

TEST_F(RegTool, BadCommandLinesAreUsageErrors) {
  // Covers no command, an unknown one, another root or none, and too few or too many arguments.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"list"},
      {"query"},
      {"query", "HKLM\\Software"},
      {"query", "Software\\Pellox3"},
      {"set", "HKCU\\Software", "name", "REG_SZ"},
      {"delete", "HKCU\\a", "b", "c"},
      {"export", "HKCU", "extra"},
  };
  for (const auto& args : cases) {
    // The first case has no arguments, so args[0] may be used for the message only after the check
    // for empty.
    EXPECT_EQ(reg(args), 2) << (args.empty() ? "(nothing)" : args[0]);
    EXPECT_NE(err.str().find("usage: hostcad reg"), std::string::npos);
  }
}

}  // namespace
