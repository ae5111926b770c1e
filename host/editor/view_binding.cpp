#include "editor/view_binding.h"

#include "cad/database.h"
#include "cad/db_viewport_table.h"
#include "cad/doc_manager.h"
#include "cad/ed_coordinates.h"
#include "cad/host_app_services.h"
#include "editor/coordinate_systems.h"
#include "editor/open_object.h"
#include "editor/system_variables.h"
#include "editor/view_frame.h"
#include "gfx/drawing_extents.h"
#include "gfx/view.h"

namespace hostcad::editor {

namespace {

// SysVarValue has no alternative for vectors, so a direction travels as a point.
SysVarValue asPoint(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }

// The view's variables report the current view; the direction and the centre are given in
// the current UCS.
void defineViewVariables() {
  defineSysVar({u"VIEWSIZE", 0.0, true, 0, 0, [] { return SysVarValue(gfx::currentView().height); }, {}});
  defineSysVar({u"VIEWTWIST", 0.0, true, 0, 0, [] { return SysVarValue(gfx::currentView().twist); }, {}});
  defineSysVar(
      {u"VIEWDIR", AcGePoint3d(), true, 0, 0, [] { return asPoint(worldToUcs(gfx::currentView().direction)); }, {}});
  defineSysVar(
      {u"VIEWCTR", AcGePoint3d(), true, 0, 0, [] { return SysVarValue(worldToUcs(gfx::getViewCenter())); }, {}});
  // The view's size in pixels: the main window's view on the desktop, the pictures' elsewhere.
  defineSysVar({u"SCREENSIZE",
                AcGePoint3d(),
                true,
                0,
                0,
                [] {
                  const gfx::View& view = gfx::currentView();
                  return SysVarValue(AcGePoint3d(view.widthPixels, view.heightPixels, 0));
                },
                {}});
}

}  // namespace

void bindEditorToView() {
  defineViewVariables();
  setViewFrameSource([] {
    const gfx::View& view = gfx::currentView();
    ViewFrame frame;
    frame.target = view.target;
    frame.direction = view.direction;
    frame.twist = view.twist;
    frame.height = view.height;
    frame.heightPixels = view.heightPixels;
    return frame;
  });
}

void showOpenedDrawingAsSaved() {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  if (database == nullptr) return;
  gfx::View& view = gfx::currentView();
  OpenObject<AcDbViewportTable> table(database->viewportTableId(), AcDb::kForRead);
  AcDbViewportTableRecord* record = nullptr;
  if (table && table->getAt(u"*Active", record, AcDb::kForRead) == Acad::eOk) {
    const AcDbViewportTableRecord fresh;
    const bool kept = record->height() > 0.0 && record->viewDirection().length() > 0.0 &&
                      (record->height() != fresh.height() || record->centerPoint() != fresh.centerPoint() ||
                       record->target() != fresh.target() || record->viewDirection() != fresh.viewDirection());
    if (kept) {
      view.target = record->target();
      view.direction = record->viewDirection().normal();
      view.twist = record->viewTwist();
      view.center = record->centerPoint();
      view.height = record->height();
    }
    record->close();
    if (kept) return;
  }
  if (auto box = gfx::geometricExtents(database, view)) gfx::zoomTo(view, *box);
}

}  // namespace hostcad::editor

namespace {

// The view shown for the database: that of the document holding it, none for a database no
// document shows.
const hostcad::gfx::View* viewShowing(const AcDbDatabase* database) {
  AcApDocument* document = acDocManagerPtr() != nullptr ? acDocManagerPtr()->curDocument() : nullptr;
  AcDbDatabase* shown = document != nullptr ? document->database() : nullptr;
  if (database == nullptr || (shown != nullptr && shown != database)) return nullptr;
  return &hostcad::gfx::viewOf(document);
}

}  // namespace

Acad::ErrorStatus acedVports2VportTableRecords() {
  AcDbDatabase* database = acdbHostApplicationServices()->workingDatabase();
  const hostcad::gfx::View* view = viewShowing(database);
  // A database other than the shown one has no view to save; that counts as success and leaves its
  // table untouched.
  if (view == nullptr) return Acad::eOk;
  hostcad::editor::OpenObject<AcDbViewportTable> table(database->viewportTableId(), AcDb::kForWrite);
  if (!table) return table.status();
  AcDbViewportTableRecord* record = nullptr;
  // A drawing without an active record gets a new one, which is why the table is open for write.
  if (table->getAt(u"*Active", record, AcDb::kForWrite) != Acad::eOk) {
    auto* made = new AcDbViewportTableRecord;
    made->setName(u"*Active");
    if (table->add(made) != Acad::eOk) {
      // The table takes ownership only when add succeeds, so until then the record has to be
      // deleted here.
      delete made;
      return Acad::eInvalidInput;
    }
    record = made;
  }
  record->setTarget(view->target);
  record->setViewDirection(view->direction);
  record->setViewTwist(view->twist);
  record->setCenterPoint(view->center);
  record->setHeight(view->height);
  record->setWidth(view->width());
  // Found or newly added, the record is open for write at this point and must be closed before it
  // can be opened elsewhere.
  record->close();
  return Acad::eOk;
}
