// A straight line between two points.
#pragma once

#include "cad/db_entity.h"

// Keeps a line's geometry in one Data struct and serves drawing, snapping, grip editing and filing
// by overriding the virtual operations of AcDbEntity. Getters return copies, so changing a
// returned point leaves the line as it was; edits go through the setters, grip moves or
// transformBy(). Stretch points, exploding and transformed copies stay with the base.
class AcDbLine : public AcDbEntity {
 public:
  AcDbLine();
  AcDbLine(const AcGePoint3d& start, const AcGePoint3d& end);
  ~AcDbLine() override;
  ACRX_DECLARE_MEMBERS(AcDbLine);

  AcGePoint3d startPoint() const { return data_.start; }
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
  AcGePoint3d endPoint() const { return data_.end; }
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
  double thickness() const { return data_.thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const { return data_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
  void list() const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const override;
  // The indices count positions in the array getGripPoints() fills, so the two must agree on the
  // order of the grips or the wrong part moves.
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The base getTransformedCopy() relies on this after cloning, so a field left out here is wrong
  // in copies too.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // What the line files; the group codes are in the line's table.
  struct Data {
    AcGePoint3d start;
    AcGePoint3d end;
    double thickness = 0.0;
    // The direction in which thickness extrudes the line, world Z by default.
    AcGeVector3d normal{0, 0, 1};
  };

 private:
  Data data_;
};
