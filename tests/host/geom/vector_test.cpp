// Vector and point arithmetic: lengths, unit copies, angles, projections.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cad/geometry.h"
#include "geom_expect.h"

namespace {

using AcGe::kPi;

TEST(Vector3d, Arithmetic) {
  AcGeVector3d a(1, 2, 3), b(4, -5, 6);
  EXPECT_TRUE(VectorNear(a + b, {5, -3, 9}));
  EXPECT_TRUE(VectorNear(a - b, {-3, 7, -3}));
  EXPECT_TRUE(VectorNear(-a, {-1, -2, -3}));
  EXPECT_TRUE(VectorNear(a * 2, {2, 4, 6}));
  EXPECT_TRUE(VectorNear(2 * a, {2, 4, 6}));
  EXPECT_TRUE(VectorNear(a / 2, {0.5, 1, 1.5}));
  AcGeVector3d c = a;
  c += b;
  c -= a;
  EXPECT_TRUE(VectorNear(c, b));
  EXPECT_DOUBLE_EQ(a.dotProduct(b), 4 - 10 + 18);
  EXPECT_TRUE(VectorNear(AcGeVector3d::kXAxis.crossProduct(AcGeVector3d::kYAxis), AcGeVector3d::kZAxis));
  EXPECT_DOUBLE_EQ(AcGeVector3d(3, 4, 12).length(), 13);
  EXPECT_DOUBLE_EQ(AcGeVector3d(3, 4, 12).lengthSqrd(), 169);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], 2);
  EXPECT_EQ(a[2], 3);
  c.set(7, 8, 9)[2] = 10;
  EXPECT_TRUE(VectorNear(c, {7, 8, 10}));
  EXPECT_TRUE(VectorNear(AcGeVector3d::kIdentity, {0, 0, 0}));
}

TEST(Point3d, Arithmetic) {
  AcGePoint3d p(1, 2, 3), q(4, 6, 3);
  EXPECT_TRUE(VectorNear(q - p, {3, 4, 0}));
  EXPECT_TRUE(PointNear(p + AcGeVector3d(1, 1, 1), {2, 3, 4}));
  EXPECT_TRUE(PointNear(p - AcGeVector3d(1, 1, 1), {0, 1, 2}));
  EXPECT_TRUE(PointNear(p * 2, {2, 4, 6}));
  EXPECT_TRUE(PointNear(p / 2, {0.5, 1, 1.5}));
  EXPECT_DOUBLE_EQ(p.distanceTo(q), 5);
  EXPECT_TRUE(VectorNear(p.asVector(), {1, 2, 3}));
  AcGePoint2d flat = p.convert2d();
  EXPECT_EQ(flat.x, 1);
  EXPECT_EQ(flat.y, 2);
  AcGePoint3d r = p;
  r += AcGeVector3d(1, 0, 0);
  r -= AcGeVector3d(0, 1, 0);
  EXPECT_TRUE(PointNear(r, {2, 1, 3}));
  // The plane passes through (0,0,1); the point drops along the normal from z = 4 to z = 1, and
  // the normal's length 2 has no effect.
  EXPECT_TRUE(PointNear(AcGePoint3d(3, 4, 5).orthoProject({0, 0, 1}, {0, 0, 2}), {3, 4, 1}));
}

TEST(Vector3d, NormalOfAZeroVectorLeavesItUnchanged) {
  // The last vector has length 5e-11, under the vector tolerance of 1e-10 like the others. Such
  // input comes back bit for bit, which is why the components are compared exactly.
  const AcGeVector3d cases[] = {{0, 0, 0}, {1e-12, 0, 0}, {0, -3e-11, 4e-11}};
  for (const AcGeVector3d& v : cases) {
    SCOPED_TRACE(::testing::Message() << v);
    AcGeVector3d n = v.normal();
    EXPECT_EQ(n.x, v.x);
    EXPECT_EQ(n.y, v.y);
    EXPECT_EQ(n.z, v.z);
    AcGeVector3d w = v;
    // The flag starts with the opposite of the expected value, so the check fails if normalize
    // leaves it unwritten. NormalAndNormalize does the same the other way round.
    AcGe::ErrorCondition flag = AcGe::kOk;
    w.normalize(AcGeContext::gTol, flag);
    EXPECT_EQ(flag, AcGe::k0This);
    EXPECT_EQ(w.x, v.x);
    EXPECT_EQ(w.y, v.y);
    EXPECT_EQ(w.z, v.z);
    EXPECT_FALSE(std::isnan(w.normalize().x));
  }
}

TEST(Vector3d, NormalAndNormalize) {
  AcGeVector3d v(3, 0, 4);
  AcGeVector3d n = v.normal();
  EXPECT_TRUE(VectorNear(n, {0.6, 0, 0.8}));
  EXPECT_TRUE(VectorNear(v, {3, 0, 4})) << "normal() returns a copy";
  AcGe::ErrorCondition flag = AcGe::k0This;
  v.normalize(AcGeContext::gTol, flag);
  EXPECT_EQ(flag, AcGe::kOk);
  EXPECT_TRUE(VectorNear(v, {0.6, 0, 0.8}));
  EXPECT_TRUE(v.isUnitLength());

  // A short vector above the tolerance still normalises.
  AcGeVector3d tiny(0, 1e-8, 0);
  // 1e-8 is a hundred times the default tolerance, so it becomes a full unit vector.
  EXPECT_TRUE(VectorNear(tiny.normalize(), {0, 1, 0}));
  // A looser tolerance treats a longer vector as zero.
  AcGeTol loose;
  loose.setEqualVector(1e-3);
  AcGeVector3d small(0, 1e-4, 0);
  // Length 1e-4 is under the loose 1e-3, so the vector keeps its own length and does not become
  // (0,1,0).
  EXPECT_TRUE(VectorNear(small.normal(loose), {0, 1e-4, 0}, 0));
}

TEST(Vector3d, AngleTo) {
  // Without a reference the angle runs from 0 to pi and has no sign, so (1,-1,0) gives pi/4 and
  // swapping the operands changes nothing. The nearly parallel row guards precision: the cosine of
  // 1e-9 rounds to exactly 1 in a double, so an arccosine of the dot product would return 0 and
  // miss the 1e-12 limit.
  struct {
    std::string name;
    AcGeVector3d from, to;
    double unsignedAngle;
  } cases[] = {
      {"same", {1, 0, 0}, {2, 0, 0}, 0},
      {"quarter", {1, 0, 0}, {0, 3, 0}, kPi / 2},
      {"opposite", {1, 0, 0}, {-1, 0, 0}, kPi},
      {"eighth below", {1, 0, 0}, {1, -1, 0}, kPi / 4},
      {"space diagonal", {1, 1, 1}, {1, 0, 0}, std::acos(1 / std::sqrt(3.0))},
      {"nearly parallel", {1, 0, 0}, {1, 1e-9, 0}, 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.from.angleTo(c.to), c.unsignedAngle, 1e-12);
    EXPECT_NEAR(c.to.angleTo(c.from), c.unsignedAngle, 1e-12);
  }
}

TEST(Vector3d, AngleToWithReferenceIsZeroToTwoPi) {
  const AcGeVector3d z(0, 0, 1), minusZ(0, 0, -1);
  // The reference decides which way is positive. X × Y is +Z; against -Z it points the other way,
  // so the quarter turn is reported as 2 pi - pi/2 = 3 pi/2. Only the side the reference points to
  // matters, so a length of 5 gives the same answer as a unit vector.
  struct {
    std::string name;
    AcGeVector3d from, to, reference;
    double angle;
  } cases[] = {
      {"X to X", {1, 0, 0}, {1, 0, 0}, z, 0},
      {"X to Y about Z", {1, 0, 0}, {0, 1, 0}, z, kPi / 2},
      {"X to Y about -Z", {1, 0, 0}, {0, 1, 0}, minusZ, 3 * kPi / 2},
      {"X to -X about Z", {1, 0, 0}, {-1, 0, 0}, z, kPi},
      {"X to -Y about Z", {1, 0, 0}, {0, -1, 0}, z, 3 * kPi / 2},
      {"X to (1,-1) about Z", {1, 0, 0}, {1, -1, 0}, z, 7 * kPi / 4},
      {"X to (-1,1) about Z", {1, 0, 0}, {-1, 1, 0}, z, 3 * kPi / 4},
      {"Y to Z about X", {0, 1, 0}, {0, 0, 1}, {1, 0, 0}, kPi / 2},
      {"Z to Y about X", {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, 3 * kPi / 2},
      {"reference not unit", {1, 0, 0}, {0, -1, 0}, {0, 0, 5}, 3 * kPi / 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double a = c.from.angleTo(c.to, c.reference);
    EXPECT_NEAR(a, c.angle, 1e-12);
    // The range is half open: equal directions must give 0, not a full turn.
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 2 * kPi);
  }
}

TEST(Vector3d, TransformAndProject) {
  // Scaling acts first, then the shift: the point (1,2,3) goes to (2,4,6) and on to (7,9,11). The
  // vector stops at (2,4,6) because it ignores translation.
  AcGeMatrix3d m = AcGeMatrix3d::translation({5, 5, 5}) * AcGeMatrix3d::scaling(2);
  EXPECT_TRUE(VectorNear(m * AcGeVector3d(1, 2, 3), {2, 4, 6}));
  EXPECT_TRUE(PointNear(m * AcGePoint3d(1, 2, 3), {7, 9, 11}));
  // Projecting a vector removes its part along the normal, here the z component, whatever the
  // normal's length.
  EXPECT_TRUE(VectorNear(AcGeVector3d(1, 2, 3).orthoProject({0, 0, 4}), {1, 2, 0}));
  EXPECT_TRUE(VectorNear(AcGeVector3d(1, 1, 0).orthoProject({1, 0, 0}), {0, 1, 0}));
}

TEST(Vector2d, Basics) {
  AcGeVector2d v(3, 4);
  EXPECT_DOUBLE_EQ(v.length(), 5);
  EXPECT_NEAR(v.normal().x, 0.6, 1e-15);
  EXPECT_NEAR(AcGeVector2d(0, 1).angle(), kPi / 2, 1e-15);
  // The angle is reported from 0 upwards, so straight down is 3 pi/2 and not -pi/2.
  EXPECT_NEAR(AcGeVector2d(0, -1).angle(), 3 * kPi / 2, 1e-15);
  EXPECT_NEAR(AcGeVector2d(1, 0).angleTo({-1, 1}), 3 * kPi / 4, 1e-15);
  // polarPoint in the plug-in: (distance, 0) rotated by the angle.
  AcGeVector2d polar(2, 0);
  polar.rotateBy(kPi / 6);
  EXPECT_NEAR(polar.x, 2 * std::cos(kPi / 6), 1e-15);
  // The height is 2 * sin(30 degrees) = 1.
  EXPECT_NEAR(polar.y, 1.0, 1e-15);
  EXPECT_TRUE(AcGeVector2d(0, 0).normal().isEqualTo({0, 0}));
  EXPECT_TRUE(AcGeVector2d(1, 2).perpVector().isPerpendicularTo({1, 2}));
  EXPECT_TRUE(AcGeVector2d(1, 2).isParallelTo({-2, -4}));
  EXPECT_FALSE(AcGeVector2d(1, 2).isCodirectionalTo({-2, -4}));

  AcGePoint2d p(2, 1);
  // The offset from the centre (1,1) is (1,0); a quarter turn makes it (0,1), which lands on
  // (1,2).
  p.rotateBy(kPi / 2, {1, 1});
  EXPECT_TRUE(p.isEqualTo({1, 2}));
  EXPECT_DOUBLE_EQ(AcGePoint2d(1, 1).distanceTo({4, 5}), 5);
}

}  // namespace
