#include <gtest/gtest.h>

#include "cad/rx_dictionary.h"
#include "db/host_classes.h"
#include "entity/pellox_voice.h"

namespace {

class VoiceRecord : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hostcad::db::registerHostClasses();
    PelloxVoice::rxInit();
    acrxBuildClassHierarchy();
  }
};

TEST_F(VoiceRecord, AFreshMarkHasTheDefaults) {
  PelloxVoice mark;
  EXPECT_EQ(mark.objectVersion, 1);
  EXPECT_TRUE(mark.erasable);
  EXPECT_EQ(mark.displayMode, 0);
  EXPECT_EQ(mark.linkCode, 1);
  EXPECT_EQ(mark.extraCode, 0);
  EXPECT_EQ(mark.normal, AcGeVector3d(0, 0, 1));
  EXPECT_EQ(mark.textDirection, AcGeVector3d(1, 0, 0));
  EXPECT_EQ(mark.position, AcGePoint3d(0, 0, 0));
  EXPECT_EQ(mark.iconRadius, 0.0);
  EXPECT_TRUE(mark.authorName.IsEmpty());
  EXPECT_TRUE(mark.remark.IsEmpty());
  EXPECT_TRUE(mark.extraText.IsEmpty());
  EXPECT_TRUE(mark.audio.empty());
  EXPECT_EQ(mark.audio.bytes(), nullptr);
  EXPECT_EQ(mark.durationSeconds, 0);
}

TEST_F(VoiceRecord, TheCreationFunctionMakesADefaultMarkOfTheRegisteredClass) {
  AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(u"PelloxVoice"));
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, PelloxVoice::desc());
  // The caller owns what create() returns; the cast below merely borrows it.
  std::unique_ptr<AcRxObject> made(cls->create());
  auto* mark = PelloxVoice::cast(made.get());
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->isA(), PelloxVoice::desc());
  EXPECT_TRUE(mark->isKindOf(AcDbEntity::desc()));
  EXPECT_EQ(mark->linkCode, 1);
}

TEST_F(VoiceRecord, CastRefusesNullAndOtherClasses) {
  // A real runtime object of another class, so the cast has to compare classes and not just test
  // for null.
  AcRxDictionary other;
  EXPECT_EQ(PelloxVoice::cast(nullptr), nullptr);
  EXPECT_EQ(PelloxVoice::cast(&other), nullptr);
}

TEST_F(VoiceRecord, RegisteringAgainRegistersNothing) {
  AcRxClass* before = PelloxVoice::desc();
  // Counted before the second rxInit, to show that neither a new descriptor nor another dictionary
  // entry appears.
  Adesk::UInt32 entries = acrxClassDictionary->numEntries();
  PelloxVoice::rxInit();
  EXPECT_EQ(PelloxVoice::desc(), before);
  EXPECT_EQ(acrxClassDictionary->at(u"PelloxVoice"), before);
  EXPECT_EQ(acrxClassDictionary->numEntries(), entries);
}

TEST_F(VoiceRecord, AnotherClassUnderTheNameAbortsTheHost) {
  // The block runs in a child process, so the replaced entry and the exit do not reach the other
  // tests. Both the exit code and the error text must match.
  EXPECT_EXIT(
      {
        AcRxClass* mine = PelloxVoice::desc();
        acrxClassDictionary->remove(u"PelloxVoice");
        acrxClassDictionary->atPut(u"PelloxVoice", new AcRxClass(u"PelloxVoice", u"AcDbEntity", 27, 50, 0, nullptr,
                                                                 u"PELLOXVOICE", u"", nullptr));
        (void)mine;
        PelloxVoice::rxInit();
      },
      ::testing::ExitedWithCode(70), "Class mismatch");
}

}  // namespace
