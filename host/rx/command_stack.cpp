#include <algorithm>
#include <string>
#include <vector>

#include "cad/ed_command_stack.h"
#include "rx/class_members.h"
#include "rx/module_manager.h"
#include "rx/rx_trace.h"
#include "text/utf.h"

// Own copies of the caller's strings, so the pointers from the name accessors last as long as the
// command.
struct AcEdCommand::Names {
  std::u16string group;
  std::u16string global;
  std::u16string local;
};

// The three names go straight into strings and must not be null; addCommand checks or replaces
// them first.
AcEdCommand::AcEdCommand(const ACHAR* groupName, const ACHAR* globalName, const ACHAR* localName, Adesk::Int32 flags,
                         AcRxFunctionPtr function, void* app)
    : names_(std::make_unique<Names>(Names{groupName, globalName, localName})),
      flags_(flags),
      function_(function),
      app_(app) {}

AcEdCommand::~AcEdCommand() = default;

const ACHAR* AcEdCommand::groupName() const { return names_->group.c_str(); }
const ACHAR* AcEdCommand::globalName() const { return names_->global.c_str(); }
const ACHAR* AcEdCommand::localName() const { return names_->local.c_str(); }

struct AcEdCommandStack::Groups {
  struct Group {
    std::u16string name;
    std::vector<std::unique_ptr<AcEdCommand>> commands;
    // The module that made the group (null for the host's own); no other module may add to it.
    void* owner = nullptr;
  };
  std::vector<Group> groups;

  Group* find(std::u16string_view name) {
    auto it = std::find_if(groups.begin(), groups.end(),
                           [&](const Group& g) { return platform::equalsNoCase(g.name, name); });
    return it == groups.end() ? nullptr : &*it;
  }

  // With LINE in group A and later in group B, B's command is found, and removing B brings A's
  // back.
  template <typename Match>
  AcEdCommand* lookup(Match match) const {
    // The newest group wins, as a group registered later overrides earlier ones.
    for (auto g = groups.rbegin(); g != groups.rend(); ++g) {
      for (const auto& c : g->commands) {
        if (match(*c)) return c.get();
      }
    }
    return nullptr;
  }
};

AcEdCommandStack::AcEdCommandStack() : groups_(std::make_unique<Groups>()) {}
AcEdCommandStack::~AcEdCommandStack() = default;

HOSTCAD_DEFINE_MEMBERS(AcEdCommandStack, AcRxObject)

Acad::ErrorStatus AcEdCommandStack::addCommand(const ACHAR* groupName, const ACHAR* globalName, const ACHAR* localName,
                                               Adesk::Int32 commandFlags, AcRxFunctionPtr function, AcEdUIContext*, int,
                                               HINSTANCE, AcEdCommand** commandCreated) {
  auto& modules = hostcad::rx::ModuleManager::instance();
  void* app = modules.appIdContaining(reinterpret_cast<const void*>(function));
  platform::trace::Scope trace(app != nullptr, platform::trace::Channel::rx, "AcEdCommandStack::addCommand", groupName,
                               globalName, localName, commandFlags);
  if (commandCreated != nullptr) *commandCreated = nullptr;
  if (groupName == nullptr || globalName == nullptr || *globalName == 0 || function == nullptr)
    return trace.done(Acad::eInvalidInput, hostcad::rx::statusName);
  if (localName == nullptr || *localName == 0) localName = globalName;
  Groups::Group* group = groups_->find(groupName);
  if (group == nullptr) group = &groups_->groups.emplace_back(Groups::Group{groupName, {}, app});
  if (app != nullptr && group->owner != app) {
    // Unloading the owner removes its group, so commands of another module in it would go too.
    modules.refuse(app, "the command group " + platform::toUtf8(groupName) + " is already registered by " +
                            modules.ownerName(group->owner));
    return trace.done(Acad::eDuplicateKey, hostcad::rx::statusName);
  }
  for (const auto& c : group->commands) {
    if (platform::equalsNoCase(c->globalName(), globalName) || platform::equalsNoCase(c->localName(), localName))
      return trace.done(Acad::eDuplicateKey, hostcad::rx::statusName);
  }
  auto& command = group->commands.emplace_back(
      std::make_unique<AcEdCommand>(groupName, globalName, localName, commandFlags, function, app));
  if (commandCreated != nullptr) *commandCreated = command.get();
  return trace.done(Acad::eOk, hostcad::rx::statusName);
}

namespace {

// A module removes only its own commands; the host (a null caller) may remove any.
void* callingModule(const void* returnAddress) {
  return hostcad::rx::ModuleManager::instance().appIdContaining(returnAddress);
}

bool mayRemove(const AcEdCommand& command, const void* caller) {
  return caller == nullptr || command.commandApp() == caller;
}

}  // namespace

Acad::ErrorStatus AcEdCommandStack::removeCmd(const ACHAR* groupName, const ACHAR* globalName) {
  const void* caller = callingModule(__builtin_return_address(0));
  platform::trace::Scope trace(caller != nullptr, platform::trace::Channel::rx, "AcEdCommandStack::removeCmd",
                               groupName, globalName);
  Groups::Group* group = groupName != nullptr ? groups_->find(groupName) : nullptr;
  if (group == nullptr || globalName == nullptr) return trace.done(Acad::eKeyNotFound, hostcad::rx::statusName);
  auto& commands = group->commands;
  auto before = commands.size();
  std::erase_if(commands, [&](const auto& c) {
    return platform::equalsNoCase(c->globalName(), globalName) && mayRemove(*c, caller);
  });
  return trace.done(commands.size() == before ? Acad::eKeyNotFound : Acad::eOk, hostcad::rx::statusName);
}

Acad::ErrorStatus AcEdCommandStack::removeGroup(const ACHAR* groupName) {
  const void* caller = callingModule(__builtin_return_address(0));
  platform::trace::Scope trace(caller != nullptr, platform::trace::Channel::rx, "AcEdCommandStack::removeGroup",
                               groupName);
  if (groupName == nullptr) return trace.done(Acad::eKeyNotFound, hostcad::rx::statusName);
  auto& groups = groups_->groups;
  Groups::Group* group = groups_->find(groupName);
  if (group == nullptr) return trace.done(Acad::eKeyNotFound, hostcad::rx::statusName);
  auto before = group->commands.size();
  std::erase_if(group->commands, [&](const auto& c) { return mayRemove(*c, caller); });
  bool removedAny = group->commands.size() != before;
  if (!group->commands.empty()) return trace.done(removedAny ? Acad::eOk : Acad::eKeyNotFound, hostcad::rx::statusName);
  std::erase_if(groups, [&](const Groups::Group& g) { return &g == group; });
  return trace.done(Acad::eOk, hostcad::rx::statusName);
}

AcEdCommand* AcEdCommandStack::lookupGlobalCmd(const ACHAR* globalName) const {
  if (globalName == nullptr) return nullptr;
  return groups_->lookup([&](const AcEdCommand& c) { return platform::equalsNoCase(c.globalName(), globalName); });
}

AcEdCommand* AcEdCommandStack::lookupLocalCmd(const ACHAR* localName) const {
  if (localName == nullptr) return nullptr;
  return groups_->lookup([&](const AcEdCommand& c) { return platform::equalsNoCase(c.localName(), localName); });
}

AcEdCommand* AcEdCommandStack::lookupCmd(const ACHAR* name) const {
  if (name == nullptr || *name == 0) return nullptr;
  // "_LINE" looks for LINE among global names alone; a lone "_" finds nothing, as addCommand
  // refuses empty global names.
  if (name[0] == u'_') return lookupGlobalCmd(name + 1);
  // Local names are tried across all groups first, so one in an old group beats a global name in a
  // newer one.
  if (AcEdCommand* local = lookupLocalCmd(name)) return local;
  return lookupGlobalCmd(name);
}

int AcEdCommandStack::groupCount() const { return static_cast<int>(groups_->groups.size()); }

const ACHAR* AcEdCommandStack::groupName(int group) const {
  return groups_->groups.at(static_cast<std::size_t>(group)).name.c_str();
}

int AcEdCommandStack::commandCount(int group) const {
  return static_cast<int>(groups_->groups.at(static_cast<std::size_t>(group)).commands.size());
}

const AcEdCommand* AcEdCommandStack::command(int group, int index) const {
  return groups_->groups.at(static_cast<std::size_t>(group)).commands.at(static_cast<std::size_t>(index)).get();
}
