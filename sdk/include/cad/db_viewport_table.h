// Viewports of model space as the screen shows them. The record named "*Active" holds the
// current view: where it looks from, its centre, height and twist.
#pragma once

#include "cad/db_symbol_table.h"
#include "cad/geometry.h"

class AcDbViewportTableRecord : public AcDbSymbolTableRecord {
 public:
  AcDbViewportTableRecord();
  ~AcDbViewportTableRecord() override;
  ACRX_DECLARE_MEMBERS(AcDbViewportTableRecord);

  // The view: the target point, the direction from the target towards the viewer, the twist
  // about that direction in radians, and the centre (in display coordinates) and height.
  AcGePoint3d target() const { return target_; }
  void setTarget(const AcGePoint3d& target);
  AcGeVector3d viewDirection() const { return viewDirection_; }
  void setViewDirection(const AcGeVector3d& direction);
  double viewTwist() const { return viewTwist_; }
  void setViewTwist(double angle);
  AcGePoint2d centerPoint() const { return centerPoint_; }
  void setCenterPoint(const AcGePoint2d& centre);
  double height() const { return height_; }
  void setHeight(double height);
  // Width over height.
  double width() const { return height_ * aspectRatio_; }
  void setWidth(double width);
  double lensLength() const { return lensLength_; }
  void setLensLength(double length);
  // Where the viewport sits on the screen, from (0,0) to (1,1).
  AcGePoint2d lowerLeftCorner() const { return lowerLeft_; }
  void setLowerLeftCorner(const AcGePoint2d& corner);
  AcGePoint2d upperRightCorner() const { return upperRight_; }
  void setUpperRightCorner(const AcGePoint2d& corner);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

 private:
  AcGePoint2d lowerLeft_{0, 0};
  AcGePoint2d upperRight_{1, 1};
  AcGePoint2d centerPoint_{0, 0};
  AcGeVector3d viewDirection_{0, 0, 1};
  AcGePoint3d target_;
  double height_ = 10.0;
  double aspectRatio_ = 1.0;
  double lensLength_ = 50.0;
  double viewTwist_ = 0.0;
};

using AcDbViewportTableIterator = AcDbTypedSymbolTableIterator<AcDbViewportTableRecord>;

class AcDbViewportTable : public AcDbSymbolTable {
 public:
  AcDbViewportTable();
  ~AcDbViewportTable() override;
  ACRX_DECLARE_MEMBERS(AcDbViewportTable);
  HOSTCAD_TYPED_TABLE_MEMBERS(AcDbViewportTableRecord, AcDbViewportTableIterator)

 protected:
  AcRxClass* recordClass() const override;
};
