/*
 * Keeps a duplicate-free list of open panels as plain pointers it does not own, and closes them
 * through window messages.
 */
#include "ui/play_panel_state.h"

#include <algorithm>
#include <vector>

#include "ui/play_panel.h"

CPlay* playPanel = nullptr;

namespace {

std::vector<CPlay*>& openPanels() {
  static std::vector<CPlay*> panels;
  return panels;
}

}  // namespace

void rememberOpenPlayPanel(CPlay* panel) {
  auto& panels = openPanels();
  if (std::find(panels.begin(), panels.end(), panel) == panels.end()) panels.push_back(panel);
}

void forgetOpenPlayPanel(CPlay* panel) { std::erase(openPanels(), panel); }

void closeOpenPlayPanels() {
  // Each close frees its panel, which takes it off the list.
  const std::vector<CPlay*> panels = openPanels();
  // Walking the live list would break, as SendMessage returns only once the close is handled.
  for (CPlay* panel : panels) {
    if (panel->GetSafeHwnd() != nullptr) panel->SendMessage(WM_CLOSE);
  }
}
