#include "commands/voice_mark_builder.h"

#include <cerrno>
#include <cmath>

#include "audio/audio_failure_text.h"
#include "cad/db_handle.h"
#include "cad/ed_output.h"
#include "cad/host_app_services.h"
#include "commands/current_space.h"
#include "commands/view_direction.h"
#include "entity/pellox_voice.h"
#include "shell/settings_store.h"

namespace {

// Takes the whole recording into the mark. A recording that was made but cannot be taken in
// is reported: the mark would otherwise stand there silent with nobody told why.
void loadAudio(PelloxVoice& mark, const CString& wavePath) {
  if (wavePath.IsEmpty()) return;
  errno = 0;
  const VoiceAudio::Load result = mark.audio.loadFile(wavePath);
  if (result == VoiceAudio::Load::Loaded) return;
  CString reason;
  switch (result) {
    case VoiceAudio::Load::TooLarge:
      reason = u"文件太大";
      break;
    case VoiceAudio::Load::OutOfMemory:
      reason = u"内存不足";
      break;
    default:
      reason = errnoText(errno);
      break;
  }
  acutPrintf(u"\n录音文件 %s 读不进语音标记（%s），语音标记没有声音。", wavePath.GetString(), reason.GetString());
}

// The length a mark may claim. The dialog's count lags the recording by up to one refresh,
// which the added second makes up; a recording cut short holds less sound than the count,
// and then the mark claims only what it holds.
Adesk::Int16 claimedSeconds(const PelloxVoice& mark, int seconds) {
  if (mark.audio.empty()) return 0;
  const int counted = seconds > 0 ? seconds - 1 : 0;
  const std::optional<double> held = mark.audio.soundSeconds();
  if (!held || *held >= counted) return static_cast<Adesk::Int16>(seconds);
  const auto kept = static_cast<Adesk::Int16>(std::ceil(*held));
  acutPrintf(u"\n录音只保存下 %.1f 秒（计时 %d 秒），语音标记的长度记为 %d 秒。", *held, counted, kept);
  return kept;
}

}  // namespace

AcDbObjectId createVoiceMark(const AcGePoint3d& point, double iconHeight, const CString& wavePath,
                             const CString& remark, int seconds) {
  if (iconHeight < 0.01) iconHeight = 100.0;
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  auto* mark = new PelloxVoice;
  mark->normal = AcGeVector3d(0, 0, 1);
  mark->textDirection = iconTextDirection();
  mark->position = point;
  mark->iconRadius = iconHeight / 2.0;
  mark->authorName = readRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue);
  mark->remark = remark;
  loadAudio(*mark, wavePath);
  mark->durationSeconds = claimedSeconds(*mark, seconds);

  AcDbObjectId id;
  AcDbHandle handle;
  appendToCurrentSpace(database, mark, id, handle);
  return id;
}
