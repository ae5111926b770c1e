// Adds a host command to the host's own group.
#pragma once

#include "cad/ed_command_stack.h"

namespace hostcad::commands {

inline constexpr const ACHAR* kHostGroup = u"HOSTCAD";

void addHostCommand(const ACHAR* name, AcRxFunctionPtr handler, Adesk::Int32 flags = ACRX_CMD_MODAL);

}  // namespace hostcad::commands
