// A dialog template as the resource compiler reads it from a script and the window system
// builds a window from it. Positions and sizes are dialog units; texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform::ui {

struct DialogItemTemplate {
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::int32_t id = -1;
  std::string className;  // "Button", "Edit" or "Static"
  std::string text;
  std::optional<std::uint16_t> textResource;  // the text names a resource (an image) by number
};

struct DialogTemplate {
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  std::string caption;
  std::uint16_t pointSize = 8;
  std::uint16_t weight = 400;
  bool italic = false;
  std::uint8_t charset = 1;
  std::string typeface = "MS Shell Dlg";
  std::vector<DialogItemTemplate> items;
};

}  // namespace platform::ui
