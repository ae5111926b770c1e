// A point entity.
#pragma once

#include "cad/db_entity.h"

// Represents a single position with a thickness, a normal and a rotation, all held in one Data
// struct that the accessors, drawing, editing and filing share. Layer, colour and the other common
// properties live in AcDbEntity and are not repeated in Data. Changes go through setters that
// return a status, so a caller has to check it to know that the edit was made.
class AcDbPoint : public AcDbEntity {
 public:
  AcDbPoint();
  // Explicit, so that a plain AcGePoint3d is never turned into an entity by an implicit
  // conversion.
  explicit AcDbPoint(const AcGePoint3d& position);
  ~AcDbPoint() override;
  ACRX_DECLARE_MEMBERS(AcDbPoint);

  AcGePoint3d position() const { return data_.position; }
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  double thickness() const { return data_.thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const { return data_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double ecsRotation() const { return data_.ecsRotation; }
  Acad::ErrorStatus setEcsRotation(double angle);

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
  // The base makes transformed copies through clone and this method, so it serves both edits in
  // place and copies.
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // What the point files; the group codes are in the point's table.
  struct Data {
    AcGePoint3d position;
    double thickness = 0.0;
    AcGeVector3d normal{0, 0, 1};
    // Kept apart from the normal, which fixes the plane but leaves the angle within it open.
    double ecsRotation = 0.0;
  };

 private:
  Data data_;
};
