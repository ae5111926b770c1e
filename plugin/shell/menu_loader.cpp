#include "shell/menu_loader.h"

#include "cad/ed_output.h"
#include "cad/host_app_services.h"
#include "cad/lisp_queue.h"
#include "os/path_limits.h"
#include "os/path_split.h"
#include "os/wide_string.h"
#include "shell/file_exists.h"

namespace {

constexpr int kBufferLength = 512;

bool endsInSeparator(const CString& path) {
  if (path.IsEmpty()) return false;
  WCHAR last = path[path.GetLength() - 1];
  return last == _T('\\') || last == _T('/');
}

}  // namespace

CString moduleFolder() {
  WCHAR fullName[kBufferLength];
  // A module file name that does not fit the buffer gives no folder rather than a cut one.
  if (wcscpy_s(fullName, kBufferLength, acedGetAppName()) != 0) return CString();
  WCHAR drive[_MAX_DRIVE];
  WCHAR folder[_MAX_DIR];
  WCHAR name[_MAX_FNAME];
  WCHAR extension[_MAX_EXT];
  _wsplitpath(fullName, drive, folder, name, extension);
  return CString(drive) + folder;
}

CString menuLoadExpression(const CString& scriptPath) {
  CString escaped = scriptPath;
  escaped.Replace(_T("\\"), _T("\\\\"));
  // A quote in a folder name would end the LISP string early and let the rest run as code.
  escaped.Replace(_T("\""), _T("\\\""));
  WCHAR cmdStr[kBufferLength];
  if (swprintf_s(cmdStr, kBufferLength, _T("(load \"%s\") "), static_cast<const WCHAR*>(escaped)) < 0) return CString();
  return CString(cmdStr);
}

void loadMenuScript() {
  CString ArxPath = moduleFolder();
  if (ArxPath.IsEmpty()) return;
  // The folder ends in the platform's separator; one is added only when it is missing.
  if (!endsInSeparator(ArxPath)) ArxPath += _T('/');

  int release = acdbHostApplicationServices()->releaseMajorVersion();
  CString loadMenuLsp;
  if (release == 17) {
    loadMenuLsp = ArxPath + _T("loadMenu_2007-2009.lsp");
  } else if (release > 17) {
    loadMenuLsp = ArxPath + _T("loadMenu_2010-2021.lsp");
  }
  if (!fileExists(loadMenuLsp)) return;

  CString cmdStr = menuLoadExpression(loadMenuLsp);
  if (cmdStr.IsEmpty()) {
    acutPrintf(_T("\n菜单脚本的路径太长，未加载：%s"), static_cast<const WCHAR*>(loadMenuLsp));
    return;
  }
  ads_queueexpr(cmdStr);
}
