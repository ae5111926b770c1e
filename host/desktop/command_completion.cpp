#include "desktop/command_completion.h"

#include <algorithm>

#include "cad/ed_command_stack.h"
#include "cad/rx_dictionary.h"
#include "text/utf.h"

namespace hostcad::desktop {

namespace {

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

std::vector<std::string> commandNames() {
  std::vector<std::string> names;
  auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
  if (stack == nullptr) return names;
  for (int g = 0; g < stack->groupCount(); ++g) {
    for (int i = 0; i < stack->commandCount(g); ++i) {
      const AcEdCommand* command = stack->command(g, i);
      names.push_back(upper(platform::toUtf8(command->globalName())));
      names.push_back(upper(platform::toUtf8(command->localName())));
    }
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

Completion completeCommand(const std::string& typed, const std::vector<std::string>& names) {
  Completion completion;
  std::string start = upper(typed);
  for (const std::string& name : names)
    if (name.compare(0, start.size(), start) == 0) completion.matches.push_back(name);
  if (completion.matches.empty()) return completion;
  completion.common = completion.matches.front();
  for (const std::string& name : completion.matches) {
    std::size_t n = 0;
    while (n < completion.common.size() && n < name.size() && completion.common[n] == name[n]) ++n;
    completion.common.resize(n);
  }
  return completion;
}

}  // namespace hostcad::desktop
