/*
 * Registers runtime classes by name and checks their lookup, their parent links and the casts
 * built on them, then the services held in the system registry. Classes live in a global
 * dictionary, so each test deletes those it adds. A parent is given by name and is linked only
 * once a class of that name exists.
 */
#include <gtest/gtest.h>

#include "cad/db_entity.h"
#include "cad/rx_dictionary.h"
#include "db/host_classes.h"

namespace {

class Registered : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite, since the tests name AcDbEntity and AcDbObject
  // as parents.
  static void SetUpTestSuite() { hostcad::db::registerHostClasses(); }
};

TEST_F(Registered, ANewClassIsFoundByNameAndKnowsItsParent) {
  AcRxClass* cls = newAcRxClass(u"TestThing", u"AcDbEntity", 27, 50, 0x400, nullptr, u"TESTTHING", u"app");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(acrxClassDictionary->at(u"TestThing"), cls);
  EXPECT_EQ(cls->myParent(), AcDbEntity::desc());
  EXPECT_TRUE(cls->isDerivedFrom(AcDbObject::desc()));
  EXPECT_FALSE(AcDbEntity::desc()->isDerivedFrom(cls));
  int maintenance = 0;
  // The version is returned and the maintenance version goes into the argument: the 27 and 50
  // given at registration.
  EXPECT_EQ(cls->getClassVersion(maintenance), 27);
  EXPECT_EQ(maintenance, 50);
  EXPECT_EQ(std::u16string(cls->dxfName()), u"TESTTHING");

  // Registering the name again gives the class that is there.
  EXPECT_EQ(newAcRxClass(u"TestThing", u"AcDbObject", 1, 1, 0, nullptr, u"OTHER", u"other"), cls);
  deleteAcRxClass(cls);
  EXPECT_EQ(acrxClassDictionary->at(u"TestThing"), nullptr);
}

TEST_F(Registered, ParentsRegisteredLaterAreLinkedWhenTheHierarchyIsRebuilt) {
  AcRxClass* child = newAcRxClass(u"TestChild", u"TestParent", 0, 0, 0, nullptr, u"", u"");
  // The parent's name is unknown so far, so the link stays null until the hierarchy is rebuilt
  // after the parent is registered.
  EXPECT_EQ(child->myParent(), nullptr);
  AcRxClass* parent = newAcRxClass(u"TestParent", u"AcDbObject", 0, 0, 0, nullptr, u"", u"");
  acrxBuildClassHierarchy();
  EXPECT_EQ(child->myParent(), parent);
  // Deleting the parent first must clear the child's link, which would otherwise point to a
  // deleted class.
  deleteAcRxClass(parent);
  EXPECT_EQ(child->myParent(), nullptr);
  deleteAcRxClass(child);
}

TEST_F(Registered, CastChecksTheRuntimeClass) {
  AcRxDictionary dictionary;
  EXPECT_EQ(AcRxDictionary::cast(&dictionary), &dictionary);
  // A cast to a class the object does not derive from gives null, and so does casting null.
  EXPECT_EQ(AcRxClass::cast(&dictionary), nullptr);
  EXPECT_EQ(AcRxClass::cast(nullptr), nullptr);
  EXPECT_TRUE(dictionary.isKindOf(AcRxObject::desc()));
}

TEST(SystemRegistry, HoldsTheServicesModulesLookUp) {
  EXPECT_NE(AcRxDictionary::cast(acrxSysRegistry()->at(u"ClassDictionary")), nullptr);
  EXPECT_NE(acrxSysRegistry()->at(u"DynamicLinker"), nullptr);
  EXPECT_NE(acrxSysRegistry()->at(u"ACAD_REGISTERED_COMMANDS"), nullptr);
}

TEST(SystemRegistry, AbortEndsTheProcessWithItsMessage) {
  // The call runs in a child process, so the test program survives; both the exit code 70 and the
  // formatted message on standard error must match.
  EXPECT_EXIT(acrx_abort(u"Class %s", u"mismatch"), ::testing::ExitedWithCode(70), "Class mismatch");
}

}  // namespace
