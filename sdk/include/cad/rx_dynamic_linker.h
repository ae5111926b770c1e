// The dynamic linker loads and unloads modules and sends them the host's messages.
#pragma once

#include "cad/rx_object.h"

namespace AcRx {

enum AppMsgCode {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
};

enum AppRetCode { kRetOK = 0, kRetError = 3 };

}  // namespace AcRx

// Every module exports this under its plain name; the host calls it with each message.
using AcRxEntryPointFunc = AcRx::AppRetCode (*)(AcRx::AppMsgCode message, void* appId);

class AcRxDynamicLinker : public AcRxObject {
 public:
  ACRX_DECLARE_MEMBERS(AcRxDynamicLinker);

  // A module is locked when it is loaded: it cannot be unloaded until it unlocks itself.
  bool lockApplication(void* appId) const;
  bool unlockApplication(void* appId) const;
  bool isApplicationLocked(const ACHAR* moduleName) const;
  bool registerAppMDIAware(void* appId) const;
  bool registerAppNotMDIAware(void* appId) const;
  bool isAppMDIAware(const ACHAR* moduleName) const;

  bool loadModule(const ACHAR* fileName, bool printIt, bool asCmd = false);
  bool unloadModule(const ACHAR* fileName, bool asCmd = false);
};

// Marks a function a module exports under its plain name (acrxEntryPoint, DllMain).
#define ACRX_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
