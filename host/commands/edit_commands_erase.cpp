// ERASE and OOPS, EXPLODE and LIST.
#include "commands/command_group.h"
#include "commands/edit_commands.h"
#include "editor/entity_append.h"
#include "editor/selection_prompt.h"

namespace hostcad::commands {

namespace {

// What the last ERASE erased, for OOPS.
editor::Selection& lastErased() {
  // Lives on between commands; callers change it through the reference.
  static editor::Selection erased;
  return erased;
}

void eraseCommand() {
  editor::Selection members = editor::selectObjects();
  // Leaving here keeps the earlier list, so an ERASE that selects nothing does not spoil a later
  // OOPS.
  if (members.empty()) return;
  editor::Selection erased;
  int refused = 0;
  for (AcDbObjectId id : members) {
    editor::OpenObject<AcDbEntity> entity(id, AcDb::kForWrite);
    // Only what was really erased is remembered, so OOPS does not touch members that refused.
    if (entity && entity->erase() == Acad::eOk) erased.push_back(id);
    else ++refused;
  }
  if (refused > 0) acutPrintf(u"\n%d object(s) could not be erased.", refused);
  lastErased() = std::move(erased);
}

void oopsCommand() {
  for (AcDbObjectId id : lastErased()) {
    // The last argument lets an erased object be opened; erase(false) then brings it back.
    editor::OpenObject<AcDbEntity> entity(id, AcDb::kForWrite, true);
    if (entity) entity->erase(false);
  }
  // A second OOPS in a row finds nothing to do.
  lastErased().clear();
}

// Replaces each entity by the pieces it explodes into, in the same space.
void explodeCommand() {
  editor::Selection members = editor::selectObjects();
  if (members.empty()) return;
  int refused = 0;
  for (AcDbObjectId id : members) {
    AcDbVoidPtrArray pieces;
    AcDbObjectId space;
    {
      // Open for read in this block only, so that it is closed before it is opened for write
      // below.
      editor::OpenObject<AcDbEntity> entity(id, AcDb::kForRead);
      if (!entity || entity->explode(pieces) != Acad::eOk || pieces.length() == 0) {
        // Pieces not yet in a drawing belong to this code, so any left by a failed explode are
        // deleted here.
        for (int i = 0; i < pieces.length(); ++i) delete static_cast<AcDbEntity*>(pieces[i]);
        ++refused;
        continue;
      }
      space = entity->ownerId();
    }
    for (int i = 0; i < pieces.length(); ++i) editor::appendToSpace(space, static_cast<AcDbEntity*>(pieces[i]));
    editor::OpenObject<AcDbEntity> original(id, AcDb::kForWrite);
    if (original) original->erase();
  }
  if (refused > 0) acutPrintf(u"\n%d object(s) could not be exploded.", refused);
}

void listCommand() {
  for (AcDbObjectId id : editor::selectObjects()) {
    editor::OpenObject<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity) entity->list();
  }
}

}  // namespace

void registerEraseCommands() {
  // ACRX_CMD_USEPICKSET lets the command take objects selected before it started; OOPS selects
  // none and goes without.
  addHostCommand(u"ERASE", eraseCommand, ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET);
  addHostCommand(u"OOPS", oopsCommand);
  addHostCommand(u"EXPLODE", explodeCommand, ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET);
  addHostCommand(u"LIST", listCommand, ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET);
}

}  // namespace hostcad::commands
