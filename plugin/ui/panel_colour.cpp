/*
 * Picks the background brush for a control by its kind, creating that brush on first use.
 */
#include "ui/panel_colour.h"

HBRUSH panelControlColour(CDC* dc, UINT kind, CBrush& brush, HBRUSH standard) {
  if (brush.GetSafeHandle() == nullptr) brush.CreateSolidBrush(panelColour);
  if (kind == CTLCOLOR_DLG) return brush;
  if (kind == CTLCOLOR_STATIC) {
    dc->SetTextColor(RGB(0, 0, 0));
    // Matches the brush, so text does not stand in a box of another colour.
    dc->SetBkColor(panelColour);
    return brush;
  }
  return standard;
}
