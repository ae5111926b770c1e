#include "gfx/svg_canvas.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "gfx/text_layout.h"
#include "text/utf.h"

namespace hostcad::gfx {
namespace {

void escaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // Control characters are not allowed in XML text.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
}

bool isHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }

std::size_t characterUnits(std::u16string_view text) { return text.size() >= 2 && isHighSurrogate(text[0]) ? 2 : 1; }

// The text must not be empty. The pair D840 DC00 gives 0x10000 + (0x40 << 10) + 0 = 0x20000.
char32_t firstCharacter(std::u16string_view text) {
  if (characterUnits(text) == 2) return 0x10000 + ((text[0] - 0xD800) << 10) + (text[1] - 0xDC00);
  return text[0];
}

}  // namespace

std::string SvgCanvas::hex(Rgb c) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.red, c.green, c.blue);
  return buffer;
}

SvgCanvas::SvgCanvas(int widthPixels, int heightPixels) {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(widthPixels) + "\" height=\"" + std::to_string(heightPixels) + "\" viewBox=\"0 0 " +
         std::to_string(widthPixels) + " " + std::to_string(heightPixels) + "\">\n<rect width=\"" +
         std::to_string(widthPixels) + "\" height=\"" + std::to_string(heightPixels) + "\" fill=\"" + hex(kSheetColor) +
         "\"/>\n";
}

// Call it once, after the last shape: it moves the text out and leaves the canvas without its
// header.
std::string SvgCanvas::finish() {
  std::string done = std::move(out_);
  done += "</svg>\n";
  out_.clear();
  return done;
}

// std::to_chars ignores the locale, so the decimal separator is a point. With three digits 12.5 is
// written as 12.5 and 100 as 100. At least one digit is needed, since the point is what stops the
// loop from eating the zeros of 100.
void SvgCanvas::number(double value, int digits) {
  char buffer[32];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, digits);
  // A value too long for the buffer is written as 0.
  if (error != std::errc()) {
    out_ += '0';
    return;
  }
  // Trailing zeros say nothing.
  char* last = end;
  while (last > buffer && last[-1] == '0') --last;
  if (last > buffer && last[-1] == '.') --last;
  // A tiny negative value such as -0.0004 is rounded to -0.000 and trimmed to -0, which becomes
  // plain 0.
  if (last - buffer == 2 && buffer[0] == '-' && buffer[1] == '0') {
    out_ += '0';
    return;
  }
  out_.append(buffer, last);
}

void SvgCanvas::point(const AcGePoint2d& p) {
  number(p.x);
  out_ += ',';
  number(p.y);
}

// Only closed shapes take the pen's fill; an open path stays unfilled even when the pen is filled.
void SvgCanvas::paint(const Pen& pen, bool closed) {
  std::string color = hex(pen.color);
  out_ += " fill=\"";
  out_ += closed && pen.filled ? color : "none";
  out_ += "\" stroke=\"" + color + "\" stroke-width=\"";
  number(pen.width);
  out_ += "\"/>\n";
}

// The handle is written in upper-case hexadecimal without leading zeros. Shapes inside the group
// inherit its round caps and joins.
void SvgCanvas::beginEntity(std::string_view className, std::uint64_t handle) {
  out_ += "<g data-class=\"";
  escaped(out_, className);
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(handle));
  out_ += "\" data-handle=\"";
  out_ += buffer;
  out_ += "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
}

void SvgCanvas::endEntity() { out_ += "</g>\n"; }

void SvgCanvas::path(std::span<const AcGePoint2d> points, bool closed, const Pen& pen) {
  // Nothing is written for an empty list, not even an element without points.
  if (points.empty()) return;
  out_ += closed ? "<polygon points=\"" : "<polyline points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i > 0) out_ += ' ';
    point(points[i]);
  }
  out_ += '"';
  paint(pen, closed);
}

void SvgCanvas::circle(const AcGePoint2d& center, double radius, const Pen& pen) {
  out_ += "<circle cx=\"";
  number(center.x);
  out_ += "\" cy=\"";
  number(center.y);
  out_ += "\" r=\"";
  number(radius);
  out_ += '"';
  paint(pen, true);
}

void SvgCanvas::arc(const AcGePoint2d& center, double radius, double startAngle, double sweep, AcGiArcType arcType,
                    const Pen& pen) {
  AcGePoint2d start(center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle));
  double endAngle = startAngle + sweep;
  AcGePoint2d end(center.x + radius * std::cos(endAngle), center.y + radius * std::sin(endAngle));
  out_ += "<path d=\"M";
  point(start);
  out_ += " A";
  number(radius);
  out_ += ',';
  number(radius);
  // These are the rotation, large-arc and sweep flags. A positive sweep means growing angles,
  // clockwise on screen as y runs down. A sweep of -1.5 pi gives "0 1,0".
  out_ += std::fabs(sweep) > std::numbers::pi ? " 0 1," : " 0 0,";
  out_ += sweep > 0 ? "1 " : "0 ";
  point(end);
  if (arcType == kAcGiArcSector) {
    out_ += " L";
    point(center);
  }
  bool closed = arcType != kAcGiArcSimple;
  if (closed) out_ += " Z";
  out_ += '"';
  paint(pen, closed);
}

void SvgCanvas::dots(std::span<const AcGePoint2d> points, const Pen& pen) {
  for (const auto& p : points) {
    out_ += "<circle cx=\"";
    number(p.x);
    out_ += "\" cy=\"";
    number(p.y);
    out_ += "\" r=\"";
    // A dot has a radius of at least one pixel and is filled whatever the pen says; its stroke
    // adds half the pen width around it.
    number(std::max(1.0, pen.width));
    out_ += '"';
    paint({pen.color, pen.width, true}, true);
  }
}

void SvgCanvas::text(const TextRun& run) {
  // The font size is the em's length on the picture; the matrix carries the direction, the
  // width factor and the slant with the em as its unit. SVG text runs with y down.
  double em = run.placement.up.length();
  // The matrix entries below are divided by em, so it must not be zero.
  if (em <= 0.0) return;
  const TextPlacement& p = run.placement;
  out_ += "<text x=\"0\" y=\"0\" font-size=\"";
  number(em);
  out_ += "\" font-family=\"";
  std::string families = run.fonts.familyList();
  std::string quoted;
  std::size_t from = 0;
  // Each family gets its own quotes, so a name with spaces stays one name: "A,B" becomes 'A', 'B'.
  // The last name has no comma after it, so the end of the string stands in for one.
  while (from <= families.size()) {
    std::size_t comma = families.find(',', from);
    if (comma == std::string::npos) comma = families.size();
    if (!quoted.empty()) quoted += ", ";
    quoted += '\'' + families.substr(from, comma - from) + '\'';
    from = comma + 1;
  }
  escaped(out_, quoted);
  out_ += "\" fill=\"" + hex(run.color) + "\" transform=\"matrix(";
  // Six digits, because these ratios are multiplied by the font size and the run length. Up is
  // negated since glyph y runs down: along (20,0) and up (0,-20) give matrix(1 0 0 1 ...).
  number(p.along.x / em, 6);
  out_ += ' ';
  number(p.along.y / em, 6);
  out_ += ' ';
  number(-p.up.x / em, 6);
  out_ += ' ';
  number(-p.up.y / em, 6);
  out_ += ' ';
  number(p.origin.x);
  out_ += ' ';
  number(p.origin.y);
  out_ += ")\" xml:space=\"preserve\">";
  // Runs of a big font's characters take its size, as the PNG renderer draws them.
  std::u16string_view rest = run.text;
  // Without a big font no character counts as wide, and the whole text is one run.
  bool sized = !run.fonts.bigFamily.empty();
  while (!rest.empty()) {
    bool wide = sized && isWideCharacter(firstCharacter(rest));
    std::size_t length = 0;
    // Extends the run while characters stay of the same kind. The first one matches by definition,
    // so each pass takes at least one character and the outer loop ends.
    while (length < rest.size() && (sized && isWideCharacter(firstCharacter(rest.substr(length)))) == wide)
      length += characterUnits(rest.substr(length));
    std::string utf8 = platform::toUtf8(std::u16string(rest.substr(0, length)));
    if (wide) {
      out_ += "<tspan font-size=\"";
      // Uses the same factor as TextLayout, which keeps the measured and the written widths of
      // wide runs in step.
      number(em * wideEmPerEm(run.fonts));
      out_ += "\">";
      escaped(out_, utf8);
      out_ += "</tspan>";
    } else {
      escaped(out_, utf8);
    }
    rest.remove_prefix(length);
  }
  out_ += "</text>\n";
}

}  // namespace hostcad::gfx
