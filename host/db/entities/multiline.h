// A multiline (MLINE): parallel lines along a path of vertices. Each vertex keeps, for every
// line of the style, how far along its miter that line passes; the style (an MLINESTYLE object
// the host keeps as it came) gives the lines' colours, whether the ends are capped square or
// round, whether the joints show and whether the band between the outer lines is filled.
#pragma once

#include <string>
#include <vector>

#include "cad/db_entity.h"

class AcDbMline : public AcDbEntity {
 public:
  AcDbMline();
  ~AcDbMline() override;
  ACRX_DECLARE_MEMBERS(AcDbMline);

  struct Vertex {
    AcGePoint3d point;
    AcGeVector3d direction;  // of the segment that starts here
    AcGeVector3d miter;      // along which the lines pass the vertex
    // Per line of the style: its distance along the miter, then the lengths of its breaks.
    std::vector<std::vector<double>> lines;
    // Per line of the style: the lengths of the fill's breaks.
    std::vector<std::vector<double>> fills;
  };

  const std::vector<Vertex>& vertices() const { return vertices_; }
  bool isClosed() const { return (data_.flags & kClosed) != 0; }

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

  // The multiline's single values, in world coordinates; the vertices follow them.
  struct Data {
    std::u16string styleName;
    double scale = 1.0;
    Adesk::Int16 justification = 0;
    Adesk::Int16 flags = 1;
    Adesk::Int16 lineCount = 0;
    AcGePoint3d start;
    AcGeVector3d normal{0, 0, 1};
  };

 private:
  static constexpr int kClosed = 2;

  // Where line number `line` passes vertex number `vertex`; false where the vertex has no
  // offset for it.
  bool linePoint(std::size_t vertex, std::size_t line, AcGePoint3d& point) const;

  Data data_;
  AcDbObjectId style_;
  std::vector<Vertex> vertices_;
};
