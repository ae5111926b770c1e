/*
 * Carries one voice note from the picked point to the finished mark: it clears the guarded system
 * variables, asks for a position, records in a modal dialog and builds the mark from the dialog's
 * fields. Both ways out, the ended prompt and the completed command, call restoreSysVars; a new
 * exit has to do the same.
 */
#include "cad/ed_coordinates.h"
#include "cad/ed_input.h"
#include "commands/commands.h"
#include "commands/icon_size.h"
#include "commands/system_variables.h"
#include "commands/voice_mark_builder.h"
#include "shell/plugin_module.h"
#include "ui/record_wnd.h"

void recordAndPlaceCommand() {
  saveAndClearSysVars();
  resbuf fromUcs{};
  fromUcs.restype = RTSHORT;
  // In acedTrans 1 means the current UCS and 0 the world system. The picked point arrives in UCS
  // coordinates, while the mark stores world coordinates.
  fromUcs.resval.rint = 1;
  resbuf toWorld{};
  toWorld.restype = RTSHORT;
  toWorld.resval.rint = 0;

  // True on the first run after loading, when the size is still 0; later runs keep the last size.
  if (currentIconSize < 0.0001) currentIconSize = defaultIconSize();
  ads_point picked = {0, 0, 0};
  while (true) {
    // The keyword holds for one input call only, so it is set again on each pass.
    acedInitGet(RSG_OTHER, _T("Set"));
    CString prompt;
    prompt.Format(_T("\n[当前大小 = %f, 按'S'设置大小] 指定语音图标位置:  <回车退出>"), currentIconSize);
    int answer = acedGetPoint(nullptr, prompt, picked);
    if (answer == RTKWORD) {
      currentIconSize = askIconSize();
      continue;
    }
    if (answer == RTNORM) break;
    restoreSysVars();
    return;
  }
  acedTrans(picked, &fromUcs, &toWorld, 0, picked);

  CString nameText;
  CString remarkText;
  CString wavePath;
  int seconds = 0;
  {
    ModuleResourceScope resOverride;
    {
      CRecordWnd dialog(nullptr);
      dialog.DoModal();
      // One second is added to a counted length: 4 is stored as 5, while 0 stays 0.
      if (dialog.seconds > 0) seconds = dialog.seconds + 1;
      nameText = dialog.nameText;
      remarkText = dialog.remarkText;
      wavePath = dialog.wavePath;
      createVoiceMark(AcGePoint3d(picked[0], picked[1], picked[2]), currentIconSize, wavePath, remarkText, seconds);
      restoreSysVars();
    }
  }
}
