#include "editor/editor_variables.h"

#include "cad/database.h"
#include "cad/host_app_services.h"
#include "db/database_state.h"
#include "db/kept_header.h"
#include "editor/coordinate_systems.h"
#include "editor/system_variables.h"

namespace hostcad::editor {

namespace {

AcDbDatabase* workingDatabase() {
  return acdbHostApplicationServices() != nullptr ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

SysVarValue asPoint(const AcGeVector3d& v) { return AcGePoint3d(v.x, v.y, v.z); }

// Without a drawing the variables keep values of their own.
short& tilemodeWithoutDrawing() {
  static short value = 1;
  return value;
}

short& cvportWithoutDrawing() {
  static short value = 2;
  return value;
}

double& celtscaleWithoutDrawing() {
  static double value = 1.0;
  return value;
}

void defineUcsVariables() {
  defineSysVar({u"UCSORG", AcGePoint3d(), true, 0, 0, [] { return SysVarValue(currentUcs().origin); }, {}});
  defineSysVar({u"UCSXDIR", AcGePoint3d(), true, 0, 0, [] { return asPoint(currentUcs().xAxis); }, {}});
  defineSysVar({u"UCSYDIR", AcGePoint3d(), true, 0, 0, [] { return asPoint(currentUcs().yAxis); }, {}});
  defineSysVar({u"WORLDUCS",
                short(1),
                true,
                0,
                1,
                [] { return SysVarValue(static_cast<short>(currentUcs().isWorld() ? 1 : 0)); },
                {}});
}

// Switching TILEMODE goes to model space (CVPORT 2) or to the layout's paper space (CVPORT 1).
// CVPORT is the drawing's: in a layout, 1 is the sheet and any other value the one viewport,
// where new entities go to model space; in the model tab it is always 2.
void defineSpaceVariables() {
  defineSysVar({u"CVPORT", short(2), false, 1, 32767,
                [] {
                  AcDbDatabase* database = workingDatabase();
                  if (database == nullptr) return SysVarValue(cvportWithoutDrawing());
                  const db::DatabaseState& state = db::DatabaseState::of(*database);
                  return SysVarValue(static_cast<short>(state.tilemode || state.inViewport ? 2 : 1));
                },
                [](const SysVarValue& value) {
                  const short port = std::get<short>(value);
                  cvportWithoutDrawing() = port;
                  if (AcDbDatabase* database = workingDatabase())
                    db::DatabaseState::of(*database).inViewport = port != 1;
                  return true;
                }});
  defineSysVar({u"TILEMODE", short(1), false, 0, 1,
                [] {
                  AcDbDatabase* database = workingDatabase();
                  short value = database != nullptr ? (database->tilemode() ? 1 : 0) : tilemodeWithoutDrawing();
                  return SysVarValue(value);
                },
                [](const SysVarValue& value) {
                  short on = std::get<short>(value);
                  tilemodeWithoutDrawing() = on;
                  if (AcDbDatabase* database = workingDatabase()) database->setTilemode(on != 0);
                  setSysVar(u"CVPORT", static_cast<short>(on != 0 ? 2 : 1));
                  return true;
                }});
}

// The linetype scale new entities take, kept in the drawing's header.
void defineCurrentLinetypeScale() {
  defineSysVar({u"CELTSCALE", 1.0, false, 0, 0,
                [] {
                  AcDbDatabase* database = workingDatabase();
                  if (database == nullptr) return SysVarValue(celtscaleWithoutDrawing());
                  return SysVarValue(db::currentLinetypeScale(db::DatabaseState::of(*database)));
                },
                [](const SysVarValue& value) {
                  const double scale = std::get<double>(value);
                  if (!(scale > 0.0)) return false;
                  AcDbDatabase* database = workingDatabase();
                  if (database == nullptr) {
                    celtscaleWithoutDrawing() = scale;
                    return true;
                  }
                  return db::setCurrentLinetypeScale(db::DatabaseState::of(*database), scale);
                }});
}

}  // namespace

void defineEditorVariables() {
  defineUcsVariables();
  defineSpaceVariables();
  defineCurrentLinetypeScale();
  defineSysVar({u"PICKBOX", short(3), false, 0, 50, {}, {}});
  defineSysVar({u"APERTURE", short(10), false, 1, 50, {}, {}});
  // 1: typed coordinates are exact; 0: running object snap applies to them as well.
  defineSysVar({u"OSNAPCOORD", short(1), false, 0, 2, {}, {}});
}

}  // namespace hostcad::editor
