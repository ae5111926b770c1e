#include <cerrno>

#include "audio/audio_failure_text.h"
#include "audio/temp_audio_file.h"
#include "cad/db_entity.h"
#include "cad/ed_output.h"
#include "commands/commands.h"
#include "commands/voice_mark_selection.h"
#include "entity/pellox_voice.h"
#include "os/last_error.h"
#include "shell/plugin_module.h"
#include "shell/settings_store.h"
#include "ui/play_panel.h"
#include "ui/play_panel_state.h"

namespace {

// Writes the mark's audio into a file made for it just now, under a fresh name and
// exclusively, so that nothing planted in a shared temporary folder is written through. Says
// why when it cannot; a file that could not be written whole is deleted again.
bool writeAudio(const PelloxVoice& mark, TempAudioFile& file) {
  if (!file.create()) {
    const DWORD error = GetLastError();
    acutPrintf(u"\n无法播放：不能在临时文件夹 %s 中建立临时文件（%s）。", tempAudioFolder().GetString(),
               systemErrorText(error).GetString());
    return false;
  }
  errno = 0;
  if (!mark.audio.writeFile(file.path())) {
    acutPrintf(u"\n无法播放：临时文件 %s 写不进去（%s）。", file.path().GetString(), errnoText(errno).GetString());
    file.remove();
    return false;
  }
  return true;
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
  if (mark->audio.empty()) {
    acutPrintf(_T("\n空语音标记。"));
    entity->close();
    return;
  }
  TempAudioFile file;
  const bool written = writeAudio(*mark, file);
  entity->close();
  if (!written) return;

  // The file is left for the separate player program that this setting names.
  if (readRegDword(HKEY_CURRENT_USER, pelloxKeyPath, useZendraPlayExeValue) != 0) {
    file.release();
    return;
  }

  ModuleResourceScope resOverride;
  auto* panel = new CPlay;
  playPanel = panel;
  panel->wavePath = file.path();
  // No window: nothing would ever free the panel, and the file goes with this command.
  if (!panel->Create(IDD_PLAYER)) {
    playPanel = nullptr;
    delete panel;
    return;
  }
  // The panel deletes the file when it is destroyed.
  file.release();
  panel->restorePosition();
  panel->ShowWindow(SW_SHOW);
  panel->onPlay();
}
