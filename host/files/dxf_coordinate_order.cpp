#include "files/dxf_coordinate_order.h"

namespace hostcad::files {

bool startsCoordinates(int code) { return (code >= 10 && code <= 17) || (code >= 110 && code <= 112) || code == 210; }

namespace {

// Moves to the place at the first group of the axis's code that does not follow the axis before
// it (the x for a y, the y for a z), looking no further than the next x of the same code, which
// a later coordinate belongs to. False when there is none.
bool bring(db::Groups& groups, std::size_t end, std::size_t at, int x, int axis) {
  for (std::size_t i = at; i < end; ++i) {
    if (groups[i].code == x) return false;
    if (groups[i].code != axis || groups[i - 1].code == axis - 10) continue;
    db::Group moved = std::move(groups[i]);
    groups.erase(groups.begin() + static_cast<std::ptrdiff_t>(i));
    groups.insert(groups.begin() + static_cast<std::ptrdiff_t>(at), std::move(moved));
    return true;
  }
  return false;
}

}  // namespace

bool gatherCoordinates(db::Groups& groups) {
  std::size_t end = 0;
  while (end < groups.size() && groups[end].code != 1001) ++end;
  bool moved = false;
  for (std::size_t i = 0; i < end; ++i) {
    int x = groups[i].code;
    if (!startsCoordinates(x)) continue;
    if (i + 1 >= end || groups[i + 1].code != x + 10) {
      if (!bring(groups, end, i + 1, x, x + 10)) continue;
      moved = true;
    }
    if (i + 2 >= end || groups[i + 2].code != x + 20) moved = bring(groups, end, i + 2, x, x + 20) || moved;
  }
  return moved;
}

}  // namespace hostcad::files
