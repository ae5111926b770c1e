#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "cad/rx_dictionary.h"
#include "db/binary_filer.h"
#include "db/host_classes.h"
#include "entity/pellox_voice.h"
#include "failing_filer.h"
#include "files/dxf_in_filer.h"
#include "files/dxf_out_filer.h"

namespace {

using hostcad::db::BinaryInFiler;
using hostcad::db::BinaryOutFiler;
using hostcad::db::Group;
using hostcad::db::Groups;
using hostcad::db::IdEncoding;
using hostcad::db::MemorySink;
using hostcad::db::MemorySource;

class VoiceFiling : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hostcad::db::registerHostClasses();
    PelloxVoice::rxInit();
    acrxBuildClassHierarchy();
  }
};

// A mark with every field away from its default.
void fill(PelloxVoice& mark, std::size_t audioBytes) {
  mark.objectVersion = 1;
  mark.erasable = false;
  mark.displayMode = -1;
  mark.linkCode = 7;
  mark.extraCode = 65535;
  mark.normal = AcGeVector3d(0, 0.6, 0.8);
  mark.textDirection = AcGeVector3d(0.8, -0.6, 0);
  mark.position = AcGePoint3d(1.5, -2.25, 1e6);
  mark.iconRadius = 250.125;
  mark.authorName = u"张三";
  mark.remark = u"楼梯间的扶手\n需要更换";
  mark.durationSeconds = 61;
  mark.extraText = u"extra ^J text";
  if (unsigned char* block = mark.audio.replaceWith(static_cast<Adesk::UInt32>(audioBytes))) {
    for (std::size_t i = 0; i < audioBytes; ++i) block[i] = static_cast<unsigned char>((i * 131) ^ (i >> 8));
  }
}

void expectSame(const PelloxVoice& a, const PelloxVoice& b) {
  EXPECT_EQ(a.objectVersion, b.objectVersion);
  EXPECT_EQ(a.erasable, b.erasable);
  EXPECT_EQ(a.displayMode, b.displayMode);
  EXPECT_EQ(a.linkCode, b.linkCode);
  EXPECT_EQ(a.extraCode, b.extraCode);
  EXPECT_TRUE(a.normal == b.normal);
  EXPECT_TRUE(a.textDirection == b.textDirection);
  EXPECT_EQ(a.position.x, b.position.x);
  EXPECT_EQ(a.position.y, b.position.y);
  EXPECT_EQ(a.position.z, b.position.z);
  EXPECT_EQ(a.iconRadius, b.iconRadius);
  EXPECT_EQ(std::u16string(a.authorName), std::u16string(b.authorName));
  EXPECT_EQ(std::u16string(a.remark), std::u16string(b.remark));
  EXPECT_EQ(a.durationSeconds, b.durationSeconds);
  EXPECT_EQ(std::u16string(a.extraText), std::u16string(b.extraText));
  ASSERT_EQ(a.audio.size(), b.audio.size());
  if (!a.audio.empty()) {
    ASSERT_NE(b.audio.bytes(), nullptr);
    EXPECT_EQ(std::memcmp(a.audio.bytes(), b.audio.bytes(), a.audio.size()), 0);
  }
}

std::vector<unsigned char> dwgBytes(const PelloxVoice& mark, AcDb::FilerType type = AcDb::kFileFiler) {
  MemorySink sink;
  BinaryOutFiler filer(sink, type, IdEncoding::Slots);
  EXPECT_EQ(mark.dwgOutFields(&filer), Acad::eOk);
  return sink.take();
}

Acad::ErrorStatus readDwg(PelloxVoice& mark, const std::vector<unsigned char>& bytes,
                          AcDb::FilerType type = AcDb::kFileFiler) {
  MemorySource source(bytes);
  BinaryInFiler filer(source, type, IdEncoding::Slots);
  return mark.dwgInFields(&filer);
}

Groups dxfGroups(const PelloxVoice& mark) {
  hostcad::files::MemoryGroupSink sink;
  hostcad::files::DxfOutFiler filer(sink, nullptr);
  EXPECT_EQ(mark.dxfOutFields(&filer), Acad::eOk);
  return sink.groups;
}

Acad::ErrorStatus readDxf(PelloxVoice& mark, const Groups& groups) {
  hostcad::files::DxfInFiler filer(groups, nullptr);
  return mark.dxfInFields(&filer);
}

TEST_F(VoiceFiling, EveryItemComesBackFromBothForms) {
  // DXF carries audio in chunks of at most 127 bytes, so 127 fills one chunk and 128 needs a
  // second. The last size, 4194304 bytes, makes 33026 full chunks and one of 2 bytes.
  for (std::size_t audio : {std::size_t{0}, std::size_t{1}, std::size_t{127}, std::size_t{128}, std::size_t{1} << 22}) {
    PelloxVoice written;
    fill(written, audio);
    PelloxVoice fromDwg;
    ASSERT_EQ(readDwg(fromDwg, dwgBytes(written)), Acad::eOk) << audio;
    expectSame(written, fromDwg);
    PelloxVoice fromDxf;
    ASSERT_EQ(readDxf(fromDxf, dxfGroups(written)), Acad::eOk) << audio;
    expectSame(written, fromDxf);
  }
}

// How many bytes the common entity data of a mark takes, before the mark's own.
std::size_t commonBytes(const PelloxVoice& mark) {
  MemorySink sink;
  BinaryOutFiler filer(sink, AcDb::kFileFiler, IdEncoding::Slots);
  // The qualified call bypasses the mark's own override, so just the base part is written. Filer
  // type and id encoding must match those of dwgBytes, or the offset would not fit its output.
  mark.AcDbEntity::dwgOutFields(&filer);
  return sink.bytes().size();
}

// Reads values of the binary form one after the other.
class Bytes {
 public:
  Bytes(const std::vector<unsigned char>& bytes, std::size_t at) : bytes_(bytes), at_(at) {}
  template <class T>
  T next() {
    T value{};
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return value;
  }
  std::u16string text() {
    // The length counts UTF-16 units, not bytes, and no terminator follows: the two characters of
    // the author name take 4 + 4 bytes.
    auto length = next<Adesk::UInt32>();
    std::u16string value(length, u'\0');
    std::memcpy(value.data(), bytes_.data() + at_, length * 2);
    at_ += length * 2;
    return value;
  }
  void skip(std::size_t count) { at_ += count; }
  std::size_t left() const { return bytes_.size() - at_; }

 private:
  const std::vector<unsigned char>& bytes_;
  std::size_t at_;
};

TEST_F(VoiceFiling, TheBinaryFormIsTheItemsInOrderWithTheAudioOnlyWhenThereIsSome) {
  for (std::size_t audio : {std::size_t{0}, std::size_t{5}}) {
    PelloxVoice mark;
    fill(mark, audio);
    std::vector<unsigned char> bytes = dwgBytes(mark);
    Bytes read(bytes, commonBytes(mark));
    EXPECT_EQ(read.next<Adesk::UInt16>(), 1);
    EXPECT_EQ(read.next<Adesk::UInt8>(), 0);
    EXPECT_EQ(read.next<Adesk::Int16>(), -1);
    EXPECT_EQ(read.next<Adesk::UInt16>(), 7);
    EXPECT_EQ(read.next<Adesk::UInt16>(), 65535);
    EXPECT_EQ(read.next<double>(), 0.0);  // normal
    // One double of the normal has been read. The other two take 16 bytes and the three of the
    // text direction 24.
    read.skip(16 + 24);                   // the rest of the normal, the text direction
    EXPECT_EQ(read.next<double>(), 1.5);  // position
    read.skip(16);
    EXPECT_EQ(read.next<double>(), 250.125);
    EXPECT_EQ(read.text(), u"楼梯间的扶手\n需要更换") << "the remark comes before the author";
    EXPECT_EQ(read.text(), u"张三");
    // The size is written even when it is 0; then the duration follows at once.
    EXPECT_EQ(read.next<Adesk::UInt32>(), audio);
    read.skip(audio);
    EXPECT_EQ(read.next<Adesk::Int16>(), 61);
    EXPECT_EQ(read.text(), u"extra ^J text");
    EXPECT_EQ(read.left(), 0u) << "no end marker follows";
  }
}

TEST_F(VoiceFiling, TheIdTranslationFilerFilesNothingOfTheMarksOwnData) {
  PelloxVoice mark;
  fill(mark, 500);
  MemorySink entityOnly;
  BinaryOutFiler baseFiler(entityOnly, AcDb::kIdXlateFiler, IdEncoding::Slots);
  mark.AcDbEntity::dwgOutFields(&baseFiler);
  EXPECT_EQ(dwgBytes(mark, AcDb::kIdXlateFiler), entityOnly.bytes());

  PelloxVoice untouched;
  EXPECT_EQ(readDwg(untouched, entityOnly.bytes(), AcDb::kIdXlateFiler), Acad::eOk);
  EXPECT_EQ(untouched.linkCode, 1);
  EXPECT_TRUE(untouched.audio.empty());

  // Every other filer files the data in full.
  for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kUndoFiler, AcDb::kPageFiler}) {
    PelloxVoice copy;
    ASSERT_EQ(readDwg(copy, dwgBytes(mark, type), type), Acad::eOk);
    expectSame(mark, copy);
  }
}

// The binary form of a mark with the version item replaced.
std::vector<unsigned char> withVersion(Adesk::UInt16 version) {
  PelloxVoice mark;
  fill(mark, 10);
  std::vector<unsigned char> bytes = dwgBytes(mark);
  std::memcpy(bytes.data() + commonBytes(mark), &version, 2);
  return bytes;
}

TEST_F(VoiceFiling, ANewerVersionAsksForAProxyAndAnOlderOneReads) {
  PelloxVoice newer;
  ::testing::internal::CaptureStdout();
  // A version above 1 prints a message and stops the read, while version 0 is read in full and
  // kept as 0. DXF differs on both points: it prints nothing and refuses 0.
  EXPECT_EQ(readDwg(newer, withVersion(2)), Acad::eMakeMeProxy);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "请安装更高版本Tovrin VOICE 软件！\nwww.pellox.example");
  EXPECT_EQ(newer.linkCode, 1) << "nothing after the version is read";

  PelloxVoice older;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(readDwg(older, withVersion(0)), Acad::eOk);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(older.objectVersion, 0);
  EXPECT_EQ(older.linkCode, 7);
}

TEST_F(VoiceFiling, AFailedReadReportsItsLineAndKeepsWhatWasReadBefore) {
  PelloxVoice written;
  fill(written, 10);
  std::vector<unsigned char> bytes = dwgBytes(written);
  // The strings are read in the order remark, author, extra text, so the failing number picks the
  // item. The remark is still the old one when string 1 fails, and already the written one when 2
  // or 3 does.
  struct Case {
    int failingString;
    const char* report;
    bool remarkReplaced;
  } cases[] = {
      {1, "!..\\Zendra_2004_VC7\\Zendra.cpp@338: eEndOfFile", false},
      {2, "!..\\Zendra_2004_VC7\\Zendra.cpp@343: eEndOfFile", true},
      {3, "!..\\Zendra_2004_VC7\\Zendra.cpp@360: eEndOfFile", true},
  };
  for (const Case& c : cases) {
    PelloxVoice mark;
    mark.authorName = u"before";
    MemorySource source(bytes);
    FailingInFiler filer(source, c.failingString, Acad::eEndOfFile);
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(mark.dwgInFields(&filer), Acad::eEndOfFile);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.report);
    EXPECT_EQ(std::u16string(mark.remark) == std::u16string(written.remark), c.remarkReplaced) << c.report;
    // The filer sets the string pointer to null when it fails, so the old author survives only if
    // the mark looks at the status before it takes the value.
    if (c.failingString == 2) {
      EXPECT_EQ(std::u16string(mark.authorName), u"before");
    }
  }
}

TEST_F(VoiceFiling, AnAudioSizeBeyondTheBoundOrTheDataFailsWithoutReadingTheBytes) {
  PelloxVoice written;
  fill(written, 10);
  std::vector<unsigned char> bytes = dwgBytes(written);
  // The size stands before the audio, the duration and the extra text at the end.
  std::size_t sizeAt = bytes.size() - 10 - 2 - (4 + 2 * 13) - 4;
  struct Case {
    Adesk::UInt32 size;
    const char* report;
  } cases[] = {
      {0xFFFFFFFFu, "!..\\Zendra_2004_VC7\\Zendra.cpp@348: eInvalidInput"},
      {100000u, "!..\\Zendra_2004_VC7\\Zendra.cpp@355: eEndOfFile"},
  };
  for (const Case& c : cases) {
    std::vector<unsigned char> hostile = bytes;
    std::memcpy(hostile.data() + sizeAt, &c.size, 4);
    PelloxVoice mark;
    ::testing::internal::CaptureStdout();
    EXPECT_NE(readDwg(mark, hostile), Acad::eOk);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.report);
    EXPECT_TRUE(mark.audio.empty());
    EXPECT_EQ(mark.audio.bytes(), nullptr);
  }
}

Groups markGroups(std::initializer_list<Group> own) {
  Groups groups = {{100, "AcDbEntity"}, {8, "0"}, {100, "PelloxVoice"}};
  groups.insert(groups.end(), own);
  return groups;
}

TEST_F(VoiceFiling, TheDxfVersionDecidesAndTheSubclassMustBeThere) {
  struct Case {
    const char* what;
    Groups groups;
    Acad::ErrorStatus status;
    Adesk::UInt16 version;
  } cases[] = {
      {"version 1", markGroups({{70, "1"}}), Acad::eOk, 1},
      {"version 0", markGroups({{70, "0"}}), Acad::eBadDxfSequence, 0},
      {"version 2", markGroups({{70, "2"}}), Acad::eMakeMeProxy, 2},
      {"no version", markGroups({{40, "3.5"}}), Acad::eOk, 9},
      {"not at the subclass", {{100, "AcDbEntity"}, {8, "0"}, {100, "Other"}, {70, "1"}}, Acad::eBadDxfSequence, 9},
  };
  for (const Case& c : cases) {
    PelloxVoice mark;
    // 9 occurs in none of the groups, so it shows whether a version was stored. Versions 0 and 2
    // are stored although the read fails; without a version group the 9 stays and the read
    // succeeds.
    mark.objectVersion = 9;
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(readDxf(mark, c.groups), c.status) << c.what;
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "") << c.what;
    EXPECT_EQ(mark.objectVersion, c.version) << c.what;
  }
}

TEST_F(VoiceFiling, AMarkWithOnlyItsVersionInDxfHasTheCreationDefaults) {
  PelloxVoice mark;
  // Groups that are absent leave their fields alone, so the result equals a new mark, whose
  // version is also 1.
  ASSERT_EQ(readDxf(mark, markGroups({{70, "1"}})), Acad::eOk);
  PelloxVoice fresh;
  expectSame(fresh, mark);
}

TEST_F(VoiceFiling, TheDxfFormStartsWithTheSubclassAndVersionAndCarriesAudioInShortChunks) {
  PelloxVoice mark;
  fill(mark, 300);
  Groups groups = dxfGroups(mark);
  auto marker = std::find_if(groups.begin(), groups.end(), [](const Group& g) { return g.value == "PelloxVoice"; });
  ASSERT_NE(marker, groups.end());
  ASSERT_NE(marker + 1, groups.end());
  EXPECT_EQ(marker->code, 100);
  EXPECT_EQ((marker + 1)->code, 70);
  EXPECT_EQ((marker + 1)->value, "1");
  std::vector<std::size_t> chunks;
  for (const Group& g : groups) {
    // The value is hexadecimal text with two digits to a byte, so 127 bytes make 254 characters.
    // The 300 bytes split into 127, 127 and 46.
    if (g.code == 310) chunks.push_back(g.value.size() / 2);
  }
  EXPECT_EQ(chunks, (std::vector<std::size_t>{127, 127, 46}));
}

TEST_F(VoiceFiling, DxfAudioThatDoesNotMatchItsSizeIsRefused) {
  PelloxVoice mark;
  EXPECT_EQ(readDxf(mark, markGroups({{70, "1"}, {90, "3"}, {310, "0102"}})), Acad::eBadDxfSequence);
  EXPECT_EQ(readDxf(mark, markGroups({{70, "1"}, {90, "1"}, {310, "0102"}})), Acad::eBadDxfSequence);
  EXPECT_TRUE(mark.audio.empty());
}

TEST_F(VoiceFiling, DxfAudioIsTakenOnlyWhenItsChunksFillTheLastSizeGiven) {
  struct Case {
    const char* what;
    Groups groups;
    Acad::ErrorStatus status;
    std::vector<unsigned char> audio;
  } cases[] = {
      {"chunks filling the size", markGroups({{70, "1"}, {90, "3"}, {310, "0102"}, {310, "03"}}), Acad::eOk, {1, 2, 3}},
      {"size 0 and no chunks", markGroups({{70, "1"}, {90, "0"}}), Acad::eOk, {}},
      {"a larger size after some chunks",
       markGroups({{70, "1"}, {90, "2"}, {310, "0A0B"}, {90, "4"}, {310, "0C0D"}}),
       Acad::eOk,
       {10, 11, 12, 13}},
      {"a smaller size after the chunks that filled a larger one",
       markGroups({{70, "1"}, {90, "4"}, {310, "01020304"}, {90, "2"}}),
       Acad::eBadDxfSequence,
       {9, 9}},
      {"a smaller size before the chunks",
       markGroups({{70, "1"}, {90, "300"}, {90, "2"}, {310, "0506"}}),
       Acad::eOk,
       {5, 6}},
      {"a chunk before any size", markGroups({{70, "1"}, {310, "01"}, {90, "1"}}), Acad::eBadDxfSequence, {9, 9}},
      {"a chunk past the size",
       markGroups({{70, "1"}, {90, "1"}, {310, "01"}, {310, "02"}}),
       Acad::eBadDxfSequence,
       {9, 9}},
      {"chunks short of the size", markGroups({{70, "1"}, {90, "3"}, {310, "01"}}), Acad::eBadDxfSequence, {9, 9}},
      {"a size past the bound", markGroups({{70, "1"}, {90, "268435457"}}), Acad::eInvalidInput, {9, 9}},
      {"a chunk that is not hex", markGroups({{70, "1"}, {90, "1"}, {310, "0G"}}), Acad::eBadDxfSequence, {9, 9}},
  };
  for (const Case& c : cases) {
    // A mark that already holds audio keeps it when the read is refused.
    PelloxVoice mark;
    unsigned char* before = mark.audio.replaceWith(2);
    before[0] = before[1] = 9;
    EXPECT_EQ(readDxf(mark, c.groups), c.status) << c.what;
    std::vector<unsigned char> audio(mark.audio.bytes(), mark.audio.bytes() + mark.audio.size());
    EXPECT_EQ(audio, c.audio) << c.what;
  }
}

}  // namespace
