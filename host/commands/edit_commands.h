// The editing commands, by family; registerEditCommands registers them all.
#pragma once

#include <optional>

#include "cad/db_entity.h"
#include "cad/ed_output.h"
#include "editor/open_object.h"
#include "editor/selection_sets.h"

namespace hostcad::commands {

void registerTransformCommands();
void registerEraseCommands();
void registerPropertyCommands();
void registerGripCommands();
void registerUndoCommands();

// A point of the current UCS, as a world point; with a base (a world point) relative input
// and distances start from it.
std::optional<AcGePoint3d> askWorldPoint(const ACHAR* prompt, const AcGePoint3d* base = nullptr);

// Opens each member for write and hands it to change, which answers with a status; the
// members that could not be opened or refused the change are counted and reported.
template <typename Change>
void changeEach(const editor::Selection& members, Change change) {
  int refused = 0;
  for (AcDbObjectId id : members) {
    editor::OpenObject<AcDbEntity> entity(id, AcDb::kForWrite);
    if (!entity || change(*entity.get()) != Acad::eOk) ++refused;
  }
  if (refused > 0) acutPrintf(u"\n%d object(s) could not be changed.", refused);
}

}  // namespace hostcad::commands
