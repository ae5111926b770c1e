#include <cstdio>

#include "cad/db_entity.h"
#include "cad/ed_output.h"
#include "audio/wave_audio.h"
#include "commands/commands.h"
#include "commands/voice_mark_selection.h"
#include "entity/pellox_voice.h"
#include "os/path_limits.h"
#include "os/temp_files.h"
#include "os/wide_file.h"
#include "shell/plugin_module.h"
#include "shell/settings_store.h"
#include "ui/play_panel.h"
#include "ui/play_panel_state.h"

namespace {

WCHAR playPathBuffer[MAX_PATH];

// Writes the mark's audio to a fresh temporary file; false when the file could not be written
// whole (it stays in the temporary folder).
bool writeAudio(const PelloxVoice& mark, CString& wavePath) {
  makeTempAudioPath(playPathBuffer);
  wavePath = playPathBuffer;
  FILE* stream = _wfopen(wavePath, _T("wb"));
  if (stream == nullptr) return false;
  size_t written = std::fwrite(mark.audioData.get(), mark.audioSize, 1, stream);
  int closeResult = std::fclose(stream);
  return written == 1 && closeResult == 0;
}

}  // namespace

void playCommand() {
  AcDbObjectId id;
  selectOneVoiceMark(id);
  if (id.isNull()) return;

  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return;
  PelloxVoice* mark = PelloxVoice::cast(entity);
  if (mark == nullptr) {
    entity->close();
    acutPrintf(_T("\n语音标记错误。"));
    return;
  }
  if (mark->audioSize == 0 || !mark->audioData) {
    acutPrintf(_T("\n空语音标记。"));
    entity->close();
    return;
  }
  CString wavePath;
  bool written = writeAudio(*mark, wavePath);
  entity->close();
  if (!written) return;

  if (readRegDword(HKEY_CURRENT_USER, pelloxKeyPath, useZendraPlayExeValue) != 0) return;

  ModuleResourceScope resOverride;
  auto* panel = new CPlay;
  playPanel = panel;
  panel->wavePath = wavePath;
  if (!panel->Create(IDD_PLAYER)) {
    // No window: nothing would ever free the panel or its file.
    playPanel = nullptr;
    delete panel;
    DeleteFileW(wavePath);
    return;
  }
  panel->restorePosition();
  panel->ShowWindow(SW_SHOW);
  panel->onPlay();
}
