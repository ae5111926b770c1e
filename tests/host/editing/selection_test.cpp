#include <gtest/gtest.h>

#include <array>

#include "cad/db_block_table.h"
#include "cad/ed_command_stack.h"
#include "cad/ed_selection.h"
#include "cad/rx_dictionary.h"
#include "drawing_fixture.h"
#include "editor/command_loop.h"
#include "editor/open_object.h"
#include "editor/selection_filter.h"
#include "editor/selection_sets.h"
#include "scripted_input.h"

namespace {

using hostcad::editor::Selection;

class SelectionSets : public Drawing {
 protected:
  // The members of a set made by acedSSGet with the answers given; none when it failed.
  static std::optional<Selection> select(const ACHAR* mode, std::deque<std::string> answers,
                                         const resbuf* filter = nullptr, const void* p1 = nullptr,
                                         const void* p2 = nullptr, int* code = nullptr) {
    // The answers must be queued before acedSSGet runs, since it reads them while it prompts. The
    // prompts themselves are captured to keep them out of the test output.
    feed(std::move(answers));
    ::testing::internal::CaptureStdout();
    ads_name set;
    int answer = acedSSGet(mode, p1, p2, filter, set);
    ::testing::internal::GetCapturedStdout();
    // Stored before the early return, so a caller learns the reason for a failure too.
    if (code != nullptr) *code = answer;
    if (answer != RTNORM) return std::nullopt;
    Selection members;
    Adesk::Int32 length = 0;
    acedSSLength(set, &length);
    // The ids are copied out of the set, so the result stays usable after the set is freed below.
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name entity;
      AcDbObjectId id;
      EXPECT_EQ(acedSSName(set, i, entity), RTNORM);
      EXPECT_EQ(acdbGetObjectId(id, entity), Acad::eOk);
      members.push_back(id);
    }
    EXPECT_EQ(acedSSFree(set), RTNORM);
    return members;
  }
};

TEST_F(SelectionSets, StepsAddAndRemoveUntilEnter) {
  AcDbObjectId a = line({0, 0, 0}, {10, 0, 0});
  AcDbObjectId b = line({0, 100, 0}, {10, 100, 0});
  AcDbObjectId c = circle({200, 0, 0}, 5);
  struct Case {
    const char* name;
    std::deque<std::string> answers;
    Selection expected;
  } cases[] = {
      {"picks", {"5,0", "200,5", ""}, {a, c}},
      {"a pick on nothing opens a window", {"-50,-50", "20,120", ""}, {a, b}},
      {"right to left is a crossing", {"5,50", "-5,-5", ""}, {a}},
      {"window", {"W", "-1,-1", "11,101", ""}, {a, b}},
      {"crossing", {"C", "5,-1", "300,1", ""}, {a, c}},
      {"all, then remove one", {"ALL", "R", "0,100", ""}, {a, c}},
      {"remove, then add again", {"ALL", "R", "5,0", "A", "5,0", ""}, {b, c, a}},
      {"last", {"L", ""}, {c}},
      {"a duplicate counts once", {"5,0", "5,0", ""}, {a}},
      {"all twice keeps the first order", {"200,5", "ALL", "ALL", ""}, {c, a, b}},
      {"all removed, then one added", {"ALL", "R", "ALL", "A", "0,100", ""}, {b}},
      {"a removed one removed again", {"ALL", "R", "5,0", "5,0", "A", "200,5", ""}, {b, c}},
      {"nonsense is refused", {"nonsense", "5,0", ""}, {a}},
  };
  for (const Case& k : cases) EXPECT_EQ(select(nullptr, k.answers), k.expected) << k.name;
}

TEST_F(SelectionSets, EscCancelsAndNothingSelectedIsAnError) {
  line({0, 0, 0}, {10, 0, 0});
  int code = 0;
  // Esc throws away the line already picked: the answer is RTCAN and there is no set.
  EXPECT_FALSE(select(nullptr, {"5,0", "^C"}, nullptr, nullptr, nullptr, &code));
  EXPECT_EQ(code, RTCAN);
  // Enter with nothing picked is an error, not an empty set.
  EXPECT_FALSE(select(nullptr, {""}, nullptr, nullptr, nullptr, &code));
  EXPECT_EQ(code, RTERROR);
  // Running out of answers counts as a cancel, whereas the unknown mode below is an error.
  EXPECT_FALSE(select(nullptr, {}, nullptr, nullptr, nullptr, &code));
  EXPECT_EQ(code, RTCAN);
  EXPECT_FALSE(select(u"NOSUCHMODE", {}, nullptr, nullptr, nullptr, &code));
  EXPECT_EQ(code, RTERROR);
}

TEST_F(SelectionSets, ASingleSelectionEndsAfterTheFirstStepThatCatchesSomething) {
  AcDbObjectId a = line({0, 0, 0}, {10, 0, 0});
  AcDbObjectId b = line({0, 100, 0}, {10, 100, 0});
  EXPECT_EQ(select(u":S", {"5,0", "0,100"}), Selection({a}));
  // Single means one successful step, not one entity: the window catches both lines at once, and
  // the last answer is never asked for.
  EXPECT_EQ(select(u":S", {"W", "-1,-1", "11,101", "unread"}), Selection({a, b}));
  // The first window is empty, so the selection goes on and the pick at (5,100) ends it. The mode
  // is also accepted in lower case.
  EXPECT_EQ(select(u":s", {"W", "500,500", "600,600", "5,100"}), Selection({b}));
}

TEST_F(SelectionSets, ModesWithoutPromptsAndThePreviousSet) {
  AcDbObjectId a = line({0, 0, 0}, {10, 0, 0});
  AcDbObjectId c = circle({200, 0, 0}, 5);
  // The corners are passed as arguments, so no answers are needed. The box covers y from -1 to 1
  // and the circle reaches from -5 to 5, so a window misses the circle and a crossing takes it.
  ads_point corner1 = {-1, -1, 0}, corner2 = {250, 1, 0};
  EXPECT_EQ(select(u"W", {}, nullptr, corner1, corner2), Selection({a}));
  EXPECT_EQ(select(u"C", {}, nullptr, corner1, corner2), Selection({a, c}));
  // Depends on the line above: P repeats the set made last. The L that follows replaces it, so the
  // P after that gives only c.
  EXPECT_EQ(select(u"P", {}), Selection({a, c}));
  EXPECT_EQ(select(u"L", {}), Selection({c}));
  EXPECT_EQ(select(nullptr, {"P", ""}), Selection({c}));
  EXPECT_EQ(select(u"X", {}), Selection({a, c}));
}

TEST_F(SelectionSets, XFindsEveryLayoutsEntitiesAndThePromptOnlyTheCurrentSpace) {
  AcDbObjectId model = line({0, 0, 0}, {10, 0, 0});
  // With TILEMODE 0 the current space is paper, so the next line is appended there.
  hostcad::editor::setSysVar(u"TILEMODE", short(0));
  AcDbObjectId paper = line({0, 0, 0}, {10, 0, 0});
  EXPECT_EQ(select(nullptr, {"ALL", ""}), Selection({paper}));
  EXPECT_EQ(select(u"X", {}), Selection({model, paper}));
  hostcad::editor::setSysVar(u"TILEMODE", short(1));
}

TEST_F(SelectionSets, FiltersByTypeLayerAndColour) {
  AcDbObjectId a = line({0, 0, 0}, {10, 0, 0});
  AcDbObjectId c = circle({200, 0, 0}, 5);
  {
    // The block ends the write open before the selections below need to read the circle.
    hostcad::editor::OpenObject<AcDbEntity> red(c, AcDb::kForWrite);
    red->setColorIndex(1);
  }
  // Each row owns its filter list, which the loop releases. Type names ignore case, a comma
  // separates alternatives, and all the pairs of a list must match: "*" with colour 1 leaves only
  // the circle.
  struct Case {
    resbuf* filter;
    Selection expected;
  } cases[] = {
      {acutBuildList(RTDXF0, u"CIRCLE", 0), {c}},
      {acutBuildList(RTDXF0, u"line", 0), {a}},
      {acutBuildList(RTDXF0, u"ARC,LINE", 0), {a}},
      {acutBuildList(RTDXF0, u"*", 62, 1, 0), {c}},
      {acutBuildList(8, u"0", 0), {a, c}},
      {acutBuildList(8, u"NOSUCHLAYER", 0), {}},
      {acutBuildList(RTDXF0, u"PELLOXVOICE", 0), {}},
  };
  for (Case& k : cases) {
    std::optional<Selection> got = select(u"X", {}, k.filter);
    // value_or lets a failed call count as the empty selection, so rows that match nothing need no
    // special case. The loop variable must be a reference, because the row number in the message
    // comes from its address.
    EXPECT_EQ(got.value_or(Selection()), k.expected) << &k - cases;
    acutRelRb(k.filter);
  }
}

TEST_F(SelectionSets, WildcardsOfFilters) {
  using hostcad::editor::matchesWildcard;
  struct Case {
    const char16_t* text;
    const char16_t* pattern;
    bool matches;
  } cases[] = {{u"PELLOXVOICE", u"PELLOXVOICE", true},
               {u"PELLOXVOICE", u"pelloxvoice", true},
               {u"PELLOXVOICE", u"PELLOX", false},
               {u"PELLOXVOICE", u"PELLOX*", true},
               {u"LINE", u"L?NE", true},
               {u"LINE", u"L?E", false},
               {u"CIRCLE", u"LINE,CIRCLE", true},
               {u"ARC", u"LINE,CIRCLE", false},
               {u"", u"*", true},
               {u"ABAB", u"*AB", true}};
  for (const Case& k : cases) EXPECT_EQ(matchesWildcard(k.text, k.pattern), k.matches) << "pattern";
}

TEST_F(SelectionSets, NamesOfSetsAndEntities) {
  AcDbObjectId a = line({0, 0, 0}, {10, 0, 0});
  AcDbObjectId b = line({0, 100, 0}, {10, 100, 0});
  ads_name ea, eb, set, same;
  ASSERT_EQ(acdbGetAdsName(ea, a), Acad::eOk);
  ASSERT_EQ(acdbGetAdsName(eb, b), Acad::eOk);
  // Without a set to add to, acedSSAdd makes a new one and writes its name to the last argument.
  ASSERT_EQ(acedSSAdd(ea, nullptr, set), RTNORM);
  EXPECT_EQ(acedSSAdd(eb, set, same), RTNORM);
  // Adding a member again succeeds but changes nothing: the length below is 2, not 3, and the name
  // returned is still that of the same set.
  EXPECT_EQ(acedSSAdd(eb, set, same), RTNORM);
  EXPECT_EQ(same[0], set[0]);
  Adesk::Int32 length = 0;
  EXPECT_EQ(acedSSLength(set, &length), RTNORM);
  EXPECT_EQ(length, 2);
  EXPECT_EQ(acedSSMemb(eb, set), RTNORM);
  EXPECT_EQ(acedSSDel(eb, set), RTNORM);
  EXPECT_EQ(acedSSMemb(eb, set), RTERROR);
  EXPECT_EQ(acedSSDel(eb, set), RTERROR);
  ads_name member;
  // Only one member is left after the deletion, so index 1 is just past the end.
  EXPECT_EQ(acedSSName(set, 1, member), RTERROR);
  EXPECT_EQ(acedSSName(set, -1, member), RTERROR);
  // An entity's name is no set's name, and a freed set is gone.
  EXPECT_EQ(acedSSLength(ea, &length), RTERROR);
  EXPECT_EQ(acedSSFree(set), RTNORM);
  EXPECT_EQ(acedSSFree(set), RTERROR);
  EXPECT_EQ(acedSSLength(set, &length), RTERROR);

  ads_name empty;
  // With neither entity nor set the call makes an empty set, which is valid and has length 0.
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, empty), RTNORM);
  EXPECT_EQ(acedSSLength(empty, &length), RTNORM);
  EXPECT_EQ(length, 0);
  acedSSFree(empty);

  ads_name last;
  // The last entity is the one appended last to the drawing, whatever was done with the sets.
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  AcDbObjectId id;
  ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
  EXPECT_EQ(id, b);
}

TEST_F(SelectionSets, AddDeleteAndMemberKeepTheSetsOrderThroughManyCalls) {
  std::vector<AcDbObjectId> lines;
  for (int i = 0; i < 600; ++i) lines.push_back(line({0, i * 1.0, 0}, {10, i * 1.0, 0}));
  auto nameOf = [](AcDbObjectId id) {
    ads_name name;
    acdbGetAdsName(name, id);
    return std::array<std::intptr_t, 2>{name[0], name[1]};
  };
  auto members = [](const ads_name set) {
    Selection found;
    Adesk::Int32 length = 0;
    EXPECT_EQ(acedSSLength(set, &length), RTNORM);
    for (Adesk::Int32 i = 0; i < length; ++i) {
      ads_name entity;
      AcDbObjectId id;
      EXPECT_EQ(acedSSName(set, i, entity), RTNORM);
      acdbGetObjectId(id, entity);
      found.push_back(id);
    }
    return found;
  };
  ads_name set, same;
  ASSERT_EQ(acedSSAdd(nullptr, nullptr, set), RTNORM);
  for (AcDbObjectId id : lines) ASSERT_EQ(acedSSAdd(nameOf(id).data(), set, same), RTNORM);
  // Every third goes; a member asked about between the deletions is there until it goes.
  Selection expected;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    auto name = nameOf(lines[i]);
    EXPECT_EQ(acedSSMemb(name.data(), set), RTNORM);
    if (i % 3 == 0) {
      EXPECT_EQ(acedSSDel(name.data(), set), RTNORM);
      EXPECT_EQ(acedSSMemb(name.data(), set), RTERROR);
    } else {
      expected.push_back(lines[i]);
    }
  }
  EXPECT_EQ(members(set), expected);
  // Added again, the deleted ones come last, in the order added; members already in stay put.
  for (std::size_t i = lines.size(); i-- > 0;) EXPECT_EQ(acedSSAdd(nameOf(lines[i]).data(), set, same), RTNORM);
  for (std::size_t i = lines.size(); i-- > 0;) {
    if (i % 3 == 0) expected.push_back(lines[i]);
  }
  EXPECT_EQ(members(set), expected);
  // Deleting the last and then the first leaves the rest in order, read by place at once.
  EXPECT_EQ(acedSSDel(nameOf(expected.back()).data(), set), RTNORM);
  EXPECT_EQ(acedSSDel(nameOf(expected.front()).data(), set), RTNORM);
  ads_name first;
  ASSERT_EQ(acedSSName(set, 0, first), RTNORM);
  std::array<std::intptr_t, 2> firstName{first[0], first[1]};
  EXPECT_EQ(firstName, nameOf(expected[1]));
  EXPECT_EQ(members(set), Selection(expected.begin() + 1, expected.end() - 1));
  acedSSFree(set);
}

TEST_F(SelectionSets, TheNameOfAnEntityOfAClosedDrawingNamesNothing) {
  ads_name name;
  ASSERT_EQ(acdbGetAdsName(name, line({0, 0, 0}, {10, 0, 0})), Acad::eOk);
  // Run by hand so that the database is no longer the working one when it is destroyed. The
  // framework calls TearDown once more after the test, so it must bear running twice.
  TearDown();
  database.reset();
  AcDbObjectId id;
  EXPECT_EQ(acdbGetObjectId(id, name), Acad::eInvalidInput);
  EXPECT_TRUE(id.isNull());
  ads_name set;
  EXPECT_EQ(acedSSAdd(name, nullptr, set), RTERROR);
}

// Commands registered for the test: one that takes the pick-first set and one that does not.
std::optional<Selection>& selectedByCommand() {
  // Commands take no arguments and return nothing, so the result travels through this shared
  // object.
  static std::optional<Selection> selected;
  return selected;
}

void selectingCommand() {
  // If acedSSGet has to prompt, it meets Esc at once and fails. A result therefore means that the
  // pick-first set was used.
  feed({"^C"});
  ads_name set;
  // Clears the result of the previous run, which would otherwise look like a success when this one
  // is cancelled.
  selectedByCommand().reset();
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, set) != RTNORM) return;
  Selection members;
  Adesk::Int32 length = 0;
  acedSSLength(set, &length);
  for (Adesk::Int32 i = 0; i < length; ++i) {
    ads_name entity;
    AcDbObjectId id;
    acedSSName(set, i, entity);
    acdbGetObjectId(id, entity);
    members.push_back(id);
  }
  acedSSFree(set);
  selectedByCommand() = members;
}

TEST_F(SelectionSets, ThePickFirstSetGoesOnlyToTheNextCommandThatAsksForIt) {
  auto* stack = AcEdCommandStack::cast(acrxSysRegistry()->at(ACRX_COMMAND_DOCK));
  ASSERT_NE(stack, nullptr);
  // The two commands run the same function and differ only in ACRX_CMD_USEPICKSET, so that flag
  // alone decides whether the pick-first set is offered.
  stack->addCommand(u"SELTEST", u"TAKESPICKFIRST", u"TAKESPICKFIRST", ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET,
                    selectingCommand);
  stack->addCommand(u"SELTEST", u"ASKSALWAYS", u"ASKSALWAYS", ACRX_CMD_MODAL, selectingCommand);
  AcDbObjectId a = line({0, 0, 0}, {10, 0, 0});
  ads_name ea, set;
  acdbGetAdsName(ea, a);
  acedSSAdd(ea, nullptr, set);

  acedSSSetFirst(set, nullptr);
  ::testing::internal::CaptureStdout();
  hostcad::editor::runCommand("TAKESPICKFIRST");
  EXPECT_EQ(selectedByCommand(), Selection({a}));
  hostcad::editor::runCommand("TAKESPICKFIRST");
  EXPECT_FALSE(selectedByCommand());  // taken already: it asked, and was cancelled

  // Set again because the first command used it up. ASKSALWAYS does not take it, yet the set is
  // gone for the command after it.
  acedSSSetFirst(set, nullptr);
  hostcad::editor::runCommand("ASKSALWAYS");
  EXPECT_FALSE(selectedByCommand());
  hostcad::editor::runCommand("TAKESPICKFIRST");
  EXPECT_FALSE(selectedByCommand());  // it lapsed with the command before
  ::testing::internal::GetCapturedStdout();
  acedSSFree(set);
  // The command stack comes from the system registry and outlives this test, so the group is
  // removed again.
  stack->removeGroup(u"SELTEST");
}

}  // namespace
