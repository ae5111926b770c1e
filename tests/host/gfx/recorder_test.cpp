#include "gfx/world_draw_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gi/display_list_replay.h"

namespace {

using namespace hostcad::gfx;
using namespace hostcad::gi;

constexpr double kPi = std::numbers::pi;

class Recorder : public ::testing::Test {
 protected:
  // The order of these members matters: the recorder is built on the list, and the two references
  // are taken from the recorder, so each must be declared after what it uses.
  DisplayList list;
  WorldDrawRecorder recorder{list};
  AcGiWorldGeometry& geometry = recorder.geometry();
  AcGiSubEntityTraits& traits = recorder.subEntityTraits();
};

TEST_F(Recorder, EachPrimitiveKeepsTheTraitsThatHeldWhenItWasDrawn) {
  // Sets a known starting point; each later setter changes one trait and leaves the others, which
  // is why the second entry keeps lineweight 35 and the third keeps colour 1.
  recorder.traits().reset({AcCmColor::fromIndex(3), AcDb::kLnWt035, kAcGiFillNever}, {}, {}, 1.0);
  const AcGePoint3d square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  geometry.polygon(4, square);
  traits.setFillType(kAcGiFillAlways);
  traits.setColor(1);
  geometry.polygon(4, square);
  traits.setLineWeight(AcDb::kLnWt200);
  // The count wins over the array's size: only the first two corners of the square are recorded.
  geometry.polyline(2, square);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].traits, (Traits{AcCmColor::fromIndex(3), AcDb::kLnWt035, kAcGiFillNever}));
  EXPECT_EQ(list[1].traits, (Traits{AcCmColor::fromIndex(1), AcDb::kLnWt035, kAcGiFillAlways}));
  EXPECT_EQ(list[2].traits, (Traits{AcCmColor::fromIndex(1), AcDb::kLnWt200, kAcGiFillAlways}));
  EXPECT_EQ(std::get<Polyline>(list[2].shape).points.size(), 2u);
}

TEST_F(Recorder, ArcsAboutACentreBecomeThreePointArcsAndAFullTurnACircle) {
  // The start vector gives only a direction, so its length 3 is ignored and the radius 2 puts the
  // start at (5, 7). A quarter turn counterclockwise about +Z ends at (3, 5), and the middle lies
  // at 135 degrees, 2 * cos 45 = sqrt(2) from the centre along each axis.
  geometry.circularArc({5, 5, 0}, 2.0, {0, 0, 1}, {0, 3, 0}, kPi / 2, kAcGiArcSector);
  geometry.circularArc({5, 5, 0}, 2.0, {0, 0, 1}, {1, 0, 0}, 2 * kPi);
  ASSERT_EQ(list.size(), 2u);
  const Arc& arc = std::get<Arc>(list[0].shape);
  EXPECT_TRUE(arc.start.isEqualTo({5, 7, 0}));
  EXPECT_TRUE(arc.middle.isEqualTo({5 - std::sqrt(2.0), 5 + std::sqrt(2.0), 0}));
  EXPECT_TRUE(arc.end.isEqualTo({3, 5, 0}));
  EXPECT_EQ(arc.arcType, kAcGiArcSector);
  EXPECT_DOUBLE_EQ(std::get<Circle>(list[1].shape).radius, 2.0);
}

TEST_F(Recorder, ModelTransformsMoveShapesAndAShearTurnsCirclesIntoOutlines) {
  AcGeMatrix3d move;
  move.setToTranslation({10, 0, 0});
  AcGeMatrix3d turn;
  turn.setToRotation(kPi / 2, {0, 0, 1});
  geometry.pushModelTransform(move);
  // The transform pushed last acts first: the centre (1, 0, 0) turns to (0, 1, 0) and then moves
  // to (10, 1, 0). The opposite order would give (0, 11, 0).
  geometry.pushModelTransform(turn);
  geometry.circle({1, 0, 0}, 1.0, {0, 0, 1});
  geometry.popModelTransform();
  AcGeMatrix3d stretch;
  // A default matrix is the identity, so this scales X alone. A circle cannot stay a circle under
  // it and is recorded as a polygon.
  stretch.entry[0][0] = 3.0;
  geometry.pushModelTransform(stretch);
  geometry.circle({0, 0, 0}, 1.0, {0, 0, 1});
  geometry.popModelTransform();
  geometry.popModelTransform();
  // Both pushes that were still open are popped by now; popping an empty stack reports false and
  // leaves the next circle untransformed.
  EXPECT_FALSE(geometry.popModelTransform());
  geometry.circle({0, 0, 0}, 1.0, {0, 0, 1});
  ASSERT_EQ(list.size(), 3u);
  EXPECT_TRUE(std::get<Circle>(list[0].shape).center.isEqualTo({10, 1, 0}));
  const auto& ellipse = std::get<Polygon>(list[1].shape).points;
  double widest = 0, tallest = 0;
  // The move is still on the stack under the stretch, so 10 is taken off X to measure from the
  // outline's own centre.
  for (const auto& p : ellipse) widest = std::max(widest, p.x - 10), tallest = std::max(tallest, p.y);
  EXPECT_NEAR(widest, 3.0, 1e-9);
  EXPECT_NEAR(tallest, 1.0, 1e-3);
  EXPECT_TRUE(std::get<Circle>(list[2].shape).center.isEqualTo({0, 0, 0}));
}

TEST_F(Recorder, TextTakesItsStyleAndInterpretsCodesUnlessRaw) {
  AcGiTextStyle style(u"complex.shx", u"gbcbig.shx", 2.5, 0.8, 0.1);
  // The length 8 counts the characters as passed, before codes are interpreted: "45%%d", a space
  // and two ideographs. The result has only 6, and " tail" is cut off. The normal and direction
  // are passed with lengths 2 and 3 and come back as unit vectors.
  geometry.text({1, 2, 3}, {0, 0, 2}, {0, 3, 0}, u"45%%d 阀门 tail", 8, false, style);
  // A length of -1 takes the whole string, and the raw flag leaves %%d as typed.
  geometry.text({1, 2, 3}, {0, 0, 1}, {1, 0, 0}, u"45%%d", -1, true, style);
  geometry.text({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, 3.0, 1.0, 0.0, u"%%p1");
  ASSERT_EQ(list.size(), 3u);
  const Text& styled = std::get<Text>(list[0].shape);
  EXPECT_EQ(styled.text, u"45\u00B0 阀门");
  EXPECT_EQ(styled.height, 2.5);
  EXPECT_EQ(styled.widthFactor, 0.8);
  EXPECT_EQ(styled.oblique, 0.1);
  EXPECT_EQ(styled.fontFile, u"complex.shx");
  EXPECT_EQ(styled.bigFontFile, u"gbcbig.shx");
  EXPECT_TRUE(styled.normal.isEqualTo({0, 0, 1}));
  EXPECT_TRUE(styled.direction.isEqualTo({0, 1, 0}));
  EXPECT_EQ(std::get<Text>(list[1].shape).text, u"45%%d");
  EXPECT_EQ(std::get<Text>(list[2].shape).text, u"\u00B11");
  EXPECT_EQ(std::get<Text>(list[2].shape).height, 3.0);
}

TEST_F(Recorder, AReplayedListDrawsTheSameList) {
  AcGiTextStyle style(u"txt.shx", u"", 1.0, 1.0, 0.0);
  traits.setColor(5);
  geometry.circularArc({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, kAcGiArcChord);
  traits.setFillType(kAcGiFillAlways);
  const AcGePoint3d points[] = {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}};
  geometry.polygon(3, points);
  geometry.polypoint(1, points);
  geometry.text({0, 0, 0}, {0, 0, 1}, {1, 0, 0}, u"%%%", -1, false, style);
  DisplayList again;
  WorldDrawRecorder second(again);
  replay(list, second);
  ASSERT_EQ(again.size(), list.size());
  // Only the traits and the kind of shape are compared here, not the coordinates.
  for (std::size_t i = 0; i < list.size(); ++i) {
    EXPECT_EQ(again[i].traits, list[i].traits);
    EXPECT_EQ(again[i].shape.index(), list[i].shape.index());
  }
  EXPECT_EQ(std::get<Text>(again[3].shape).text, u"%");
}

}  // namespace
