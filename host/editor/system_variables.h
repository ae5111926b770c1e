// The table of system variables: each has a type, a value (or a provider that computes it
// from the drawing and the view) and the rules that say which values it takes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "cad/geometry.h"

namespace hostcad::editor {

using SysVarValue = std::variant<short, double, AcGePoint3d, std::u16string>;

struct SysVarDefinition {
  std::u16string name;
  SysVarValue initial;
  bool readOnly = false;
  // Whole-number variables take values in [low, high].
  int low = -32768;
  int high = 32767;
  // Variables that live elsewhere (the view, the coordinate system) read and write through these.
  std::function<SysVarValue()> get;
  std::function<bool(const SysVarValue&)> set;
};

// Adds a variable or replaces the one of that name (names compare without regard to case).
void defineSysVar(SysVarDefinition definition);
std::optional<SysVarValue> sysVar(std::u16string_view name);
// Whether the variable is known and only read.
bool isReadOnlySysVar(std::u16string_view name);
// False when the variable is unknown, read-only, of another type or out of range.
bool setSysVar(std::u16string_view name, const SysVarValue& value);
// Names in sorted order, for listings.
std::vector<std::u16string> sysVarNames();

}  // namespace hostcad::editor
