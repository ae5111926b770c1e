/*
 * Routes the host's messages: start and unload go to the lifecycle functions, and each loaded
 * drawing queues the menu script.
 */
#include "cad/rx_dynamic_linker.h"
#include "shell/lifecycle.h"
#include "shell/menu_loader.h"

ACRX_MODULE_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode message, void* appId) {
  switch (message) {
    case AcRx::kInitAppMsg:
      initApplication(appId);
      break;
    case AcRx::kUnloadAppMsg:
      unloadApplication();
      break;
    case AcRx::kLoadDwgMsg:
      loadMenuScript();
      break;
    default:
      break;
  }
  return AcRx::kRetOK;
}
