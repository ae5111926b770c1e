// A drawing of the test's own, made the working drawing, into whose model space marks go.
#pragma once

#include <gtest/gtest.h>

#include "cad/database.h"
#include "cad/doc_manager.h"
#include "cad/host_app_services.h"
#include "cad/rx_dictionary.h"
#include "commands/current_space.h"
#include "db/host_classes.h"
#include "entity/pellox_voice.h"

class MarkDrawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hostcad::db::registerHostClasses();
    PelloxVoice::rxInit();
    acrxBuildClassHierarchy();
  }
  void SetUp() override {
    acdbHostApplicationServices()->setWorkingDatabase(&database);
    acDocManagerPtr()->setCurDocument(&document);
  }
  void TearDown() override {
    acDocManagerPtr()->setCurDocument(nullptr);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  // A mark in model space; the changes are made before it is appended.
  template <typename Setup>
  AcDbObjectId addMark(Setup setup) {
    auto* mark = new PelloxVoice;
    setup(*mark);
    AcDbObjectId id;
    AcDbHandle handle;
    EXPECT_TRUE(appendToCurrentSpace(&database, mark, id, handle));
    return id;
  }

  AcDbDatabase database;
  AcApDocument document{&database};
};

// A mark opened for the length of a scope.
class OpenMark {
 public:
  OpenMark(AcDbObjectId id, AcDb::OpenMode mode, bool openErased = false) {
    AcDbEntity* entity = nullptr;
    status_ = acdbOpenAcDbEntity(entity, id, mode, openErased);
    mark_ = PelloxVoice::cast(entity);
    if (mark_ == nullptr && entity != nullptr) entity->close();
  }
  ~OpenMark() {
    if (mark_ != nullptr) mark_->close();
  }
  OpenMark(const OpenMark&) = delete;
  OpenMark& operator=(const OpenMark&) = delete;
  PelloxVoice* operator->() const { return mark_; }
  PelloxVoice* get() const { return mark_; }
  Acad::ErrorStatus status() const { return status_; }

 private:
  PelloxVoice* mark_ = nullptr;
  Acad::ErrorStatus status_;
};
