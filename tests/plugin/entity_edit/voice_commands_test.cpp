// The host's editing commands and the view queries at work on voice marks, with the input a
// user would type.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/db_block_table.h"
#include "cad/ed_coordinates.h"
#include "cad/ed_input.h"
#include "cad/ed_selection.h"
#include "commands/host_commands.h"
#include "commands/view_direction.h"
#include "editor/command_loop.h"
#include "editor/coordinate_systems.h"
#include "editor/system_variables.h"
#include "gfx/view.h"
#include "mark_fixture.h"
#include "scripted_input.h"

namespace {

// The commands under test read and change settings beyond the drawing: pick box, space, view and
// coordinate system. SetUp brings these back to one known start, and one test also calls it
// between its cases.
class VoiceCommands : public MarkDrawing {
 protected:
  static void SetUpTestSuite() {
    MarkDrawing::SetUpTestSuite();
    hostcad::commands::registerHostCommands();
  }
  void SetUp() override {
    MarkDrawing::SetUp();
    // A pick box of 13 drawing units in the default view.
    hostcad::editor::setSysVar(u"PICKBOX", short(1));
    hostcad::editor::setSysVar(u"TILEMODE", short(1));
    hostcad::gfx::currentView() = hostcad::gfx::View();
    hostcad::editor::setCurrentUcs(hostcad::editor::Ucs());
  }
  void TearDown() override {
    hostcad::gfx::forgetView(&document);
    hostcad::editor::forgetUcs(&document);
    MarkDrawing::TearDown();
  }

  // Runs the command with the answers and returns what it printed.
  static std::string run(const std::string& command, std::deque<std::string> answers) {
    // The answers are queued before the command starts, since it reads them as it runs. A command
    // that fails is recorded with EXPECT, because ASSERT cannot be used in a function that returns
    // a value.
    feed(std::move(answers));
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(hostcad::editor::runCommand(command));
    return ::testing::internal::GetCapturedStdout();
  }

  AcDbObjectId markAt(const AcGePoint3d& at, double radius = 5) {
    return addMark([&](PelloxVoice& m) {
      m.position = at;
      m.iconRadius = radius;
    });
  }

  struct Placement {
    AcGePoint3d position;
    double iconRadius;
    AcGeVector3d textDirection;
  };
  static Placement snapshot(AcDbObjectId id) {
    OpenMark mark(id, AcDb::kForRead, true);
    return {mark->position, mark->iconRadius, mark->textDirection};
  }
};

TEST_F(VoiceCommands, EraseLeavesTheMarkThatIsNotErasable) {
  AcDbObjectId erasable = markAt({0, 0, 0});
  AcDbObjectId kept = addMark([](PelloxVoice& m) {
    m.position.set(100, 0, 0);
    m.iconRadius = 5;
    m.erasable = false;
  });
  // The window holds both circles, which together reach from -5 to 105 in x, and the empty answer
  // ends the selection. So the mark that stays was selected and refused, not missed.
  std::string shown = run("ERASE", {"W", "-50,-50", "150,50", ""});
  EXPECT_TRUE(erasable.isErased());
  EXPECT_FALSE(kept.isErased());
  EXPECT_NE(shown.find("1 object(s) could not be erased."), std::string::npos) << shown;
}

TEST_F(VoiceCommands, MoveRotateAndScaleGoThroughTheMarksTransform) {
  AcDbObjectId id = markAt({1000, 0, 0});
  run("MOVE", {"1000,0", "", "0,0", "5,5"});
  EXPECT_TRUE(snapshot(id).position.isEqualTo({1005, 5, 0}));
  run("SCALE", {"1005,5", "", "1005,5", "2"});
  EXPECT_DOUBLE_EQ(snapshot(id).iconRadius, 10);
  run("ROTATE", {"1005,5", "", "1005,5", "90"});
  // The scaling before has stretched the direction to length 2, so the quarter turn takes 2,0,0 to
  // 0,2,0. Both commands use the mark's position as base point, which keeps it at 1005,5.
  EXPECT_TRUE(snapshot(id).textDirection.isEqualTo({0, 2, 0}));
  EXPECT_TRUE(snapshot(id).position.isEqualTo({1005, 5, 0}));
}

TEST_F(VoiceCommands, TheGripOfAMarkIsItsPosition) {
  AcDbObjectId id = markAt({1000, 0, 0});
  std::string shown = run("GRIPEDIT", {"1000,0", "900,0", "1000,0", "1010,3"});
  EXPECT_NE(shown.find("No grip there."), std::string::npos);
  EXPECT_TRUE(snapshot(id).position.isEqualTo({1010, 3, 0}));
}

TEST_F(VoiceCommands, ListTakesThePickFirstSetOfSelect) {
  addMark([](PelloxVoice& m) {
    m.position.set(500, 0, 0);
    m.remark = _T("第一");
  });
  run("SELECT", {"500,0", ""});
  // LIST gets no answers here, so what it prints can come only from the set that SELECT left.
  std::string shown = run("LIST", {});
  EXPECT_NE(shown.find("热点链接[1][第一]"), std::string::npos) << shown;
  // The set was the next command's only: a later LIST asks again.
  shown = run("LIST", {"^C"});
  EXPECT_EQ(shown.find("热点链接"), std::string::npos) << shown;
}

TEST_F(VoiceCommands, TheMarkFilterLetsOnlyMarksIntoASingleSelection) {
  AcDbObjectId first = markAt({0, 0, 0});
  AcDbObjectId second = markAt({40, 0, 0});
  run("LINE", {"-20,-20", "60,20", ""});
  resbuf* filter = acutBuildList(RTDXF0, _T("PELLOXVOICE"), 0);
  // The first step catches nothing that passes the filter, so the selection goes on; the
  // window of the second step ends it.
  feed({"-20,-20", "W", "-50,-50", "100,50", "unread"});
  ::testing::internal::CaptureStdout();
  ads_name set;
  ASSERT_EQ(acedSSGet(_T(":S"), nullptr, nullptr, filter, set), RTNORM);
  ::testing::internal::GetCapturedStdout();
  Adesk::Int32 length = 0;
  ASSERT_EQ(acedSSLength(set, &length), RTNORM);
  ASSERT_EQ(length, 2);
  AcDbObjectId ids[2];
  for (int i = 0; i < 2; ++i) {
    ads_name member;
    ASSERT_EQ(acedSSName(set, i, member), RTNORM);
    ASSERT_EQ(acdbGetObjectId(ids[i], member), Acad::eOk);
  }
  EXPECT_EQ(ids[0], first);
  EXPECT_EQ(ids[1], second);
  EXPECT_EQ(acedSSFree(set), RTNORM);
  EXPECT_EQ(acedSSLength(set, &length), RTERROR);
  acutRelRb(filter);
}

TEST_F(VoiceCommands, ThePointOfARotatedUcsComesBackInWorldCoordinates) {
  run("UCS", {"Z", "90"});
  feed({"10,0"});
  ads_point picked, world;
  ASSERT_EQ(acedGetPoint(nullptr, _T("\nPoint: "), picked), RTNORM);
  resbuf fromUcs{nullptr, RTSHORT, {}}, toWorld{nullptr, RTSHORT, {}};
  // 1 stands for the current UCS and 0 for the world. Turned 90 degrees about Z, the UCS has its X
  // axis along world Y, so the typed 10,0 is 0,10 in the world.
  fromUcs.resval.rint = 1;
  toWorld.resval.rint = 0;
  ASSERT_EQ(acedTrans(picked, &fromUcs, &toWorld, 0, world), RTNORM);
  EXPECT_NEAR(world[0], 0, 1e-12);
  EXPECT_NEAR(world[1], 10, 1e-12);
  run("UCS", {"Previous"});
  EXPECT_TRUE(hostcad::editor::currentUcs().isWorld());
}

struct DirectionCase {
  const char* name;
  std::vector<std::pair<std::string, std::deque<std::string>>> commands;
  AcGeVector3d expected;
};

TEST_F(VoiceCommands, TheTextDirectionFollowsTheViewOutsidePaperSpace) {
  const double r = std::sqrt(0.5);
  DirectionCase cases[] = {
      {"plan view", {}, {1, 0, 0}},
      {"twisted a quarter turn", {{"DVIEW", {"", "TW", "90", ""}}}, {0, -1, 0}},
      {"seen from 1,1,1", {{"VPOINT", {"1,1,1"}}}, {-r, r, 0}},
      {"paper space", {{"DVIEW", {"", "TW", "90", ""}}, {"SETVAR", {"TILEMODE", "0"}}}, {1, 0, 0}},
      {"a viewport of a layout",
       {{"DVIEW", {"", "TW", "90", ""}}, {"SETVAR", {"TILEMODE", "0"}}, {"MSPACE", {}}},
       {0, -1, 0}},
  };
  for (const DirectionCase& c : cases) {
    SetUp();
    for (const auto& [command, answers] : c.commands) run(command, answers);
    EXPECT_TRUE(iconTextDirection().isEqualTo(c.expected))
        << c.name << ": " << iconTextDirection().x << "," << iconTextDirection().y;
  }
}

TEST_F(VoiceCommands, AnUnreadableViewGivesTheWorldXDirection) {
  // With this twist a readable view would give 0,-1,0, so the 1,0,0 expected below can only be the
  // fallback.
  run("DVIEW", {"", "TW", "90", ""});
  AcDbDatabase empty(false);
  acdbHostApplicationServices()->setWorkingDatabase(&empty);
  AcGeVector3d direction(0, 0, 0);
  // True does not mean that a view was found: a database built without default contents also
  // answers true and leaves the direction at zero. A null database answers false.
  EXPECT_TRUE(readActiveViewDirection(&empty, direction));
  EXPECT_TRUE(direction.isZeroLength());
  EXPECT_TRUE(getViewDirection().isZeroLength());
  EXPECT_TRUE(iconTextDirection().isEqualTo({1, 0, 0}));
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), &empty);
  EXPECT_FALSE(readActiveViewDirection(nullptr, direction));
}

TEST_F(VoiceCommands, AnAppendToASpaceThatCannotBeOpenedDeletesTheEntity) {
  AcDbObject* space = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(space, database.currentSpaceId(), AcDb::kForWrite), Acad::eOk);
  int before = database.objectCount();
  AcDbObjectId id;
  AcDbHandle handle(7, 7);
  // The space is held open for write, so the append cannot open it. The mark is handed over even
  // then, and the handle starts as 7,7 to show that the failure clears it.
  EXPECT_FALSE(appendToCurrentSpace(&database, new PelloxVoice, id, handle));
  EXPECT_TRUE(handle.isNull());
  EXPECT_EQ(database.objectCount(), before);
  // Closed first, so that the null result on the next line comes from the null argument and not
  // from the open space.
  space->close();
  EXPECT_EQ(openCurrentSpace(AcDb::kForRead, nullptr), nullptr);
}

}  // namespace
