/*
 * Decides which top-level window receives window lines and keeps the stack of running modal
 * dialogs. beginModal and endModal must bracket each modal loop: the first saves the current
 * choice and points it at the dialog, the second puts it back. addressedWindow reads this state
 * and also makes its answer the active window, so keys follow the lines.
 */
#include "ui/script/window_target.h"

#include <algorithm>
#include <vector>

#include "text/utf.h"
#include "ui/window/focus.h"
#include "ui/window/window.h"

namespace platform::ui {
namespace {

struct Targets {
  HWND chosen = nullptr;
  // With A chosen, beginModal(D) stores (D, A) and chooses D; endModal(D) then chooses A again.
  std::vector<std::pair<HWND, HWND>> modals;  // dialog, the choice before it
};

Targets& targets() {
  static Targets t;
  return t;
}

bool isOpen(HWND handle) {
  Window* window = findWindow(handle);
  return window != nullptr && window->parent == nullptr && !window->destroying;
}

}  // namespace

HWND addressedWindow() {
  auto& t = targets();
  HWND result = nullptr;
  if (isOpen(t.chosen)) {
    result = t.chosen;
  } else if (HWND modal = innermostModal()) {
    result = modal;
  } else {
    std::vector<HWND> open = topLevelWindows();
    for (auto it = open.rbegin(); it != open.rend() && result == nullptr; ++it) {
      if (IsWindowVisible(*it)) result = *it;
    }
    // With no visible window, the last one in the list is taken even though it is hidden.
    if (result == nullptr && !open.empty()) result = open.back();
  }
  setActiveWindow(result);
  return result;
}

void chooseWindow(HWND window) { targets().chosen = window; }

HWND findWindowByName(const std::string& name) {
  std::vector<HWND> open = topLevelWindows();
  // Only a name made wholly of digits is compared with template ids, so "-1" can match a caption
  // only.
  bool numeric = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    Window* window = findWindow(*it);
    if (platform::toUtf8(window->text) == name) return *it;
    if (numeric && std::to_string(window->templateId) == name) return *it;
  }
  return nullptr;
}

void beginModal(HWND dialog) {
  auto& t = targets();
  t.modals.emplace_back(dialog, t.chosen);
  t.chosen = dialog;
}

void endModal(HWND dialog) {
  auto& t = targets();
  auto it = std::find_if(t.modals.begin(), t.modals.end(), [&](const auto& m) { return m.first == dialog; });
  if (it == t.modals.end()) return;
  // If another window was chosen while the dialog ran, that choice stands.
  if (t.chosen == dialog) t.chosen = it->second;
  t.modals.erase(it);
}

HWND innermostModal() {
  auto& modals = targets().modals;
  // Dialogs that are being destroyed but not yet taken off the stack are passed over.
  for (auto it = modals.rbegin(); it != modals.rend(); ++it) {
    if (isOpen(it->first)) return it->first;
  }
  return nullptr;
}

}  // namespace platform::ui
