#include "db/kept_header.h"

#include <cmath>
#include <utility>

#include "db/group_values.h"

namespace hostcad::db {

namespace {

constexpr std::string_view kCurrentLinetypeScale = "$CELTSCALE";
constexpr int kRealCode = 40;

}  // namespace

const HeaderVariable* findHeaderVariable(const DatabaseState& state, std::string_view name) {
  for (const HeaderVariable& variable : state.header)
    if (variable.name == name) return &variable;
  return nullptr;
}

void setHeaderVariable(DatabaseState& state, std::string_view name, Groups groups) {
  for (HeaderVariable& variable : state.header) {
    if (variable.name != name) continue;
    variable.groups = std::move(groups);
    return;
  }
  state.header.push_back({std::string(name), std::move(groups)});
}

double currentLinetypeScale(const DatabaseState& state) {
  const HeaderVariable* variable = findHeaderVariable(state, kCurrentLinetypeScale);
  if (variable == nullptr || variable->groups.empty()) return 1.0;
  double scale = parseDouble(variable->groups.front().value).value_or(1.0);
  return std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
}

bool setCurrentLinetypeScale(DatabaseState& state, double scale) {
  if (!std::isfinite(scale) || !(scale > 0.0)) return false;
  setHeaderVariable(state, kCurrentLinetypeScale, {{kRealCode, formatDouble(scale)}});
  state.noteChange();
  return true;
}

}  // namespace hostcad::db
