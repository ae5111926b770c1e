#include "db/entities/dimension_style_values.h"

#include <optional>

#include "cad/database.h"
#include "cad/db_other_tables.h"
#include "db/group_values.h"
#include "db/object_access.h"
#include "db/peek.h"
#include "db/symbol_lookup.h"

namespace hostcad::db {

namespace {

const std::u16string kDimStyleSubclass = u"AcDbDimStyleTableRecord";

// The overrides are pairs of a variable's code (1070) and its value in the ACAD application's
// DSTYLE list.
std::optional<double> ownOverride(const AcDbObject& object, int code) {
  const auto* extras = ObjectAccess::extrasIfAny(object);
  if (extras == nullptr) return std::nullopt;
  const Groups& xdata = extras->xdata;
  bool acad = false, list = false;
  for (std::size_t i = 0; i < xdata.size(); ++i) {
    const auto& group = xdata[i];
    if (group.code == 1001) acad = trimBlanks(group.value) == "ACAD";
    if (!acad) continue;
    if (group.code == 1000 && group.value == "DSTYLE") list = true;
    if (!list) continue;
    if (group.code == 1002 && group.value == "}") return std::nullopt;
    if (group.code == 1070 && parseInt(group.value) == code && i + 1 < xdata.size())
      return parseDouble(xdata[i + 1].value);
  }
  return std::nullopt;
}

std::optional<double> styleValue(AcDbDatabase* db, const std::u16string& styleName, int code) {
  if (db == nullptr) return std::nullopt;
  auto* style = peek<AcDbDimStyleTableRecord>(findRecord(db->dimStyleTableId(), styleName));
  const auto* extras = style != nullptr ? ObjectAccess::extrasIfAny(*style) : nullptr;
  const Groups* groups = extras != nullptr ? extras->findUnmodeled(kDimStyleSubclass) : nullptr;
  if (groups == nullptr) return std::nullopt;
  for (const auto& group : *groups)
    if (group.code == code) return parseDouble(group.value);
  return std::nullopt;
}

}  // namespace

double dimensionVariable(const AcDbObject& entity, const std::u16string& styleName, int code, double fallback) {
  if (auto own = ownOverride(entity, code)) return *own;
  return styleValue(entity.database(), styleName, code).value_or(fallback);
}

}  // namespace hostcad::db
