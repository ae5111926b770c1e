/*
 * Checks the printf-style formatter for UTF-16 text, from string widths to broken conversions, by
 * sending each case through one variadic helper and comparing the result as UTF-8.
 */
#include "text/format.h"

#include <gtest/gtest.h>

#include "text/utf.h"

namespace {

std::string fmt(const char16_t* format, ...) {
  va_list args;
  va_start(args, format);
  std::u16string out = platform::formatWide(format, args);
  va_end(args);
  return platform::toUtf8(out);
}

TEST(FormatWide, WideStringsAndNarrowStrings) {
  EXPECT_EQ(fmt(u"\n%s加载成功！", u"Tovrin"), "\nTovrin加载成功！");
  EXPECT_EQ(fmt(u"[%ls|%ws]", u"a", u"b"), "[a|b]");
  EXPECT_EQ(fmt(u"[%hs|%S]", "narrow", "both"), "[narrow|both]");
  EXPECT_EQ(fmt(u"[%5s|%-5s|%.2s]", u"ab", u"ab", u"abcdef"), "[   ab|ab   |ab]");
  EXPECT_EQ(fmt(u"%s", static_cast<const char16_t*>(nullptr)), "(null)");
}

// Covers signs, padding, 64-bit values and arguments taken by '*'. With %hd only the low 16 bits
// count, so 70000 prints as 70000 - 65536 = 4464.
TEST(FormatWide, NumbersFollowTheCConventions) {
  struct Case {
    std::string got;
    std::string want;
  } cases[] = {
      {fmt(u"%d/%d", 3, -7), "3/-7"},
      {fmt(u"%05d|%-4d|%+d", 42, 7, 5), "00042|7   |+5"},
      {fmt(u"%u %x %X %o", 4000000000u, 255u, 255u, 8u), "4000000000 ff FF 10"},
      {fmt(u"%ld %lu", 123, 456u), "123 456"},
      {fmt(u"%lld %I64d", -5000000000LL, 6000000000LL), "-5000000000 6000000000"},
      {fmt(u"%.2f|%8.3f|%e|%g", 3.14159, 2.5, 1000.0, 0.0001), "3.14|   2.500|1.000000e+03|0.0001"},
      {fmt(u"%*d|%.*f", 4, 9, 1, 2.25), "   9|2.2"},
      {fmt(u"%c%c", u'热', u'A'), "热A"},
      {fmt(u"100%%"), "100%"},
      {fmt(u"%hd", 70000), "4464"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatWide, BrokenConversionsAreWrittenOutNotFollowed) {
  EXPECT_EQ(fmt(u"50%"), "50%");
  EXPECT_EQ(fmt(u"a%qb"), "a%qb");
  int dummy = 0;
  // %n prints nothing and must not store a count through its pointer, so dummy keeps its 0 and the
  // text after it follows directly.
  EXPECT_EQ(fmt(u"x%ny", &dummy), "xy");
  EXPECT_EQ(dummy, 0);
}

}  // namespace
