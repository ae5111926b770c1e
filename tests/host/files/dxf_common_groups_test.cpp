#include "files/dxf_common_groups.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hostcad::db::Groups;

struct Case {
  const char* name;
  const char* type;
  Groups record;
  Groups gathered;
};

const Case kCases[] = {
    {"nothing late",
     "LINE",
     {{5, "1F"}, {100, "AcDbEntity"}, {8, "A"}, {100, "AcDbLine"}, {10, "1"}, {20, "2"}},
     {{5, "1F"}, {100, "AcDbEntity"}, {8, "A"}, {100, "AcDbLine"}, {10, "1"}, {20, "2"}}},
    {"a layer and a colour after the line's marker",
     "LINE",
     {{100, "AcDbEntity"}, {100, "AcDbLine"}, {10, "1"}, {8, "A"}, {20, "2"}, {62, "3"}, {1001, "APP"}, {8, "x"}},
     {{100, "AcDbEntity"}, {8, "A"}, {62, "3"}, {100, "AcDbLine"}, {10, "1"}, {20, "2"}, {1001, "APP"}, {8, "x"}}},
    {"the common part's own layer stays and a late linetype joins it",
     "CIRCLE",
     {{100, "AcDbEntity"}, {8, "A"}, {100, "AcDbCircle"}, {8, "B"}, {6, "DASHED"}, {40, "1"}},
     {{100, "AcDbEntity"}, {8, "A"}, {6, "DASHED"}, {100, "AcDbCircle"}, {8, "B"}, {40, "1"}}},
    {"of two late layers the first moves",
     "ARC",
     {{100, "AcDbEntity"}, {100, "AcDbCircle"}, {8, "B"}, {40, "1"}, {8, "C"}, {100, "AcDbArc"}, {50, "0"}},
     {{100, "AcDbEntity"}, {8, "B"}, {100, "AcDbCircle"}, {40, "1"}, {8, "C"}, {100, "AcDbArc"}, {50, "0"}}},
    {"a module's record is left as it is",
     "PELLOXVOICE",
     {{100, "AcDbEntity"}, {100, "PelloxVoice"}, {8, "own"}, {62, "7"}},
     {{100, "AcDbEntity"}, {100, "PelloxVoice"}, {8, "own"}, {62, "7"}}},
    {"no marker of its own",
     "LINE",
     {{100, "AcDbEntity"}, {10, "1"}, {8, "A"}},
     {{100, "AcDbEntity"}, {10, "1"}, {8, "A"}}},
};

class CommonGroups : public ::testing::TestWithParam<Case> {};

TEST_P(CommonGroups, MoveIntoTheCommonPartInTheirOrder) {
  const Case& c = GetParam();
  Groups groups = c.record;
  hostcad::files::gatherCommonGroups(c.type, groups);
  EXPECT_EQ(groups, c.gathered);
}

INSTANTIATE_TEST_SUITE_P(Records, CommonGroups, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
