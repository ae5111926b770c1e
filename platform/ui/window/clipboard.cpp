#include "ui/window/clipboard.h"

namespace platform::ui {
namespace {

class ModelClipboard : public Clipboard {
 public:
  void setText(const std::u16string& text) override { text_ = text; }
  std::optional<std::u16string> text() override { return text_; }

 private:
  std::optional<std::u16string> text_;
};

Clipboard*& installed() {
  static Clipboard* clipboard = nullptr;
  return clipboard;
}

}  // namespace

void setClipboard(Clipboard* clipboard) { installed() = clipboard; }

Clipboard& clipboard() {
  static ModelClipboard own;
  return installed() != nullptr ? *installed() : own;
}

}  // namespace platform::ui
