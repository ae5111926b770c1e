#include "gfx/picture.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "font_check.h"
#include "scratch_dir.h"

namespace {

using namespace hostcad::gfx;
using namespace hostcad::gi;

// Lets unique_ptr release a cairo surface through cairo's own reference-counted call instead of
// delete.
struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

class Png {
 public:
  explicit Png(const std::string& path) : surface_(cairo_image_surface_create_from_png(path.c_str())) {}
  bool ok() const { return cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS; }
  int width() const { return cairo_image_surface_get_width(surface_.get()); }
  int height() const { return cairo_image_surface_get_height(surface_.get()); }
  Rgb at(int x, int y) const {
    const unsigned char* row =
        cairo_image_surface_get_data(surface_.get()) + y * cairo_image_surface_get_stride(surface_.get());
    std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
            static_cast<std::uint8_t>(pixel)};
  }
  // Pixels in the box that are not the white sheet.
  int inked(int x0, int y0, int x1, int y1) const {
    int count = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) count += at(x, y) == kSheetColor ? 0 : 1;
    return count;
  }
  // The box's pixels as ink or sheet, for comparing shapes.
  std::vector<bool> mask(int x0, int y0, int x1, int y1) const {
    std::vector<bool> bits;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) bits.push_back(!(at(x, y) == kSheetColor));
    return bits;
  }

 private:
  Surface surface_;
};

// A view of the square from (0,0) to (100,100), one unit a pixel on a 200 by 100 picture.
View unitView() {
  View view;
  view.widthPixels = 200;
  view.heightPixels = 100;
  view.height = 100;
  // World (50,50) falls on the picture's middle, pixel (100,50), at one unit a pixel. World x = 0
  // is therefore at pixel 50, and y runs downwards in the picture.
  view.center.set(50, 50);
  return view;
}

Scene sceneOf(DisplayList list) {
  Scene scene;
  EntityGraphics graphics;
  graphics.className = "Test";
  graphics.handle = 0x2A;
  graphics.list = std::move(list);
  scene.entities.push_back(std::move(graphics));
  return scene;
}

Text chinese(const std::u16string& text, double x) {
  Text t;
  t.position.set(x, 20, 0);
  t.text = text;
  t.height = 40;
  t.fontFile = u"complex.shx";
  t.bigFontFile = u"gbcbig.shx";
  return t;
}

TEST(Pictures, ThePngShowsFillsOutlinesAndColoursOnTheWhiteSheet) {
  ScratchDir dir;
  DisplayList list;
  list.add({AcCmColor::fromIndex(1), AcDb::kLnWtByLayer, kAcGiFillAlways},
           Polygon{{{10, 10, 0}, {40, 10, 0}, {40, 40, 0}, {10, 40, 0}}});
  list.add({AcCmColor::fromIndex(5), AcDb::kLnWt100, kAcGiFillNever}, Circle{{75, 50, 0}, 20, {0, 0, 1}});
  list.add({}, Arc{{10, 80, 0}, {25, 95, 0}, {40, 80, 0}, kAcGiArcSimple});
  std::string path = (dir.path() / "shapes.png").string();
  writePngPicture(path, sceneOf(std::move(list)), unitView());
  Png png(path);
  ASSERT_TRUE(png.ok());
  EXPECT_EQ(png.width(), 200);
  EXPECT_EQ(png.height(), 100);
  // Picture x = 50 + world x, picture y = 100 - world y.
  EXPECT_EQ(png.at(75, 75), (Rgb{255, 0, 0}));   // inside the filled square
  EXPECT_EQ(png.at(125, 50), kSheetColor);       // inside the outline circle
  EXPECT_EQ(png.at(144, 50), (Rgb{0, 0, 255}));  // on the circle, 1 mm wide
  EXPECT_EQ(png.at(145, 50), (Rgb{0, 0, 255}));
  EXPECT_EQ(png.at(5, 5), kSheetColor);
  EXPECT_GT(png.inked(73, 3, 77, 7), 0);  // the top of the arc, by layer: black
  EXPECT_EQ(png.at(75, 5).red, png.at(75, 5).blue);
}

TEST(Pictures, ChineseTextShowsAsDistinctGlyphsNotMissingGlyphBoxes) {
  ScratchDir dir;
  DisplayList list;
  list.add({}, chinese(u"张", 0));
  // The second glyph starts 60 units further right, and its box below is shifted by the same 60
  // pixels. Two missing-glyph boxes would therefore give identical masks, which the last check
  // rejects.
  list.add({}, chinese(u"三", 60));
  std::string path = (dir.path() / "text.png").string();
  writePngPicture(path, sceneOf(std::move(list)), unitView());
  Png png(path);
  ASSERT_TRUE(png.ok());
  // Each glyph stands on its baseline at picture y 80, about 40 pixels high.
  int first = png.inked(50, 30, 100, 90);
  int second = png.inked(110, 30, 160, 90);
  EXPECT_GT(first, 100);
  EXPECT_GT(second, 50);
  EXPECT_NE(png.mask(50, 30, 100, 90), png.mask(110, 30, 160, 90));
}

TEST(Pictures, AFileThatCannotBeWrittenIsNamedWithTheReason) {
  ScratchDir dir;
  // The directory "missing" is not created, so opening the file fails. The message must hold both
  // the full path and the system's reason.
  std::string path = (dir.path() / "missing" / "view.png").string();
  for (auto write : {writePngPicture, writeSvgPicture}) {
    try {
      write(path, Scene{}, unitView());
      ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
      EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
      EXPECT_NE(std::string(error.what()).find("No such file"), std::string::npos) << error.what();
    }
  }
}

TEST(Pictures, SceneExtentsCoverShapesAndMeasuredText) {
  ASSERT_EQ(testfonts::fontProblem("serif", "DejaVu Serif", "fonts-dejavu-core"), "");
  DisplayList list;
  list.add({}, Circle{{10, 10, 0}, 5, {0, 0, 1}});
  Text t = chinese(u"Valve", 100);
  t.height = 10;
  list.add({}, t);
  auto box = sceneExtents(sceneOf(std::move(list)), unitView());
  ASSERT_TRUE(box);
  EXPECT_NEAR(box->min.x, 5, 1e-9);
  EXPECT_NEAR(box->min.y, 5, 1e-9);
  EXPECT_GT(box->max.x, 120);
  EXPECT_LT(box->max.x, 160);
  EXPECT_NEAR(box->max.y, 30, 1.0);
  EXPECT_FALSE(sceneExtents(Scene{}, unitView()));
}

}  // namespace
