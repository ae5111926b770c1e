/*
 * Checks CString formatting, direct buffer access and editing, and then the bounded wide-string
 * functions, mainly at the point where text no longer fits.
 */
#include "gui/cstring.h"

#include <gtest/gtest.h>

#include "os/wide_string.h"

namespace {

TEST(CString, FormatAndBufferAccess) {
  CString s;
  s.Format(u"%d/%d", 3, 12);
  EXPECT_EQ(s, u"3/12");
  s.AppendFormat(u" %s", u"秒");
  EXPECT_EQ(s, u"3/12 秒");

  WCHAR* buffer = s.GetBuffer(64);
  wcscpy_s(buffer, 64, u"名字");
  // Takes the new length from the terminator, hence 2 and not 64.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 2);
  EXPECT_EQ(s, u"名字");
}

TEST(CString, EditingOperations) {
  CString s(u"  Zendra voice  ");
  s.Trim();
  EXPECT_EQ(s, u"Zendra voice");
  EXPECT_EQ(s.Left(6), u"Zendra");
  EXPECT_EQ(s.Mid(7), u"voice");
  EXPECT_EQ(s.Right(3), u"ice");
  EXPECT_EQ(s.Find(u'v'), 7);
  EXPECT_EQ(s.Find(u"xyz"), -1);
  EXPECT_EQ(s.Replace(u"voice", u"note"), 1);
  EXPECT_EQ(s, u"Zendra note");
  EXPECT_EQ(s.CompareNoCase(u"ZENDRA NOTE"), 0);
  EXPECT_EQ(CString(u"a") + u"b" + CString(u"c"), u"abc");
  EXPECT_TRUE(CString().IsEmpty());
  // A start past the end gives an empty string.
  EXPECT_EQ(CString(u"x").Mid(5), u"");
}

TEST(WideString, BoundedCopiesRefuseWhatDoesNotFit) {
  WCHAR small[4];
  EXPECT_NE(wcscpy_s(small, 4, u"long text"), 0);
  // A refused copy leaves an empty string, while swprintf_s below keeps the three digits that fit
  // beside the terminator.
  EXPECT_EQ(small[0], 0);
  EXPECT_EQ(wcscpy_s(small, 4, u"abc"), 0);
  EXPECT_EQ(swprintf_s(small, 4, u"%d", 12345), -1);
  EXPECT_EQ(std::u16string(small), u"123");
  // Parsing stops at the first character that is no digit.
  EXPECT_EQ(_wtoi(u"-42x"), -42);
}

}  // namespace
