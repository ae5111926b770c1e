#include "screen_user.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cairo.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace desktoptest {
namespace {

constexpr auto kDeadline = std::chrono::seconds(20);

std::string titleOf(Display* display, Window window) {
  Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
  Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string title;
  int status = XGetWindowProperty(display, window, name, 0, 1024, False, utf8, &type, &format, &count, &after, &data);
  if (status == Success && data != nullptr) {
    title.assign(reinterpret_cast<char*>(data), count);
  }
  if (data != nullptr) XFree(data);
  return title;
}

Window viewableWithTitle(Display* display, const std::string& wanted) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
    for (unsigned int i = 0; i < count && found == 0; ++i) {
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, children[i], &attributes) == 0 || attributes.map_state != IsViewable) continue;
      if (titleOf(display, children[i]) == wanted) found = children[i];
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

int channelStep(std::uint32_t a, std::uint32_t b, int shift) {
  return std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF));
}

}  // namespace

int pixelsThatDiffer(const Picture& a, const Picture& b) {
  if (a.width != b.width || a.height != b.height) return a.width * a.height + b.width * b.height;
  int count = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    int step = std::max({channelStep(a.pixels[i], b.pixels[i], 16), channelStep(a.pixels[i], b.pixels[i], 8),
                         channelStep(a.pixels[i], b.pixels[i], 0)});
    count += step > 24 ? 1 : 0;
  }
  return count;
}

Picture readPng(const std::string& path) {
  std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
      cairo_image_surface_create_from_png(path.c_str()), cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot read " + path);
  Picture picture;
  picture.width = cairo_image_surface_get_width(surface.get());
  picture.height = cairo_image_surface_get_height(surface.get());
  const unsigned char* data = cairo_image_surface_get_data(surface.get());
  int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      picture.pixels.push_back(*reinterpret_cast<const std::uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF);
    }
  }
  return picture;
}

ScreenUser::ScreenUser(const std::string& display) : display_(XOpenDisplay(display.c_str())) {
  if (display_ == nullptr) throw std::runtime_error("cannot open the display " + display);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
    throw std::runtime_error("the X server has no XTest");
  }
  XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
}

ScreenUser::~ScreenUser() { XCloseDisplay(display_); }

unsigned long ScreenUser::waitForWindow(const std::string& title) {
  auto until = std::chrono::steady_clock::now() + kDeadline;
  for (;;) {
    if (Window found = viewableWithTitle(display_, title)) return found;
    // Any change among the top-level windows (one mapped, say) is worth another look.
    while (XPending(display_) > 0) {
      XEvent event;
      XNextEvent(display_, &event);
    }
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count();
    if (left <= 0) return 0;
    pollfd channel{ConnectionNumber(display_), POLLIN, 0};
    poll(&channel, 1, static_cast<int>(left));
  }
}

unsigned long ScreenUser::windowTitled(const std::string& title) { return viewableWithTitle(display_, title); }

Place ScreenUser::placeOf(unsigned long window) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display_, window, &attributes);
  int x = 0, y = 0;
  Window child = 0;
  XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return Place{x, y, attributes.width, attributes.height};
}

unsigned long ScreenUser::keyboardWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

void ScreenUser::pressAt(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XSync(display_, False);
}

void ScreenUser::moveTo(int x, int y) {
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  XSync(display_, False);
}

void ScreenUser::release() {
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void ScreenUser::key(const std::string& name, bool shift, bool control) {
  KeySym symbol = XStringToKeysym(name.c_str());
  KeyCode code = XKeysymToKeycode(display_, symbol);
  if (code == 0) throw std::runtime_error("no key for " + name);
  KeyCode shiftCode = XKeysymToKeycode(display_, XK_Shift_L);
  KeyCode controlCode = XKeysymToKeycode(display_, XK_Control_L);
  if (control) XTestFakeKeyEvent(display_, controlCode, True, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  if (shift) XTestFakeKeyEvent(display_, shiftCode, False, CurrentTime);
  if (control) XTestFakeKeyEvent(display_, controlCode, False, CurrentTime);
  XSync(display_, False);
}

void ScreenUser::typeByCode(char32_t character) {
  key("u", true, true);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(character));
  for (const char* digit = hex; *digit != '\0'; ++digit) key(std::string(1, *digit));
  key("space");
}

void ScreenUser::moveWindow(unsigned long window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  XSync(display_, False);
}

void ScreenUser::askToClose(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

Picture ScreenUser::grab(const Place& area) {
  XImage* image = XGetImage(display_, DefaultRootWindow(display_), area.x, area.y, static_cast<unsigned>(area.width),
                            static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
  if (image == nullptr) throw std::runtime_error("cannot read the screen");
  Picture picture;
  picture.width = area.width;
  picture.height = area.height;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) picture.pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return picture;
}

}  // namespace desktoptest
