/*
 * Finds the world direction that runs to the right on the screen. iconTextDirection takes the view
 * direction as the normal of a plane, turns the x axis by the view twist within that plane's own
 * coordinates, and converts the result to world coordinates. The view direction comes from the
 * viewport table, which has to be brought up to date before it is read.
 */
#include "commands/view_direction.h"

#include "cad/db_viewport_table.h"
#include "cad/ed_coordinates.h"
#include "cad/host_app_services.h"
#include "commands/icon_size.h"
#include "commands/system_variables.h"

namespace {

void toArray(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

}  // namespace

bool readActiveViewDirection(AcDbDatabase* database, AcGeVector3d& direction) {
  if (database == nullptr) return false;
  AcDbDatabase* previous = acdbHostApplicationServices()->workingDatabase();
  acdbHostApplicationServices()->setWorkingDatabase(database);
  // Copies the live viewport settings into the viewport table; without it the record could still
  // hold the direction from before the last view change.
  acedVports2VportTableRecords();

  AcDbObject* object = nullptr;
  AcDbViewportTable* table = nullptr;
  if (acdbOpenAcDbObject(object, database->viewportTableId(), AcDb::kForRead) == Acad::eOk) {
    table = AcDbViewportTable::cast(object);
    if (table == nullptr) object->close();
  }
  if (table != nullptr) {
    AcDbViewportTableRecord* record = nullptr;
    if (table->getAt(_T("*Active"), record, AcDb::kForRead, false) == Acad::eOk && record != nullptr) {
      direction = record->viewDirection();
      record->close();
    }
  }

  // Puts the caller's working database back. There is no return between the switch and this line,
  // and none should be added.
  acdbHostApplicationServices()->setWorkingDatabase(previous);
  if (table != nullptr) table->close();
  return true;
}

AcGeVector3d getViewDirection() {
  if (isPaperSpace()) return AcGeVector3d(0, 0, 1);
  AcGeVector3d direction(0, 0, 0);
  if (readActiveViewDirection(acdbHostApplicationServices()->workingDatabase(), direction))
    direction = direction.normal(AcGeContext::gTol);
  return direction;
}

AcGeVector3d iconTextDirection() {
  AcGeVector3d result(1, 0, 0);
  if (isPaperSpace()) return result;
  AcGeVector3d vd = getViewDirection();

  AcGePoint3d p0(0, 0, 0);
  AcGePoint3d p1(1, 0, 0);
  double angle = 0.0;
  getRealSysVar(_T("VIEWTWIST"), angle);
  // The twist is in radians. A twist of 90 degrees turns (1,0,0) into (0,-1,0), which the twisted
  // view shows pointing right.
  p1.rotateBy(-angle, AcGeVector3d(0, 0, 1), p0);

  // A zero view direction names no plane: the conversions fail and the result stays (1,0,0).
  ads_point normal = {vd.x, vd.y, vd.z};
  ads_point a, b;
  toArray(p0, a);
  toArray(p1, b);
  bool converted = acdbEcs2Wcs(a, a, normal, true);
  // The conversion stands before the && so that it runs even when the first one failed.
  converted = acdbEcs2Wcs(b, b, normal, true) && converted;
  if (converted) {
    // Only the difference of the two points is used, as a direction, and it is then brought to
    // length 1.
    result = AcGeVector3d(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
    result.normalize(AcGeContext::gTol);
  }
  return result;
}
