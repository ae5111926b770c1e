// Reading and setting the host's system variables, and the guard that switches object snap,
// highlighting and command echo off for the length of a command.
#pragma once

#include "cad/adesk.h"

// -999 when the host does not deliver the variable.
int getIntSysVar(const ACHAR* name);
int setIntSysVar(const ACHAR* name, int value);
// Leaves value as the caller preset it and returns 3 when the variable cannot be read.
int getRealSysVar(const ACHAR* name, double& value);

void saveAndClearSysVars();
void restoreSysVars();
