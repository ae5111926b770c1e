// Demand-load entries: what a module asks the host to remember so that later sessions load it
// by themselves (at start-up, when one of its commands is typed, when a drawing holds its objects).
#pragma once

#include <memory>

#include "cad/adesk.h"

namespace AcadApp {

enum LoadReasons {
  kOnProxyDetection = 0x01,
  kOnAutoCADStartup = 0x02,
  kOnCommandInvocation = 0x04,
  kOnLoadRequest = 0x08,
  kLoadDisabled = 0x10,
  kTransparentlyLoadable = 0x20,
};

enum ErrorStatus {
  eOk = 0,
  eInvalidKey = 1,
  eInvalidSubKey = 2,
  eKeyNotFound = 3,
  eOutOfMemory = 4,
  eInvalidValue = 5,
  eValueNotFound = 6,
  eKeyExists = 7,
  eRegAccessDenied = 8,
  eRejected = 9,
  eUnknownError = 10,
};

}  // namespace AcadApp

class AcadAppInfo {
 public:
  AcadAppInfo();
  ~AcadAppInfo();
  AcadAppInfo(const AcadAppInfo&) = delete;
  AcadAppInfo& operator=(const AcadAppInfo&) = delete;

  const ACHAR* appName() const;
  void setAppName(const ACHAR* name);
  const ACHAR* moduleName() const;
  void setModuleName(const ACHAR* fileName);
  const ACHAR* appDesc() const;
  void setAppDesc(const ACHAR* description);
  AcadApp::LoadReasons loadReason() const;
  void setLoadReason(AcadApp::LoadReasons reasons);

  // Writes the entry under the application's name. The host keeps one set of entries for its
  // user, so forAllUsers changes nothing; writeAppDesc says whether the description is written.
  AcadApp::ErrorStatus writeToRegistry(bool forAllUsers = true, bool writeAppDesc = true);
  AcadApp::ErrorStatus readFromRegistry();
  AcadApp::ErrorStatus delFromRegistry();
  AcadApp::ErrorStatus writeGroupNameToRegistry(const ACHAR* groupName);
  AcadApp::ErrorStatus writeCommandNameToRegistry(const ACHAR* globalName, const ACHAR* localName);

 private:
  struct Fields;
  std::unique_ptr<Fields> fields_;
};
