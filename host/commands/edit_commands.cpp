/*
 * Asks for points on behalf of the editing commands, which work in world coordinates, and gathers
 * the registration of their families into one call.
 */
#include "commands/edit_commands.h"

#include "cad/ed_input.h"
#include "commands/host_commands.h"
#include "editor/coordinate_systems.h"

namespace hostcad::commands {

std::optional<AcGePoint3d> askWorldPoint(const ACHAR* prompt, const AcGePoint3d* base) {
  ads_point b, p;
  if (base != nullptr) {
    // acedGetPoint works in UCS coordinates, so the base is converted going in and the answer
    // coming out.
    AcGePoint3d u = editor::worldToUcs(*base);
    b[0] = u.x, b[1] = u.y, b[2] = u.z;
  }
  if (acedGetPoint(base != nullptr ? b : nullptr, prompt, p) != RTNORM) return std::nullopt;
  return editor::ucsToWorld(AcGePoint3d(p[0], p[1], p[2]));
}

void registerEditCommands() {
  registerTransformCommands();
  registerEraseCommands();
  registerPropertyCommands();
  registerGripCommands();
  registerUndoCommands();
}

}  // namespace hostcad::commands
