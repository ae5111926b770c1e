#include "shell/lifecycle.h"

#include "audio/temp_audio_file.h"
#include "cad/ed_command_stack.h"
#include "cad/ed_output.h"
#include "cad/rx_dictionary.h"
#include "cad/rx_dynamic_linker.h"
#include "commands/commands.h"
#include "entity/pellox_voice.h"
#include "shell/demand_load.h"
#include "ui/play_panel_state.h"

namespace {

AcRxDynamicLinker* dynamicLinker() { return AcRxDynamicLinker::cast(acrxSysRegistry()->at(ACRX_DYNAMIC_LINKER)); }

AcEdCommandStack* commandStack() { return AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK)); }

const ACHAR* const kCommandGroup = u"PelloxVoice";

struct CommandEntry {
  const ACHAR* globalName;
  const ACHAR* localName;
  Adesk::Int32 flags;
  AcRxFunctionPtr handler;
};

// The names are repeated in registerDemandLoad, so a renamed command has to change in both places.
const CommandEntry kCommands[] = {
    {u"ZendraDEL", u"ZendraDEL", ACRX_CMD_MODAL, deleteCommand},
    {u"Zendra", u"LY", ACRX_CMD_MODAL, recordAndPlaceCommand},
    {u"ZendraPlay", u"ZendraPlay", ACRX_CMD_TRANSPARENT | ACRX_CMD_USEPICKSET | ACRX_CMD_SESSION, playCommand},
};

}  // namespace

void initApplication(void* appId) {
  // The host keeps an application locked in memory unless it unlocks itself; this lets users
  // unload it.
  if (AcRxDynamicLinker* linker = dynamicLinker()) linker->unlockApplication(appId);
  if (AcRxDynamicLinker* linker = dynamicLinker()) linker->registerAppMDIAware(appId);

  PelloxVoice::rxInit();
  // Has to follow rxInit, as it rebuilds the host's class tree to take in the newly added class.
  acrxBuildClassHierarchy();

  for (const CommandEntry& command : kCommands) {
    if (AcEdCommandStack* stack = commandStack())
      stack->addCommand(kCommandGroup, command.globalName, command.localName, command.flags, command.handler, nullptr,
                        -1, nullptr, nullptr);
  }

  acutPrintf(u"\nTovrinZendra加载成功！");
  registerDemandLoad();
}

void unloadApplication() {
  // A panel's window and handlers live in this module, so none may stay open after it.
  closeOpenPlayPanels();
  playPanel = nullptr;
  // Recordings not yet taken into a mark go too: nothing would delete them once the module is gone.
  removeTempAudioFiles();
  if (AcEdCommandStack* stack = commandStack()) stack->removeGroup(kCommandGroup);
  deleteAcRxClass(PelloxVoice::desc());
}
