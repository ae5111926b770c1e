// The clipboard that edit fields cut, copy and paste through. Headless it is the model's own,
// kept for the process, so that scripts can copy in one field and paste in another; a desktop
// backend puts the desktop's clipboard in its place, shared with every other program.
#pragma once

#include <optional>
#include <string>

namespace platform::ui {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  virtual void setText(const std::u16string& text) = 0;
  // Nothing when the clipboard holds no text.
  virtual std::optional<std::u16string> text() = 0;
};

// Null: the model's own.
void setClipboard(Clipboard* clipboard);
Clipboard& clipboard();

}  // namespace platform::ui
