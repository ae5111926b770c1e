// Comparisons for the geometry tests that print the values when they fail.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "cad/geometry.h"

// GoogleTest prints values through operator<<, so with these overloads a failed EXPECT_EQ on
// points or vectors shows coordinates instead of raw bytes.
inline std::ostream& operator<<(std::ostream& os, const AcGePoint3d& p) {
  return os << "point(" << p.x << ", " << p.y << ", " << p.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const AcGeVector3d& v) {
  return os << "vector(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline std::ostream& operator<<(std::ostream& os, const AcGeMatrix3d& m) {
  os << "matrix[";
  for (int i = 0; i < 4; ++i) {
    // Rows are parted by semicolons and entries by spaces, with no separator before the first.
    os << (i ? "; " : "");
    for (int j = 0; j < 4; ++j) os << (j ? " " : "") << m.entry[i][j];
  }
  return os << "]";
}

// Default tolerance of the helpers below; it is absolute, so much larger coordinates may need a
// wider one passed in.
constexpr double kNear = 1e-9;

// Returns an AssertionResult rather than a bool, so that EXPECT_TRUE prints both points on
// failure. The tolerance bounds the straight distance between them, not each coordinate.
inline ::testing::AssertionResult PointNear(const AcGePoint3d& actual, const AcGePoint3d& expected,
                                            double tol = kNear) {
  if (actual.distanceTo(expected) <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

inline ::testing::AssertionResult VectorNear(const AcGeVector3d& actual, const AcGeVector3d& expected,
                                             double tol = kNear) {
  if ((actual - expected).length() <= tol) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

inline ::testing::AssertionResult MatrixNear(const AcGeMatrix3d& actual, const AcGeMatrix3d& expected,
                                             double tol = kNear) {
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      if (std::abs(actual.entry[i][j] - expected.entry[i][j]) > tol) {
        return ::testing::AssertionFailure()
               << "entry[" << i << "][" << j << "] differs: got " << actual << ", expected " << expected;
      }
    }
  }
  return ::testing::AssertionSuccess();
}
