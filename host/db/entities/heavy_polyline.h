// An old-style polyline, whose vertices follow it in files as records of their own: a 2D
// polyline (with bulges and widths, in the plane of its normal), a 3D polyline, a polygon mesh
// of M by N vertices, or a polyface mesh of vertices and faces. The vertex records are kept as
// they came and rewritten in place when the polyline is edited.
#pragma once

#include <string>
#include <vector>

#include "cad/db_entity.h"

class AcDbHeavyPolyline : public AcDbEntity {
 public:
  enum Flags {
    kClosed = 1,
    kCurveFit = 2,
    kSplineFit = 4,
    k3dPolyline = 8,
    kPolygonMesh = 16,
    kClosedInN = 32,
    kPolyfaceMesh = 64,
  };

  struct Vertex {
    AcGePoint3d point;  // in the plane's coordinates for a 2D polyline, in the world's otherwise
    double startWidth = 0.0;
    double endWidth = 0.0;
    double bulge = 0.0;
    int flags = 0;
    int faceIndices[4] = {0, 0, 0, 0};
  };

  AcDbHeavyPolyline();
  ~AcDbHeavyPolyline() override;
  ACRX_DECLARE_MEMBERS(AcDbHeavyPolyline);

  int flags() const { return data_.flags; }
  AcGeVector3d normal() const { return data_.normal; }
  // The vertex records as they are kept.
  std::vector<Vertex> vertices() const;
  // The points of the vertices that the polyline passes through, in world coordinates.
  std::vector<AcGePoint3d> shownPoints() const;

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

  // What the polyline's own record files; the group codes are in its table.
  struct Data {
    Adesk::Int16 verticesFollow = 1;
    AcGePoint3d elevation;  // only z counts: the 2D polyline's height above its plane
    double thickness = 0.0;
    Adesk::Int16 flags = 0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    Adesk::Int16 meshM = 0;
    Adesk::Int16 meshN = 0;
    Adesk::Int16 smoothM = 0;
    Adesk::Int16 smoothN = 0;
    Adesk::Int16 curveType = 0;
    AcGeVector3d normal{0, 0, 1};
  };

 private:
  bool is2d() const { return (data_.flags & (k3dPolyline | kPolygonMesh | kPolyfaceMesh)) == 0; }
  AcGePoint3d toWorld(const Vertex& vertex) const;
  // The lines the polyline shows, each a list of world points (arcs as points along them).
  std::vector<std::vector<AcGePoint3d>> outlines() const;

  Data data_;
  // The marker the file gave this part: it names the kind of polyline.
  std::u16string subclass_;
};
