// What the window-system tests share: modules of resources loaded as the host loads modules,
// a scripted line source, and a small test dialog that records the messages it gets.
#pragma once

#include <cairo.h>

#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gui/framework.h"
#include "ui/window/window.h"

namespace uitest {

// dlopen()s a module and makes it the current resource handle while the object lives.
class LoadedModule {
 public:
  explicit LoadedModule(const std::string& path);
  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;
  HINSTANCE instance() const { return instance_; }

 private:
  void* handle_ = nullptr;
  HINSTANCE instance_ = nullptr;
  HINSTANCE previous_ = nullptr;
};

// Feeds the modal loop from a list of lines; what the loop prints is kept.
class Script {
 public:
  explicit Script(std::vector<std::string> lines);
  ~Script();
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;
  std::ostringstream out;
  std::ostringstream err;

 private:
  std::deque<std::string> lines_;
};

constexpr int kTestDialog = 200;
constexpr COLORREF kPanelColor = RGB(155, 170, 190);

class TestDialog : public CDialog {
 public:
  TestDialog() : CDialog(kTestDialog) {}
  std::vector<std::string> log;
  CButton pressButton;
  CEdit nameEdit;
  CString nameAtClose;
  UINT timerMs = 0;

 protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void onPress();
  void onNameChange();
  void OnTimer(UINT_PTR id);
  void OnClose();
  void OnDestroy();
  HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);

  DECLARE_MESSAGE_MAP()

 private:
  CBrush background_;
};

// The pixel at x, y of a PNG file, as 0xRRGGBB.
std::uint32_t pixelAt(const std::string& pngPath, int x, int y);
// How many pixels of a rectangle (in the picture's coordinates) differ from a colour.
int pixelsUnlike(const std::string& pngPath, const RECT& box, COLORREF color);

platform::ui::Window& windowOf(HWND handle);
std::string temporaryPath(const std::string& name);

}  // namespace uitest
