/*
 * Builds the entity type filter and runs a one-step selection with it, giving back the first
 * member's id. Each way out releases what has been acquired by then: the filter, and the selection
 * set once there is one.
 */
#include "commands/voice_mark_selection.h"

#include "cad/ed_output.h"
#include "cad/ed_selection.h"

resbuf* buildVoiceMarkFilter() { return acutBuildList(RTDXF0, _T("PELLOXVOICE"), 0); }

void selectOneVoiceMark(AcDbObjectId& id) {
  resbuf* filter = buildVoiceMarkFilter();
  acutPrintf(_T("\n请选择一个语音标记>>"));
  ads_name selection;
  // ":S" ends the selection after one step, but one step can still catch several marks, hence the
  // notice further down.
  if (acedSSGet(_T(":S"), nullptr, nullptr, filter, selection) != RTNORM) {
    acutRelRb(filter);
    return;
  }
  Adesk::Int32 length = 0;
  if (acedSSLength(selection, &length) != RTNORM || length < 1) {
    acutRelRb(filter);
    acedSSFree(selection);
    return;
  }
  ads_name first;
  bool converted = acedSSName(selection, 0, first) == RTNORM && acdbGetObjectId(id, first) == Acad::eOk;
  if (length > 1) acutPrintf(_T("\n建议一次只选择一个语音标记，否则不能准确分辨你选择了哪个。"));
  if (!converted) id = AcDbObjectId::kNull;
  acutRelRb(filter);
  acedSSFree(selection);
}
