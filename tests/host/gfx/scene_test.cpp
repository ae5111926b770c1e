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

// Two inserts of one block, the second turned and scaled, and a third in an array of two.
constexpr const char* kInsertsOfOneBlock =
    "0\nSECTION\n2\nBLOCKS\n"
    "0\nBLOCK\n8\n0\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
    "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n"
    "0\nENDBLK\n8\n0\n"
    "0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nINSERT\n8\n0\n2\nB\n10\n5\n20\n0\n30\n0\n"
    "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n5\n30\n0\n41\n2\n42\n2\n50\n90\n"
    "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n30\n0\n70\n2\n44\n10\n"
    "0\nENDSEC\n0\nEOF\n";

TEST(Regeneration, EveryInsertOfABlockSharesTheBlocksOneDisplayList) {
  hostcad::db::registerHostClasses();
  ScratchDir dir;
  std::string path = (dir.path() / "inserts.dxf").string();
  std::ofstream(path) << kInsertsOfOneBlock;
  std::string error;
  auto database = hostcad::files::openDrawing(path, error);
  ASSERT_TRUE(database) << error;

  Scene scene = regenerate(database.get());
  ASSERT_EQ(scene.blocks.size(), 1u);
  const BlockGraphics* block = scene.blocks.begin()->second.get();
  ASSERT_EQ(block->entities.size(), 1u);
  ASSERT_EQ(scene.entities.size(), 3u);
  // (cells, where the block's line ends in each: its (1,0) through the cell's transform)
  const std::vector<std::vector<AcGePoint3d>> ends = {{{6, 0, 0}}, {{0, 7, 0}}, {{1, 0, 0}, {11, 0, 0}}};
  for (std::size_t i = 0; i < scene.entities.size(); ++i) {
    const EntityGraphics& insert = scene.entities[i];
    EXPECT_TRUE(insert.list.empty()) << i;
    ASSERT_EQ(insert.placements.size(), ends[i].size()) << i;
    for (std::size_t c = 0; c < ends[i].size(); ++c) {
      EXPECT_EQ(insert.placements[c].block, block) << i;
      AcGePoint3d end(1, 0, 0);
      EXPECT_TRUE(end.transformBy(insert.placements[c].transform).isEqualTo(ends[i][c])) << i << " " << c;
    }
  }
}

}  // namespace
