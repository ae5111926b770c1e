/*
 * Lets the user select voice marks, turns the selection into object ids, and then opens and erases
 * the marks one by one. With the ids collected first, the erase loop needs nothing from the
 * selection set.
 */
#include "cad/array.h"
#include "cad/db_entity.h"
#include "cad/ed_output.h"
#include "cad/ed_selection.h"
#include "commands/commands.h"
#include "commands/voice_mark_selection.h"

void deleteCommand() {
  AcArray<AcDbObjectId> ids;
  resbuf* filter = buildVoiceMarkFilter();
  acutPrintf(_T("\n删除语音标记，请选择>>"));
  ads_name selection;
  // No selection set exists on this path, so only the filter has to be released.
  if (acedSSGet(nullptr, nullptr, nullptr, filter, selection) != RTNORM) {
    acutRelRb(filter);
    return;
  }
  Adesk::Int32 length = 0;
  if (acedSSLength(selection, &length) != RTNORM || length == 0) {
    acutRelRb(filter);
    acedSSFree(selection);
    return;
  }
  AcDbObjectId id;
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name member;
    if (acedSSName(selection, i, member) == RTNORM && acdbGetObjectId(id, member) == Acad::eOk) ids.append(id);
  }
  // The selection goes before anything is erased.
  acutRelRb(filter);
  acedSSFree(selection);
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* entity = nullptr;
    // A mark that cannot be opened for writing is skipped, and the rest are still erased.
    if (acdbOpenAcDbEntity(entity, ids[i], AcDb::kForWrite) != Acad::eOk) continue;
    entity->erase(true);
    entity->close();
  }
}
