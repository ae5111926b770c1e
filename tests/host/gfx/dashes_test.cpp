#include "gfx/dashes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace hostcad::gfx;

double lengthOf(const std::vector<AcGePoint3d>& dash) {
  double length = 0;
  for (std::size_t i = 1; i < dash.size(); ++i) length += dash[i - 1].distanceTo(dash[i]);
  return length;
}

TEST(Dashes, PathsAreCutIntoThePatternFromTheirStartAcrossCorners) {
  struct Case {
    const char* what;
    std::vector<AcGePoint3d> path;
    bool closed;
    std::vector<double> pattern;
    std::vector<double> dashLengths;
    std::size_t dots;
  };
  const Case cases[] = {
      {"dash and gap", {{0, 0, 0}, {11, 0, 0}}, false, {2, -1}, {2, 2, 2, 2}, 0},
      {"a last dash cut by the end", {{0, 0, 0}, {7, 0, 0}}, false, {2, -1}, {2, 2, 1}, 0},
      // A dash that turns a corner stays one piece of 2 along the path.
      {"around a corner", {{0, 0, 0}, {3, 0, 0}, {3, 3, 0}}, false, {2, -1}, {2, 2}, 0},
      {"dots between dashes", {{0, 0, 0}, {10, 0, 0}}, false, {2, -1, 0, -1}, {2, 2, 2}, 2},
      {"a closed square", {{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true, {3, -1}, {3, 3, 3, 3}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto dashed = dashPath(c.path, c.closed, c.pattern);
    ASSERT_TRUE(dashed);
    std::vector<double> lengths;
    for (const auto& dash : dashed->dashes) lengths.push_back(lengthOf(dash));
    ASSERT_EQ(lengths.size(), c.dashLengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) EXPECT_NEAR(lengths[i], c.dashLengths[i], 1e-9) << i;
    EXPECT_EQ(dashed->dots.size(), c.dots);
  }
}

TEST(Dashes, PatternsWithoutLengthOrTooFineToSeeLeaveThePathWhole) {
  const std::vector<AcGePoint3d> path = {{0, 0, 0}, {1e6, 0, 0}};
  EXPECT_FALSE(dashPath(path, false, std::vector<double>{}));
  EXPECT_FALSE(dashPath(path, false, std::vector<double>{0, 0}));
  EXPECT_FALSE(dashPath(path, false, std::vector<double>{0.5, -0.5}));
  EXPECT_TRUE(dashPath(path, false, std::vector<double>{5000, -5000}));
}

}  // namespace
