// The application object and the resource search of all the application's modules.
#include "gui/win_app.h"

#include "gui/extension_module.h"
#include "gui/wnd.h"
#include "ui/resources/module_resources.h"

namespace {

CWinApp*& currentApp() {
  static CWinApp* app = nullptr;
  return app;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

CWinApp::CWinApp() { currentApp() = this; }

CWinApp::~CWinApp() {
  if (currentApp() == this) currentApp() = nullptr;
}

HICON CWinApp::LoadIcon(UINT id) const { return LoadIcon(MAKEINTRESOURCEW(id)); }

HICON CWinApp::LoadIcon(LPCTSTR name) const { return ::LoadIconW(AfxFindResourceHandle(name, RT_GROUP_ICON), name); }

CWinApp* AfxGetApp() {
  if (currentApp() == nullptr) {
    // The host's own application object, made when first asked for.
    static CWinApp hostApp;
  }
  return currentApp();
}

CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app == nullptr ? nullptr : app->m_pMainWnd;
}

HINSTANCE AfxFindResourceHandle(LPCTSTR name, LPCTSTR type) {
  auto id = platform::ui::resourceOrdinal(name);
  auto kind = platform::ui::resourceOrdinal(type);
  if (id && kind) {
    if (HINSTANCE module = platform::ui::findResourceModule(*kind, *id)) return module;
  }
  return AfxGetResourceHandle();
}
