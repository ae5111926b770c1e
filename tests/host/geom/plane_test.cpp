// The plane coordinate systems of entities with a normal: the DXF arbitrary axis algorithm.
#include <gtest/gtest.h>

#include <string>

#include "cad/geometry.h"
#include "geom_expect.h"

namespace {

// For a normal close to world Z the X axis is world Y × N, otherwise world Z × N; the Y axis is
// then N × X. For -Z, (0,1,0) × (0,0,-1) = (-1,0,0), so X flips while Y stays. For +X, (0,0,1) ×
// (1,0,0) = (0,1,0), and N × X gives (0,0,1).
TEST(PlaneToWorld, KnownAxes) {
  struct {
    std::string name;
    AcGeVector3d normal;
    AcGeVector3d xAxis;
    AcGeVector3d yAxis;
  } cases[] = {
      {"+Z is the world", {0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
      {"-Z flips X", {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
      {"+Z, not unit", {0, 0, 7}, {1, 0, 0}, {0, 1, 0}},
      {"+X", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"-X", {-1, 0, 0}, {0, -1, 0}, {0, 0, 1}},
      {"+Y", {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}},
      {"-Y", {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AcGeMatrix3d m = AcGeMatrix3d::planeToWorld(c.normal);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    m.getCoordSystem(origin, x, y, z);
    EXPECT_TRUE(PointNear(origin, AcGePoint3d::kOrigin));
    EXPECT_TRUE(VectorNear(x, c.xAxis));
    EXPECT_TRUE(VectorNear(y, c.yAxis));
    // The row with normal (0,0,7) needs the expected axis normalised, because planeToWorld returns
    // a unit Z.
    EXPECT_TRUE(VectorNear(z, c.normal.normal()));
  }
}

TEST(PlaneToWorld, TheOneSixtyFourthThreshold) {
  // Just inside the threshold the X axis comes from world Y × N, just outside from world Z × N.
  AcGeVector3d inside(0.015, 0.0, 1.0);  // 0.015 < 1/64 even before normalising
  AcGeVector3d xAxis, yAxis;
  AcGeMatrix3d::arbitraryAxes(inside, xAxis, yAxis);
  EXPECT_TRUE(VectorNear(xAxis, AcGeVector3d::kYAxis.crossProduct(inside).normal()));

  // Normalising takes 0.02 to about 0.019996, still above 1/64 = 0.015625. The X axis jumps from
  // roughly world X to world Y across the threshold, so a wrong limit shows plainly.
  AcGeVector3d outside(0.02, 0.0, 1.0);
  AcGeMatrix3d::arbitraryAxes(outside, xAxis, yAxis);
  EXPECT_TRUE(VectorNear(xAxis, AcGeVector3d::kZAxis.crossProduct(outside).normal()));
  EXPECT_TRUE(VectorNear(xAxis, {0, 1, 0}));
}

TEST(PlaneToWorld, RoundTripsForManyNormals) {
  const AcGeVector3d normals[] = {
      {0, 0, 1},         {0, 0, -1},      {1.0 / 128, 1.0 / 128, 1},
      {0.01, -0.01, -1}, {0.015, 0, 1},   {0.02, 0, 1},
      {0, 0.0156, -1},   {1, 0, 0},       {0, 1, 0},
      {1, 1, 1},         {-2, 3, -5},     {1e-3, 1e-3, 1e-3},
      {-0.6, 0.8, 0},    {0.3, -0.4, 12},
  };
  for (const AcGeVector3d& n : normals) {
    SCOPED_TRACE(::testing::Message() << n);
    AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(n);
    AcGeMatrix3d toPlane = AcGeMatrix3d::worldToPlane(n);
    EXPECT_TRUE(MatrixNear(toWorld * toPlane, AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(MatrixNear(toPlane * toWorld, AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(MatrixNear(toPlane, toWorld.inverse()));

    // Orthonormal and right-handed, with Z along the normal.
    EXPECT_TRUE(toWorld.isUniScaledOrtho());
    EXPECT_NEAR(toWorld.det(), 1.0, kNear);
    EXPECT_TRUE(VectorNear(AcGeVector3d(AcGeVector3d::kZAxis).transformBy(toWorld), n.normal()));
    AcGeVector3d zInPlane = n.normal();
    EXPECT_TRUE(VectorNear(zInPlane.transformBy(toPlane), AcGeVector3d::kZAxis));

    AcGePoint3d p(1.5, -2.25, 3.0);
    AcGePoint3d q = toPlane * (toWorld * p);
    EXPECT_TRUE(PointNear(q, p));

    // The set-to forms match the static ones.
    AcGeMatrix3d m;
    EXPECT_TRUE(MatrixNear(m.setToPlaneToWorld(n), toWorld));
    EXPECT_TRUE(MatrixNear(m.setToWorldToPlane(n), toPlane));
  }
}

TEST(PlaneToWorld, PerpVectorIsTheArbitraryXAxis) {
  const AcGeVector3d normals[] = {{0, 0, 1}, {0, 0, -1}, {1, 2, 3}, {0, 1, 0}};
  for (const AcGeVector3d& n : normals) {
    SCOPED_TRACE(::testing::Message() << n);
    AcGeVector3d perp = n.perpVector();
    EXPECT_TRUE(perp.isPerpendicularTo(n));
    EXPECT_TRUE(perp.isUnitLength());
    AcGeMatrix3d m = AcGeMatrix3d::planeToWorld(n);
    // The first column of the plane matrix is its X axis.
    EXPECT_TRUE(VectorNear(perp, {m.entry[0][0], m.entry[1][0], m.entry[2][0]}));
  }
  // A zero vector has no direction; the result is zero, not a division by a zero length.
  EXPECT_TRUE(VectorNear(AcGeVector3d(0, 0, 0).perpVector(), {0, 0, 0}));
}

}  // namespace
