#include "app/desktop_line_source.h"

#include <gtk/gtk.h>

#include "desktop/prompt_dialogs.h"
#include "editor/command_line.h"
#include "text/utf.h"
#include "ui/desktop/desktop.h"

namespace hostcad::app {

namespace {

constexpr const char* kCommandPrompt = "Command: ";

// REGEN makes new display lists of everything; other commands change what they change.
bool asksForRegeneration(const std::string& line) {
  std::u16string word = platform::fromUtf8(line.substr(0, line.find(' ')));
  return platform::equalsNoCase(word, u"REGEN") || platform::equalsNoCase(word, u"REGENALL");
}

}  // namespace

DesktopLineSource::DesktopLineSource(std::unique_ptr<editor::LineSource> script) : script_(std::move(script)) {
  desktop::MainWindow::Hooks hooks;
  hooks.line = [this](const std::string& line) { give(line); };
  hooks.command = [this](const std::string& line) { runCommand(line); };
  hooks.prompting = [this] { return prompting_; };
  window_ = std::make_unique<desktop::MainWindow>(std::move(hooks));
  platform::desktop::setMainWindow(window_->window());
  platform::desktop::setDialogsFollowInput(script_ != nullptr);
  editor::setOutputObserver([this](std::string_view text, bool isError) { window_->appendOutput(text, isError); });
}

DesktopLineSource::~DesktopLineSource() {
  editor::setOutputObserver({});
  platform::desktop::setMainWindow(nullptr);
}

void DesktopLineSource::give(const std::string& line) {
  // Typing ahead is kept for the next prompt; the pointer answers only a prompt that waits.
  lines_.push_back(line);
}

void DesktopLineSource::runCommand(const std::string& line) {
  // A script being watched is the session's only input.
  if (script_ != nullptr) return;
  // A menu's command ends the one running first, as Esc would.
  if (prompting_ && window_->prompt() != kCommandPrompt) lines_.push_back("^C");
  lines_.push_back(line);
}

void DesktopLineSource::settle() {
  while (g_main_context_pending(nullptr)) platform::desktop::runDesktopIteration(false);
  // A minimised window shows nothing to wait for.
  auto minimised = [this] {
    GdkWindow* top = gtk_widget_get_window(GTK_WIDGET(window_->window()));
    return top != nullptr && (gdk_window_get_state(top) & GDK_WINDOW_STATE_ICONIFIED) != 0;
  };
  while (window_->paintPending() && !minimised()) platform::desktop::runDesktopIteration(true);
  gdk_display_sync(gdk_display_get_default());
}

std::optional<std::string> DesktopLineSource::readLine(const std::string& prompt) {
  window_->refresh(regenerate_);
  regenerate_ = false;
  window_->showPrompt(prompt);
  std::optional<std::string> line;
  if (script_ != nullptr) {
    settle();
    line = script_->readLine(prompt);
  } else {
    // Whoever reads the prompt sees the screen that goes with it.
    settle();
    editor::writeUtf8(prompt);
    prompting_ = true;
    if (lines_.empty()) {
      if (auto answer = desktop::askWithDialog(window_->window(), prompt)) lines_.push_back(*answer);
    }
    while (lines_.empty()) platform::desktop::runDesktopIteration(true);
    prompting_ = false;
    line = std::move(lines_.front());
    lines_.pop_front();
    editor::writeUtf8(*line + "\n");
  }
  if (line && prompt == kCommandPrompt && asksForRegeneration(*line)) regenerate_ = true;
  return line;
}

}  // namespace hostcad::app
