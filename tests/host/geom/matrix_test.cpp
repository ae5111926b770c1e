// The transforms callers build: each table row is a matrix, a point and where it must go.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/geometry.h"
#include "geom_expect.h"

namespace {

using AcGe::kPi;

// One table row. The name goes to SCOPED_TRACE, so a failure inside the shared loop says which row
// broke. The expected point is written out as numbers and compared within a tolerance, since
// rotation rows go through sines and cosines.
struct MapCase {
  std::string name;
  AcGeMatrix3d matrix;
  AcGePoint3d from;
  AcGePoint3d to;
};

// Checks a row twice: once through operator* and once through transformBy, so the two ways of
// applying a matrix cannot drift apart. transformBy changes the point it is called on, hence the
// copy of c.from.
void expectMaps(const std::vector<MapCase>& cases) {
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(PointNear(c.matrix * c.from, c.to));
    AcGePoint3d p = c.from;
    p.transformBy(c.matrix);
    EXPECT_TRUE(PointNear(p, c.to));
  }
}

// Exact comparison is right here: zeros and ones are stored without rounding, so a default matrix
// has no excuse for being merely near the identity.
TEST(Matrix3d, DefaultIsIdentity) {
  AcGeMatrix3d m;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) EXPECT_EQ(m.entry[i][j], i == j ? 1.0 : 0.0);
  }
  EXPECT_TRUE(m.isEqualTo(AcGeMatrix3d::kIdentity));
  EXPECT_EQ(m.det(), 1.0);
}

TEST(Matrix3d, Translation) {
  expectMaps({
      {"by (1,2,3)", AcGeMatrix3d::translation({1, 2, 3}), {0, 0, 0}, {1, 2, 3}},
      {"by (-1,0,0.5)", AcGeMatrix3d::translation({-1, 0, 0.5}), {4, 5, 6}, {3, 5, 6.5}},
      {"by zero", AcGeMatrix3d::translation({0, 0, 0}), {7, 8, 9}, {7, 8, 9}},
  });
  AcGeMatrix3d m;
  m.setToTranslation({4, -5, 6});
  // translation() must hand back the vector the setter stored, signs included.
  EXPECT_TRUE(VectorNear(m.translation(), {4, -5, 6}));
  // A vector does not move under translation.
  AcGeVector3d v(1, 2, 3);
  // For a vector the translation column is left out of the sum, as if it were multiplied by a
  // fourth coordinate of 0. Only the upper 3 by 3 part acts, and here that is the identity.
  EXPECT_TRUE(VectorNear(v.transformBy(m), {1, 2, 3}));
}

TEST(Matrix3d, RotationAboutAnAxisThroughAPoint) {
  expectMaps({
      {"90 about Z", AcGeMatrix3d::rotation(kPi / 2, {0, 0, 1}), {1, 0, 0}, {0, 1, 0}},
      {"90 about Z through (1,1,0)", AcGeMatrix3d::rotation(kPi / 2, {0, 0, 1}, {1, 1, 0}), {2, 1, 0}, {1, 2, 0}},
      {"the centre stays", AcGeMatrix3d::rotation(1.234, {3, -2, 5}, {1, 2, 3}), {1, 2, 3}, {1, 2, 3}},
      {"120 about (1,1,1) permutes axes", AcGeMatrix3d::rotation(2 * kPi / 3, {1, 1, 1}), {1, 0, 0}, {0, 1, 0}},
      {"120 about (1,1,1) through (1,2,3)",
       AcGeMatrix3d::rotation(2 * kPi / 3, {1, 1, 1}, {1, 2, 3}),
       {2, 2, 3},
       {1, 3, 3}},
      {"180 about X through (0,1,0)", AcGeMatrix3d::rotation(kPi, {1, 0, 0}, {0, 1, 0}), {0, 2, 3}, {0, 0, -3}},
      {"-90 about Y through (1,0,1)", AcGeMatrix3d::rotation(-kPi / 2, {0, 1, 0}, {1, 0, 1}), {2, 0, 1}, {1, 0, 2}},
      {"non-unit axis (0,0,5)", AcGeMatrix3d::rotation(kPi / 2, {0, 0, 5}), {1, 0, 0}, {0, 1, 0}},
      {"a point on the axis stays", AcGeMatrix3d::rotation(0.7, {1, 1, 0}, {1, 0, 0}), {3, 2, 0}, {3, 2, 0}},
  });

  // The point and vector forms agree with the matrix; the vector ignores the centre.
  AcGePoint3d p(2, 2, 3);
  p.rotateBy(2 * kPi / 3, {1, 1, 1}, {1, 2, 3});
  EXPECT_TRUE(PointNear(p, {1, 3, 3}));
  AcGeVector3d v(1, 0, 0);
  v.rotateBy(2 * kPi / 3, {1, 1, 1});
  EXPECT_TRUE(VectorNear(v, {0, 1, 0}));

  AcGeMatrix3d r = AcGeMatrix3d::rotation(0.3, {1, 2, 3}, {4, 5, 6});
  EXPECT_NEAR(r.det(), 1.0, kNear);
  EXPECT_TRUE(r.isUniScaledOrtho());
  EXPECT_NEAR(r.scale(), 1.0, kNear);
}

TEST(Matrix3d, UniformScalingAboutAPoint) {
  // The image is centre + factor * (point - centre). For 2 about (1,1,1), (2,3,4) has offset
  // (1,2,3), which doubles to (2,4,6) and gives (3,5,7). With factor -1 about (1,0,0), x = 3 has
  // offset 2 and ends at 1 - 2 = -1.
  expectMaps({
      {"2 about (1,1,1)", AcGeMatrix3d::scaling(2, {1, 1, 1}), {2, 3, 4}, {3, 5, 7}},
      {"0.5 about the origin", AcGeMatrix3d::scaling(0.5), {2, -4, 6}, {1, -2, 3}},
      {"-1 about (1,0,0)", AcGeMatrix3d::scaling(-1, {1, 0, 0}), {3, 0, 0}, {-1, 0, 0}},
      {"the centre stays", AcGeMatrix3d::scaling(7, {-2, 3, 9}), {-2, 3, 9}, {-2, 3, 9}},
  });
  // scale() reports a magnitude, so factor -3 gives 3. The negative factor still counts as uniform
  // and orthogonal: the axes are reversed but stay perpendicular and equally long.
  struct {
    double factor;
    double scale;
  } factors[] = {{2, 2}, {0.25, 0.25}, {-3, 3}, {1, 1}};
  for (const auto& f : factors) {
    SCOPED_TRACE(f.factor);
    AcGeMatrix3d m = AcGeMatrix3d::scaling(f.factor, {1, 2, 3});
    EXPECT_NEAR(m.scale(), f.scale, kNear);
    EXPECT_TRUE(m.isUniScaledOrtho());
  }
  AcGePoint3d p(2, 3, 4);
  EXPECT_TRUE(PointNear(p.scaleBy(2, {1, 1, 1}), {3, 5, 7}));
}

TEST(Matrix3d, ScaleIsTheLargestAxisScale) {
  AcGeMatrix3d m;
  // The axes are stored with their lengths, not normalised, so the axis scales are 2, 3 and 1 and
  // scale() picks 3. The axes are perpendicular but of unequal length, which is what separates
  // isScaledOrtho from isUniScaledOrtho.
  m.setCoordSystem({5, 5, 5}, {2, 0, 0}, {0, -3, 0}, {0, 0, 1});
  EXPECT_NEAR(m.scale(), 3.0, kNear);
  EXPECT_TRUE(m.isScaledOrtho());
  EXPECT_FALSE(m.isUniScaledOrtho());

  // The rotation mixes the entries, so the 2.5 can no longer be read off the diagonal; it has to
  // come from the length of an axis.
  AcGeMatrix3d r = AcGeMatrix3d::rotation(0.4, {1, -1, 2}) * AcGeMatrix3d::scaling(2.5);
  EXPECT_NEAR(r.scale(), 2.5, kNear);
  EXPECT_TRUE(r.isUniScaledOrtho());

  AcGeMatrix3d shear;
  // This makes the second column (1,1,0), which is not perpendicular to the first, (1,0,0), and
  // has length sqrt(2), the largest of the three.
  shear.entry[0][1] = 1.0;
  EXPECT_FALSE(shear.isScaledOrtho());
  EXPECT_NEAR(shear.scale(), std::sqrt(2.0), kNear);
}

TEST(Matrix3d, Mirroring) {
  expectMaps({
      {"through the origin", AcGeMatrix3d::mirroring(AcGePoint3d(0, 0, 0)), {1, 2, 3}, {-1, -2, -3}},
      {"through (1,1,1)", AcGeMatrix3d::mirroring(AcGePoint3d(1, 1, 1)), {2, 3, 4}, {0, -1, -2}},
      {"plane z=1", AcGeMatrix3d::mirroring({0, 0, 1}, {0, 0, 1}), {1, 2, 3}, {1, 2, -1}},
      {"plane x=y", AcGeMatrix3d::mirroring({0, 0, 0}, {1, -1, 0}), {1, 0, 0}, {0, 1, 0}},
      {"plane x=-y", AcGeMatrix3d::mirroring({0, 0, 0}, {1, 1, 0}), {1, 0, 0}, {0, -1, 0}},
      {"plane y=1, non-unit normal", AcGeMatrix3d::mirroring({7, 1, 7}, {0, 2, 0}), {5, 3, 0}, {5, -1, 0}},
      {"a point on the plane stays", AcGeMatrix3d::mirroring({1, 2, 3}, {1, 1, 1}), {3, 0, 3}, {3, 0, 3}},
  });
  AcGeMatrix3d m = AcGeMatrix3d::mirroring({1, 2, 3}, {1, 1, 1});
  EXPECT_NEAR(m.det(), -1.0, kNear);
  EXPECT_TRUE(MatrixNear(m * m, AcGeMatrix3d::kIdentity));

  AcGePoint3d p(1, 2, 3);
  EXPECT_TRUE(PointNear(p.mirror({0, 0, 1}, {0, 0, 1}), {1, 2, -1}));
  AcGeVector3d v(1, 2, 3);
  EXPECT_TRUE(VectorNear(v.mirror({0, 0, 4}), {1, 2, -3}));
}

TEST(Matrix3d, AlignCoordinateSystems) {
  const AcGePoint3d o(1, 2, 3);
  const AcGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
  AcGeMatrix3d worldToFrame = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis,
                                                          AcGeVector3d::kYAxis, AcGeVector3d::kZAxis, o, x, y, z);
  AcGeMatrix3d frameToWorld =
      AcGeMatrix3d::alignCoordSys({1, 1, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, AcGePoint3d::kOrigin,
                                  AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  AcGeMatrix3d both = AcGeMatrix3d::alignCoordSys({1, 1, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, o, x, y, z);
  expectMaps({
      {"world origin to the new origin", worldToFrame, {0, 0, 0}, {1, 2, 3}},
      {"world X to the new X", worldToFrame, {1, 0, 0}, {1, 3, 3}},
      {"world (1,2,3) in the new frame", worldToFrame, {1, 2, 3}, {-1, 3, 6}},
      {"a frame's X back to world X", frameToWorld, {1, 1, 2}, {1, 0, 0}},
      {"a frame's Y back to world Y", frameToWorld, {2, 1, 1}, {0, 1, 0}},
      {"a frame's Z back to world Z", frameToWorld, {1, 2, 1}, {0, 0, 1}},
      {"frame to frame: origin", both, {1, 1, 1}, {1, 2, 3}},
      {"frame to frame: (a,b,c) = (2,3,4)", both, {1 + 3, 1 + 4, 1 + 2}, {1 - 3, 2 + 2, 3 + 4}},
  });

  AcGeMatrix3d viaSetter;
  viaSetter.setToAlignCoordSys({1, 1, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, o, x, y, z);
  EXPECT_TRUE(MatrixNear(viaSetter, both));
  // The "from" frame's X axis, (0,0,1), turns into the "to" frame's X axis.
  AcGeVector3d axis(0, 0, 1);
  EXPECT_TRUE(VectorNear(axis.transformBy(both), x));
}

TEST(Matrix3d, CoordSystemRoundTrip) {
  AcGeMatrix3d m;
  m.setCoordSystem({1, 2, 3}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  m.getCoordSystem(origin, x, y, z);
  EXPECT_TRUE(PointNear(origin, {1, 2, 3}));
  EXPECT_TRUE(VectorNear(x, {1, 0, 0}));
  EXPECT_TRUE(VectorNear(y, {0, 0, 1}));
  EXPECT_TRUE(VectorNear(z, {0, -1, 0}));
  // The matrix reads a point as coordinates in its frame: (1,2,3) + (1,0,0) + (0,0,1) + (0,-1,0) =
  // (2,1,4).
  EXPECT_TRUE(PointNear(m * AcGePoint3d(1, 1, 1), {2, 1, 4}));
}

TEST(Matrix3d, InverseTimesMatrixIsIdentity) {
  AcGeMatrix3d general;
  double values[4][4] = {{2, 1, 0, 4}, {0, 3, 1, -2}, {1, 0, 1, 5}, {0, 0, 0, 1}};
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) general.entry[i][j] = values[i][j];
  }
  AcGeMatrix3d projective = general;
  projective.entry[3][2] = 0.25;
  AcGeMatrix3d zeroPivot;  // needs a row exchange: the first pivot is zero
  zeroPivot.setCoordSystem({1, 2, 3}, {0, 1, 0}, {1, 0, 0}, {0, 0, 2});

  struct {
    std::string name;
    AcGeMatrix3d m;
  } cases[] = {
      {"identity", AcGeMatrix3d::kIdentity},
      {"translation", AcGeMatrix3d::translation({1, -2, 3})},
      {"rotation through a point", AcGeMatrix3d::rotation(0.9, {1, 2, -1}, {3, 1, 2})},
      {"scaling about a point", AcGeMatrix3d::scaling(4, {1, 2, 3})},
      {"plane mirror", AcGeMatrix3d::mirroring({1, 0, 2}, {1, 2, 3})},
      {"point mirror", AcGeMatrix3d::mirroring(AcGePoint3d(1, 2, 3))},
      {"align", AcGeMatrix3d::alignCoordSys({1, 1, 1}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 2, 3}, {0, 1, 0},
                                            {-1, 0, 0}, {0, 0, 1})},
      {"general affine with shear", general},
      {"projective", projective},
      {"zero first pivot", zeroPivot},
      {"plane to world", AcGeMatrix3d::planeToWorld({1, 2, 3})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.m.isSingular());
    AcGeMatrix3d inv = c.m.inverse();
    EXPECT_TRUE(MatrixNear(inv * c.m, AcGeMatrix3d::kIdentity));
    EXPECT_TRUE(MatrixNear(c.m * inv, AcGeMatrix3d::kIdentity));
    AcGeMatrix3d inPlace = c.m;
    inPlace.invert();
    EXPECT_TRUE(MatrixNear(inPlace, inv));
    EXPECT_NEAR(c.m.det() * inv.det(), 1.0, kNear);
  }
}

TEST(Matrix3d, SingularMatrixHasNoInverse) {
  // Scaling by 0 sends space to one point, and clearing entry[2][2] flattens it onto the XY plane.
  // Both leave exact zeros in the matrix, which is why the determinant can be compared with 0.0
  // exactly.
  AcGeMatrix3d flat = AcGeMatrix3d::scaling(0, {1, 2, 3});
  AcGeMatrix3d projectXY;
  projectXY.entry[2][2] = 0.0;
  for (const AcGeMatrix3d& m : {flat, projectXY}) {
    EXPECT_TRUE(m.isSingular());
    EXPECT_EQ(m.det(), 0.0);
    AcGeMatrix3d copy = m;
    copy.invert();
    EXPECT_TRUE(MatrixNear(copy, m)) << "a singular matrix is left unchanged";
    // The output starts as a recognisable translation, so the check after the failed call shows
    // that it was not written to.
    AcGeMatrix3d out = AcGeMatrix3d::translation({9, 9, 9});
    EXPECT_FALSE(m.inverse(out, 1e-12));
    EXPECT_TRUE(MatrixNear(out, AcGeMatrix3d::translation({9, 9, 9})));
  }
}

TEST(Matrix3d, ProductOrder) {
  AcGeMatrix3d t = AcGeMatrix3d::translation({10, 0, 0});
  AcGeMatrix3d r = AcGeMatrix3d::rotation(kPi / 2, {0, 0, 1});
  // t * r rotates first, then translates.
  EXPECT_TRUE(PointNear((t * r) * AcGePoint3d(1, 0, 0), {10, 1, 0}));
  // The reverse order translates first: (1,0,0) goes to (11,0,0) and then turns to (0,11,0).
  EXPECT_TRUE(PointNear((r * t) * AcGePoint3d(1, 0, 0), {0, 11, 0}));

  // preMultBy puts its argument on the left and postMultBy on the right. The receiver is also an
  // operand, so its old entries must be used for the whole product before they are overwritten.
  AcGeMatrix3d pre = r;
  pre.preMultBy(t);
  EXPECT_TRUE(MatrixNear(pre, t * r));
  AcGeMatrix3d post = r;
  post.postMultBy(t);
  EXPECT_TRUE(MatrixNear(post, r * t));
  AcGeMatrix3d product;
  product.setToProduct(t, r);
  EXPECT_TRUE(MatrixNear(product, t * r));
}

TEST(Matrix3d, TransposeAndEquality) {
  AcGeMatrix3d m = AcGeMatrix3d::rotation(0.5, {1, 2, 3}, {1, 1, 1});
  AcGeMatrix3d t = m.transpose();
  for (int i = 0; i < 4; ++i) {
    // Transposing moves entries without arithmetic, so exact equality holds. This loop has to run
    // before transposeIt below, which turns t itself back.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(t.entry[i][j], m.entry[j][i]);
  }
  EXPECT_TRUE(MatrixNear(t.transposeIt(), m));

  AcGeMatrix3d nudged = m;
  // The first nudge, 1e-12, is under the default tolerance of 1e-10; the second brings the
  // difference to about 1e-6, which is over it. Raising equalPoint alone to 1e-5 accepts it again,
  // so this translation entry is judged by the point tolerance, not the vector one.
  nudged.entry[0][3] += 1e-12;
  EXPECT_TRUE(m.isEqualTo(nudged));
  nudged.entry[0][3] += 1e-6;
  EXPECT_FALSE(m.isEqualTo(nudged));
  AcGeTol loose;
  loose.setEqualPoint(1e-5);
  EXPECT_TRUE(m.isEqualTo(nudged, loose));
}

}  // namespace
