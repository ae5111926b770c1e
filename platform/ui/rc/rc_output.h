// Writes compiled resources as a C++ source file of the module that exports the table.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "rc/rc_parser.h"

namespace rc {

void writeResourceSource(const std::vector<CompiledResource>& resources, const std::string& scriptName,
                         std::ostream& out);

}  // namespace rc
