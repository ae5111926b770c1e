// The text a DXF save writes for groups and reals, in a real file read back from the disk.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "dxf_text.h"
#include "files/dxf_out_filer.h"
#include "files/dxf_text_sink.h"
#include "scratch_dir.h"

namespace {

using hostcad::files::DxfOutFiler;
using hostcad::files::DxfTextSink;

// Runs write on a sink over a new file and gives back the file's text.
template <typename Write>
std::string writtenText(Write write) {
  ScratchDir dir;
  std::string path = dir.path("groups.dxf");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  EXPECT_NE(file, nullptr);
  {
    DxfTextSink sink(file);
    write(sink);
    EXPECT_TRUE(sink.flush());
  }
  std::fclose(file);
  return readFile(path);
}

// The text of one group, as a file holds it.
std::string groupText(int code, const std::string& value) {
  char head[16];
  std::snprintf(head, sizeof head, "%3d\n", code);
  return head + value + "\n";
}

TEST(DxfTextSink, EveryGroupIsItsCodeRightAlignedAndItsValueWhateverItsSize) {
  std::string expected;
  std::string text = writtenText([&](DxfTextSink& sink) {
    auto put = [&](int code, const std::string& value) {
      sink.put(code, value);
      expected += groupText(code, value);
    };
    for (int code : {0, 5, 9, 10, 99, 100, 330, 999, 1000, 1071}) put(code, "v" + std::to_string(code));
    put(1, "");
    // Codes a file cannot hold still come out as they were given.
    put(-1, "negative");
    put(1072, "too large");
    put(123456789, "far too large");
    // Values far longer than any buffer of groups, and enough groups to fill it many times over.
    put(1, std::string(70000, 'x'));
    put(310, std::string(5 << 20, 'A'));
    for (int i = 0; i < 600000; ++i) put(10 + i % 3 * 10, std::to_string(i) + ".25");
    put(0, "EOF");
  });
  ASSERT_EQ(text.size(), expected.size());
  EXPECT_TRUE(text == expected);
}

TEST(DxfTextSink, RealsAreTheShortestTextThatReadsBackWithAPoint) {
  const double kSmallest = std::numeric_limits<double>::denorm_min();
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {1.0, "1.0"},
      {-7.0, "-7.0"},
      {38761.0, "38761.0"},
      {99999.0, "99999.0"},
      {-99999.0, "-99999.0"},
      // From here on the exponent form is the shorter, or as short.
      {100000.0, "1e+05"},
      {-100000.0, "-1e+05"},
      {123456.0, "123456.0"},
      {1e15, "1e+15"},
      {std::nextafter(100000.0, 0.0), "99999.99999999999"},
      {std::nextafter(-100000.0, 0.0), "-99999.99999999999"},
      {0.5, "0.5"},
      {38761.5, "38761.5"},
      {0.1, "0.1"},
      {-0.25, "-0.25"},
      {0.375, "0.375"},
      {12.3, "12.3"},
      {0.1234, "0.1234"},
      {0.12345, "0.12345"},
      {99999.9999, "99999.9999"},
      {0.0999, "0.0999"},
      {0.05, "0.05"},
      {10.05, "10.05"},
      {-1.0001, "-1.0001"},
      {1.0 / 3.0, "0.3333333333333333"},
      {0.1 + 0.2, "0.30000000000000004"},
      {1e-7, "1e-07"},
      {2147483648.0, "2147483648.0"},
      {-2147483649.0, "-2147483649.0"},
      {1.2345678901234567e19, "12345678901234567168.0"},
      {1.5e25, "1.5e+25"},
      // What no drawing holds is written as zero.
      {std::numeric_limits<double>::quiet_NaN(), "0.0"},
      {std::numeric_limits<double>::infinity(), "0.0"},
      {-std::numeric_limits<double>::infinity(), "0.0"},
      {kSmallest, "0.0"},
  };
  std::string expected;
  std::string text = writtenText([&](DxfTextSink& sink) {
    DxfOutFiler filer(sink, nullptr);
    for (const Case& c : cases) {
      EXPECT_EQ(filer.writeDouble(AcDb::kDxfReal, c.value, AcDb::kDfltPrec), Acad::eOk);
      expected += groupText(40, c.text);
    }
  });
  EXPECT_EQ(text, expected);
  for (const Case& c : cases) {
    if (std::isfinite(c.value) && c.value != kSmallest) {
      EXPECT_EQ(std::strtod(c.text, nullptr), c.value) << c.text;
    }
  }
}

TEST(DxfTextSink, TextIsWrittenAsUtf8WithCaretsWhereItNeedsThem) {
  struct Case {
    const ACHAR* value;
    const char* text;
  } cases[] = {
      {u"AcDbEntity", "AcDbEntity"},
      {u"", ""},
      {nullptr, ""},  // as empty text
      {u"楼梯", "楼梯"},
      {u"a^b", "a^b"},  // a caret before what no caret code uses stays as it is
      {u"a^B", "a^ B"},
      {u"line\nbreak", "line^Jbreak"},
  };
  std::string expected;
  std::u16string longText(300, u'z');
  std::string text = writtenText([&](DxfTextSink& sink) {
    DxfOutFiler filer(sink, nullptr);
    for (const Case& c : cases) {
      filer.writeString(AcDb::kDxfText, c.value);
      expected += groupText(1, c.text);
    }
    // Longer than the text copied on the stack.
    filer.writeString(AcDb::kDxfText, longText.c_str());
    expected += groupText(1, std::string(300, 'z'));
  });
  EXPECT_EQ(text, expected);
}

TEST(DxfTextSink, BytesAreUpperCaseHexInChunksOf127) {
  unsigned char bytes[300];
  for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(255 - i);
  std::string hex;
  for (unsigned char byte : bytes) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", byte);
    hex += pair;
  }
  std::string text = writtenText([&](DxfTextSink& sink) {
    DxfOutFiler filer(sink, nullptr);
    EXPECT_EQ(filer.writeBytes(AcDb::kDxfBinaryChunk, bytes, sizeof bytes), Acad::eOk);
    EXPECT_EQ(filer.writeBytes(AcDb::kDxfBinaryChunk, bytes, 0), Acad::eOk);
  });
  EXPECT_EQ(text, groupText(310, hex.substr(0, 254)) + groupText(310, hex.substr(254, 254)) +
                      groupText(310, hex.substr(508)));
}

}  // namespace
