// A drawing saved with voice marks and opened where their class is not registered: the marks
// come back as proxies that show the graphics they had.
#include <gtest/gtest.h>

#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/rx_dictionary.h"
#include "db/host_classes.h"
#include "entity/pellox_voice.h"
#include "files/drawing_files.h"
#include "gfx/picture.h"
#include "gfx/scene.h"
#include "scratch_dir.h"
#include "shell/settings_store.h"

namespace {

using namespace hostcad::gfx;
using namespace hostcad::gi;

// Gives the entity to the model space, after which the database owns it and the caller must not
// delete it. A failed ASSERT leaves this helper but not the calling test.
void appendToModelSpace(AcDbDatabase& database, AcDbEntity* entity) {
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(object, database.blockTableId(), AcDb::kForRead), Acad::eOk);
  AcDbObjectId modelSpaceId;
  AcDbBlockTable::cast(object)->getAt(ACDB_MODEL_SPACE, modelSpaceId);
  // The table was needed for the id alone and is closed before the model space is opened for
  // writing.
  object->close();
  ASSERT_EQ(acdbOpenAcDbObject(object, modelSpaceId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(AcDbBlockTableRecord::cast(object)->appendAcDbEntity(entity), Acad::eOk);
  // The entity is still open after being appended and needs its own close.
  entity->close();
  object->close();
}

TEST(ProxyDraw, AMarkWhoseClassIsGoneShowsTheIconAndLabelItWasSavedWith) {
  ScratchDir dir;
  // Comes before the first registry write, so that the setting lands in the scratch folder.
  ScopedEnv configHome("XDG_CONFIG_HOME", dir.str());
  // Turns the label on while the graphics are made and saved.
  writeRegDword(HKEY_CURRENT_USER, pelloxKeyPath, viewNameValue, 1);
  hostcad::db::registerHostClasses();
  PelloxVoice::rxInit();
  acrxBuildClassHierarchy();

  std::string path = (dir.path() / "marks.dwg").string();
  Scene original;
  {
    // The inner scope destroys the database, and the mark with it, before the mark's class is
    // removed below.
    AcDbDatabase database;
    auto* mark = new PelloxVoice;
    mark->position.set(30, 40, 0);
    mark->iconRadius = 10;
    mark->authorName = u"张三";
    mark->durationSeconds = 12;
    appendToModelSpace(database, mark);
    // Taken while the class is registered, as the picture to compare with.
    original = regenerate(&database);
    ASSERT_FALSE(hostcad::files::saveDrawing(database, path));
  }
  // From here on the reader finds no class for the saved mark.
  deleteAcRxClass(PelloxVoice::desc());
  // Without the class the label switch no longer matters: the kept graphics are shown.
  writeRegDword(HKEY_CURRENT_USER, pelloxKeyPath, viewNameValue, 0);

  std::string error;
  auto reopened = hostcad::files::openDrawing(path, error);
  ASSERT_TRUE(reopened) << error;
  Scene shown = regenerate(reopened.get());
  EXPECT_EQ(shown.leftOut, 0);
  ASSERT_EQ(original.entities.size(), 1u);
  ASSERT_EQ(shown.entities.size(), 1u);
  EXPECT_EQ(shown.entities[0].className, "AcDbProxyEntity");
  const DisplayList& before = original.entities[0].list;
  const DisplayList& after = shown.entities[0].list;
  ASSERT_EQ(after.size(), before.size());
  // Three bands, the circle, the speaker's front and body, and one label.
  ASSERT_EQ(after.size(), 7u);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(after[i].traits, before[i].traits);
    // Compares the kind of shape only; the coordinates are covered by the SVG texts below.
    EXPECT_EQ(after[i].shape.index(), before[i].shape.index());
  }
  EXPECT_EQ(std::get<Text>(after[6].shape).text, u"张三:12s");
  // And both pictures hold the same shapes.
  View view;
  view.center.set(30, 30);
  // Shows y from 10 to 50: the icon reaches up to 50 and the label starts at 40 - 13 = 27.
  view.height = 40;
  std::string a = svgPicture(original, view), b = svgPicture(shown, view);
  // Starts at the first polygon, leaving out what precedes the shapes. A picture without one makes
  // substr throw, so two empty pictures cannot pass.
  EXPECT_EQ(a.substr(a.find("<polygon")), b.substr(b.find("<polygon")));
}

}  // namespace
