/*
 * Checks that acutBuildList turns pairs of code and value into a linked list in argument order,
 * and that it gives no list when a code is unknown.
 */
#include <gtest/gtest.h>

#include "cad/result_buffer.h"

namespace {

TEST(ResultBuffers, BuildListTakesEachCodeWithItsKindOfValue) {
  ads_point p = {1, 2, 3};
  // The code decides how the next argument is read: 8 a string, 10 a point, 40 a real, 62 a short,
  // 90 a long. 100000 would not fit in a short, and the last 0 ends the list.
  resbuf* list = acutBuildList(RTDXF0, u"PELLOXVOICE", 8, u"0", 10, p, 40, 2.5, 62, 7, 90, 100000, 0);
  ASSERT_NE(list, nullptr);
  resbuf* rb = list;
  EXPECT_EQ(rb->restype, RTDXF0);
  EXPECT_EQ(std::u16string(rb->resval.rstring), u"PELLOXVOICE");
  rb = rb->rbnext;
  EXPECT_EQ(std::u16string(rb->resval.rstring), u"0");
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rpoint[2], 3.0);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rreal, 2.5);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rint, 7);
  rb = rb->rbnext;
  EXPECT_EQ(rb->resval.rlong, 100000);
  EXPECT_EQ(rb->rbnext, nullptr);
  EXPECT_EQ(acutRelRb(list), RTNORM);
}

TEST(ResultBuffers, AnUnknownCodeGivesNoListAndLeaksNothing) {
  // The valid string pair before the unknown 12345 does not survive as a partial list.
  EXPECT_EQ(acutBuildList(RTSTR, u"a", 12345, 1, 0), nullptr);
  resbuf* one = acutNewRb(RTSHORT);
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->resval.rint, 0);
  acutRelRb(one);
}

}  // namespace
