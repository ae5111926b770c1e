/*
 * Owns the open devices in one process-wide map: add() increments before use, so the first id is
 * 1, and erasing an entry destroys its device.
 */
#include "mm/device_table.h"

namespace platform::mm {

DeviceTable& DeviceTable::instance() {
  static DeviceTable table;
  return table;
}

MCIDEVICEID DeviceTable::add(std::unique_ptr<WaveDevice> device) {
  const MCIDEVICEID id = ++lastId_;
  devices_.emplace(id, std::move(device));
  return id;
}

WaveDevice* DeviceTable::find(MCIDEVICEID id) {
  const auto found = devices_.find(id);
  return found == devices_.end() ? nullptr : found->second.get();
}

bool DeviceTable::close(MCIDEVICEID id) { return devices_.erase(id) > 0; }

void DeviceTable::closeAll() { devices_.clear(); }

}  // namespace platform::mm
