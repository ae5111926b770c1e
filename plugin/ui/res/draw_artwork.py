#!/usr/bin/python3
"""Draws the module's pictures: the loudspeaker and barcode bitmaps (160 x 160, 24-bit BMP) and
the button icons (48 x 48, 32-bit ICO). The barcode is a QR code of the maker's web address,
made by qrencode. Run it in this folder; it rewrites the image files beside it."""

import math
import struct
import subprocess

import cairo

WEB_ADDRESS = "http://www.pellox.example"


def bmp24(surface, path):
    """Writes an RGB24/ARGB32 cairo surface as an uncompressed, bottom-up 24-bit BMP."""
    w, h = surface.get_width(), surface.get_height()
    stride, data = surface.get_stride(), bytes(surface.get_data())
    row_size = (w * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytearray()
        for x in range(w):
            b, g, r = data[y * stride + 4 * x: y * stride + 4 * x + 3]
            row += bytes((b, g, r))
        row += b"\0" * (row_size - len(row))
        pixels += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 14 + 40)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def ico32(surface, path):
    """Writes an ARGB32 cairo surface as a one-image, 32-bit ICO with straight alpha."""
    w, h = surface.get_width(), surface.get_height()
    stride, data = surface.get_stride(), bytes(surface.get_data())
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        for x in range(w):
            b, g, r, a = data[y * stride + 4 * x: y * stride + 4 * x + 4]
            if a:
                b, g, r = (min(255, c * 255 // a) for c in (b, g, r))
            xor += bytes((b, g, r, a))
    mask_row = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        bits = bytearray(mask_row)
        for x in range(w):
            if data[y * stride + 4 * x + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), 6 + 16)
    with open(path, "wb") as f:
        f.write(header + entry + image)


def canvas(size, fmt=cairo.FORMAT_ARGB32):
    surface = cairo.ImageSurface(fmt, size, size)
    return surface, cairo.Context(surface)


def speaker_bitmap():
    """A yellow megaphone-style loudspeaker sending out sound waves, on white."""
    s, c = canvas(160, cairo.FORMAT_RGB24)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    # Body and horn
    c.move_to(22, 62); c.line_to(46, 62); c.line_to(92, 28); c.line_to(92, 132)
    c.line_to(46, 98); c.line_to(22, 98); c.close_path()
    c.set_source_rgb(0.98, 0.80, 0.10)
    c.fill_preserve()
    c.set_source_rgb(0.55, 0.40, 0.02)
    c.set_line_width(4)
    c.stroke()
    c.move_to(46, 62); c.line_to(46, 98)
    c.stroke()
    # Handle
    c.rectangle(40, 98, 12, 22)
    c.set_source_rgb(0.85, 0.65, 0.05)
    c.fill_preserve()
    c.set_source_rgb(0.55, 0.40, 0.02)
    c.stroke()
    # Sound waves
    c.set_source_rgb(0.20, 0.45, 0.85)
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    for i, radius in enumerate((22, 38, 54)):
        c.set_line_width(6 - i)
        c.arc(96, 80, radius, -math.pi / 4, math.pi / 4)
        c.stroke()
    return s


def qr_modules(text):
    """The dark modules of a QR code of text, as rows of booleans, from qrencode."""
    out = subprocess.run(["qrencode", "-t", "ASCII", "-m", "0", "-l", "H", text],
                         check=True, capture_output=True, text=True).stdout
    rows = [line for line in out.split("\n") if line]
    return [[line[x] == "#" for x in range(0, len(line), 2)] for line in rows]


def barcode_bitmap():
    """A QR code of the web address, black on white, with a small loudspeaker logo in its centre."""
    s, c = canvas(160, cairo.FORMAT_RGB24)
    c.set_source_rgb(1, 1, 1)
    c.paint()
    modules = qr_modules(WEB_ADDRESS)
    n = len(modules)
    cell = 160 // (n + 8)
    origin = (160 - n * cell) // 2
    c.set_source_rgb(0, 0, 0)
    for y, row in enumerate(modules):
        for x, dark in enumerate(row):
            if dark:
                c.rectangle(origin + x * cell, origin + y * cell, cell, cell)
    c.fill()
    # The logo covers a few modules only, well within what the error correction restores.
    logo = 3 * cell + 2
    c.rectangle(80 - logo / 2, 80 - logo / 2, logo, logo)
    c.set_source_rgb(1, 1, 1)
    c.fill()
    c.move_to(80 - logo / 2 + 3, 78); c.line_to(80 - 1, 80 - logo / 2 + 3)
    c.line_to(80 - 1, 80 + logo / 2 - 3); c.line_to(80 - logo / 2 + 3, 82); c.close_path()
    c.set_source_rgb(0.85, 0.65, 0.05)
    c.fill()
    return s


def icon(draw):
    s, c = canvas(48)
    draw(c)
    return s


def red_dot(c):
    c.arc(24, 24, 16, 0, 2 * math.pi)
    c.set_source_rgb(0.86, 0.08, 0.08)
    c.fill_preserve()
    c.set_source_rgb(0.55, 0.02, 0.02)
    c.set_line_width(2)
    c.stroke()


def blue_square(c):
    c.rectangle(11, 11, 26, 26)
    c.set_source_rgb(0.07, 0.16, 0.45)
    c.fill()


def green_triangle(c):
    c.move_to(13, 8); c.line_to(41, 24); c.line_to(13, 40); c.close_path()
    c.set_source_rgb(0.10, 0.62, 0.18)
    c.fill_preserve()
    c.set_source_rgb(0.04, 0.38, 0.08)
    c.set_line_width(2)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    c.stroke()


def two_bars(c):
    c.set_source_rgb(0.18, 0.18, 0.22)
    c.rectangle(12, 9, 9, 30)
    c.rectangle(27, 9, 9, 30)
    c.fill()


def main():
    bmp24(barcode_bitmap(), "barcode.bmp")
    bmp24(speaker_bitmap(), "speaker.bmp")
    ico32(icon(green_triangle), "play.ico")
    ico32(icon(red_dot), "record.ico")
    ico32(icon(blue_square), "stop.ico")
    ico32(icon(two_bars), "pause.ico")


if __name__ == "__main__":
    main()
