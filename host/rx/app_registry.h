// Where the host keeps demand-load entries: under its own key of the current user's hive,
//   HKCU\Software\hostcad\Applications\<application>
//     LOADER (REG_SZ)       the module's full file name
//     DESCRIPTION (REG_SZ)  what the module says it is, when it asks for it to be written
//     LOADCTRLS (REG_DWORD) the load reasons
//     Commands\  one REG_SZ value per command: global name = local name
//     Groups\    one REG_SZ value per command group: name = name
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hostcad::rx {

inline constexpr const char16_t* kApplicationsKey = u"Software\\hostcad\\Applications";

struct AppEntry {
  std::u16string name;
  std::u16string module;
  std::u16string description;
  unsigned loadReasons = 0;
  std::vector<std::pair<std::u16string, std::u16string>> commands;  // global, local
  std::vector<std::u16string> groups;
};

std::vector<AppEntry> readAppEntries();
std::optional<AppEntry> readAppEntry(const std::u16string& name);

// Each returns false when the hive could not be written. What is stored already is not
// written again; what changed is one transaction.
bool writeAppValues(const AppEntry& entry, bool withDescription);
bool writeAppGroup(const std::u16string& app, const std::u16string& group);
bool writeAppCommand(const std::u16string& app, const std::u16string& global, const std::u16string& local);
bool deleteAppEntry(const std::u16string& app);

}  // namespace hostcad::rx
