// A drawing of the test's own as the working drawing of the current document, with a plan view
// 10000 units high and the world as UCS.
#pragma once

#include <gtest/gtest.h>

#include "cad/database.h"
#include "cad/db_circle.h"
#include "cad/db_line.h"
#include "cad/doc_manager.h"
#include "cad/host_app_services.h"
#include "db/host_classes.h"
#include "editor/coordinate_systems.h"
#include "editor/editor_variables.h"
#include "editor/entity_append.h"
#include "editor/system_variables.h"
#include "editor/view_binding.h"
#include "gfx/view.h"

class Drawing : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    hostcad::db::registerHostClasses();
    hostcad::editor::defineEditorVariables();
    hostcad::editor::bindEditorToView();
  }
  void SetUp() override {
    acdbHostApplicationServices()->setWorkingDatabase(database.get());
    acDocManagerPtr()->setCurDocument(&document);
    hostcad::editor::defineSysVar({u"PICKBOX", short(1), false, 0, 50, {}, {}});
  }
  void TearDown() override {
    // View and UCS are kept per document, so they are dropped while the document still exists; a
    // later document at the same address then finds nothing left over.
    hostcad::gfx::forgetView(&document);
    hostcad::editor::forgetUcs(&document);
    acDocManagerPtr()->setCurDocument(nullptr);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  }

  static AcDbObjectId line(const AcGePoint3d& from, const AcGePoint3d& to) {
    return hostcad::editor::appendToCurrentSpace(new AcDbLine(from, to));
  }
  static AcDbObjectId circle(const AcGePoint3d& centre, double radius,
                             const AcGeVector3d& normal = AcGeVector3d::kZAxis) {
    return hostcad::editor::appendToCurrentSpace(new AcDbCircle(centre, normal, radius));
  }

  // Must stay ahead of document, whose initialiser takes the pointer from it: members are built in
  // declaration order and destroyed in reverse.
  std::unique_ptr<AcDbDatabase> database = std::make_unique<AcDbDatabase>();
  AcApDocument document{database.get()};
};
