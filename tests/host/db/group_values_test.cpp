#include "db/group_values.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>

namespace {

using hostcad::db::parseDouble;

// What the full conversion makes of the text, the sign and blanks taken as parseDouble takes them.
double converted(std::string_view text) {
  double value = 0.0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

void expectSameBits(std::string_view text, std::string_view as) {
  auto parsed = parseDouble(text);
  ASSERT_TRUE(parsed) << text;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(*parsed), std::bit_cast<std::uint64_t>(converted(as))) << text;
}

TEST(ParseDouble, ReadsEveryDecimalToTheSameBitsAsAFullConversion) {
  struct Case {
    const char* text;
    const char* as;
  };
  const Case cases[] = {
      {"0", "0"},
      {"-0", "-0"},
      {"-0.0", "-0.0"},
      {"0.5", "0.5"},
      {"1.25", "1.25"},
      {"-12.375", "-12.375"},
      {"0.1", "0.1"},
      {"0.3", "0.3"},
      {"2.675", "2.675"},
      {"123456789012345", "123456789012345"},
      {"1234567890.12345", "1234567890.12345"},
      {"0.000000000000001", "0.000000000000001"},
      {"99999999999999.9", "99999999999999.9"},
      {"5.", "5."},
      {".5", ".5"},
      {"-.5", "-.5"},
      {"007.50", "007.50"},
      {" 1.5\t", "1.5"},
      {"+2.5", "2.5"},
      {"+-2.5", "-2.5"},
      // Past the plain form: more digits, exponents and the largest values.
      {"1234567890123456.5", "1234567890123456.5"},
      {"0.12345678901234567890", "0.12345678901234567890"},
      {"1e300", "1e300"},
      {"2.5E-3", "2.5E-3"},
      {"-1.7976931348623157e308", "-1.7976931348623157e308"},
  };
  for (const Case& c : cases) expectSameBits(c.text, c.as);

  std::mt19937_64 random(7);
  for (int i = 0; i < 200000; ++i) {
    std::string digits = std::to_string(random() % 1000000000000000ull);
    std::size_t point = random() % (digits.size() + 1);
    std::string text = (random() % 2 ? "-" : "") + digits.substr(0, point) + "." + digits.substr(point);
    if (text == "." || text == "-.") continue;
    expectSameBits(text, text);
  }
}

TEST(ParseDouble, RefusesWhatIsNotANumber) {
  for (const char* text : {"", " ", ".", "-", "-.", "1.2.3", "1,5", "0x10", "1e", "--1", "1 2", "1.5x", "++1"})
    EXPECT_FALSE(parseDouble(text)) << '"' << text << '"';
}

TEST(ParseInt, ReadsWholeNumbersAndRealsThatAreWhole) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"-0", 0},
      {"007", 7},
      {" 42\t", 42},
      {"+7", 7},
      {"-32768", -32768},
      {"999999999999999999", 999999999999999999},
      {"-999999999999999999", -999999999999999999},
      {"9223372036854775807", 9223372036854775807},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"1.0", 1},
      {"-2.0", -2},
      {"1.5", std::nullopt},
      {"9223372036854775808", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"4 2", std::nullopt},
      {"0x1", std::nullopt},
      {"1a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(hostcad::db::parseInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParseHandle, ReadsHexadecimalOfAtMostSixteenDigits) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> handle;
  };
  const Case cases[] = {
      {"0", 0},
      {"1D", 0x1D},
      {" 1d\t", 0x1D},
      {"00000000000000FF", 0xFF},
      {"FFFFFFFFFFFFFFFF", ~std::uint64_t(0)},
      {"fedcba9876543210", 0xFEDCBA9876543210ull},
      {"10000000000000000", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"G1", std::nullopt},
      {"1G", std::nullopt},
      {"-1", std::nullopt},
      {"+1", std::nullopt},
      {"0x1", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(hostcad::db::parseHandle(c.text), c.handle) << '"' << c.text << '"';
}

}  // namespace
