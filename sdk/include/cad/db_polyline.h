// A lightweight polyline: vertices in the plane of its normal, at one elevation, each with a
// bulge (the tangent of a quarter of the arc's angle to the next vertex; 0 a straight segment)
// and start and end widths.
#pragma once

#include <vector>

#include "cad/db_entity.h"

class AcDbPolyline : public AcDbEntity {
 public:
  AcDbPolyline();
  explicit AcDbPolyline(unsigned int reservedVertices);
  ~AcDbPolyline() override;
  ACRX_DECLARE_MEMBERS(AcDbPolyline);

  unsigned int numVerts() const { return static_cast<unsigned int>(vertices_.size()); }
  // index may be numVerts(), which appends.
  Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& point, double bulge = 0.0,
                                double startWidth = -1.0, double endWidth = -1.0);
  Acad::ErrorStatus removeVertexAt(unsigned int index);
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& point) const;
  // The vertex in world coordinates.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& point) const;
  Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& point);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const;
  Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);

  bool isClosed() const { return (data_.flags & 1) != 0; }
  void setClosed(bool closed);
  double elevation() const { return data_.elevation; }
  void setElevation(double elevation);
  double thickness() const { return data_.thickness; }
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const { return data_.normal; }
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  // The width of every segment, when they share one.
  Acad::ErrorStatus getConstantWidth(double& width) const;
  Acad::ErrorStatus setConstantWidth(double width);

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

  // What the polyline files besides its vertices; the group codes are in its table.
  struct Data {
    Adesk::Int16 flags = 0;
    double constantWidth = 0.0;
    double elevation = 0.0;
    double thickness = 0.0;
    AcGeVector3d normal{0, 0, 1};
  };
  struct Vertex {
    AcGePoint2d point;
    double startWidth = 0.0;
    double endWidth = 0.0;
    double bulge = 0.0;
  };

 private:
  bool validIndex(unsigned int index) const { return index < vertices_.size(); }
  Data data_;
  std::vector<Vertex> vertices_;
};
