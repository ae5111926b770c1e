// How a module carries its resources: the resource compiler turns the module's resource script
// into a table of entries that the module exports under one C name, where the window system
// finds it through the module's instance handle.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {

struct HostcadResource {
  std::uint16_t type;  // RT_DIALOG, RT_BITMAP or RT_GROUP_ICON
  std::uint16_t id;
  std::uint16_t language;  // language id, e.g. 2052 for Chinese (PRC)
  const unsigned char* data;
  std::size_t size;
};

struct HostcadResourceTable {
  std::uint32_t version;
  std::size_t count;
  const HostcadResource* entries;
};

}  // extern "C"

#define HOSTCAD_RESOURCE_TABLE_VERSION 1
#define HOSTCAD_RESOURCE_TABLE_SYMBOL "hostcad_module_resources"
