// The open waveaudio devices by id. Ids count up from 1 and are never given twice in a process,
// so an id kept after its device was closed names no device.
#pragma once

#include <map>
#include <memory>

#include "mm/wave_device.h"
#include "os/mmsystem.h"

namespace platform::mm {

class DeviceTable {
 public:
  static DeviceTable& instance();

  MCIDEVICEID add(std::unique_ptr<WaveDevice> device);
  // Null for an id that names no open device.
  WaveDevice* find(MCIDEVICEID id);
  bool close(MCIDEVICEID id);
  void closeAll();

 private:
  std::map<MCIDEVICEID, std::unique_ptr<WaveDevice>> devices_;
  MCIDEVICEID lastId_ = 0;
};

}  // namespace platform::mm
