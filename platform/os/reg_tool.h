// `hostcad reg ...`: reading and changing the current user's settings from the command line.
//   reg query KEY [VALUE]             the value, or every value and subkey of the key
//   reg set KEY VALUE TYPE DATA       TYPE: REG_SZ REG_EXPAND_SZ REG_MULTI_SZ REG_DWORD
//                                     REG_QWORD REG_BINARY; VALUE "" is the default value
//   reg delete KEY [VALUE]            the value, or the key with everything below it
//   reg export [KEY]                  the registry editor's text form
// KEY is written HKCU\Software\Pellox3 or HKEY_CURRENT_USER\Software\Pellox3.
// Exit status: 0 done, 1 a missing key or value or a failed operation, 2 a usage error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace platform {

int runRegTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace platform
