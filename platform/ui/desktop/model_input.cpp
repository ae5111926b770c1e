#include "ui/desktop/model_input.h"

#include "ui/window/edit_field.h"
#include "ui/window/focus.h"

namespace platform::desktop {
namespace {

bool contains(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

bool usable(const ui::Window& w) { return ui::isVisible(w) && ui::isEnabled(w); }

// A top-level window that is disabled (the owner of a running modal dialog) takes no input.
ui::Window* inputWindow(HWND topLevel) {
  ui::Window* top = ui::findWindow(topLevel);
  return top != nullptr && top->parent == nullptr && usable(*top) ? top : nullptr;
}

ui::Window* typingTarget(HWND topLevel) {
  ui::Window* top = inputWindow(topLevel);
  ui::Window* focused = top == nullptr ? nullptr : ui::findWindow(top->focus);
  if (focused == nullptr || focused->kind != ui::WindowKind::Edit || !usable(*focused)) return nullptr;
  return (focused->style & ES_READONLY) == 0 ? focused : nullptr;
}

// x in the edit field's own pixels, from a point of its top-level window.
int fieldX(const ui::Window& top, const ui::Window& edit, POINT at) { return top.rect.left + at.x - edit.rect.left; }

}  // namespace

WindowPart partAt(const ui::Window& top, POINT at) {
  const int width = top.rect.right - top.rect.left;
  const int height = top.rect.bottom - top.rect.top;
  if (at.x < 0 || at.y < 0 || at.x >= width || at.y >= height) return WindowPart::Outside;
  ui::FrameInsets insets = ui::frameInsets(top);
  RECT client{insets.left, insets.top, width - insets.right, height - insets.bottom};
  if (contains(client, at)) return WindowPart::Client;
  if ((top.style & WS_CAPTION) != WS_CAPTION) return WindowPart::Frame;
  RECT caption{insets.left, insets.top - ui::kCaptionHeight, width - insets.right, insets.top};
  if (!contains(caption, at)) return WindowPart::Frame;
  // The close box is drawn at the caption's right end, as wide as the caption is high.
  RECT closeBox{caption.right - ui::kCaptionHeight - 4, caption.top, caption.right, caption.bottom};
  if ((top.style & WS_SYSMENU) != 0 && contains(closeBox, at)) return WindowPart::CloseBox;
  return WindowPart::Caption;
}

HWND controlAt(const ui::Window& top, POINT at) {
  POINT screen{top.rect.left + at.x, top.rect.top + at.y};
  // The first child stands on top. Labels and group boxes let clicks through to what is under them.
  for (HWND child : top.children) {
    ui::Window* c = ui::findWindow(child);
    if (c == nullptr || !ui::isVisible(*c) || !contains(c->rect, screen)) continue;
    if (c->kind == ui::WindowKind::Edit) return child;
    if (c->kind == ui::WindowKind::Button && (c->style & BS_TYPEMASK) != BS_GROUPBOX) return child;
  }
  return nullptr;
}

WindowPart PointerInput::press(HWND topLevel, POINT at) {
  pressedControl_ = nullptr;
  pressedEdit_ = nullptr;
  pressedCloseBox_ = false;
  ui::Window* top = ui::findWindow(topLevel);
  if (top == nullptr) return WindowPart::Outside;
  WindowPart part = partAt(*top, at);
  // A disabled window can still be moved by its caption, but nothing in it can be pressed.
  if (part == WindowPart::Caption || inputWindow(topLevel) == nullptr) return part;
  if (part == WindowPart::CloseBox) pressedCloseBox_ = true;
  if (part != WindowPart::Client) return part;
  ui::setActiveWindow(topLevel);
  HWND control = controlAt(*top, at);
  ui::Window* c = ui::findWindow(control);
  if (c == nullptr || !usable(*c)) return part;
  if (c->kind == ui::WindowKind::Edit) {
    SetFocus(control);
    if (ui::Window* edit = ui::findWindow(control)) {
      ui::moveCaretToPoint(*edit, fieldX(*top, *edit, at), false);
      pressedEdit_ = control;
    }
  } else {
    pressedControl_ = control;
    SendMessageW(control, BM_SETSTATE, TRUE, 0);
  }
  return part;
}

void PointerInput::move(HWND topLevel, POINT at) {
  ui::Window* top = ui::findWindow(topLevel);
  ui::Window* edit = ui::findWindow(pressedEdit_);
  if (edit != nullptr && top != nullptr) {
    ui::moveCaretToPoint(*edit, fieldX(*top, *edit, at), true);
    return;
  }
  if (pressedControl_ == nullptr || top == nullptr) return;
  // Held off the button it shows released, and pushed again once back over it.
  SendMessageW(pressedControl_, BM_SETSTATE, controlAt(*top, at) == pressedControl_ ? TRUE : FALSE, 0);
}

void PointerInput::release(HWND topLevel, POINT at) {
  HWND pressed = pressedControl_;
  bool closeBox = pressedCloseBox_;
  pressedControl_ = nullptr;
  pressedEdit_ = nullptr;
  pressedCloseBox_ = false;
  if (pressed != nullptr) SendMessageW(pressed, BM_SETSTATE, FALSE, 0);
  ui::Window* top = inputWindow(topLevel);
  if (top == nullptr) return;
  if (closeBox) {
    if (partAt(*top, at) == WindowPart::CloseBox) SendMessageW(topLevel, WM_CLOSE, 0, 0);
    return;
  }
  // Let go elsewhere, the press is withdrawn, as on any desktop.
  if (pressed == nullptr || controlAt(*top, at) != pressed) return;
  ui::Window* button = ui::findWindow(pressed);
  if (button == nullptr || !usable(*button)) return;
  SetFocus(pressed);
  SendMessageW(pressed, BM_CLICK, 0, 0);
}

void typeText(HWND topLevel, const std::u16string& text) {
  if (ui::Window* edit = typingTarget(topLevel)) ui::typeInto(*edit, text);
}

void pressKey(HWND topLevel, Key key, bool shift) {
  if (inputWindow(topLevel) == nullptr) return;
  ui::Window* edit = typingTarget(topLevel);
  switch (key) {
    case Key::Enter:
      if (edit != nullptr && (edit->style & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN)) {
        ui::typeInto(*edit, u"\n");
        return;
      }
      ui::pressDialogKey(topLevel, ui::DialogKey::Enter);
      return;
    case Key::Space:
      if (edit != nullptr) {
        ui::typeInto(*edit, u" ");
        return;
      }
      ui::pressDialogKey(topLevel, ui::DialogKey::Space);
      return;
    case Key::Escape:
      ui::pressDialogKey(topLevel, ui::DialogKey::Escape);
      return;
    case Key::Tab:
      ui::pressDialogKey(topLevel, ui::DialogKey::Tab);
      return;
    case Key::ShiftTab:
      ui::pressDialogKey(topLevel, ui::DialogKey::ShiftTab);
      return;
    default:
      break;
  }
  if (edit == nullptr) return;
  switch (key) {
    case Key::Backspace:
      ui::deleteBackward(*edit);
      return;
    case Key::Delete:
      ui::deleteForward(*edit);
      return;
    case Key::Left:
      ui::moveCaret(*edit, ui::CaretMove::Left, shift);
      return;
    case Key::Right:
      ui::moveCaret(*edit, ui::CaretMove::Right, shift);
      return;
    case Key::Home:
      ui::moveCaret(*edit, ui::CaretMove::Home, shift);
      return;
    case Key::End:
      ui::moveCaret(*edit, ui::CaretMove::End, shift);
      return;
    case Key::SelectAll:
      ui::selectAll(*edit);
      return;
    case Key::Copy:
      ui::copySelection(*edit);
      return;
    case Key::Cut:
      ui::cutSelection(*edit);
      return;
    case Key::Paste:
      ui::pasteInto(edit->handle);
      return;
    default:
      return;
  }
}

bool focusTakesText(HWND topLevel) { return typingTarget(topLevel) != nullptr; }

}  // namespace platform::desktop
