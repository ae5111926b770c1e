#include <gtest/gtest.h>

#include <cmath>

#include "cad/db_linetype_table.h"
#include "mark_fixture.h"

namespace {

constexpr double kHalfPi = 1.5707963267948966;

using VoiceEdit = MarkDrawing;

// Sets position and radius and leaves the rest at the creation defaults. The transform tests count
// on these: a normal along Z and a text direction along X, both of length 1.
void place(PelloxVoice& mark, const AcGePoint3d& at, double radius) {
  mark.position = at;
  mark.iconRadius = radius;
}

TEST_F(VoiceEdit, ExtentsAreTheIconCircleAsStoredWithoutTheLabel) {
  struct Case {
    double radius;
    AcGePoint3d min, max;
  } cases[] = {{5, {5, 15, 0}, {15, 25, 0}}, {0, {10, 20, 0}, {10, 20, 0}}};
  for (const Case& c : cases) {
    AcDbObjectId id = addMark([&](PelloxVoice& m) {
      place(m, {10, 20, 0}, c.radius);
      m.remark = _T("a long remark that the label would show");
    });
    OpenMark mark(id, AcDb::kForRead);
    // The box starts out non-empty around the origin. A call that merely enlarged it would keep
    // -1,-1,-1 as the minimum, so the expected corners show that the old box is replaced.
    AcDbExtents extents(AcGePoint3d(-1, -1, -1), AcGePoint3d(1, 1, 1));
    ASSERT_EQ(mark->getGeomExtents(extents), Acad::eOk);
    EXPECT_TRUE(extents.minPoint().isEqualTo(c.min)) << c.radius;
    EXPECT_TRUE(extents.maxPoint().isEqualTo(c.max)) << c.radius;
  }
}

TEST_F(VoiceEdit, TheOneGripIsThePositionAndMovesByTheIndicesGiven) {
  struct Case {
    std::vector<int> indices;
    AcGeVector3d offset;
    Acad::ErrorStatus status;
    AcGePoint3d after;
  } cases[] = {
      {{0}, {0.0005, 0, 0}, Acad::eOk, {10, 20, 0}},  // a click on the grip, not a drag
      {{}, {0.0005, 0, 0}, Acad::eOk, {10, 20, 0}},      {{0}, {1, 0, 0}, Acad::eOk, {11, 20, 0}},
      {{1}, {1, 0, 0}, Acad::eOk, {10, 20, 0}},     // no such grip: ignored
      {{0, 0}, {1, 0, 0}, Acad::eOk, {12, 20, 0}},  // named twice, moved twice
      {{}, {1, 0, 0}, Acad::eInvalidInput, {10, 20, 0}},
  };
  for (const Case& c : cases) {
    AcDbObjectId id = addMark([](PelloxVoice& m) { place(m, {10, 20, 0}, 5); });
    OpenMark mark(id, AcDb::kForWrite);
    AcGePoint3dArray grips;
    AcDbIntArray modes, geomIds;
    ASSERT_EQ(mark->getGripPoints(grips, modes, geomIds), Acad::eOk);
    ASSERT_EQ(grips.length(), 1);
    EXPECT_TRUE(grips[0].isEqualTo({10, 20, 0}));
    AcDbIntArray indices;
    for (int i : c.indices) indices.append(i);
    EXPECT_EQ(mark->moveGripPointsAt(indices, c.offset), c.status) << c.indices.size();
    EXPECT_TRUE(mark->position.isEqualTo(c.after)) << mark->position.x;
  }
}

TEST_F(VoiceEdit, ScalingByTwoScalesPositionRadiusAndTheVectorLengths) {
  AcDbObjectId id = addMark([](PelloxVoice& m) { place(m, {10, 20, 0}, 5); });
  OpenMark mark(id, AcDb::kForWrite);
  // The base point is 4,6, so x becomes 4 + 2 * (10 - 4) = 16 and y becomes 6 + 2 * (20 - 6) = 34.
  // The two vectors are scaled as well and not brought back to unit length.
  ASSERT_EQ(mark->transformBy(AcGeMatrix3d::scaling(2, AcGePoint3d(4, 6, 0))), Acad::eOk);
  EXPECT_TRUE(mark->position.isEqualTo({16, 34, 0}));
  EXPECT_DOUBLE_EQ(mark->iconRadius, 10);
  EXPECT_DOUBLE_EQ(mark->normal.length(), 2);
  EXPECT_DOUBLE_EQ(mark->textDirection.length(), 2);
}

TEST_F(VoiceEdit, RotatingAQuarterTurnAboutZTurnsTheTextDirectionOnly) {
  AcDbObjectId id = addMark([](PelloxVoice& m) { place(m, {10, 20, 0}, 5); });
  OpenMark mark(id, AcDb::kForWrite);
  // The turn is about the origin, so the position moves too, from 10,20 to -20,10. The normal lies
  // on the axis and stays.
  ASSERT_EQ(mark->transformBy(AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kZAxis)), Acad::eOk);
  EXPECT_TRUE(mark->textDirection.isEqualTo({0, 1, 0}));
  EXPECT_TRUE(mark->normal.isEqualTo({0, 0, 1}));
  EXPECT_TRUE(mark->position.isEqualTo({-20, 10, 0}));
  EXPECT_DOUBLE_EQ(mark->iconRadius, 5);
}

TEST_F(VoiceEdit, NoSnapModeFindsAPointOnAMark) {
  AcDbObjectId id = addMark([](PelloxVoice& m) { place(m, {10, 20, 0}, 5); });
  OpenMark mark(id, AcDb::kForRead);
  for (AcDb::OsnapMode mode : {AcDb::kOsModeEnd, AcDb::kOsModeMid, AcDb::kOsModeCen, AcDb::kOsModeNode,
                               AcDb::kOsModeQuad, AcDb::kOsModeIns, AcDb::kOsModePerp, AcDb::kOsModeTan,
                               AcDb::kOsModeNear, AcDb::kOsModeApint, AcDb::kOsModePar, AcDb::kOsModeStart}) {
    AcGePoint3dArray points;
    AcDbIntArray geomIds;
    // The pick point is the mark's own position, and still the answer is success with no points
    // rather than an error.
    EXPECT_EQ(mark->getOsnapPoints(mode, 0, {10, 20, 0}, {0, 0, 0}, AcGeMatrix3d::kIdentity, points, geomIds),
              Acad::eOk);
    EXPECT_EQ(points.length(), 0) << mode;
  }
}

TEST_F(VoiceEdit, AMarkIsNeitherExplodedNorCopiedByTransformation) {
  AcDbObjectId id = addMark([](PelloxVoice& m) { place(m, {10, 20, 0}, 5); });
  OpenMark mark(id, AcDb::kForRead);
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(mark->explode(pieces), Acad::eInvalidInput);
  EXPECT_EQ(pieces.length(), 0);
  AcDbEntity* copy = nullptr;
  // Success comes with a null copy, so a caller has to test the pointer as well as the status.
  EXPECT_EQ(mark->getTransformedCopy(AcGeMatrix3d::kIdentity, copy), Acad::eOk);
  EXPECT_EQ(copy, nullptr);
}

TEST_F(VoiceEdit, ListingPrintsOnlyTheLinkLine) {
  AcDbObjectId id = addMark([](PelloxVoice& m) { m.remark = _T("楼梯间"); });
  OpenMark mark(id, AcDb::kForRead);
  ::testing::internal::CaptureStdout();
  mark->list();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n热点链接[1][楼梯间]");
}

TEST_F(VoiceEdit, AMarkThatIsNotErasableRefusesErasingAndUnerasing) {
  AcDbObjectId kept = addMark([](PelloxVoice& m) { m.erasable = false; });
  {
    OpenMark mark(kept, AcDb::kForWrite);
    EXPECT_EQ(mark->erase(), Acad::eInvalidInput);
  }
  EXPECT_FALSE(kept.isErased());

  AcDbObjectId gone = addMark([](PelloxVoice&) {});
  {
    OpenMark mark(gone, AcDb::kForWrite);
    EXPECT_EQ(mark->erase(), Acad::eOk);
  }
  EXPECT_TRUE(gone.isErased());
  // An erased mark that reads back as not erasable cannot be brought back either.
  {
    OpenMark mark(gone, AcDb::kForWrite, true);
    // The flag is cleared after the erase, because a mark that is not erasable could not have been
    // erased in the first place.
    mark->erasable = false;
    EXPECT_EQ(mark->erase(false), Acad::eInvalidInput);
  }
  EXPECT_TRUE(gone.isErased());
}

TEST_F(VoiceEdit, ThePropertySettersChangeTheEntitysProperties) {
  AcDbObjectId id = addMark([](PelloxVoice&) {});
  OpenMark mark(id, AcDb::kForWrite);
  EXPECT_EQ(mark->setColorIndex(3), Acad::eOk);
  EXPECT_EQ(mark->colorIndex(), 3);
  EXPECT_EQ(mark->setLinetypeScale(2.5), Acad::eOk);
  EXPECT_EQ(mark->linetypeScale(), 2.5);
  EXPECT_EQ(mark->setLineWeight(AcDb::kLnWt050), Acad::eOk);
  EXPECT_EQ(mark->lineWeight(), AcDb::kLnWt050);
  EXPECT_EQ(mark->setLinetype(_T("Continuous")), Acad::eOk);
  EXPECT_EQ(mark->linetypeId(), database.continuousLinetype());
  EXPECT_EQ(mark->setLinetype(database.byLayerLinetype()), Acad::eOk);
  EXPECT_EQ(mark->linetypeId(), database.byLayerLinetype());
  EXPECT_NE(mark->setLinetype(_T("NOSUCHLINETYPE")), Acad::eOk);
}

}  // namespace
