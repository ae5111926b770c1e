// An image placed by its insertion point and the vectors of one pixel along and across it,
// clipped by a rectangle or polygon in pixel coordinates; and a wipeout, the same record
// filled with the sheet's colour to hide what lies under it. Pictures show an image by the
// picture in the file its definition names, or by its frame (its clipping boundary) where
// that file cannot be read.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cad/db_entity.h"

class AcDbRasterImage : public AcDbEntity {
 public:
  AcDbRasterImage();
  ~AcDbRasterImage() override;
  ACRX_DECLARE_MEMBERS(AcDbRasterImage);

  // The boundary in the world: the clipping boundary while clipping is on, or the whole image.
  std::vector<AcGePoint3d> boundary() const;

  Adesk::Boolean worldDraw(AcGiWorldDraw* mode) override;
  void list() const override;
  Acad::ErrorStatus getGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                   const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                   const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                   AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                  AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The placement, in world coordinates; the clipping vertices (14) follow, in pixels.
  struct Data {
    AcGePoint3d origin;
    AcGeVector3d uPixel{1, 0, 0};
    AcGeVector3d vPixel{0, 1, 0};
    AcGePoint2d size;
    // Shown, also when not aligned with the screen: what a record without the group means.
    Adesk::Int16 display = 3;
    Adesk::Int16 clipType = 1;
  };
  const Data& placement() const;

  // What a picture of the image takes besides its placement and boundary.
  struct Look {
    std::u16string fileName;    // as the image definition names it; empty when it names none
    bool shown = true;          // off (display flag 1 clear): only the frame shows
    bool clipInverted = false;  // the boundary hides what lies inside it, not outside
    double fade = 0.0;          // 0 to 100: how far the picture fades into the sheet
    bool transparent = false;   // display flag 8: what lies under its clear pixels shows
  };
  Look look() const;

 protected:
  virtual bool isWipeout() const { return false; }
  // The marker of the record's part: an image's or a wipeout's.
  const std::u16string& part() const;
  // The value of a group the image keeps without modelling it, when it has one.
  std::optional<std::string> keptValue(int code) const;
  bool clipping() const;
  bool clipInverted() const;
  // The corners of the whole image, clipped or not.
  std::vector<AcGePoint3d> wholeImage() const;

 private:
  Data data_;
  std::vector<AcGePoint2d> clip_;
};

class AcDbWipeout : public AcDbRasterImage {
 public:
  AcDbWipeout();
  ~AcDbWipeout() override;
  ACRX_DECLARE_MEMBERS(AcDbWipeout);

 protected:
  bool isWipeout() const override { return true; }
};
