// A spline: a NURBS curve by its degree, knots, control points and weights, or the curve
// through a list of fit points (with optional end tangents) when a file gives only those.
#pragma once

#include <vector>

#include "cad/db_entity.h"

class AcDbSpline : public AcDbEntity {
 public:
  enum Flags { kClosed = 1, kPeriodic = 2, kRational = 4, kPlanar = 8, kLinear = 16 };

  AcDbSpline();
  ~AcDbSpline() override;
  ACRX_DECLARE_MEMBERS(AcDbSpline);

  int degree() const { return data_.degree; }
  const std::vector<AcGePoint3d>& controlPoints() const { return controlPoints_; }
  const std::vector<AcGePoint3d>& fitPoints() const { return fitPoints_; }
  const std::vector<double>& knots() const { return knots_; }
  const std::vector<double>& weights() const { return weights_; }
  // Points along the curve, close enough together to draw it by; empty when the data
  // describe no curve.
  std::vector<AcGePoint3d> curvePoints() const;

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

  // The spline's single values as it files them (world coordinates, as files keep them too);
  // a zero tangent is one the file did not give. The group codes are in its table.
  struct Data {
    AcGeVector3d normal;
    Adesk::Int16 flags = 0;
    Adesk::Int16 degree = 3;
    double knotTolerance = 1e-10;
    double controlTolerance = 1e-10;
    double fitTolerance = 1e-10;
    AcGeVector3d startTangent;
    AcGeVector3d endTangent;
  };

 private:
  // The grips: control points, or the fit points of a spline that has only those.
  std::vector<AcGePoint3d>& gripSource() { return controlPoints_.empty() ? fitPoints_ : controlPoints_; }

  Data data_;
  std::vector<double> knots_;
  std::vector<double> weights_;
  std::vector<AcGePoint3d> controlPoints_;
  std::vector<AcGePoint3d> fitPoints_;
};
