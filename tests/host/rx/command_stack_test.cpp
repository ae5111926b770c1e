/*
 * Checks the rules by which commands are added, looked up and removed, on a fresh local stack in
 * each test. A command has a global and a local name within a named group; names and groups are
 * compared without regard to case, and the handler's address tells which command a lookup found.
 */
#include "cad/ed_command_stack.h"

#include <gtest/gtest.h>

namespace {

void handlerA() {}
void handlerB() {}

TEST(CommandStack, NamesMatchWithoutRegardToCase) {
  AcEdCommandStack stack;
  ASSERT_EQ(stack.addCommand(u"GROUP", u"Zendra", u"LY", ACRX_CMD_MODAL, handlerA), Acad::eOk);
  for (const char16_t* typed : {u"Zendra", u"ZENDRA", u"zendra", u"LY", u"ly", u"_zendra"}) {
    const AcEdCommand* found = stack.lookupCmd(typed);
    ASSERT_NE(found, nullptr) << static_cast<int>(typed[0]);
    EXPECT_EQ(found->functionAddr(), handlerA);
  }
  EXPECT_EQ(stack.lookupCmd(u"_LY"), nullptr);  // an underscore asks for the global name only
  EXPECT_EQ(stack.lookupCmd(u"Zendr"), nullptr);
}

TEST(CommandStack, DuplicatesInAGroupAreRefusedAndGroupsGoWhole) {
  AcEdCommandStack stack;
  EXPECT_EQ(stack.addCommand(u"G1", u"ONE", u"ONE", 0, handlerA), Acad::eOk);
  // The global name alone makes this a duplicate: the group and name differ only in case, and the
  // different local name "uno" does not help.
  EXPECT_EQ(stack.addCommand(u"g1", u"one", u"uno", 0, handlerB), Acad::eDuplicateKey);
  EXPECT_EQ(stack.addCommand(u"G1", u"TWO", u"", 0, handlerB), Acad::eOk);
  EXPECT_EQ(stack.addCommand(u"G2", u"ONE", u"ONE", 0, handlerB), Acad::eOk);
  EXPECT_EQ(stack.addCommand(u"G2", u"", u"X", 0, handlerB), Acad::eInvalidInput);

  // The newer group's command shadows the older one of the same name.
  EXPECT_EQ(stack.lookupGlobalCmd(u"ONE")->functionAddr(), handlerB);
  // TWO was added with an empty local name, so the local lookup finds it by its global name.
  EXPECT_EQ(stack.lookupLocalCmd(u"TWO")->globalName(), std::u16string(u"TWO"));

  EXPECT_EQ(stack.removeGroup(u"g2"), Acad::eOk);
  // Removing the newer group uncovers the older command, which was only hidden.
  EXPECT_EQ(stack.lookupGlobalCmd(u"ONE")->functionAddr(), handlerA);
  EXPECT_EQ(stack.removeGroup(u"G2"), Acad::eKeyNotFound);
  EXPECT_EQ(stack.removeCmd(u"G1", u"two"), Acad::eOk);
  EXPECT_EQ(stack.lookupCmd(u"TWO"), nullptr);
  // G1 remains because it still holds ONE after TWO is removed.
  EXPECT_EQ(stack.groupCount(), 1);
}

}  // namespace
