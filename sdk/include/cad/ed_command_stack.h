// The command stack: commands registered by group, called by their global or local name.
#pragma once

#include <memory>

#include "cad/error_status.h"
#include "cad/rx_object.h"

#define ACRX_CMD_MODAL 0x00000000
#define ACRX_CMD_TRANSPARENT 0x00000001
#define ACRX_CMD_USEPICKSET 0x00000002
#define ACRX_CMD_REDRAW 0x00000004
#define ACRX_CMD_NOPERSPECTIVE 0x00000008
#define ACRX_CMD_NOMULTIPLE 0x00000010
#define ACRX_CMD_NOTILEMODE 0x00000020
#define ACRX_CMD_NOPAPERSPACE 0x00000040
#define ACRX_CMD_UNDEFINED 0x00000200
#define ACRX_CMD_NOINTERNALLOCK 0x00001000
#define ACRX_CMD_DOCREADLOCK 0x00080000
#define ACRX_CMD_DOCEXCLUSIVELOCK 0x00100000
#define ACRX_CMD_SESSION 0x00200000

using AcRxFunctionPtr = void (*)();
class AcEdUIContext;

class AcEdCommand : public AcRxObject {
 public:
  AcEdCommand(const ACHAR* groupName, const ACHAR* globalName, const ACHAR* localName, Adesk::Int32 flags,
              AcRxFunctionPtr function, void* app);
  ~AcEdCommand() override;
  const ACHAR* groupName() const;
  const ACHAR* globalName() const;
  const ACHAR* localName() const;
  Adesk::Int32 commandFlags() const { return flags_; }
  AcRxFunctionPtr functionAddr() const { return function_; }
  // The module that registered the command (its application id), null for the host's own.
  void* commandApp() const { return app_; }

 private:
  struct Names;
  std::unique_ptr<Names> names_;
  Adesk::Int32 flags_;
  AcRxFunctionPtr function_;
  void* app_;
};

class AcEdCommandStack : public AcRxObject {
 public:
  AcEdCommandStack();
  ~AcEdCommandStack() override;
  ACRX_DECLARE_MEMBERS(AcEdCommandStack);

  Acad::ErrorStatus addCommand(const ACHAR* groupName, const ACHAR* globalName, const ACHAR* localName,
                               Adesk::Int32 commandFlags, AcRxFunctionPtr function, AcEdUIContext* uiContext = nullptr,
                               int functionCode = -1, HINSTANCE resourceHandle = nullptr,
                               AcEdCommand** commandCreated = nullptr);
  Acad::ErrorStatus removeCmd(const ACHAR* groupName, const ACHAR* globalName);
  Acad::ErrorStatus removeGroup(const ACHAR* groupName);

  // Names are matched without regard to case.
  AcEdCommand* lookupGlobalCmd(const ACHAR* globalName) const;
  AcEdCommand* lookupLocalCmd(const ACHAR* localName) const;
  // A typed name: a global name, or a local one, or a global name written with a leading underscore.
  AcEdCommand* lookupCmd(const ACHAR* name) const;

  // Groups in registration order and their commands, for listings.
  int groupCount() const;
  const ACHAR* groupName(int group) const;
  int commandCount(int group) const;
  const AcEdCommand* command(int group, int index) const;

 private:
  struct Groups;
  std::unique_ptr<Groups> groups_;
};
