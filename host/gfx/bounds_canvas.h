// A canvas that draws nothing and keeps the box of what it was given, text measured with its
// fonts: the extents of a drawing as a picture would show it.
#pragma once

#include <optional>

#include "gfx/canvas.h"

namespace hostcad::gfx {

class BoundsCanvas final : public Canvas {
 public:
  bool empty() const { return empty_; }
  const AcGePoint2d& min() const { return min_; }
  const AcGePoint2d& max() const { return max_; }

  void beginEntity(std::string_view, std::uint64_t) override {}
  void endEntity() override {}
  void path(std::span<const AcGePoint2d> points, bool closed, const Pen& pen) override;
  void circle(const AcGePoint2d& center, double radius, const Pen& pen) override;
  void arc(const AcGePoint2d& center, double radius, double startAngle, double sweep, AcGiArcType arcType,
           const Pen& pen) override;
  void dots(std::span<const AcGePoint2d> points, const Pen& pen) override;
  void text(const TextRun& run) override;

 private:
  void add(const AcGePoint2d& p);

  AcGePoint2d min_, max_;
  bool empty_ = true;
};

}  // namespace hostcad::gfx
