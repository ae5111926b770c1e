#include "editor/system_variables.h"

#include <map>

#include "text/utf.h"

namespace hostcad::editor {

namespace {

struct NoCase {
  bool operator()(const std::u16string& a, const std::u16string& b) const { return platform::compareNoCase(a, b) < 0; }
};

struct Entry {
  SysVarDefinition definition;
  SysVarValue value;
};

void defineStandard(std::map<std::u16string, Entry, NoCase>& table);

std::map<std::u16string, Entry, NoCase>& table() {
  // Filled through the local map and not through defineSysVar, which would call table() again
  // while this static is still being initialised.
  static std::map<std::u16string, Entry, NoCase> variables = [] {
    std::map<std::u16string, Entry, NoCase> t;
    defineStandard(t);
    return t;
  }();
  return variables;
}

void add(std::map<std::u16string, Entry, NoCase>& t, SysVarDefinition d) {
  // The initial value and the name are copied out first because d is moved into the entry below.
  SysVarValue initial = d.initial;
  std::u16string name = d.name;
  t[name] = Entry{std::move(d), std::move(initial)};
}

SysVarDefinition flag(const char16_t* name, short initial) { return {name, initial, false, 0, 1, {}, {}}; }

// The variables of the editor itself; the view and coordinate-system ones are defined by the
// parts that keep those.
void defineStandard(std::map<std::u16string, Entry, NoCase>& t) {
  add(t, {u"OSMODE", short(4133), false, 0, 32767, {}, {}});
  add(t, flag(u"HIGHLIGHT", 1));
  add(t, flag(u"CMDECHO", 1));
  add(t, flag(u"PICKFIRST", 1));
  // Whether a front end with dialogs asks for the files of OPEN and SAVEAS with a file chooser.
  add(t, flag(u"FILEDIA", 1));
  add(t, flag(u"TILEMODE", 1));
  add(t, {u"CVPORT", short(2), false, 1, 32767, {}, {}});
  add(t, {u"LASTPOINT", AcGePoint3d(0, 0, 0), false, 0, 0, {}, {}});
  add(t, {u"WORLDUCS", short(1), true, 0, 1, {}, {}});
  add(t, {u"UCSORG", AcGePoint3d(0, 0, 0), true, 0, 0, {}, {}});
  add(t, {u"UCSXDIR", AcGePoint3d(1, 0, 0), true, 0, 0, {}, {}});
  add(t, {u"UCSYDIR", AcGePoint3d(0, 1, 0), true, 0, 0, {}, {}});
  add(t, {u"VIEWDIR", AcGePoint3d(0, 0, 1), true, 0, 0, {}, {}});
  add(t, {u"VIEWCTR", AcGePoint3d(0, 0, 0), true, 0, 0, {}, {}});
  add(t, {u"VIEWSIZE", 10000.0, true, 0, 0, {}, {}});
  add(t, {u"VIEWTWIST", 0.0, true, 0, 0, {}, {}});
}

}  // namespace

void defineSysVar(SysVarDefinition definition) { add(table(), std::move(definition)); }

std::optional<SysVarValue> sysVar(std::u16string_view name) {
  auto it = table().find(std::u16string(name));
  if (it == table().end()) return std::nullopt;
  const Entry& entry = it->second;
  return entry.definition.get ? entry.definition.get() : entry.value;
}

bool isReadOnlySysVar(std::u16string_view name) {
  auto it = table().find(std::u16string(name));
  return it != table().end() && it->second.definition.readOnly;
}

bool setSysVar(std::u16string_view name, const SysVarValue& value) {
  auto it = table().find(std::u16string(name));
  if (it == table().end()) return false;
  Entry& entry = it->second;
  const SysVarDefinition& d = entry.definition;
  // The stored value decides the type, even for a variable with a get function, so the initial
  // value in a definition fixes which type can be set.
  if (d.readOnly || value.index() != entry.value.index()) return false;
  // Both bounds are allowed: HIGHLIGHT takes 0 and 1 and refuses 2.
  if (const short* number = std::get_if<short>(&value); number != nullptr && (*number < d.low || *number > d.high))
    return false;
  // The set function has the last word, and the stored value stays as it was.
  if (d.set) return d.set(value);
  entry.value = value;
  return true;
}

std::vector<std::u16string> sysVarNames() {
  std::vector<std::u16string> names;
  for (const auto& [name, entry] : table()) names.push_back(name);
  return names;
}

}  // namespace hostcad::editor
