/*
 * Wraps the host's calls for reading and setting variables and builds the guard on them. The guard
 * keeps its saved values in the registry under fixed names, so there is one set of them: a second
 * save before the restore would store the zeros of the first.
 */
#include "commands/system_variables.h"

#include "cad/ed_input.h"
#include "cad/error_status.h"
#include "shell/settings_store.h"

namespace {

// The three variables the guard clears, in the order it reads, clears and restores them; the
// saved copies live under value names spelled the same.
const ACHAR* const kGuardedVariables[] = {_T("OSmode"), _T("Highlight"), _T("cmdecho")};

// Differs from the 0 and 1 that isPaperSpace compares with, so an undelivered variable counts as
// "not paper space".
constexpr int kNotDelivered = -999;

}  // namespace

int getIntSysVar(const ACHAR* name) {
  resbuf value{};
  if (acedGetVar(name, &value) != RTNORM) return kNotDelivered;
  return value.resval.rint;
}

int setIntSysVar(const ACHAR* name, int value) {
  resbuf buffer{};
  buffer.rbnext = nullptr;
  // The type code tells the host which member of the value union to read; RTSHORT goes with rint
  // and 16-bit values.
  buffer.restype = RTSHORT;
  buffer.resval.rint = static_cast<short>(value);
  return acedSetVar(name, &buffer);
}

int getRealSysVar(const ACHAR* name, double& value) {
  resbuf buffer{};
  if (acedGetVar(name, &buffer) != RTNORM) return Acad::eInvalidInput;
  value = buffer.resval.rreal;
  return Acad::eOk;
}

void saveAndClearSysVars() {
  int saved[3];
  // All three values are read before the first one is cleared.
  for (int i = 0; i < 3; ++i) saved[i] = getIntSysVar(kGuardedVariables[i]);
  for (const ACHAR* name : kGuardedVariables) setIntSysVar(name, 0);
  for (int i = 0; i < 3; ++i) writeRegDword(HKEY_CURRENT_USER, pelloxKeyPath, kGuardedVariables[i], saved[i]);
}

void restoreSysVars() {
  int saved[3];
  for (int i = 0; i < 3; ++i) saved[i] = readRegDword(HKEY_CURRENT_USER, pelloxKeyPath, kGuardedVariables[i]);
  for (int i = 0; i < 3; ++i) setIntSysVar(kGuardedVariables[i], saved[i]);
}
