"""What the X server's screen holds, read with one GetImage request of the root window.

Not xwd -root: GTK's windows use a visual other than the root's default one (the visual GDK picks
for GL), and when the windows on a screen use more than one visual xwd builds its picture from a
read of each window instead. That picture shows a window black where it shares its top left
corner with the window below it, though the screen shows it whole. The root's own image is the
screen as the server composes it, and what a person sees."""

import ctypes
import ctypes.util

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class _XImage(ctypes.Structure):
    # The leading members of Xlib's XImage, as far as the pixels need.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong), ("blue_mask", ctypes.c_ulong)]


def _xlib():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XDefaultRootWindow.restype = ctypes.c_ulong
    lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    lib.XGetImage.restype = ctypes.POINTER(_XImage)
    lib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
    return lib


def grab_screen(display_name, rectangle):
    """The pixels of a rectangle (x, y, width, height) of the screen, as rows of (r, g, b) bytes."""
    x, y, width, height = rectangle
    xlib = _xlib()
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise AssertionError("cannot open the display " + display_name)
    try:
        image = xlib.XGetImage(display, xlib.XDefaultRootWindow(display), x, y, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            raise AssertionError("the screen's image of %r could not be read" % (rectangle,))
        try:
            return _rows(image.contents)
        finally:
            xlib.XDestroyImage(image)
    finally:
        xlib.XCloseDisplay(display)


def _rows(image):
    masks = (image.red_mask, image.green_mask, image.blue_mask)
    if image.bits_per_pixel != 32 or image.depth != 24 or masks != (0xFF0000, 0xFF00, 0xFF):
        raise AssertionError("unexpected screen image of depth %d at %d bits a pixel" % (
            image.depth, image.bits_per_pixel))
    data = ctypes.string_at(image.data, image.bytes_per_line * image.height)
    # Each pixel is one 32-bit word holding 0x00RRGGBB, stored in the image's byte order.
    red, green, blue = (2, 1, 0) if image.byte_order == 0 else (1, 2, 3)
    rows = []
    for row in range(image.height):
        line = data[row * image.bytes_per_line:row * image.bytes_per_line + image.width * 4]
        rgb = bytearray(image.width * 3)
        rgb[0::3], rgb[1::3], rgb[2::3] = line[red::4], line[green::4], line[blue::4]
        rows.append(bytes(rgb))
    return rows
