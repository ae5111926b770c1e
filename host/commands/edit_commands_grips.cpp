// GRIPEDIT: grip editing as a command. The user picks an entity, then one of its grips (a point
// within the pick box of the grip), then the grip's new place; the entity moves the grip
// through its own moveGripPointsAt.
#include <cmath>

#include "cad/ed_selection.h"
#include "commands/command_group.h"
#include "commands/edit_commands.h"
#include "editor/system_variables.h"
#include "editor/view_frame.h"

namespace hostcad::commands {

namespace {

std::optional<AcDbObjectId> pickOne() {
  ads_name set;
  if (acedSSGet(u":S", nullptr, nullptr, nullptr, set) != RTNORM) return std::nullopt;
  ads_name first;
  AcDbObjectId id;
  bool ok = acedSSName(set, 0, first) == RTNORM && acdbGetObjectId(id, first) == Acad::eOk;
  acedSSFree(set);
  return ok ? std::optional<AcDbObjectId>(id) : std::nullopt;
}

double gripReach() {
  auto value = editor::sysVar(u"PICKBOX");
  const short* pixels = value ? std::get_if<short>(&*value) : nullptr;
  return (pixels != nullptr ? *pixels : 3) * editor::currentViewFrame().unitsPerPixel();
}

// The index of the grip nearest to the point, if it is within reach.
std::optional<int> gripNear(const AcGePoint3dArray& grips, const AcGePoint3d& point) {
  std::optional<int> nearest;
  double best = gripReach();
  for (int i = 0; i < grips.length(); ++i) {
    double d = grips[i].distanceTo(point);
    if (d <= best) nearest = i, best = d;
  }
  return nearest;
}

void gripEditCommand() {
  std::optional<AcDbObjectId> id = pickOne();
  if (!id) return;
  AcGePoint3dArray grips;
  {
    editor::OpenObject<AcDbEntity> entity(*id, AcDb::kForRead);
    AcDbIntArray modes, geomIds;
    if (!entity || entity->getGripPoints(grips, modes, geomIds) != Acad::eOk || grips.length() == 0) {
      acutPrintf(u"\nThe object has no grips.");
      return;
    }
  }
  std::optional<int> index;
  AcGePoint3d grip;
  while (!index) {
    auto at = askWorldPoint(u"\nSpecify grip: ");
    if (!at) return;
    index = gripNear(grips, *at);
    if (!index) acutPrintf(u"\nNo grip there.");
    else grip = grips[*index];
  }
  auto to = askWorldPoint(u"\nSpecify new point: ", &grip);
  if (!to) return;
  AcDbIntArray indices;
  indices.append(*index);
  changeEach({*id}, [&](AcDbEntity& entity) { return entity.moveGripPointsAt(indices, *to - grip); });
}

}  // namespace

void registerGripCommands() { addHostCommand(u"GRIPEDIT", gripEditCommand); }

}  // namespace hostcad::commands
