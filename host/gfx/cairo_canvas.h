// A canvas that paints with cairo into an image, and writes it as PNG. Text goes through
// pangocairo, which takes each character from a font that has it, so Chinese shows.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "gfx/canvas.h"
#include "gfx/large_arcs.h"

namespace hostcad::gfx {

class CairoCanvas final : public Canvas {
 public:
  // A white sheet of the given size. Throws std::runtime_error when cairo cannot make one.
  CairoCanvas(int widthPixels, int heightPixels);

  // Throws std::runtime_error naming the file and the reason when it cannot be written.
  void writePng(const std::string& path);
  cairo_surface_t* surface() const { return surface_.get(); }

  void beginEntity(std::string_view, std::uint64_t) override {}
  void endEntity() override {}
  void path(std::span<const AcGePoint2d> points, bool closed, const Pen& pen) override;
  void circle(const AcGePoint2d& center, double radius, const Pen& pen) override;
  void arc(const AcGePoint2d& center, double radius, double startAngle, double sweep, AcGiArcType arcType,
           const Pen& pen) override;
  void dots(std::span<const AcGePoint2d> points, const Pen& pen) override;
  void text(const TextRun& run) override;
  // In cairo_image.cpp.
  void image(const ImageRun& run) override;

 private:
  struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
  };
  void finishShape(const Pen& pen, bool closed);
  PictureBox box(const Pen& pen) const;
  // Draws an arc too large for cairo by the part that shows; false when it is not that large.
  bool largeArc(const AcGePoint2d& center, double radius, double startAngle, double sweep, bool fillsWhenLarge,
                const Pen& pen);

  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface_;
  std::unique_ptr<cairo_t, ContextDeleter> cr_;
};

}  // namespace hostcad::gfx
