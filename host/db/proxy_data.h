// What a proxy keeps of the object it stands for: how the object's class was registered,
// its data in the form it came in, and its last graphics.
#pragma once

#include <vector>

#include "db/database_state.h"
#include "db/group.h"

namespace hostcad::db {

struct ProxyData {
  // The binary form is what the class's own filing wrote after the common data; the DXF form
  // is the record's groups after the common data, as the file had them.
  enum class Format { Binary, Dxf };

  ClassRecord cls;
  int dwgVersion = 0;
  int maintenanceVersion = 0;
  Format format = Format::Dxf;
  std::vector<unsigned char> bytes;
  Groups groups;
  // The display list's byte form (empty when the object drew nothing or was never drawn).
  std::vector<unsigned char> graphics;
  // The class's number in the class section of the DXF file being written.
  int dxfClassNumber = 0;
};

}  // namespace hostcad::db
