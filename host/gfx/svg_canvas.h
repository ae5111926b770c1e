// A canvas that writes SVG: one element per shape, grouped per entity (with its class name
// and handle as data attributes), coordinates in picture pixels.
#pragma once

#include <string>

#include "gfx/canvas.h"

namespace hostcad::gfx {

class SvgCanvas final : public Canvas {
 public:
  SvgCanvas(int widthPixels, int heightPixels);

  // The document so far, closed.
  std::string finish();

  void beginEntity(std::string_view className, std::uint64_t handle) override;
  void endEntity() override;
  void path(std::span<const AcGePoint2d> points, bool closed, const Pen& pen) override;
  void circle(const AcGePoint2d& center, double radius, const Pen& pen) override;
  void arc(const AcGePoint2d& center, double radius, double startAngle, double sweep, AcGiArcType arcType,
           const Pen& pen) override;
  void dots(std::span<const AcGePoint2d> points, const Pen& pen) override;
  void text(const TextRun& run) override;
  // In svg_image.cpp: the file embedded whole as a data URI, clipped by its boundary.
  void image(const ImageRun& run) override;

  // A colour as SVG writes it, "#rrggbb".
  static std::string hex(Rgb c);

 private:
  void number(double value, int digits = 3);
  void point(const AcGePoint2d& p);
  void paint(const Pen& pen, bool closed);

  std::string out_;
  int clipPaths_ = 0;  // clip paths written so far, which name the next one
};

}  // namespace hostcad::gfx
