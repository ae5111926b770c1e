#include <gtest/gtest.h>

#include "cad/ed_input.h"

namespace {

// The buffer is zeroed first, so rbnext is null and the value stands alone rather than at the head
// of a list.
resbuf shortValue(short v) {
  resbuf rb{};
  rb.restype = RTSHORT;
  rb.resval.rint = v;
  return rb;
}

TEST(SystemVariables, IntegersReadAndWriteAsShorts) {
  resbuf value = shortValue(0);
  ASSERT_EQ(acedSetVar(u"OSMODE", &value), RTNORM);
  resbuf got{};
  // The name is written in capitals and read in small letters, so case must not matter in the
  // lookup.
  ASSERT_EQ(acedGetVar(u"osmode", &got), RTNORM);
  EXPECT_EQ(got.restype, RTSHORT);
  EXPECT_EQ(got.resval.rint, 0);
  value = shortValue(1);
  EXPECT_EQ(acedSetVar(u"CMDECHO", &value), RTNORM);
}

TEST(SystemVariables, RefusalsAsThePlatformRefuses) {
  struct Case {
    const char16_t* name;
    resbuf value;
  } cases[] = {
      {u"NOSUCHVAR", shortValue(1)}, {u"HIGHLIGHT", shortValue(2)},  // out of range
      {u"CVPORT", shortValue(0)},                                    // out of range
      {u"VIEWSIZE", shortValue(3)},                                  // read-only
      {u"WORLDUCS", shortValue(0)},                                  // read-only
  };
  for (auto& c : cases) EXPECT_EQ(acedSetVar(c.name, &c.value), RTERROR);
  resbuf text{};
  text.restype = RTSTR;
  text.resval.rstring = const_cast<ACHAR*>(u"1");
  EXPECT_EQ(acedSetVar(u"OSMODE", &text), RTERROR);  // the wrong type
  resbuf got{};
  EXPECT_EQ(acedGetVar(u"NOSUCHVAR", &got), RTERROR);
}

TEST(SystemVariables, RealsAndPoints) {
  resbuf got{};
  ASSERT_EQ(acedGetVar(u"VIEWSIZE", &got), RTNORM);
  EXPECT_EQ(got.restype, RTREAL);
  ASSERT_EQ(acedGetVar(u"VIEWCTR", &got), RTNORM);
  EXPECT_EQ(got.restype, RT3DPOINT);
  ASSERT_EQ(acedGetVar(u"UCSXDIR", &got), RTNORM);
  EXPECT_EQ(got.resval.rpoint[0], 1.0);
}

}  // namespace
