#include <gtest/gtest.h>

#include <cmath>

#include "cad/ed_input.h"
#include "editor/system_variables.h"
#include "scripted_input.h"

namespace {

class Input : public ::testing::Test {
 protected:
  // Relative input such as "@5,5" starts from LASTPOINT, so it goes back to the origin before each
  // test. Prompts go to stdout, which is captured to keep them out of the test log.
  void SetUp() override {
    ::testing::internal::CaptureStdout();
    hostcad::editor::setSysVar(u"LASTPOINT", AcGePoint3d(0, 0, 0));
  }
  // Ends the capture begun in SetUp; GoogleTest allows one stdout capture at a time, so the next
  // test could not start its own otherwise.
  void TearDown() override { output = ::testing::internal::GetCapturedStdout(); }
  std::string output;
};

TEST_F(Input, PointsAsTheyAreTyped) {
  struct Case {
    const char* typed;
    double x, y, z;
  } cases[] = {
      {"10,20", 10, 20, 0},   {"1.5,-2,3", 1.5, -2, 3}, {"@5,5", 6.5, 3, 3},  // relative to the point before
      {"@10<90", 6.5, 13, 3},                                                 // polar, degrees
      {"@", 6.5, 13, 3},      {"100<0", 100, 0, 0},
  };
  std::deque<std::string> lines;
  for (const auto& c : cases) lines.push_back(c.typed);
  feed(lines);
  for (const auto& c : cases) {
    ads_point p;
    ASSERT_EQ(acedGetPoint(nullptr, u"\nPoint: ", p), RTNORM) << c.typed;
    EXPECT_NEAR(p[0], c.x, 1e-9) << c.typed;
    EXPECT_NEAR(p[1], c.y, 1e-9) << c.typed;
    EXPECT_NEAR(p[2], c.z, 1e-9) << c.typed;
  }
}

TEST_F(Input, KeywordsEnterEscapeAndOtherText) {
  feed({"S", "set", "", "^C", "nonsense 1,1", "anything"});
  ads_point p;
  ACHAR keyword[32];
  acedInitGet(RSG_OTHER, u"Set");
  EXPECT_EQ(acedGetPoint(nullptr, u"Point: ", p), RTKWORD);
  // The point call only reports that a keyword came; its full spelling is fetched here, "Set" for
  // the typed "S".
  acedGetInput(keyword, 32);
  EXPECT_EQ(std::u16string(keyword), u"Set");
  acedInitGet(0, u"Set");
  EXPECT_EQ(acedGetPoint(nullptr, u"Point: ", p), RTKWORD);
  // An empty line returns RTNONE because RSG_NONULL is not set.
  EXPECT_EQ(acedGetPoint(nullptr, u"Point: ", p), RTNONE);
  EXPECT_EQ(acedGetPoint(nullptr, u"Point: ", p), RTCAN);
  // Without control bit 128 unknown text is refused and the prompt comes again.
  EXPECT_EQ(acedGetPoint(nullptr, u"Point: ", p), RTNORM);
  // A space ends an answer, so "nonsense 1,1" holds two: the word is refused and "1,1" answers the
  // repeated prompt.
  EXPECT_EQ(p[0], 1.0);
  acedInitGet(RSG_OTHER, u"");
  EXPECT_EQ(acedGetPoint(nullptr, u"Point: ", p), RTKWORD);
  acedGetInput(keyword, 32);
  EXPECT_EQ(std::u16string(keyword), u"anything");
  EXPECT_EQ(acedGetPoint(nullptr, u"Point: ", p), RTCAN);  // the input has ended
}

TEST_F(Input, KeywordAbbreviationsComeFromTheCapitals) {
  feed({"X", "xi", "eXit", "Wid", "W", "Q", "^C"});
  ACHAR keyword[32];
  // The capitals of a keyword are its shortest form, wherever they stand: "X" is enough for
  // "eXit". Case is ignored in what is typed, and longer forms such as "xi" and "Wid" match too.
  for (const char16_t* expected : {u"eXit", u"eXit", u"eXit", u"Width", u"Width"}) {
    acedInitGet(0, u"Width eXit");
    ASSERT_EQ(acedGetKword(u"Option: ", keyword, 32), RTNORM);
    EXPECT_EQ(std::u16string(keyword), expected);
  }
  acedInitGet(0, u"Width eXit");
  EXPECT_EQ(acedGetKword(u"Option: ", keyword, 32), RTCAN);  // "Q" is refused, then Esc
}

TEST_F(Input, DistancesHonourTheControlBits) {
  feed({"-5", "0", "7.25", "", "2,0 2,3", "^C"});
  ads_real d = 0;
  acedInitGet(RSG_NONEG | RSG_NOZERO, u"");
  // One call takes three lines: -5 and 0 are refused by the control bits, then 7.25 is accepted.
  EXPECT_EQ(acedGetDist(nullptr, u"Height: ", &d), RTNORM);
  EXPECT_EQ(d, 7.25);
  acedInitGet(RSG_NONEG, u"");
  EXPECT_EQ(acedGetDist(nullptr, u"Height: ", &d), RTNONE);
  // Without a base point, a typed point starts a measurement and a second one ends it: from 2,0 to
  // 2,3 is 3.
  EXPECT_EQ(acedGetDist(nullptr, u"Height: ", &d), RTNORM);  // two points
  EXPECT_DOUBLE_EQ(d, 3.0);
  ads_point base = {0, 0, 0};
  EXPECT_EQ(acedGetDist(base, u"Height: ", &d), RTCAN);
}

TEST_F(Input, NumbersAndStrings) {
  feed({"42", "40000", "x", "99999999999999999999", "-2147483649", "-3", "2.5e2", "word and more",
        "a line with spaces"});
  int n = 0;
  ASSERT_EQ(acedGetInt(u"N: ", &n), RTNORM);
  EXPECT_EQ(n, 42);
  // 40000, "x" and numbers past any integer type are refused first.
  ASSERT_EQ(acedGetInt(u"N: ", &n), RTNORM);
  EXPECT_EQ(n, -3);
  ads_real r = 0;
  ASSERT_EQ(acedGetReal(u"R: ", &r), RTNORM);
  EXPECT_EQ(r, 250.0);
  ACHAR text[64];
  ASSERT_EQ(acedGetString(0, u"Word: ", text, 64), RTNORM);
  EXPECT_EQ(std::u16string(text), u"word");
  ASSERT_EQ(acedGetString(1, u"Rest: ", text, 64), RTNORM);  // what is left of the line
  EXPECT_EQ(std::u16string(text), u"and more");
  ACHAR small[4];
  EXPECT_EQ(acedGetString(1, u"Line: ", small, 4), RTINPUTTRUNCATED);
  EXPECT_EQ(std::u16string(small), u"a l");
}

TEST_F(Input, ARequiredAnswerIsAskedForAgain) {
  feed({"", "3,4"});
  ads_point p;
  // RSG_NONULL refuses the empty line, so the same call goes on to read "3,4".
  acedInitGet(RSG_NONULL, nullptr);
  EXPECT_EQ(acedGetPoint(nullptr, u"Point: ", p), RTNORM);
  EXPECT_EQ(p[1], 4.0);
}

}  // namespace
