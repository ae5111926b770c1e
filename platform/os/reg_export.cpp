#include "os/reg_export.h"

#include <cstdio>
#include <string>
#include <vector>

#include "os/reg_data.h"
#include "text/utf.h"

namespace platform {

namespace {

constexpr std::size_t kLineWidth = 80;

// A value name may hold any character, line breaks too; escaped, each stays on its value's
// line, so that a name cannot end the line early and start a section of its own.
std::string quoted(std::u16string_view text) {
  std::string out = "\"";
  for (char c : toUtf8(text)) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      if (c == '\\' || c == '"') out += '\\';
      out += c;
    }
  }
  return out + "\"";
}

bool hasLineBreak(std::u16string_view name) { return name.find_first_of(u"\r\n") != std::u16string_view::npos; }

// A REG_SZ that reads back the same from its quoted form: whole UTF-16 units, one terminator
// at the end and none before it, and no line break inside.
bool plainText(const std::vector<BYTE>& data) {
  if (data.size() < 2 || data.size() % 2 != 0) return false;
  const std::u16string text = textOf(data);
  // Catches a terminator that is missing or comes early: the units a, 0, b, 0 take 8 bytes, but
  // the text "a" accounts for only 4, so the value goes out as hex.
  if ((text.size() + 1) * 2 != data.size()) return false;
  return text.find_first_of(u"\r\n") == std::u16string::npos;
}

// hex:01,02,... or hex(7):..., broken into lines of the registry editor's width.
std::string hexForm(DWORD type, const std::vector<BYTE>& data, std::size_t column) {
  char prefix[16];
  if (type == REG_BINARY) {
    std::snprintf(prefix, sizeof prefix, "hex:");
  } else {
    std::snprintf(prefix, sizeof prefix, "hex(%x):", static_cast<unsigned>(type));
  }
  std::string out = prefix;
  column += out.size();
  for (std::size_t i = 0; i < data.size(); ++i) {
    char pair[4];
    std::snprintf(pair, sizeof pair, "%02x", data[i]);
    out += pair;
    column += 2;
    if (i + 1 < data.size()) {
      out += ',';
      ++column;
      // Leaves room for the next pair, its comma and a closing backslash within 79 columns. A
      // continuation line starts at column 2 and holds 25 bytes, as 2 + 25 * 3 = 77 is the first
      // count to reach the limit of 76.
      if (column + 3 >= kLineWidth - 1) {
        out += "\\\n  ";
        column = 2;
      }
    }
  }
  return out;
}

std::string valueLine(const RegistryValue& value) {
  std::string line = value.name.empty() ? "@" : quoted(value.name);
  line += '=';
  if (value.type == REG_SZ && plainText(value.data)) return line + quoted(textOf(value.data));
  if (value.type == REG_DWORD && value.data.size() == 4) {
    char number[16];
    std::snprintf(number, sizeof number, "dword:%02x%02x%02x%02x", value.data[3], value.data[2], value.data[1],
                  value.data[0]);
    return line + number;
  }
  return line + hexForm(value.type, value.data, line.size());
}

LONG exportKey(const std::u16string& path, const RegistryKey& key, std::ostream& out) {
  out << "[" << kRootKeyName << (path.empty() ? "" : "\\" + toUtf8(path)) << "]\n";
  std::vector<RegistryValue> values;
  if (LONG status = key.values(values); status != ERROR_SUCCESS) return status;
  for (const RegistryValue& value : values) out << valueLine(value) << "\n";
  out << "\n";

  std::vector<std::u16string> names;
  if (LONG status = key.subKeyNames(names); status != ERROR_SUCCESS) return status;
  for (const std::u16string& name : names) {
    // Key names take no escapes in this form (a backslash separates them); hives made before
    // such names were refused may still hold one, and a wrong export is worse than none.
    if (hasLineBreak(name)) return ERROR_INVALID_NAME;
    const std::u16string childPath = path.empty() ? name : path + u"\\" + name;
    RegistryKey child;
    LONG status = RegistryKey::open(childPath, KEY_READ, child);
    if (status == ERROR_FILE_NOT_FOUND) continue;  // deleted since it was listed
    if (status == ERROR_SUCCESS) status = exportKey(childPath, child, out);
    if (status != ERROR_SUCCESS) return status;
  }
  return ERROR_SUCCESS;
}

}  // namespace

LONG exportRegistry(std::u16string_view path, const RegistryKey& key, std::ostream& out) {
  out << "Windows Registry Editor Version 5.00\n\n";
  return exportKey(std::u16string(path), key, out);
}

}  // namespace platform
