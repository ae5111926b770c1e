#include "files/dxf_common_groups.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <unordered_set>

#include "db/group_values.h"

namespace hostcad::files {

namespace {

// Every record of a drawing is looked at, so the codes are a table to index rather than a list.
constexpr std::array<bool, 1072> kCommonCodes = [] {
  std::array<bool, 1072> common{};
  for (int code : {6, 8, 48, 60, 62, 67, 284, 347, 370, 390, 420, 430, 440})
    common[static_cast<std::size_t>(code)] = true;
  return common;
}();

bool isMarker(const db::Group& group, std::string_view name) {
  return group.code == 100 && db::trimBlanks(group.value) == name;
}

// Whether a common group stands after a marker other than the entity's: most records hold none,
// and cost this one look at their groups.
bool hasLateCommonGroups(const db::Groups& groups) {
  bool pastMarker = false;
  for (const db::Group& group : groups) {
    if (group.code == 1001) return false;
    if (group.code == 100) pastMarker = pastMarker || !isMarker(group, "AcDbEntity");
    else if (pastMarker && isCommonEntityCode(group.code)) return true;
  }
  return false;
}

}  // namespace

bool isCommonEntityCode(int code) { return code >= 0 && code < 1072 && kCommonCodes[static_cast<std::size_t>(code)]; }

bool isStandardEntity(std::string_view type) {
  static const std::unordered_set<std::string_view> types = {
      "3DFACE",  "3DSOLID", "ARC",       "ATTDEF", "ATTRIB", "BODY",    "CIRCLE",     "DIMENSION",
      "ELLIPSE", "HATCH",   "IMAGE",     "INSERT", "LEADER", "LINE",    "LWPOLYLINE", "MLINE",
      "MTEXT",   "POINT",   "POLYLINE",  "RAY",    "REGION", "SEQEND",  "SHAPE",      "SOLID",
      "SPLINE",  "TEXT",    "TOLERANCE", "TRACE",  "VERTEX", "WIPEOUT", "XLINE"};
  return types.count(type) != 0;
}

void gatherCommonGroups(std::string_view type, db::Groups& groups) {
  if (!hasLateCommonGroups(groups) || !isStandardEntity(type)) return;
  auto end = std::find_if(groups.begin(), groups.end(), [](const db::Group& g) { return g.code == 1001; });
  auto entityPart = std::find_if(groups.begin(), end, [](const db::Group& g) { return isMarker(g, "AcDbEntity"); });
  auto ownStart = entityPart == end ? groups.begin() : entityPart + 1;
  // Where the common part ends: the first marker after it.
  auto commonEnd = std::find_if(ownStart, end, [](const db::Group& g) { return g.code == 100; });
  if (commonEnd == end) return;
  std::bitset<1072> present;
  for (auto it = groups.begin(); it != commonEnd; ++it) {
    if (isCommonEntityCode(it->code)) present.set(static_cast<std::size_t>(it->code));
  }
  // The first of each common code that the common part does not hold already moves to the end of
  // that part, after those moved before it; the others keep their order, and extended data stays.
  auto at = commonEnd;
  for (auto it = commonEnd; it != end; ++it) {
    if (!isCommonEntityCode(it->code) || present.test(static_cast<std::size_t>(it->code))) continue;
    present.set(static_cast<std::size_t>(it->code));
    std::rotate(at, it, it + 1);
    ++at;
  }
}

}  // namespace hostcad::files
