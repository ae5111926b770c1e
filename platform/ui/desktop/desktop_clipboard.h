// The desktop's clipboard (CLIPBOARD, what Ctrl+C and Ctrl+V use in every program) in place of
// the model's own, while the desktop runs.
#pragma once

#include "ui/window/clipboard.h"

namespace platform::desktop {

class DesktopClipboard : public ui::Clipboard {
 public:
  DesktopClipboard() = default;
  ~DesktopClipboard() override;
  DesktopClipboard(const DesktopClipboard&) = delete;
  DesktopClipboard& operator=(const DesktopClipboard&) = delete;

  void setText(const std::u16string& text) override;
  // Waits for the program that holds the clipboard to answer, running the GTK loop meanwhile.
  std::optional<std::u16string> text() override;
};

}  // namespace platform::desktop
