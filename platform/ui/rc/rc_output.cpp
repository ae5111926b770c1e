#include "rc/rc_output.h"

#include <cstdio>

namespace rc {

void writeResourceSource(const std::vector<CompiledResource>& resources, const std::string& scriptName,
                         std::ostream& out) {
  out << "// Compiled by hostcad-rc from " << scriptName << ".\n"
      << "#include \"gui/module_resources.h\"\n\nnamespace {\n\n";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    out << "const unsigned char resource" << i << "[] = {";
    const auto& data = resources[i].data;
    for (std::size_t k = 0; k < data.size(); ++k) {
      if (k % 20 == 0) out << "\n ";
      char hex[8];
      std::snprintf(hex, sizeof hex, " 0x%02x,", data[k]);
      out << hex;
    }
    out << "\n};\n\n";
  }
  out << "const HostcadResource entries[] = {\n";
  for (std::size_t i = 0; i < resources.size(); ++i) {
    const auto& r = resources[i];
    out << "    {" << r.type << ", " << r.id << ", " << r.language << ", resource" << i << ", sizeof resource" << i
        << "},\n";
  }
  if (resources.empty()) out << "    {0, 0, 0, nullptr, 0},\n";
  out << "};\n\n"
      << "const HostcadResourceTable table = {HOSTCAD_RESOURCE_TABLE_VERSION, " << resources.size()
      << ", entries};\n\n}  // namespace\n\n"
      << "extern \"C\" __attribute__((visibility(\"default\"))) const HostcadResourceTable* "
         "hostcad_module_resources() {\n  return &table;\n}\n";
}

}  // namespace rc
