#include "os/reg_tool.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "registry_fixture.h"
#include "text/utf.h"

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
    ASSERT_EQ(reg({"set", "HKCU\\Software\\Pellox3", "value", c.type, c.data}), 0) << err.str();
    ASSERT_EQ(reg({"query", "HKCU\\Software\\Pellox3", "value"}), 0) << err.str();
    EXPECT_EQ(out.str(),
              std::string("HKEY_CURRENT_USER\\Software\\Pellox3\n    value    ") + c.type + "    " + c.shown + "\n");
    Key key;
    ASSERT_ERROR(ERROR_SUCCESS, open(u"Software\\Pellox3", key));
    DWORD type = 0;
    std::vector<BYTE> data;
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
  ASSERT_EQ(reg({"set", "hkcu\\Software\\Pellox3", "viewName", "REG_DWORD", "1"}), 0);
  ASSERT_EQ(reg({"set", "HKCU\\Software\\Pellox3\\VoiceREC", "top", "REG_DWORD", "-8"}), 0);
  ASSERT_EQ(reg({"set", "HKCU\\Software\\Pellox3\\VoicePlay", "left", "REG_DWORD", "3"}), 0);
  ASSERT_EQ(reg({"query", "HKCU\\Software\\Pellox3\\"}), 0) << err.str();
  EXPECT_EQ(out.str(),
            "HKEY_CURRENT_USER\\Software\\Pellox3\n"
            "    name    REG_SZ    Li\n"
            "    viewName    REG_DWORD    0x1 (1)\n"
            "\n"
            "HKEY_CURRENT_USER\\Software\\Pellox3\\VoicePlay\n"
            "HKEY_CURRENT_USER\\Software\\Pellox3\\VoiceREC\n");
  ASSERT_EQ(reg({"query", "HKCU\\Software\\Pellox3\\VoiceREC", "Top"}), 0);
  EXPECT_EQ(out.str(), "HKEY_CURRENT_USER\\Software\\Pellox3\\VoiceREC\n    Top    REG_DWORD    0xfffffff8 (-8)\n");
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

// Reads the export form back the way a registry editor imports it: sections, quoted names with
// their escapes, and values in each form the export writes.
struct ReadBack {
  std::map<std::string, std::map<std::string, std::pair<DWORD, std::vector<BYTE>>>> keys;
  std::string error;
};

std::string unquote(const std::string& line, std::size_t& at) {
  std::string out;
  for (++at; at < line.size() && line[at] != '"'; ++at) {
    if (line[at] == '\\' && at + 1 < line.size()) {
      const char c = line[++at];
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
    } else {
      out += line[at];
    }
  }
  ++at;
  return out;
}

std::vector<BYTE> hexBytes(const std::string& text) {
  std::vector<BYTE> out;
  std::istringstream in(text);
  std::string pair;
  while (std::getline(in, pair, ',')) out.push_back(static_cast<BYTE>(std::stoul(pair, nullptr, 16)));
  return out;
}

ReadBack readExport(const std::string& text) {
  ReadBack back;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  std::string section;
  while (std::getline(in, line)) {
    while (!line.empty() && line.back() == '\\') {
      std::string more;
      std::getline(in, more);
      line.pop_back();
      line += more.substr(more.find_first_not_of(' '));
    }
    if (line.empty()) continue;
    if (line.front() == '[') {
      section = line.substr(1, line.size() - 2);
      if (back.keys.count(section) != 0) back.error = "section twice: " + section;
      back.keys[section];
      continue;
    }
    std::size_t at = 0;
    const std::string name = line[0] == '@' ? (at = 1, std::string()) : unquote(line, at);
    if (at >= line.size() || line[at] != '=') {
      back.error = "not a value line: " + line;
      continue;
    }
    const std::string form = line.substr(at + 1);
    std::pair<DWORD, std::vector<BYTE>> value;
    if (form.front() == '"') {
      std::size_t from = 0;
      const std::u16string data = platform::fromUtf8(unquote(form, from));
      value = {REG_SZ, bytesOf(data)};
    } else if (form.rfind("dword:", 0) == 0) {
      const auto number = static_cast<DWORD>(std::stoul(form.substr(6), nullptr, 16));
      value = {REG_DWORD,
               {static_cast<BYTE>(number), static_cast<BYTE>(number >> 8), static_cast<BYTE>(number >> 16),
                static_cast<BYTE>(number >> 24)}};
    } else if (form.rfind("hex:", 0) == 0) {
      value = {REG_BINARY, hexBytes(form.substr(4))};
    } else {
      const std::size_t close = form.find("):");
      const auto type = static_cast<DWORD>(std::stoul(form.substr(4, close - 4), nullptr, 16));
      value = {type, hexBytes(form.substr(close + 2))};
    }
    if (back.keys[section].count(name) != 0) back.error = "value twice: " + name;
    back.keys[section][name] = value;
  }
  return back;
}

TEST_F(RegTool, AnExportReadsBackAsExactlyTheKeysAndValuesThatWereThere) {
  // Names that a raw export would turn into sections or values of their own.
  const std::u16string names[] = {
      u"plain",
      u"a\n[HKEY_CURRENT_USER\\Software\\Injected]\n\"evil\"=dword:00000001",
      u"carriage\rreturn",
      u"quote \" and backslash \\ and \\n as text",
      u"\n",
      u"[HKEY_CURRENT_USER\\Software\\Pellox3\\VoiceREC]",
  };
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  std::map<std::string, std::pair<DWORD, std::vector<BYTE>>> expected;
  DWORD number = 1;
  for (const std::u16string& name : names) {
    ASSERT_ERROR(ERROR_SUCCESS, setDword(key, name.c_str(), number));
    expected[platform::toUtf8(name)] = {REG_DWORD, {static_cast<BYTE>(number), 0, 0, 0}};
    ++number;
  }
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, u"text\nname", REG_SZ, bytesOf(u"line one\nline two")));
  expected["text\nname"] = {REG_SZ, bytesOf(u"line one\nline two")};
  ASSERT_ERROR(ERROR_SUCCESS, setBytes(key, u"", REG_SZ, bytesOf(u"default")));
  expected[""] = {REG_SZ, bytesOf(u"default")};

  ASSERT_EQ(reg({"export", "HKCU\\Software\\Pellox3"}), 0) << err.str();
  const ReadBack back = readExport(out.str());
  EXPECT_EQ(back.error, "");
  ASSERT_EQ(back.keys.size(), 1u) << out.str();
  ASSERT_EQ(back.keys.begin()->first, "HKEY_CURRENT_USER\\Software\\Pellox3");
  EXPECT_EQ(back.keys.begin()->second, expected) << out.str();
}

TEST_F(RegTool, KeyNamesWithControlCharactersAreRefusedAndNeverExportedWrong) {
  Key key;
  for (const char16_t* name : {u"Software\\a\nb", u"Software\\a\rb", u"Software\\tab\there", u"Software\\x\x7f"}) {
    SCOPED_TRACE(platform::toUtf8(name));
    EXPECT_ERROR(ERROR_INVALID_NAME, create(name, key));
  }
  EXPECT_EQ(reg({"set", "HKCU\\Software\\a\nb", "v", "REG_DWORD", "1"}), 1);
  ASSERT_ERROR(ERROR_SUCCESS, create(u"Software\\Pellox3", key));
  ASSERT_ERROR(ERROR_SUCCESS, setDword(key, u"kept", 1));
  ASSERT_EQ(reg({"export"}), 0) << err.str();
  EXPECT_EQ(out.str().find("a\nb"), std::string::npos);

  // A hive written by other means may hold such a name already: the export says so and
  // writes nothing rather than a text that reads back as other keys.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(hiveFile().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // The tool's last export keeps a read open for a moment; this write waits for it to end.
  sqlite3_busy_timeout(db, 10000);
  EXPECT_EQ(sqlite3_exec(db,
                         "INSERT INTO keys (parent, name, folded, written) SELECT id, "
                         "'x' || char(10) || '[HKEY_CURRENT_USER\\Injected]', 'X' || char(10) || "
                         "'[HKEY_CURRENT_USER\\INJECTED]', 0 FROM keys WHERE folded = 'PELLOX3'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(reg({"export"}), 1);
  EXPECT_EQ(out.str(), "");
  EXPECT_NE(err.str().find("line break"), std::string::npos) << err.str();
}

TEST_F(RegTool, QueryShowsControlCharactersEscapedSoEachValueStaysOnOneLine) {
  struct Case {
    const char* name;
    const char* type;
    const char* data;
    const char* shown;  // the value's line
  };
  const Case cases[] = {
      {"two\nlines", "REG_SZ", "first\r\nsecond", "    two\\nlines    REG_SZ    first\\r\\nsecond"},
      {"tab", "REG_SZ", "a\tb", "    tab    REG_SZ    a\\tb"},
      {"escape", "REG_SZ", "\x1b[2Jcleared", "    escape    REG_SZ    \\x1B[2Jcleared"},
      {"next line \xc2\x85", "REG_EXPAND_SZ", "x\x7fy", "    next line \\x85    REG_EXPAND_SZ    x\\x7Fy"},
      {"parts", "REG_MULTI_SZ", "one\n\\0two", "    parts    REG_MULTI_SZ    one\\n\\0two"},
      {"\xe5\xa7\x93\xe5\x90\x8d", "REG_SZ", "C:\\plans\\\xe5\x9b\xbe",
       "    \xe5\xa7\x93\xe5\x90\x8d    REG_SZ    C:\\plans\\\xe5\x9b\xbe"},
  };
  std::string all = "HKEY_CURRENT_USER\\Software\\Lines\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    ASSERT_EQ(reg({"set", "HKCU\\Software\\Lines", c.name, c.type, c.data}), 0) << err.str();
    ASSERT_EQ(reg({"query", "HKCU\\Software\\Lines", c.name}), 0) << err.str();
    EXPECT_EQ(out.str(), std::string("HKEY_CURRENT_USER\\Software\\Lines\n") + c.shown + "\n");
    all += std::string(c.shown) + "\n";
  }
  // The whole key: one line for its name and one for each value, in the order they were set.
  ASSERT_EQ(reg({"query", "HKCU\\Software\\Lines"}), 0) << err.str();
  EXPECT_EQ(out.str(), all);
  // The data itself is stored as given.
  Key key;
  ASSERT_ERROR(ERROR_SUCCESS, open(u"Software\\Lines", key));
  DWORD type = 0;
  std::vector<BYTE> data;
  ASSERT_ERROR(ERROR_SUCCESS, query(key, u"two\nlines", type, data));
  EXPECT_EQ(data, bytesOf(u"first\r\nsecond"));
  // The help says how.
  reg({});
  EXPECT_NE(err.str().find("escaped"), std::string::npos) << err.str();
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
