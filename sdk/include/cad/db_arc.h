// A circular arc, counter-clockwise from its start angle to its end angle about its normal.
#pragma once

#include "cad/db_entity.h"

// Keeps its whole geometry in one Data value: the getters read it inline, while the setters return
// a status that tells the caller whether the change was accepted.
class AcDbArc : public AcDbEntity {
 public:
  AcDbArc();
  // Takes no normal or thickness; those have their own setters.
  AcDbArc(const AcGePoint3d& center, double radius, double startAngle, double endAngle);
  ~AcDbArc() override;
  ACRX_DECLARE_MEMBERS(AcDbArc);

  AcGePoint3d center() const { return data_.center; }
  Acad::ErrorStatus setCenter(const AcGePoint3d& center);
  double radius() const { return data_.radius; }
  Acad::ErrorStatus setRadius(double radius);
  // Radians, measured in the plane of the normal from its x axis.
  double startAngle() const { return data_.startAngle; }
  // The order of the two angles matters: from 3π/2 to π/2 the arc runs through 0, and with the
  // angles swapped it runs through π.
  Acad::ErrorStatus setStartAngle(double angle);
  double endAngle() const { return data_.endAngle; }
  Acad::ErrorStatus setEndAngle(double angle);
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
  // The indices are positions in the list getGripPoints fills, so both methods must keep the same
  // grip order.
  Acad::ErrorStatus moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  // DWG fields carry no group codes, so this must read them in exactly the order dwgOutFields
  // writes them.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // What the arc files, in world coordinates; the group codes are in the arc's table.
  struct Data {
    AcGePoint3d center;
    double radius = 0.0;
    double thickness = 0.0;
    // World Z by default, which leaves the arc parallel to the world XY plane.
    AcGeVector3d normal{0, 0, 1};
    double startAngle = 0.0;
    double endAngle = 0.0;
  };

 private:
  Data data_;
};
