/*
 * Saves a drawing with six kinds of entity and opens it again, once per file format, then compares
 * the values. The extension given as the test parameter selects the format. Entities are found
 * again by position, so the order of the appends must match the indexes used in the checks.
 */
#include <gtest/gtest.h>

#include "cad/db_arc.h"
#include "cad/db_circle.h"
#include "cad/db_line.h"
#include "cad/db_point.h"
#include "cad/db_polyline.h"
#include "cad/db_text.h"
#include "drawing_fixture.h"
#include "files/drawing_files.h"
#include "scratch_dir.h"

namespace {

using hostcad::files::openDrawing;
using hostcad::files::saveDrawing;

// Joins the drawing fixture with a parameter, so the same body runs for each extension.
class RoundTrip : public DrawingTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RoundTrip, TheHostEntitiesComeBackWithTheirValues) {
  append(*database, new AcDbLine({1, 2, 3}, {4.5, -6, 0.125}));
  append(*database, new AcDbCircle({10, 10, 0}, {0, 0, 1}, 2.5));
  append(*database, new AcDbArc({0, 0, 0}, 3, 0.5, 2.0));
  append(*database, new AcDbPoint({7, 8, 9}));
  auto* polyline = new AcDbPolyline;
  polyline->addVertexAt(0, {0, 0}, 0.5);
  // After the point come bulge, start width and end width, so this segment is straight and widens
  // from 1 to 2. Only the first segment has a bulge, which lets the checks tell the vertices
  // apart.
  polyline->addVertexAt(1, {10, 0}, 0, 1, 2);
  polyline->addVertexAt(2, {10, 10});
  polyline->setClosed(true);
  append(*database, polyline);
  // Characters outside ASCII show that the text encoding survives both formats.
  append(*database, new AcDbText({1, 1, 0}, u"文字 text", AcDbObjectId::kNull, 2.5, 0.25));

  ScratchDir dir;
  std::string path = dir.path(std::string("drawing") + GetParam());
  ASSERT_EQ(saveDrawing(*database, path), std::nullopt);
  std::string error;
  auto read = openDrawing(path, error);
  ASSERT_TRUE(read) << error;
  auto ids = modelSpace(*read);
  // The count also covers the point at ids[3], which is not opened below.
  ASSERT_EQ(ids.size(), 6u);
  {
    Opened<AcDbLine> line(ids[0]);
    ASSERT_TRUE(line.get());
    EXPECT_EQ(line->startPoint(), AcGePoint3d(1, 2, 3));
    // Exact comparison works here because 4.5, -6 and 0.125 have exact binary forms and short
    // decimal ones.
    EXPECT_EQ(line->endPoint(), AcGePoint3d(4.5, -6, 0.125));
  }
  {
    Opened<AcDbCircle> circle(ids[1]);
    ASSERT_TRUE(circle.get());
    EXPECT_EQ(circle->center(), AcGePoint3d(10, 10, 0));
    EXPECT_DOUBLE_EQ(circle->radius(), 2.5);
  }
  {
    Opened<AcDbArc> arc(ids[2]);
    ASSERT_TRUE(arc.get());
    // DXF stores angles in degrees, so the conversion from radians and back may change the last
    // digits; hence the small tolerance.
    EXPECT_NEAR(arc->startAngle(), 0.5, 1e-12);
    EXPECT_NEAR(arc->endAngle(), 2.0, 1e-12);
  }
  {
    Opened<AcDbPolyline> lw(ids[4]);
    ASSERT_TRUE(lw.get());
    EXPECT_EQ(lw->numVerts(), 3u);
    EXPECT_TRUE(lw->isClosed());
    double bulge = 0;
    lw->getBulgeAt(0, bulge);
    EXPECT_DOUBLE_EQ(bulge, 0.5);
    double start = 0, end = 0;
    lw->getWidthsAt(1, start, end);
    EXPECT_DOUBLE_EQ(end, 2.0);
  }
  {
    Opened<AcDbText> text(ids[5]);
    ASSERT_TRUE(text.get());
    EXPECT_EQ(std::u16string(text->textStringConst()), u"文字 text");
    EXPECT_NEAR(text->rotation(), 0.25, 1e-12);
  }
}

// Runs the test once for each extension; another format is added by listing it here.
INSTANTIATE_TEST_SUITE_P(BothForms, RoundTrip, ::testing::Values(".dwg", ".dxf"));

}  // namespace
