/*
 * Turns a finished recording into a database entity: it fills a new PelloxVoice with geometry,
 * author, remark and sound, and hands it to appendToCurrentSpace, which owns it from then on. An
 * unreadable WAV file does not stop this; the mark is still placed, silent and with a duration of
 * 0.
 */
#include "commands/voice_mark_builder.h"

#include <cstdio>
#include <cstdlib>

#include "cad/db_handle.h"
#include "cad/host_app_services.h"
#include "commands/current_space.h"
#include "commands/view_direction.h"
#include "entity/pellox_voice.h"
#include "os/wide_file.h"
#include "shell/settings_store.h"

namespace {

// Reads the whole file into a malloc block the mark takes over. A file that cannot be opened,
// measured, held in 32 bits or read whole leaves the mark without audio.
void loadAudio(PelloxVoice& mark, const CString& wavePath) {
  FILE* file = _wfopen(wavePath, _T("rb"));
  if (file == nullptr) return;
  // Stays -1 when the seek fails; that and an empty file's 0 both fail the length test below.
  long length = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) length = std::ftell(file);
  // The seek left the position at the end, where the read would find nothing.
  std::rewind(file);
  if (length > 0 && static_cast<unsigned long>(length) <= 0xFFFFFFFFul) {
    auto* bytes = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(length)));
    // The file is read as one item of length bytes, so the result is 1 only when all of it
    // arrived.
    if (bytes != nullptr && std::fread(bytes, static_cast<size_t>(length), 1, file) == 1) {
      // From here the mark owns the block and releases it with free, which is why it comes from
      // malloc.
      mark.audioData.reset(bytes);
      mark.audioSize = static_cast<Adesk::UInt32>(length);
    } else {
      std::free(bytes);
    }
  }
  std::fclose(file);
}

}  // namespace

AcDbObjectId createVoiceMark(const AcGePoint3d& point, double iconHeight, const CString& wavePath,
                             const CString& remark, int seconds) {
  // A height under 0.01 becomes 100, so the radius becomes 50.
  if (iconHeight < 0.01) iconHeight = 100.0;
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  auto* mark = new PelloxVoice;
  mark->normal = AcGeVector3d(0, 0, 1);
  mark->textDirection = iconTextDirection();
  mark->position = point;
  mark->iconRadius = iconHeight / 2.0;
  mark->authorName = readRegString(HKEY_CURRENT_USER, pelloxKeyPath, authorNameValue);
  mark->durationSeconds = static_cast<Adesk::Int16>(seconds);
  mark->remark = remark;
  loadAudio(*mark, wavePath);
  // Has to follow loadAudio, which sets audioSize only after a complete read.
  if (mark->audioSize == 0) mark->durationSeconds = 0;

  AcDbObjectId id;
  AcDbHandle handle;
  appendToCurrentSpace(database, mark, id, handle);
  // The mark is closed or deleted by now, so only its id may be used.
  return id;
}
