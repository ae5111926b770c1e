#include "rx/rx_trace.h"

#include "os/trace.h"
#include "rx/module_manager.h"
#include "text/utf.h"

namespace hostcad::rx {

std::string statusName(Acad::ErrorStatus status) { return platform::toUtf8(acadErrorStatusText(status)); }

std::string boolName(bool value) { return platform::trace::show(value); }

std::string pointerName(void* pointer) { return platform::trace::show(static_cast<const void*>(pointer)); }

bool tracedFromModule(platform::trace::Channel channel, const void* returnAddress) {
  return platform::trace::on(channel) && ModuleManager::instance().appIdContaining(returnAddress) != nullptr;
}

}  // namespace hostcad::rx
