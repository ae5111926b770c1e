// Draws entities over the picture in the highlight colour, a little wider than they are, so
// that the objects of a selection stand out whatever their own colour.
#pragma once

#include "gfx/canvas.h"

namespace hostcad::desktop {

class HighlightCanvas final : public gfx::Canvas {
 public:
  explicit HighlightCanvas(gfx::Canvas& target) : target_(target) {}

  void beginEntity(std::string_view className, std::uint64_t handle) override;
  void endEntity() override;
  void path(std::span<const AcGePoint2d> points, bool closed, const gfx::Pen& pen) override;
  void circle(const AcGePoint2d& center, double radius, const gfx::Pen& pen) override;
  void arc(const AcGePoint2d& center, double radius, double startAngle, double sweep, AcGiArcType arcType,
           const gfx::Pen& pen) override;
  void dots(std::span<const AcGePoint2d> points, const gfx::Pen& pen) override;
  void text(const gfx::TextRun& run) override;

 private:
  static gfx::Pen highlighted(const gfx::Pen& pen);
  gfx::Canvas& target_;
};

}  // namespace hostcad::desktop
