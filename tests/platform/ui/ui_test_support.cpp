#include "ui_test_support.h"

#include <dlfcn.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "text/utf.h"
#include "ui/clock.h"
#include "ui/module_instance.h"
#include "ui/script_driver.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig and pango keep their font caches until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\nleak:libpango\n"; }
#endif

namespace uitest {

LoadedModule::LoadedModule(const std::string& path) {
  // RTLD_NOW resolves every symbol here, so a missing one fails the load with a dlerror() text
  // instead of failing later in a call.
  handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) throw std::runtime_error("cannot load " + path + ": " + dlerror());
  instance_ = platform::registerModuleInstance(handle_, path);
  // Read before it is replaced, so nested modules give back the right handle when destroyed in
  // reverse order.
  previous_ = AfxGetResourceHandle();
  AfxSetResourceHandle(instance_);
  platform::Clock::instance().setVirtual(true);
}

LoadedModule::~LoadedModule() {
  // The handle goes back before the module is unregistered and unloaded, so the current resource
  // handle never names a module that is gone.
  AfxSetResourceHandle(previous_);
  platform::unregisterModuleInstance(instance_);
  dlclose(handle_);
}

Script::Script(std::vector<std::string> lines) : lines_(lines.begin(), lines.end()) {
  // The lambda holds this, so the object must stay where it is while the source is set. An empty
  // queue gives nullopt.
  platform::setLineSource([this]() -> std::optional<std::string> {
    if (lines_.empty()) return std::nullopt;
    std::string line = lines_.front();
    lines_.pop_front();
    return line;
  });
  platform::setScriptOutput(out, err);
}

Script::~Script() {
  // Drops the lambda before lines_, which it reads, is destroyed.
  platform::setLineSource(nullptr);
  platform::setScriptOutput(std::cout, std::cerr);
}

BEGIN_MESSAGE_MAP(TestDialog, CDialog)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(1001, &TestDialog::onPress)
ON_EN_CHANGE(1002, &TestDialog::onNameChange)
ON_WM_TIMER()
ON_WM_CLOSE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

void TestDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Control(dx, 1001, pressButton);
  DDX_Control(dx, 1002, nameEdit);
}

BOOL TestDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  log.push_back("init");
  // timerMs has to be set before the dialog is created; zero starts no timer.
  if (timerMs != 0) SetTimer(1, timerMs);
  return TRUE;
}

void TestDialog::OnOK() {
  log.push_back("ok");
  CDialog::OnOK();
}

void TestDialog::OnCancel() {
  log.push_back("cancel");
  CDialog::OnCancel();
}

void TestDialog::onPress() { log.push_back("press"); }

void TestDialog::onNameChange() {
  CString text;
  nameEdit.GetWindowText(text);
  log.push_back("change:" + platform::toUtf8(text.str()));
}

void TestDialog::OnTimer(UINT_PTR id) {
  log.push_back("timer" + std::to_string(id) + "@" + std::to_string(platform::Clock::instance().nowMs()));
  CDialog::OnTimer(id);
}

void TestDialog::OnClose() {
  log.push_back("close");
  // Read before the base handler runs, while the edit still has its text.
  nameEdit.GetWindowText(nameAtClose);
  CDialog::OnClose();
}

void TestDialog::OnDestroy() {
  log.push_back("destroy");
  CDialog::OnDestroy();
}

HBRUSH TestDialog::OnCtlColor(CDC* dc, CWnd* control, UINT kind) {
  HBRUSH standard = CDialog::OnCtlColor(dc, control, kind);
  // Made on first use and kept as a member, because the returned handle is used after this call
  // ends.
  if (background_.GetSafeHandle() == nullptr) background_.CreateSolidBrush(kPanelColor);
  if (kind == CTLCOLOR_DLG) return background_;
  if (kind == CTLCOLOR_STATIC) {
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkColor(kPanelColor);
    return background_;
  }
  return standard;
}

namespace {

struct PngDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

std::unique_ptr<cairo_surface_t, PngDeleter> readPng(const std::string& path) {
  std::unique_ptr<cairo_surface_t, PngDeleter> surface(cairo_image_surface_create_from_png(path.c_str()));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + path);
  return surface;
}

std::uint32_t rgbAt(cairo_surface_t* surface, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  int stride = cairo_image_surface_get_stride(surface);
  // Cairo keeps a 32-bit pixel as one native integer with alpha on top, which the mask drops. The
  // point must lie inside the picture.
  return *reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF;
}

// A COLORREF has red in its low byte: kPanelColor is 0xBEAA9B as stored and 0x9BAABE after this.
std::uint32_t asRgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

}  // namespace

std::uint32_t pixelAt(const std::string& pngPath, int x, int y) { return rgbAt(readPng(pngPath).get(), x, y); }

int pixelsUnlike(const std::string& pngPath, const RECT& box, COLORREF color) {
  auto surface = readPng(pngPath);
  int count = 0;
  // The right and bottom edges are left out, as usual for a RECT.
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) count += rgbAt(surface.get(), x, y) != asRgb(color) ? 1 : 0;
  }
  return count;
}

platform::ui::Window& windowOf(HWND handle) {
  platform::ui::Window* window = platform::ui::findWindow(handle);
  if (window == nullptr) throw std::runtime_error("no such window");
  return *window;
}

std::string temporaryPath(const std::string& name) {
  // The process id keeps test programs running at the same time apart.
  auto dir = std::filesystem::temp_directory_path() / ("hostcad-ui-test-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

}  // namespace uitest
