#include "os/reg_tool.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>

#include "os/error_names.h"
#include "os/reg_data.h"
#include "os/reg_export.h"
#include "os/registry_key.h"
#include "text/utf.h"

namespace platform {

namespace {

// Scripts can tell a registry error (1) from a command line that was wrong in itself (2), which
// also prints the usage text.
constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

constexpr const char* kUsageText =
    "usage: hostcad reg query KEY [VALUE]\n"
    "       hostcad reg set KEY VALUE TYPE DATA\n"
    "       hostcad reg delete KEY [VALUE]\n"
    "       hostcad reg export [KEY]\n"
    "KEY: HKCU\\path or HKEY_CURRENT_USER\\path\n"
    "TYPE: REG_SZ, REG_EXPAND_SZ, REG_MULTI_SZ, REG_DWORD, REG_QWORD or REG_BINARY\n"
    "query shows control characters in names and data escaped, so that each value stays on one\n"
    "line: \\n, \\r, \\t, and \\xHH for the others (a REG_MULTI_SZ's parts are joined by \\0)\n";

// A key named on the command line: the path below the root, and the full name to show.
struct KeyName {
  std::u16string path;
  std::string shown;
};

std::optional<KeyName> parseKeyName(const std::string& text) {
  const std::size_t slash = text.find('\\');
  const std::u16string root = fromUtf8(text.substr(0, slash));
  if (!equalsNoCase(root, u"HKCU") && !equalsNoCase(root, u"HKEY_CURRENT_USER")) return std::nullopt;
  std::string rest = slash == std::string::npos ? std::string() : text.substr(slash + 1);
  while (!rest.empty() && rest.back() == '\\') rest.pop_back();
  return KeyName{fromUtf8(rest), std::string(kRootKeyName) + (rest.empty() ? "" : "\\" + rest)};
}

// UTF-8 text with its control characters (C0, DEL and C1, line breaks and terminal escapes
// among them) written as escapes, so that it stays on its line and cannot steer the terminal.
std::string escapedControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<unsigned char>(text[i]);
    unsigned control = 0x100;
    if (byte < 0x20 || byte == 0x7f) control = byte;
    // U+0080 to U+009F are C2 80 to C2 9F.
    if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) < 0xa0 &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80)
      control = static_cast<unsigned char>(text[++i]);
    if (control == 0x100) {
      out += text[i];
    } else if (control == '\n') {
      out += "\\n";
    } else if (control == '\r') {
      out += "\\r";
    } else if (control == '\t') {
      out += "\\t";
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", control);
      out += escape;
    }
  }
  return out;
}

std::string shownValueName(const std::u16string& name) {
  return name.empty() ? "(Default)" : escapedControls(toUtf8(name));
}

class RegTool {
 public:
  // Keeps references, so both streams must outlive the object.
  RegTool(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

  int run(const std::vector<std::string>& args) {
    if (args.empty()) return usage("");
    const std::string& command = args[0];
    // Leaves out the command itself, so "query KEY VALUE" has a count of 2 while args.size() is 3.
    const std::size_t count = args.size() - 1;
    if (command == "query" && (count == 1 || count == 2)) return query(args);
    if (command == "set" && count == 4) return set(args);
    if (command == "delete" && (count == 1 || count == 2)) return remove(args);
    if (command == "export" && count <= 1) return exportKeys(args);
    // A known command gets here only when its argument count did not match above.
    return usage(command == "query" || command == "set" || command == "delete" || command == "export"
                     ? "wrong number of arguments for " + command
                     : "unknown command " + command);
  }

 private:
  int usage(const std::string& problem) {
    if (!problem.empty()) err_ << "reg: " << problem << "\n";
    err_ << kUsageText;
    return kUsage;
  }

  int failure(const KeyName& key, LONG status) {
    if (status == ERROR_FILE_NOT_FOUND) {
      err_ << "reg: no such key: " << key.shown << "\n";
    } else {
      err_ << "reg: " << key.shown << ": " << errorName(static_cast<DWORD>(status)) << "\n";
    }
    return kFailed;
  }

  // Called once the key is open, so "not found" here means the value. Other codes are reported
  // against the key.
  int valueFailure(const KeyName& key, const std::u16string& name, LONG status) {
    if (status != ERROR_FILE_NOT_FOUND) return failure(key, status);
    err_ << "reg: no value \"" << shownValueName(name) << "\" under " << key.shown << "\n";
    return kFailed;
  }

  // Leaves key as it was when the name is refused, which exportKeys needs for its default.
  bool keyName(const std::string& text, KeyName& key) {
    const std::optional<KeyName> parsed = parseKeyName(text);
    if (!parsed) return false;
    key = *parsed;
    return true;
  }

  void printValue(const RegistryValue& value) {
    out_ << "    " << shownValueName(value.name) << "    " << regTypeName(value.type) << "    "
         << escapedControls(formatRegData(value.type, value.data)) << "\n";
  }

  int query(const std::vector<std::string>& args) {
    KeyName key;
    if (!keyName(args[1], key)) return usage("not a key of the current user: " + args[1]);
    RegistryKey opened;
    if (LONG status = RegistryKey::open(key.path, KEY_READ, opened); status != ERROR_SUCCESS) {
      return failure(key, status);
    }
    if (args.size() == 3) {
      const std::u16string name = fromUtf8(args[2]);
      RegistryValue value;
      if (LONG status = opened.query(name, value); status != ERROR_SUCCESS) return valueFailure(key, name, status);
      out_ << key.shown << "\n";
      printValue(value);
      return kDone;
    }
    std::vector<RegistryValue> values;
    std::vector<std::u16string> subKeys;
    LONG status = opened.values(values);
    if (status == ERROR_SUCCESS) status = opened.subKeyNames(subKeys);
    if (status != ERROR_SUCCESS) return failure(key, status);
    out_ << key.shown << "\n";
    for (const RegistryValue& value : values) printValue(value);
    if (!subKeys.empty()) out_ << "\n";
    for (const std::u16string& subKey : subKeys) out_ << key.shown << "\\" << escapedControls(toUtf8(subKey)) << "\n";
    return kDone;
  }

  int set(const std::vector<std::string>& args) {
    KeyName key;
    if (!keyName(args[1], key)) return usage("not a key of the current user: " + args[1]);
    const std::optional<DWORD> type = regTypeFromName(args[3]);
    // These types have names that regTypeFromName knows, but the tool does not accept them for
    // writing.
    if (!type || *type == REG_NONE || *type == REG_LINK || *type == REG_DWORD_BIG_ENDIAN) {
      return usage("not a type that can be set: " + args[3]);
    }
    std::vector<BYTE> data;
    std::string reason;
    // Parsed before the key is created, so bad data does not leave a new empty key behind.
    if (!parseRegData(*type, args[4], data, reason)) return usage(reason);
    RegistryKey created;
    LONG status = RegistryKey::create(key.path, created);
    if (status == ERROR_SUCCESS) status = created.set(fromUtf8(args[2]), *type, data);
    return status == ERROR_SUCCESS ? kDone : failure(key, status);
  }

  int remove(const std::vector<std::string>& args) {
    KeyName key;
    if (!keyName(args[1], key)) return usage("not a key of the current user: " + args[1]);
    if (args.size() == 3) {
      const std::u16string name = fromUtf8(args[2]);
      RegistryKey opened;
      // Opens and does not create, so deleting a value under a missing key reports the key and
      // adds nothing.
      LONG status = RegistryKey::open(key.path, KEY_SET_VALUE, opened);
      if (status != ERROR_SUCCESS) return failure(key, status);
      status = opened.remove(name);
      return status == ERROR_SUCCESS ? kDone : valueFailure(key, name, status);
    }
    if (key.path.empty()) {
      err_ << "reg: the root key " << key.shown << " cannot be deleted\n";
      return kFailed;
    }
    const LONG status = RegistryKey::deleteTree(key.path);
    return status == ERROR_SUCCESS ? kDone : failure(key, status);
  }

  int exportKeys(const std::vector<std::string>& args) {
    KeyName key{u"", kRootKeyName};
    if (args.size() == 2 && !keyName(args[1], key)) return usage("not a key of the current user: " + args[1]);
    RegistryKey opened;
    LONG status = RegistryKey::open(key.path, KEY_READ, opened);
    // Nothing is printed unless the whole export can be.
    std::ostringstream text;
    if (status == ERROR_SUCCESS) status = exportRegistry(key.path, opened, text);
    if (status == ERROR_INVALID_NAME) {
      err_ << "reg: cannot export " << key.shown
           << ": a key below it has a line break in its name, which the export form cannot hold\n";
      return kFailed;
    }
    if (status != ERROR_SUCCESS) return failure(key, status);
    out_ << text.str();
    return kDone;
  }

  std::ostream& out_;
  std::ostream& err_;
};

}  // namespace

int runRegTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return RegTool(out, err).run(args);
}

}  // namespace platform
