/*
 * Writes a sound into the fixture's temporary folder and returns its full path.
 */
#include "virtual_audio.h"

namespace mmtest {

std::string VirtualAudioTest::writeWav(const std::string& name, const Sound& sound, int format) {
  const std::string path = folder_.path(name);
  writeSound(path, sound, format);
  return path;
}

}  // namespace mmtest
