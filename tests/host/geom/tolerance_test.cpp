// Comparisons within tolerance, and the global tolerance they default to.
#include <gtest/gtest.h>

#include <string>

#include "cad/geometry.h"
#include "geom_expect.h"

namespace {

// Other tests choose offsets around 1e-10, so a change to these defaults would shift which of
// their rows count as equal.
TEST(Tolerance, Defaults) {
  AcGeTol tol;
  EXPECT_EQ(tol.equalPoint(), 1e-10);
  EXPECT_EQ(tol.equalVector(), 1e-10);
  EXPECT_EQ(AcGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(AcGeContext::gTol.equalVector(), 1e-10);
}

TEST(Tolerance, PointAndVectorEquality) {
  AcGeTol loose;
  loose.setEqualPoint(1e-6);
  loose.setEqualVector(1e-6);
  // The offsets straddle both limits: 1e-9 lies between the default 1e-10 and the loose 1e-6, so
  // it is the row where the two answers differ.
  struct {
    std::string name;
    double offset;
    bool equalByDefault;
    bool equalLoosely;
  } cases[] = {
      {"identical", 0, true, true},
      {"well inside", 1e-11, true, true},
      {"just outside the default", 1e-9, false, true},
      {"outside both", 1e-5, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The offset sits in x for the 3D point, in z for the vector and in y for the 2D point, so a
    // comparison that skips one of those coordinates fails.
    AcGePoint3d p(1, 2, 3), q(1 + c.offset, 2, 3);
    EXPECT_EQ(p.isEqualTo(q), c.equalByDefault);
    EXPECT_EQ(p == q, c.equalByDefault);
    EXPECT_EQ(p != q, !c.equalByDefault);
    EXPECT_EQ(p.isEqualTo(q, loose), c.equalLoosely);
    AcGeVector3d v(0, 1, 0), w(0, 1, c.offset);
    EXPECT_EQ(v.isEqualTo(w), c.equalByDefault);
    EXPECT_EQ(v.isEqualTo(w, loose), c.equalLoosely);
    EXPECT_EQ(AcGePoint2d(1, 2).isEqualTo({1, 2 + c.offset}), c.equalByDefault);
  }
}

TEST(Tolerance, PointAndVectorTolerancesAreSeparate) {
  AcGeTol tol;
  // Raising the point tolerance leaves the vector one at 1e-10, so the same difference of 1e-4 is
  // equal for points and unequal for vectors.
  tol.setEqualPoint(1e-3);
  EXPECT_TRUE(AcGePoint3d(0, 0, 0).isEqualTo({1e-4, 0, 0}, tol));
  EXPECT_FALSE(AcGeVector3d(0, 0, 0).isEqualTo({1e-4, 0, 0}, tol));
}

TEST(Tolerance, ChangingTheGlobalToleranceChangesTheDefault) {
  // gTol is shared by the whole process, so it must be put back before later tests run. The check
  // in between is an EXPECT, which does not leave the function on failure; an ASSERT there would
  // skip the restore.
  AcGeTol saved = AcGeContext::gTol;
  AcGeContext::gTol.setEqualPoint(0.5);
  EXPECT_TRUE(AcGePoint3d(0, 0, 0).isEqualTo({0.4, 0, 0}));
  AcGeContext::gTol = saved;
  EXPECT_FALSE(AcGePoint3d(0, 0, 0).isEqualTo({0.4, 0, 0}));
}

TEST(Tolerance, DirectionTests) {
  // Lengths must not matter, just the angle: a tilt of 1e-8 is beyond 1e-10 and one of 1e-12 is
  // within it. A zero vector answers false to the three questions, including perpendicular,
  // although its dot product with anything is 0.
  struct {
    std::string name;
    AcGeVector3d a, b;
    bool parallel, codirectional, perpendicular;
  } cases[] = {
      {"same direction, different lengths", {1, 2, 3}, {2, 4, 6}, true, true, false},
      {"opposite", {1, 2, 3}, {-3, -6, -9}, true, false, false},
      {"perpendicular", {1, 0, 0}, {0, 0, 7}, false, false, true},
      {"tilted a little beyond tolerance", {1, 0, 0}, {1, 1e-8, 0}, false, false, false},
      {"tilted within tolerance", {1, 0, 0}, {1, 1e-12, 0}, true, true, false},
      {"zero is nothing", {0, 0, 0}, {1, 0, 0}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel);
    EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.codirectional);
    EXPECT_EQ(c.a.isPerpendicularTo(c.b), c.perpendicular);
  }
  EXPECT_TRUE(AcGeVector3d(0, 0, 0).isZeroLength());
  EXPECT_TRUE(AcGeVector3d(1e-11, 0, 0).isZeroLength());
  EXPECT_FALSE(AcGeVector3d(1e-9, 0, 0).isZeroLength());
  AcGeTol loose;
  loose.setEqualVector(1e-6);
  // The tilt that failed above by default passes once the vector tolerance is 1e-6.
  EXPECT_TRUE(AcGeVector3d(1, 0, 0).isParallelTo({1, 1e-8, 0}, loose));
}

}  // namespace
