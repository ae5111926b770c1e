#include "gfx/scene.h"

#include <gtest/gtest.h>

#include <fstream>

#include "db/host_classes.h"
#include "files/drawing_files.h"
#include "scratch_dir.h"

namespace {

using namespace hostcad::gfx;
using namespace hostcad::gi;

// A drawing with a line and an entity type the host keeps but does not model.
constexpr const char* kLineAndRegion =
    "0\nSECTION\n2\nENTITIES\n"
    "0\nLINE\n8\n0\n62\n3\n10\n0\n20\n0\n30\n0\n11\n10\n21\n5\n31\n0\n"
    "0\nREGION\n8\n0\n70\n1\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(Regeneration, ModelledEntitiesDrawInTheirOwnColourAndKeptOnesAreCounted) {
  hostcad::db::registerHostClasses();
  ScratchDir dir;
  std::string path = (dir.path() / "kept.dxf").string();
  std::ofstream(path) << kLineAndRegion;
  std::string error;
  auto database = hostcad::files::openDrawing(path, error);
  ASSERT_TRUE(database) << error;

  Scene scene = regenerate(database.get());
  EXPECT_EQ(scene.leftOut, 1);
  ASSERT_EQ(scene.entities.size(), 1u);
  const EntityGraphics& line = scene.entities[0];
  EXPECT_EQ(line.className, "AcDbLine");
  ASSERT_EQ(line.list.size(), 1u);
  EXPECT_EQ(line.list[0].traits.color.colorIndex(), 3);
  const auto& points = std::get<Polyline>(line.list[0].shape).points;
  ASSERT_EQ(points.size(), 2u);
  EXPECT_TRUE(points[1].isEqualTo({10, 5, 0}));
  // Layer 0 of a drawing without a layer table shows by-layer colour as colour 7.
  EXPECT_EQ(line.look.byLayerColor, paletteColor(7));
  EXPECT_TRUE(regenerate(nullptr).entities.empty());
}

}  // namespace
