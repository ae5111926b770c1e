#include <gtest/gtest.h>

#include <map>
#include <set>

#include "cad/db_dictionary.h"
#include "cad/db_line.h"
#include "cad/db_polyline.h"
#include "cad/db_proxy.h"
#include "cad/db_text.h"
#include "db/group_values.h"
#include "drawing_fixture.h"
#include "dxf_text.h"

namespace {

using hostcad::db::Group;
using hostcad::db::Groups;

using Dxf = DrawingTest;

// Puts each item on a line of its own, so the items must alternate between group code and value;
// one left out shifts all the pairs after it.
std::string join(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) text += std::string(line) + "\n";
  return text;
}

// An R2000 drawing with what the host does not model: a header variable, an entity type, an
// object type, extended data, and a section of its own.
const std::string kKeptThings = join({"0",    "SECTION",
                                      "2",    "HEADER",
                                      "9",    "$ACADVER",
                                      "1",    "AC1015",
                                      "9",    "$HANDSEED",
                                      "5",    "200",
                                      "9",    "$MYVARIABLE",
                                      "40",   "2.5",
                                      "10",   "1.0",
                                      "20",   "2.0",
                                      "0",    "ENDSEC",
                                      "0",    "SECTION",
                                      "2",    "ENTITIES",
                                      "0",    "MYTHING",
                                      "5",    "101",
                                      "100",  "AcDbEntity",
                                      "8",    "0",
                                      "100",  "AcDbMyThing",
                                      "10",   "1.5",
                                      "20",   "2.5",
                                      "30",   "0.0",
                                      "1",    "kept text",
                                      "1001", "MYAPP",
                                      "1000", "value",
                                      "1070", "7",
                                      "0",    "LINE",
                                      "5",    "102",
                                      "100",  "AcDbEntity",
                                      "8",    "0",
                                      "420",  "16711680",
                                      "440",  "33554687",
                                      "100",  "AcDbLine",
                                      "10",   "0.0",
                                      "20",   "0.0",
                                      "30",   "0.0",
                                      "11",   "3.0",
                                      "21",   "4.0",
                                      "31",   "0.0",
                                      "1001", "MYAPP",
                                      "1040", "0.25",
                                      "0",    "ENDSEC",
                                      "0",    "SECTION",
                                      "2",    "OBJECTS",
                                      "0",    "DICTIONARY",
                                      "5",    "C",
                                      "330",  "0",
                                      "100",  "AcDbDictionary",
                                      "3",    "MYDATA",
                                      "350",  "103",
                                      "0",    "MYRECORD",
                                      "5",    "103",
                                      "330",  "C",
                                      "100",  "AcDbMyRecord",
                                      "90",   "42",
                                      "300",  "text",
                                      "0",    "ENDSEC",
                                      "0",    "SECTION",
                                      "2",    "MYSECTION",
                                      "0",    "ITEM",
                                      "1",    "anything",
                                      "0",    "ENDSEC",
                                      "0",    "EOF"});

// Gives the first record of the type, or null. The pointer leads into the vector, so it holds only
// while the vector lives and is not changed.
const DxfRecord* find(const std::vector<DxfRecord>& records, const std::string& type) {
  for (const auto& record : records) {
    if (record.type == type) return &record;
  }
  return nullptr;
}

TEST_F(Dxf, WhatTheHostDoesNotModelIsWrittenBackUnchanged) {
  auto database = readDxfText(kKeptThings);
  ASSERT_TRUE(database);
  // Source and output go through the same splitter, so differences in the padding of group codes
  // do not count.
  std::vector<DxfRecord> written = recordsOf(dxfTextOf(*database));
  std::vector<DxfRecord> source = recordsOf(kKeptThings);
  for (const char* type : {"MYTHING", "MYRECORD"}) {
    const DxfRecord* before = find(source, type);
    const DxfRecord* after = find(written, type);
    ASSERT_NE(after, nullptr) << type;
    // The owner follows from where the record stands; everything else is as it came.
    auto withoutOwner = [](Groups groups) {
      // Code 330 is dropped from both sides: MYTHING has no owner in the source, so an owner added
      // on writing must not count as a change.
      std::erase_if(groups, [](const Group& g) { return g.code == 330; });
      return groups;
    };
    EXPECT_EQ(withoutOwner(after->groups), withoutOwner(before->groups)) << type;
  }
  // The line keeps its true colour, transparency and extended data.
  const DxfRecord* line = find(written, "LINE");
  ASSERT_NE(line, nullptr);
  // value gives "" for a code that is absent, so a non-empty result shows that the group was kept.
  for (int code : {420, 440, 1001, 1040}) EXPECT_NE(line->value(code), "") << code;
  // Compared as a number, since a real may be written with other digits than it was read with.
  EXPECT_EQ(hostcad::db::parseDouble(line->value(1040)), 0.25);
  const DxfRecord* section = find(written, "ITEM");
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->value(1), "anything");
  std::string text = dxfTextOf(*database);
  // The unknown variable must keep its three groups together and in order, with their text
  // unchanged. Codes are padded to three columns on writing, hence " 40" where the source has
  // "40".
  EXPECT_NE(text.find("$MYVARIABLE\n 40\n2.5\n 10\n1.0\n 20\n2.0\n"), std::string::npos);
}

TEST_F(Dxf, AnR12DrawingGetsHandlesOwnersAndMarkersAndKeepsItsSequences) {
  const std::string r12 =
      join({"0",  "SECTION",  "2",  "HEADER", "9",  "$ACADVER",   "1",  "AC1009",   "0",  "ENDSEC", "0",  "SECTION",
            "2",  "TABLES",   "0",  "TABLE",  "2",  "LAYER",      "70", "1",        "0",  "LAYER",  "2",  "WALLS",
            "70", "0",        "62", "3",      "6",  "CONTINUOUS", "0",  "ENDTAB",   "0",  "ENDSEC", "0",  "SECTION",
            "2",  "ENTITIES", "0",  "LINE",   "8",  "WALLS",      "10", "1.0",      "20", "2.0",    "30", "0.0",
            "11", "4.0",      "21", "6.0",    "31", "0.0",        "0",  "POLYLINE", "8",  "0",      "66", "1",
            "70", "1",        "0",  "VERTEX", "8",  "0",          "10", "0.0",      "20", "0.0",    "30", "0.0",
            "0",  "VERTEX",   "8",  "0",      "10", "5.0",        "20", "0.0",      "30", "0.0",    "0",  "SEQEND",
            "8",  "0",        "0",  "TEXT",   "8",  "0",          "10", "1.0",      "20", "1.0",    "30", "0.0",
            "40", "2.5",      "1",  "note",   "72", "1",          "11", "3.0",      "21", "1.0",    "31", "0.0",
            "0",  "ENDSEC",   "0",  "EOF"});
  auto database = readDxfText(r12);
  ASSERT_TRUE(database);
  auto ids = modelSpace(*database);
  ASSERT_EQ(ids.size(), 3u) << "the vertices and the end of the sequence belong to the polyline";
  {
    Opened<AcDbLine> line(ids[0]);
    ASSERT_TRUE(line.get());
    EXPECT_EQ(line->endPoint(), AcGePoint3d(4, 6, 0));
    ACHAR* layer = line->layer();
    EXPECT_EQ(std::u16string(layer), u"WALLS");
    acdbFree(layer);
  }
  {
    Opened<AcDbText> text(ids[2]);
    ASSERT_TRUE(text.get());
    EXPECT_EQ(text->horizontalMode(), AcDb::kTextCenter);
    EXPECT_EQ(text->alignmentPoint(), AcGePoint3d(3, 1, 0));
  }
  std::vector<DxfRecord> written = recordsOf(dxfTextOf(*database));
  std::set<std::string> handles;
  std::uint64_t highest = 0;
  for (const auto& record : written) {
    std::string handle = record.type == "DIMSTYLE" ? record.value(105) : record.value(5);
    if (record.type == "SECTION" || record.type == "ENDSEC" || record.type == "ENDTAB" || record.type == "EOF" ||
        record.type == "CLASS")
      continue;
    ASSERT_NE(handle, "") << record.type;
    EXPECT_TRUE(handles.insert(handle).second) << "handle " << handle << " twice";
    highest = std::max(highest, *hostcad::db::parseHandle(handle));
  }
  for (const auto& record : written) {
    std::string owner = record.value(330);
    if (owner.empty() || owner == "0") continue;
    EXPECT_EQ(handles.count(owner), 1u) << record.type << " owned by missing " << owner;
  }
  auto polyline = std::find_if(written.begin(), written.end(), [](const DxfRecord& r) { return r.type == "POLYLINE"; });
  ASSERT_NE(polyline, written.end());
  EXPECT_EQ(polyline->value(100), "AcDbEntity");
  ASSERT_LT(polyline + 3, written.end());
  EXPECT_EQ((polyline + 1)->type, "VERTEX");
  EXPECT_EQ((polyline + 1)->value(330), polyline->value(5));
  EXPECT_EQ((polyline + 3)->type, "SEQEND");
  std::string text = dxfTextOf(*database);
  std::size_t seedAt = text.find("$HANDSEED\n  5\n");
  ASSERT_NE(seedAt, std::string::npos);
  std::string seed = text.substr(seedAt + 14, text.find('\n', seedAt + 14) - seedAt - 14);
  EXPECT_GT(*hostcad::db::parseHandle(seed), highest);
}

TEST_F(Dxf, ANewDrawingWritesAc1021WithEveryReferenceResolvedAndShortBinaryChunks) {
  auto* line = new AcDbLine({0, 0, 0}, {1, 1, 0});
  append(*database, line);
  std::string text = dxfTextOf(*database);
  Groups groups = groupsOf(text);
  ASSERT_GE(groups.size(), 8u);
  // The version must be the first header variable: groups 0 and 1 open the HEADER section, group 2
  // names the variable and group 3 holds its value.
  EXPECT_EQ(groups[2].value, "$ACADVER");
  EXPECT_EQ(groups[3].value, "AC1021");
  std::set<std::string> sections;
  // The loop stops one short of the end because a section's name is read from the group after its
  // start.
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i].code == 0 && groups[i].value == "SECTION") sections.insert(groups[i + 1].value);
    if (groups[i].code == 310) {
      // Binary data is written as hexadecimal digits, two to a byte, so 254 characters are at most
      // 127 bytes in a chunk.
      EXPECT_LE(groups[i].value.size(), 254u);
    }
  }
  EXPECT_EQ(sections, (std::set<std::string>{"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"}));
  std::vector<DxfRecord> records = recordsOf(text);
  const DxfRecord* layout = find(records, "LAYOUT");
  ASSERT_NE(layout, nullptr);
  const DxfRecord* cls = find(records, "CLASS");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->value(1), "LAYOUT");
  // Group 91 counts the instances of the class: a new drawing has two layouts, model space and one
  // paper space.
  EXPECT_EQ(cls->value(91), "2");
}

TEST_F(Dxf, TextInOlderFilesIsReadInTheirCodePage) {
  std::string cyrillic = join({"0",  "SECTION",
                               "2",  "HEADER",
                               "9",  "$ACADVER",
                               "1",  "AC1015",
                               "9",  "$DWGCODEPAGE",
                               "3",  "ANSI_1251",
                               "0",  "ENDSEC",
                               "0",  "SECTION",
                               "2",  "ENTITIES",
                               "0",  "TEXT",
                               "8",  "0",
                               "10", "0",
                               "20", "0",
                               "30", "0",
                               "40", "1",
                               "1",  "\xD0\xE0\xE7\xEC\xE5\xF0",
                               "0",  "ENDSEC",
                               "0",  "EOF"});
  auto database = readDxfText(cyrillic);
  ASSERT_TRUE(database);
  auto ids = modelSpace(*database);
  ASSERT_EQ(ids.size(), 1u);
  Opened<AcDbText> text(ids[0]);
  EXPECT_EQ(std::u16string(text->textStringConst()), u"Размер");
}

TEST_F(Dxf, ACustomEntityWhoseClassIsMissingIsKeptAsAProxyThatCannotBeEdited) {
  std::string custom =
      join({"0",  "SECTION",  "2",  "CLASSES",  "0",   "CLASS", "1",   "MYCUSTOM",   "2", "MyCustom", "3",   "my app",
            "90", "0",        "91", "1",        "280", "0",     "281", "1",          "0", "ENDSEC",   "0",   "SECTION",
            "2",  "ENTITIES", "0",  "MYCUSTOM", "5",   "50",    "100", "AcDbEntity", "8", "0",        "100", "MyCustom",
            "70", "3",        "0",  "ENDSEC",   "0",   "EOF"});
  auto database = readDxfText(custom);
  ASSERT_TRUE(database);
  auto ids = modelSpace(*database);
  ASSERT_EQ(ids.size(), 1u);
  Opened<AcDbProxyEntity> proxy(ids[0], AcDb::kForWrite);
  ASSERT_TRUE(proxy.get());
  EXPECT_EQ(std::u16string(proxy->originalClassName()), u"MyCustom");
  EXPECT_EQ(proxy->setColorIndex(1), Acad::eNotApplicable);
  EXPECT_EQ(proxy->erase(), Acad::eNotApplicable);
}

TEST_F(Dxf, ARootEntryThatIsNotADictionaryIsReplacedWhereTheDrawingNeedsOne) {
  std::string odd =
      join({"0", "SECTION",     "2",   "OBJECTS", "0", "DICTIONARY", "5", "C", "330", "0", "100", "AcDbDictionary",
            "3", "ACAD_LAYOUT", "350", "D",       "0", "XRECORD",    "5", "D", "330", "C", "100", "AcDbXrecord",
            "1", "not layouts", "0",   "ENDSEC",  "0", "EOF"});
  auto database = readDxfText(odd);
  ASSERT_TRUE(database);
  Opened<AcDbDictionary> root(database->namedObjectsDictionaryId());
  AcDbObjectId layouts;
  ASSERT_EQ(root->getAt(u"ACAD_LAYOUT", layouts), Acad::eOk);
  Opened<AcDbDictionary> dictionary(layouts);
  EXPECT_TRUE(dictionary.get());
  EXPECT_TRUE(dictionary->has(u"Model"));
}

}  // namespace
