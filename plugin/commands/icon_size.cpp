#include "commands/icon_size.h"

#include <cmath>

#include "cad/ed_input.h"
#include "commands/system_variables.h"

double currentIconSize = 0.0;

double defaultIconSize() {
  double vs = 10000.0;
  getRealSysVar(_T("viewsize"), vs);
  // Whole hundreds are counted in a double: a view of more than about 4e12 units has more of
  // them than an int holds.
  const double hundreds = std::trunc(vs / 20.0 / 100.0);
  if (hundreds > 0) return hundreds * 100.0;
  return 50.0;
}

double askIconSize() {
  double vh = 10000.0;
  getRealSysVar(_T("viewsize"), vh);
  // Refuses negative distances, for the next input call only.
  acedInitGet(RSG_NONEG, _T(""));
  double dist = 0.0;
  if (acedGetDist(nullptr, _T("\n指定语音图标高度 [默认为当前窗口高度的20分之一]: "), &dist) == RTNORM && dist > 0.01)
    return dist;
  return vh / 20.0;
}

bool isPaperSpace() { return getIntSysVar(_T("TILEMODE")) == 0 && getIntSysVar(_T("CVPORT")) == 1; }
