// Circles and arcs far larger than the picture are drawn by the part that shows.
#include "gfx/large_arcs.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gfx/cairo_canvas.h"

namespace {

using hostcad::gfx::PictureBox;
using hostcad::gfx::visiblePartOfLargeArc;

constexpr double kPi = std::numbers::pi;
const PictureBox kBox{1000, 800, 2};

bool nearBox(const AcGePoint2d& p) { return p.x > -10 && p.x < kBox.width + 10 && p.y > -10 && p.y < kBox.height + 10; }

TEST(LargeArcs, OnlyThePartThatCrossesThePictureIsDrawn) {
  struct Case {
    const char* what;
    AcGePoint2d center;
    double radius, start, sweep;
    bool shows;
  };
  const Case cases[] = {
      {"a circle through the middle, centred far to the left", {-1e12, 400}, 1e12 + 500, 0, 2 * kPi, true},
      {"the same circle missing the picture", {-1e12, 400}, 1e12 - 500, 0, 2 * kPi, false},
      {"a circle around the whole picture", {500, 400}, 1e9, 0, 2 * kPi, false},
      {"its arc over the picture", {-1e12, 400}, 1e12 + 500, -0.1, 0.2, true},
      {"its arc turning the other way", {-1e12, 400}, 1e12 + 500, 0.1, -0.2, true},
      {"its arc on the far side", {-1e12, 400}, 1e12 + 500, kPi - 0.1, 0.2, false},
      {"a circle 1e290 pixels across", {-1e290, 400}, 1e290, 0, 2 * kPi, true},
  };
  for (const Case& c : cases) {
    auto pieces = visiblePartOfLargeArc(c.center, c.radius, c.start, c.sweep, kBox);
    ASSERT_TRUE(pieces.has_value()) << c.what;
    EXPECT_EQ(!pieces->empty(), c.shows) << c.what;
    for (const auto& piece : *pieces) {
      EXPECT_GE(piece.size(), 2u) << c.what;
      bool crosses = false;
      for (const auto& p : piece) crosses |= nearBox(p);
      EXPECT_TRUE(crosses) << c.what;
    }
  }
  EXPECT_FALSE(visiblePartOfLargeArc({500, 400}, 300, 0, 2 * kPi, kBox).has_value()) << "cairo draws small ones";
  EXPECT_TRUE(hostcad::gfx::discCoversBox({500, 400}, 1e9, kBox));
  EXPECT_FALSE(hostcad::gfx::discCoversBox({-1e12, 400}, 1e12 + 500, kBox));
}

TEST(LargeArcs, AHugeCircleIsDrawnWhereItCrossesThePicture) {
  hostcad::gfx::CairoCanvas canvas(200, 100);
  hostcad::gfx::Pen pen;
  pen.width = 1;
  // The circle's rightmost point is the picture's middle column. A circle of 1e290 pixels is
  // drawn too, at once (cairo alone would split it into segments for ever); it lies at x = 0,
  // as far as doubles tell.
  canvas.circle({100 - 1e9, 50}, 1e9, pen);
  canvas.circle({-1e290, 50}, 1e290, pen);
  cairo_surface_t* surface = canvas.surface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  auto inked = [&](int x, int y) { return data[y * stride + 4 * x] < 128; };
  EXPECT_TRUE(inked(100, 10) || inked(99, 10));
  EXPECT_TRUE(inked(100, 90) || inked(99, 90));
  EXPECT_FALSE(inked(150, 50));
  EXPECT_FALSE(inked(50, 50));
  EXPECT_TRUE(inked(0, 50));
}

}  // namespace
