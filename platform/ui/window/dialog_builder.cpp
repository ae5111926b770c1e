#include "ui/window/dialog_builder.h"

#include <algorithm>

#include "gui/win_gdi.h"
#include "text/utf.h"
#include "ui/render/fonts.h"
#include "ui/resources/module_resources.h"
#include "ui/resources/template_codec.h"
#include "ui/window/focus.h"
#include "ui/window/window.h"
#include "ui/window/window_procs.h"

namespace platform::ui {
namespace {

// Computes a * b / c rounded to nearest, halves away from zero: 7 * 6 / 4 is 10.5 and gives 11,
// and -7 gives -11. The product is formed in 64 bits so it cannot overflow. The rounding relies on
// c being positive.
int mulDiv(int a, int b, int c) {
  long long product = static_cast<long long>(a) * b;
  long long half = c / 2;
  return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

// The match is exact, and a class name other than these two becomes a Static.
WindowKind kindOf(const std::string& className) {
  if (className == "Button") return WindowKind::Button;
  if (className == "Edit") return WindowKind::Edit;
  return WindowKind::Static;
}

WNDPROC procedureOf(WindowKind kind) {
  switch (kind) {
    case WindowKind::Button:
      return buttonProc;
    case WindowKind::Edit:
      return editProc;
    case WindowKind::Static:
      return staticProc;
    case WindowKind::Dialog:
      return dialogProc;
  }
  return staticProc;
}

// Where a new dialog of this size goes on the screen.
POINT dialogPosition(const DialogTemplate& t, const Window& dialog, HWND owner, int width, int height) {
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // DS_CENTER wins over DS_CENTERMOUSE, and both ignore the template's x and y.
  if ((t.style & DS_CENTER) != 0) return POINT{(screenWidth - width) / 2, (screenHeight - height) / 2};
  if ((t.style & DS_CENTERMOUSE) != 0) {
    // Without a pointer of its own the window system keeps it in the middle of the screen.
    int left = std::clamp(screenWidth / 2 - width / 2, 0, std::max(0, screenWidth - width));
    int top = std::clamp(screenHeight / 2 - height / 2, 0, std::max(0, screenHeight - height));
    return POINT{left, top};
  }
  POINT at{dialogUnitsToPixelsX(t.x, dialog.baseUnitX), dialogUnitsToPixelsY(t.y, dialog.baseUnitY)};
  Window* ownerWindow = findWindow(owner);
  // Template coordinates count from the owner's client area, unless DS_ABSALIGN makes them screen
  // coordinates or there is no owner window.
  if ((t.style & DS_ABSALIGN) == 0 && ownerWindow != nullptr) {
    POINT origin = clientOrigin(*ownerWindow);
    at.x += origin.x;
    at.y += origin.y;
  }
  return at;
}

void addControl(Window& dialog, const DialogItemTemplate& item, HINSTANCE module) {
  Window& control = addWindow(kindOf(item.className), dialog.handle);
  control.style = item.style | WS_CHILD;
  control.exStyle = item.exStyle;
  control.id = item.id;
  control.text = platform::fromUtf8(item.text);
  control.proc = procedureOf(control.kind);
  POINT origin = clientOrigin(dialog);
  int left = origin.x + dialogUnitsToPixelsX(item.x, dialog.baseUnitX);
  int top = origin.y + dialogUnitsToPixelsY(item.y, dialog.baseUnitY);
  control.rect = RECT{left, top, left + dialogUnitsToPixelsX(item.cx, dialog.baseUnitX),
                      top + dialogUnitsToPixelsY(item.cy, dialog.baseUnitY)};
  // Only a Static whose text is a resource number goes on to load a picture.
  if (control.kind != WindowKind::Static || !item.textResource) return;
  DWORD type = control.style & SS_TYPEMASK;
  LPCWSTR name = MAKEINTRESOURCEW(*item.textResource);
  if (type == SS_BITMAP) {
    control.image = LoadImageW(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    control.imageType = IMAGE_BITMAP;
    // Only a loaded bitmap is marked as owned by the control; an icon from LoadIconW is not.
    control.ownsImage = control.image != nullptr;
  } else if (type == SS_ICON) {
    control.image = reinterpret_cast<HANDLE>(LoadIconW(module, name));
    control.imageType = IMAGE_ICON;
  }
  // Unless told to centre it, a picture control takes the size of its picture.
  if (control.image != nullptr && (control.style & SS_CENTERIMAGE) == 0 && type == SS_BITMAP) {
    BITMAP info;
    // If the bitmap cannot be described, the size from the template stays.
    if (GetObject(reinterpret_cast<HBITMAP>(control.image), sizeof info, &info) != 0) {
      control.rect.right = control.rect.left + info.bmWidth;
      control.rect.bottom = control.rect.top + info.bmHeight;
    }
  }
}

}  // namespace

// Four horizontal units make one base unit: 50 units at a base of 6 are 300 / 4 = 75 pixels.
int dialogUnitsToPixelsX(int units, int baseUnitX) { return mulDiv(units, baseUnitX, 4); }
// Eight vertical units make one base unit: 14 units at a base of 13 are 22.75, rounded to 23
// pixels.
int dialogUnitsToPixelsY(int units, int baseUnitY) { return mulDiv(units, baseUnitY, 8); }

// Fails in two ways, each with a text in error: the module has no such resource, or its bytes do
// not decode. Only the low 16 bits of id take part in the search.
std::optional<DialogTemplate> loadDialogTemplate(HINSTANCE module, int id, std::string& error) {
  auto bytes = findModuleResource(module, kResourceDialog, static_cast<std::uint16_t>(id));
  if (!bytes) {
    error = "no dialog template " + std::to_string(id) + " among the resources";
    return std::nullopt;
  }
  return decodeDialogTemplate(bytes->data, bytes->size, error);
}

HWND buildDialog(const DialogTemplate& t, HWND owner, HINSTANCE module, int templateId) {
  Window& dialog = addWindow(WindowKind::Dialog, nullptr);
  dialog.owner = owner;
  // WS_VISIBLE is dropped so the dialog stays hidden until it is shown, and WS_CHILD because it is
  // created as a top-level window.
  dialog.style = t.style & ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD);
  dialog.exStyle = t.exStyle;
  dialog.text = platform::fromUtf8(t.caption);
  dialog.proc = dialogProc;
  dialog.templateId = templateId;
  // Without DS_SETFONT the window keeps the font it was created with, and the base units follow
  // from that one.
  if ((t.style & DS_SETFONT) != 0) {
    dialog.font = FontSpec{t.typeface, t.pointSize, t.weight, t.italic};
  }
  BaseUnits units = dialogBaseUnits(dialog.font);
  dialog.baseUnitX = units.x;
  dialog.baseUnitY = units.y;
  FrameInsets insets = frameInsets(dialog);
  // The template gives the client size; the frame is added around it.
  int width = dialogUnitsToPixelsX(t.cx, units.x) + insets.left + insets.right;
  int height = dialogUnitsToPixelsY(t.cy, units.y) + insets.top + insets.bottom;
  POINT at = dialogPosition(t, dialog, owner, width, height);
  // The rectangle must be set before the controls are added, because they are placed from the
  // dialog's client origin.
  dialog.rect = RECT{at.x, at.y, at.x + width, at.y + height};
  resizeSurface(dialog);
  // Controls are added in template order, and nextTabStop walks the children in the order they are
  // stored.
  for (const auto& item : t.items) addControl(dialog, item, module);
  return dialog.handle;
}

void initDialog(HWND handle, LPARAM initParam) {
  Window* dialog = findWindow(handle);
  if (dialog == nullptr) return;
  HWND first = nextTabStop(*dialog, false);
  LRESULT wantsFocus = SendMessageW(handle, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
  // The handler may have destroyed the dialog, so the earlier pointer is not used again. An answer
  // of 0 leaves the focus as the handler left it.
  dialog = findWindow(handle);
  if (dialog == nullptr || wantsFocus == 0) return;
  // Focus goes to the first control that can take it now, after the dialog's own set-up.
  HWND previous = dialog->focus;
  // nextTabStop searches onward from the focused control, so the focus is cleared for the search
  // to begin at the first child. It is then restored so that setFocusIn sees the real previous
  // control and sends WM_KILLFOCUS to it.
  dialog->focus = nullptr;
  HWND now = nextTabStop(*dialog, false);
  dialog->focus = previous;
  if (now != nullptr) setFocusIn(*dialog, now);
}

}  // namespace platform::ui
