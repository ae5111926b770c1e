/*
 * Gives the DWG filer base its default answers, the current version and no file position, and
 * defines the runtime class members of both filer bases.
 */
#include "cad/dwg_filer.h"
#include "cad/dxf_filer.h"
#include "rx/class_members.h"

AcDbDwgFiler::AcDbDwgFiler() = default;
AcDbDwgFiler::~AcDbDwgFiler() = default;

HOSTCAD_DEFINE_MEMBERS(AcDbDwgFiler, AcRxObject)

Acad::ErrorStatus AcDbDwgFiler::dwgVersion(AcDb::AcDbDwgVersion& version,
                                           AcDb::MaintenanceReleaseVersion& release) const {
  version = AcDb::kDHL_CURRENT;
  release = AcDb::kMReleaseCurrent;
  return Acad::eOk;
}

// The offset is set even though the call is refused, so the caller's variable is defined.
Acad::ErrorStatus AcDbDwgFiler::tell(Adesk::Int64* offset) const {
  *offset = 0;
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbDwgFiler::seek(Adesk::Int64, int) { return Acad::eNotApplicable; }

AcDbDxfFiler::AcDbDxfFiler() = default;
AcDbDxfFiler::~AcDbDxfFiler() = default;

HOSTCAD_DEFINE_MEMBERS(AcDbDxfFiler, AcRxObject)
