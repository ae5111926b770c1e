// An ellipse or elliptic arc: a centre, the end of its major axis (from the centre), the ratio
// of the minor axis to the major, and the parameters where it starts and ends, counter-
// clockwise about its normal from the major axis (0 to 2π for a whole ellipse).
#pragma once

#include "cad/db_entity.h"

class AcDbEllipse : public AcDbEntity {
 public:
  AcDbEllipse();
  AcDbEllipse(const AcGePoint3d& center, const AcGeVector3d& normal, const AcGeVector3d& majorAxis, double radiusRatio,
              double startParam = 0.0, double endParam = 6.283185307179586);
  ~AcDbEllipse() override;
  ACRX_DECLARE_MEMBERS(AcDbEllipse);

  AcGePoint3d center() const { return data_.center; }
  AcGeVector3d normal() const { return data_.normal; }
  AcGeVector3d majorAxis() const { return data_.majorAxis; }
  AcGeVector3d minorAxis() const;
  double radiusRatio() const { return data_.radiusRatio; }
  double startParam() const { return data_.startParam; }
  double endParam() const { return data_.endParam; }
  // The point at a parameter: center + major·cos t + minor·sin t.
  AcGePoint3d pointAtParam(double param) const;
  bool isClosed() const;

  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
  void list() const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // What the ellipse files, in world coordinates (as files keep it too); the group codes are
  // in its table.
  struct Data {
    AcGePoint3d center;
    AcGeVector3d majorAxis{1, 0, 0};
    AcGeVector3d normal{0, 0, 1};
    double radiusRatio = 1.0;
    double startParam = 0.0;
    double endParam = 6.283185307179586;
  };

 private:
  // The parameters of the arc's span, the end after the start.
  double sweep() const;

  Data data_;
};
