/*
 * Builds one registry record from the module's path, its load reasons, its command group and its
 * three commands, and writes it through the host's AcadAppInfo.
 */
#include "shell/demand_load.h"

#include "cad/app_info.h"
#include "cad/ed_output.h"

void registerDemandLoad() {
  AcadAppInfo appInfo;
  appInfo.setAppName(_T("PelloxVoice"));
  appInfo.setModuleName(acedGetAppName());
  appInfo.setAppDesc(_T("PelloxVoice version 1.0"));
  appInfo.setLoadReason(static_cast<AcadApp::LoadReasons>(AcadApp::kOnProxyDetection | AcadApp::kOnAutoCADStartup |
                                                          AcadApp::kOnCommandInvocation));
  appInfo.writeToRegistry(false, false);
  appInfo.writeGroupNameToRegistry(_T("PelloxVoice"));
  // Each pair is a global and a local name and must match the command table in lifecycle.cpp.
  appInfo.writeCommandNameToRegistry(_T("ZendraDEL"), _T("ZendraDEL"));
  appInfo.writeCommandNameToRegistry(_T("Zendra"), _T("LY"));
  appInfo.writeCommandNameToRegistry(_T("ZendraPlay"), _T("ZendraPlay"));
}
