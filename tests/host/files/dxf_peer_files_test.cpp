// Files as other programs write them: groups where older writers put them, damage that peers
// read past, comments, escapes and references that lead nowhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "cad/db_line.h"
#include "cad/db_text.h"
#include "db/database_state.h"
#include "drawing_fixture.h"
#include "dxf_text.h"
#include "files/drawing_files.h"
#include "scratch_dir.h"
#include "text/utf.h"

namespace {

using hostcad::db::DatabaseState;
using hostcad::db::Group;
using hostcad::db::Groups;

using DxfPeerFiles = DrawingTest;

std::string join(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

const std::string kLayers =
    join({"0", "SECTION", "2",  "TABLES", "0",  "TABLE", "2", "LAYER",      "70", "1",      "0", "LAYER",
          "2", "WALLS",   "70", "0",      "62", "3",     "6", "CONTINUOUS", "0",  "ENDTAB", "0", "ENDSEC"});

std::string entities(const std::string& records) {
  return kLayers + join({"0", "SECTION", "2", "ENTITIES"}) + records + join({"0", "ENDSEC", "0", "EOF"});
}

int countOf(const DxfRecord& record, int code) {
  return static_cast<int>(
      std::count_if(record.groups.begin(), record.groups.end(), [code](const Group& g) { return g.code == code; }));
}

const DxfRecord* firstOf(const std::vector<DxfRecord>& records, const std::string& type) {
  auto it = std::find_if(records.begin(), records.end(), [&](const DxfRecord& r) { return r.type == type; });
  return it == records.end() ? nullptr : &*it;
}

std::u16string layerOf(AcDbEntity& entity) {
  ACHAR* name = entity.layer();
  std::u16string layer(name);
  acdbFree(name);
  return layer;
}

struct PlacedGroups {
  const char* name;
  std::string line;
  const char* layer;
  int color;
  AcDb::LineWeight weight;
};

TEST_F(DxfPeerFiles, CommonGroupsAreReadWhereverTheyStandAndWrittenOnce) {
  const std::string point = join({"10", "0.0", "20", "0.0", "30", "0.0", "11", "3.0", "21", "4.0", "31", "0.0"});
  const PlacedGroups cases[] = {
      {"before the entity marker",
       join({"0", "LINE", "5", "40", "8", "WALLS", "62", "1", "370", "70", "100", "AcDbEntity", "100", "AcDbLine"}) +
           point,
       "WALLS", 1, AcDb::kLnWt070},
      {"in the entity part",
       join({"0", "LINE", "5", "40", "100", "AcDbEntity", "8", "WALLS", "62", "1", "370", "70", "100", "AcDbLine"}) +
           point,
       "WALLS", 1, AcDb::kLnWt070},
      {"after the line's own marker",
       join({"0", "LINE", "5", "40", "100", "AcDbEntity", "100", "AcDbLine", "8", "WALLS", "62", "1", "370", "70", "6",
             "CONTINUOUS"}) +
           point,
       "WALLS", 1, AcDb::kLnWt070},
      {"split between the parts",
       join({"0", "LINE", "5", "40", "100", "AcDbEntity", "8", "WALLS", "100", "AcDbLine", "62", "1"}) + point +
           join({"370", "70"}),
       "WALLS", 1, AcDb::kLnWt070},
      {"after the marker with no entity marker",
       join({"0", "LINE", "5", "40", "100", "AcDbLine", "8", "WALLS", "62", "1", "370", "70"}) + point, "WALLS", 1,
       AcDb::kLnWt070},
  };
  for (const PlacedGroups& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = readDxfText(entities(c.line));
    ASSERT_TRUE(read);
    auto ids = modelSpace(*read);
    ASSERT_EQ(ids.size(), 1u);
    {
      Opened<AcDbLine> line(ids[0], AcDb::kForWrite);
      ASSERT_TRUE(line.get());
      EXPECT_EQ(layerOf(*line.get()), platform::fromUtf8(c.layer));
      EXPECT_EQ(line->colorIndex(), c.color);
      EXPECT_EQ(line->lineWeight(), c.weight);
      EXPECT_EQ(line->endPoint(), AcGePoint3d(3, 4, 0));
      // The edit a user makes must be what every reader of the saved file sees.
      line->setColorIndex(5);
    }
    std::vector<DxfRecord> records = recordsOf(dxfTextOf(*read));
    const DxfRecord* written = firstOf(records, "LINE");
    ASSERT_NE(written, nullptr);
    for (int code : {8, 62, 370}) EXPECT_EQ(countOf(*written, code), 1) << "group " << code;
    EXPECT_EQ(written->value(62), "5");
    EXPECT_EQ(written->value(8), "WALLS");
  }
}

TEST_F(DxfPeerFiles, ACommonGroupGivenAgainAfterTheMarkerLeavesThePartWhole) {
  // The layer stands in both parts; the first is the entity's, the second stays where it is.
  auto read = readDxfText(
      entities(join({"0",  "LINE", "5",  "40",  "100", "AcDbEntity", "8",  "WALLS", "100", "AcDbLine", "8",  "0",
                     "10", "1.0",  "20", "2.0", "30",  "0.0",        "11", "3.0",   "21",  "4.0",      "31", "0.0"})));
  ASSERT_TRUE(read);
  auto ids = modelSpace(*read);
  ASSERT_EQ(ids.size(), 1u);
  Opened<AcDbLine> line(ids[0]);
  ASSERT_TRUE(line.get());
  EXPECT_EQ(layerOf(*line.get()), u"WALLS");
  EXPECT_EQ(line->startPoint(), AcGePoint3d(1, 2, 0));
  EXPECT_EQ(line->endPoint(), AcGePoint3d(3, 4, 0));
}

TEST_F(DxfPeerFiles, AModuleRecordKeepsItsOwnGroupsWhereTheyStand) {
  // A class the host does not know may use any code in its own part.
  auto read = readDxfText(entities(join({"0", "MYTHING", "5", "40", "100", "AcDbEntity", "8", "WALLS", "100",
                                         "AcDbMyThing", "62", "4", "8", "its own"})));
  ASSERT_TRUE(read);
  std::vector<DxfRecord> records = recordsOf(dxfTextOf(*read));
  const DxfRecord* written = firstOf(records, "MYTHING");
  ASSERT_NE(written, nullptr);
  auto marker = std::find_if(written->groups.begin(), written->groups.end(),
                             [](const Group& g) { return g.value == "AcDbMyThing"; });
  ASSERT_NE(marker, written->groups.end());
  EXPECT_EQ(Groups(marker + 1, written->groups.end()), (Groups{{62, "4"}, {8, "its own"}}));
}

TEST_F(DxfPeerFiles, AHeaderThatGoesOnAfterAStrayEndIsReadOnWithOneNotice) {
  const std::string header =
      join({"999", "dxflib 2.0.0.0", "0", "SECTION", "2", "HEADER", "9", "$ACADVER",    "1",  "AC1015", "0", "ENDSEC",
            "9",   "$CLAYER",        "8", "WALLS",   "0", "ENDSEC", "9", "$MYVARIABLE", "40", "2.5",    "0", "ENDSEC"});
  auto read = readDxfText(header + entities(join({"0", "LINE", "5", "40", "100", "AcDbEntity", "8", "WALLS", "100",
                                                  "AcDbLine", "10", "0", "20", "0", "11", "1", "21", "1"})));
  ASSERT_TRUE(read);
  EXPECT_EQ(DatabaseState::of(*read).readNotices.size(), 1u);
  EXPECT_EQ(modelSpace(*read).size(), 1u);
  Groups groups = groupsOf(dxfTextOf(*read));
  ASSERT_GE(groups.size(), 2u);
  EXPECT_EQ(groups[0], (Group{999, "dxflib 2.0.0.0"})) << "the comment still leads the file";
  auto after = [&](const std::string& variable) {
    for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
      if (groups[i].code == 9 && groups[i].value == variable) return groups[i + 1].value;
    }
    return std::string();
  };
  EXPECT_EQ(after("$CLAYER"), "WALLS");
  EXPECT_EQ(after("$MYVARIABLE"), "2.5");
}

struct RecoveredDamage {
  const char* name;
  std::string file;
  const char* notice;
};

TEST_F(DxfPeerFiles, DamagePeersReadPastIsReadWithOneNoticeAndEveryEntity) {
  const std::string line = join(
      {"0", "LINE", "100", "AcDbEntity", "8", "WALLS", "100", "AcDbLine", "10", "0", "20", "0", "11", "1", "21", "1"});
  const std::string header = join({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015"});
  const std::string layers = join({"0", "SECTION", "2", "TABLES", "0", "TABLE", "2", "LAYER", "0", "LAYER", "2",
                                   "WALLS", "70", "0", "62", "3", "0", "ENDTAB"});
  const std::string entities = join({"0", "SECTION", "2", "ENTITIES"}) + line + line;
  const std::string end = join({"0", "ENDSEC"});
  const std::string eof = join({"0", "EOF"});
  const RecoveredDamage cases[] = {
      {"a header that goes on twice after its end",
       header + end + join({"9", "$CLAYER", "8", "WALLS"}) + end + join({"9", "$LTSCALE", "40", "2"}) + end + layers +
           end + entities + end + eof,
       "the HEADER section goes on after its end"},
      {"a header with no end", header + layers + end + entities + end + eof, "the HEADER section has no end"},
      {"entities with no end before the next section",
       header + end + layers + end + entities + join({"0", "SECTION", "2", "OBJECTS"}) + end + eof,
       "the ENTITIES section has no end; it is taken to end where the next section starts"},
      {"entities with no end before the end of the file", header + end + layers + end + entities + eof,
       "the ENTITIES section has no end; it is taken to end where the file ends"},
      {"a table twice",
       header + end + layers + join({"0", "TABLE", "2", "LAYER", "0",  "LAYER", "2",  "walls", "70", "0",     "62", "5",
                                     "0", "LAYER", "2", "DOORS", "70", "0",     "62", "4",     "0",  "ENDTAB"}) +
           end + entities + end + eof,
       "the file holds the LAYER table more than once; they are read as one table"},
  };
  for (const RecoveredDamage& c : cases) {
    SCOPED_TRACE(c.name);
    auto read = readDxfText(c.file);
    ASSERT_TRUE(read);
    const auto& notices = DatabaseState::of(*read).readNotices;
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find(c.notice), std::string::npos) << notices[0];
    EXPECT_EQ(modelSpace(*read).size(), 2u);
    std::vector<DxfRecord> written = recordsOf(dxfTextOf(*read));
    int walls = 0;
    for (const DxfRecord& record : written) {
      if (record.type == "LAYER" && (record.value(2) == "WALLS" || record.value(2) == "walls")) {
        ++walls;
        EXPECT_EQ(record.value(62), "3") << "the first record of a name is the one kept";
      }
    }
    EXPECT_EQ(walls, 1);
  }
}

TEST_F(DxfPeerFiles, CoordinatesGivenApartFromTheirPointsArePutBackWithOneNotice) {
  // All the x values first, then the y and z values, as some older writers put them.
  auto read = readDxfText(
      entities(join({"0",  "LINE", "8", "WALLS", "10", "1.0",   "11", "3.0", "20", "2.0", "21", "4.0", "30", "5.0",
                     "31", "6.0",  "0", "LINE",  "8",  "WALLS", "10", "1.0", "11", "3.0", "21", "4.0", "20", "2.0"})));
  ASSERT_TRUE(read);
  EXPECT_EQ(DatabaseState::of(*read).readNotices.size(), 1u);
  auto ids = modelSpace(*read);
  ASSERT_EQ(ids.size(), 2u);
  const AcGePoint3d ends[][2] = {{{1, 2, 5}, {3, 4, 6}}, {{1, 2, 0}, {3, 4, 0}}};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Opened<AcDbLine> line(ids[i]);
    ASSERT_TRUE(line.get());
    EXPECT_EQ(line->startPoint(), ends[i][0]);
    EXPECT_EQ(line->endPoint(), ends[i][1]);
  }
  std::vector<DxfRecord> records = recordsOf(dxfTextOf(*read));
  const DxfRecord* written = firstOf(records, "LINE");
  ASSERT_NE(written, nullptr);
  for (int code : {10, 20, 30, 11, 21, 31}) EXPECT_EQ(countOf(*written, code), 1) << "group " << code;
}

TEST_F(DxfPeerFiles, AZAwayFromItsTwoDimensionalPointIsPutBackAndAPlainOneLeft) {
  // The first line's start has its z after the end's y; the second line has no z at all.
  auto read = readDxfText(
      entities(join({"0", "LINE", "8", "WALLS", "10", "1.0", "20", "2.0", "11", "3.0", "21", "4.0", "30", "5.0",
                     "0", "LINE", "8", "WALLS", "10", "1.0", "20", "2.0", "11", "3.0", "21", "4.0"})));
  ASSERT_TRUE(read);
  EXPECT_EQ(DatabaseState::of(*read).readNotices.size(), 1u);
  auto ids = modelSpace(*read);
  ASSERT_EQ(ids.size(), 2u);
  const AcGePoint3d ends[][2] = {{{1, 2, 5}, {3, 4, 0}}, {{1, 2, 0}, {3, 4, 0}}};
  for (std::size_t i = 0; i < ids.size(); ++i) {
    Opened<AcDbLine> line(ids[i]);
    ASSERT_TRUE(line.get());
    EXPECT_EQ(line->startPoint(), ends[i][0]);
    EXPECT_EQ(line->endPoint(), ends[i][1]);
  }
}

TEST_F(DxfPeerFiles, AnOrderedPolylineIsLeftAsItIs) {
  // Two-dimensional vertices, an elevation of its own and extended data points: nothing to move.
  auto read = readDxfText(entities(join(
      {"0",  "LWPOLYLINE", "100",  "AcDbEntity", "8",    "WALLS", "100",  "AcDbPolyline", "90",   "3",   "70", "0",
       "38", "7.0",        "10",   "0.0",        "20",   "0.0",   "10",   "1.0",          "20",   "0.5", "10", "2.0",
       "20", "0.0",        "1001", "MYAPP",      "1010", "1.0",   "1020", "2.0",          "1030", "3.0"})));
  ASSERT_TRUE(read);
  EXPECT_TRUE(DatabaseState::of(*read).readNotices.empty());
}

TEST_F(DxfPeerFiles, AHeaderThatEndsOnceGivesNoNotice) {
  auto read =
      readDxfText(join({"0", "SECTION", "2", "HEADER", "9", "$ACADVER", "1", "AC1015", "0", "ENDSEC"}) + entities(""));
  ASSERT_TRUE(read);
  EXPECT_TRUE(DatabaseState::of(*read).readNotices.empty());
}

TEST_F(DxfPeerFiles, EscapesOfAnOlderFileAreDecodedInEveryRecordWritten) {
  // The layer's name is escaped in the table and in the records the host only keeps.
  const std::string r12 = join({"0",  "SECTION",
                                "2",  "HEADER",
                                "9",  "$ACADVER",
                                "1",  "AC1009",
                                "9",  "$DWGCODEPAGE",
                                "3",  "ANSI_1252",
                                "0",  "ENDSEC",
                                "0",  "SECTION",
                                "2",  "TABLES",
                                "0",  "TABLE",
                                "2",  "LAYER",
                                "70", "1",
                                "0",  "LAYER",
                                "2",  "\\U+0421\\U+043B\\U+043E\\U+0439 \xC4",
                                "70", "0",
                                "62", "3",
                                "6",  "CONTINUOUS",
                                "0",  "ENDTAB",
                                "0",  "ENDSEC",
                                "0",  "SECTION",
                                "2",  "ENTITIES",
                                "0",  "POLYLINE",
                                "8",  "\\U+0421\\U+043B\\U+043E\\U+0439 \xC4",
                                "66", "1",
                                "70", "0",
                                "0",  "VERTEX",
                                "8",  "\\U+0421\\U+043B\\U+043E\\U+0439 \xC4",
                                "10", "0",
                                "20", "0",
                                "0",  "VERTEX",
                                "8",  "\\U+0421\\U+043B\\U+043E\\U+0439 \xC4",
                                "10", "1",
                                "20", "0",
                                "0",  "SEQEND",
                                "8",  "\\U+0421\\U+043B\\U+043E\\U+0439 \xC4",
                                "0",  "TEXT",
                                "8",  "0",
                                "10", "0",
                                "20", "0",
                                "40", "1",
                                "1",  "not \\U+00 an escape \\U+D800",
                                "0",  "ENDSEC",
                                "0",  "EOF"});
  auto read = readDxfText(r12);
  ASSERT_TRUE(read);
  std::vector<DxfRecord> written = recordsOf(dxfTextOf(*read));
  int onTheLayer = 0;
  for (const DxfRecord& record : written) {
    for (const Group& group : record.groups) {
      EXPECT_EQ(group.value.find("\\U+04"), std::string::npos) << record.type << " group " << group.code;
    }
    if (record.value(8) == "Слой Ä" || record.value(2) == "Слой Ä") ++onTheLayer;
  }
  EXPECT_EQ(onTheLayer, 5) << "the layer, the polyline, its two vertices and the end of the sequence";
  const DxfRecord* text = firstOf(written, "TEXT");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->value(1), "not \\U+00 an escape \\U+D800");
}

TEST_F(DxfPeerFiles, EveryReferenceWrittenNamesAnObjectOfTheFile) {
  const std::string file = join({"0",   "SECTION",
                                 "2",   "HEADER",
                                 "9",   "$ACADVER",
                                 "1",   "AC1015",
                                 "9",   "$HANDSEED",
                                 "5",   "300",
                                 "0",   "ENDSEC",
                                 "0",   "SECTION",
                                 "2",   "ENTITIES",
                                 "0",   "MYTHING",
                                 "5",   "101",
                                 "100", "AcDbEntity",
                                 "8",   "0",
                                 "390", "F0",
                                 "100", "AcDbMyThing",
                                 "340", "103",
                                 "340", "Standard",
                                 "360", "2FF",
                                 "0",   "ENDSEC",
                                 "0",   "SECTION",
                                 "2",   "OBJECTS",
                                 "0",   "DICTIONARY",
                                 "5",   "C",
                                 "330", "0",
                                 "100", "AcDbDictionary",
                                 "3",   "MYDATA",
                                 "350", "103",
                                 "3",   "GONE",
                                 "350", "2FE",
                                 "0",   "MYRECORD",
                                 "5",   "103",
                                 "330", "C",
                                 "100", "AcDbMyRecord",
                                 "330", "2FD",
                                 "0",   "ENDSEC",
                                 "0",   "EOF"});
  auto read = readDxfText(file);
  ASSERT_TRUE(read);
  std::vector<DxfRecord> written = recordsOf(dxfTextOf(*read));
  std::set<std::string> handles;
  for (const DxfRecord& record : written) {
    std::string own = record.type == "DIMSTYLE" ? record.value(105) : record.value(5);
    if (!own.empty()) handles.insert(own);
  }
  const DxfRecord* thing = firstOf(written, "MYTHING");
  ASSERT_NE(thing, nullptr);
  std::vector<std::string> references;
  for (const DxfRecord& record : written) {
    for (const Group& group : record.groups) {
      bool reference = (group.code >= 320 && group.code <= 369) || (group.code >= 390 && group.code <= 399);
      if (!reference || group.value == "0") continue;
      EXPECT_EQ(handles.count(group.value), 1u) << record.type << " group " << group.code << " " << group.value;
      if (record.type == "MYTHING" && group.code != 330) references.push_back(group.value);
    }
  }
  EXPECT_EQ(references, (std::vector<std::string>{"103"})) << "the record it names stays";
}

// Binary DXF of R13 on: two-byte codes, text ending with a zero byte, reals of eight bytes.
class BinaryDxf {
 public:
  BinaryDxf() : bytes_("AutoCAD Binary DXF\r\n\x1a", 21) { bytes_.push_back('\0'); }
  BinaryDxf& text(int code, const std::string& value) {
    putCode(code);
    bytes_ += value;
    bytes_.push_back('\0');
    return *this;
  }
  BinaryDxf& real(int code, double value) {
    putCode(code);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  void putCode(int code) {
    bytes_.push_back(static_cast<char>(code & 0xFF));
    bytes_.push_back(static_cast<char>(code >> 8));
  }
  std::string bytes_;
};

TEST_F(DxfPeerFiles, ControlCharactersOfBinaryTextAreKeptAsATextFileWritesThem) {
  BinaryDxf file;
  file.text(0, "SECTION")
      .text(2, "HEADER")
      .text(9, "$ACADVER")
      .text(1, "AC1021")
      .text(9, "$MYNOTE")
      .text(1, "a\nb")
      .text(0, "ENDSEC")
      .text(0, "SECTION")
      .text(2, "ENTITIES");
  file.text(0, "TEXT")
      .text(100, "AcDbEntity")
      .text(8, "0")
      .text(100, "AcDbText")
      .real(10, 1)
      .real(20, 2)
      .real(30, 0)
      .real(40, 2.5)
      .text(1, "two\nlines");
  file.text(0, "MYTHING").text(100, "AcDbEntity").text(8, "0").text(100, "AcDbMyThing").text(1, "kept\r\ntext");
  file.text(0, "ENDSEC").text(0, "EOF");
  auto read = readDxfText(file.bytes());
  ASSERT_TRUE(read);
  auto ids = modelSpace(*read);
  ASSERT_EQ(ids.size(), 2u);
  {
    Opened<AcDbText> text(ids[0]);
    ASSERT_TRUE(text.get());
    EXPECT_EQ(std::u16string(text->textStringConst()), u"two\nlines");
  }
  // Both forms a save writes open again with the same text.
  ScratchDir dir;
  for (const char* name : {"copy.dxf", "copy.dwg"}) {
    SCOPED_TRACE(name);
    ASSERT_EQ(hostcad::files::saveDrawing(*read, dir.path(name)), std::nullopt);
    std::string error;
    auto again = hostcad::files::openDrawing(dir.path(name), error);
    ASSERT_TRUE(again) << error;
    std::vector<DxfRecord> records = recordsOf(dxfTextOf(*again));
    const DxfRecord* kept = firstOf(records, "MYTHING");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->value(1), "kept^M^Jtext");
    const DxfRecord* text = firstOf(records, "TEXT");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->value(1), "two^Jlines");
  }
}

TEST_F(DxfPeerFiles, ASubnormalRealIsSavedAsZeroSoTheFileOpensAgain) {
  const double tiny = 5e-324;
  append(*database, new AcDbLine({tiny, 1, 0}, {2, 3, 0}));
  BinaryDxf file;
  file.text(0, "SECTION")
      .text(2, "ENTITIES")
      .text(0, "MYTHING")
      .text(100, "AcDbEntity")
      .text(8, "0")
      .text(100, "AcDbMyThing")
      .real(40, tiny)
      .text(0, "ENDSEC")
      .text(0, "EOF");
  auto binary = readDxfText(file.bytes());
  ASSERT_TRUE(binary);
  for (AcDbDatabase* drawing : {database.get(), binary.get()}) {
    std::string text = dxfTextOf(*drawing);
    auto again = readDxfText(text);
    ASSERT_TRUE(again);
    EXPECT_EQ(text.find("e-324"), std::string::npos);
    EXPECT_EQ(modelSpace(*again).size(), 1u);
  }
}

}  // namespace
