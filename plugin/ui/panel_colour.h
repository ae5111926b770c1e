// The colours the record dialog and the player panel share: a grey-blue background behind the
// dialog and its static controls, with black static text.
#pragma once

#include "gui/framework.h"

inline constexpr COLORREF panelColour = RGB(155, 170, 190);

// Answers a control-colour request for either dialog. brush is the dialog's own background
// brush, made at the first request and kept for the dialog's life; standard is what the base
// class answered, given back for edits and buttons, which keep the system colours.
HBRUSH panelControlColour(CDC* dc, UINT kind, CBrush& brush, HBRUSH standard);
