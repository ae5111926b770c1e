// The host's world draw context: what an entity draws through it goes into a display list,
// in world coordinates, with the traits that held at each primitive.
#pragma once

#include <vector>

#include "cad/gi/world_draw.h"
#include "gi/display_list.h"

namespace hostcad::gfx {

class RecordingTraits final : public AcGiSubEntityTraits {
 public:
  // The traits of the next primitive as the display list keeps them.
  const gi::Traits& current() const { return traits_; }
  void reset(const gi::Traits& start, AcDbObjectId layer, AcDbObjectId linetype, double linetypeScale);

  // The colour index and the true colour share one field, so whichever is set last holds.
  void setColor(Adesk::UInt16 color) override { traits_.color.setColorIndex(color); }
  void setTrueColor(const AcCmColor& color) override { traits_.color = color; }
  void setLayer(AcDbObjectId layerId) override { layer_ = layerId; }
  void setLineType(AcDbObjectId linetypeId) override { linetype_ = linetypeId; }
  void setSelectionMarker(Adesk::GsMarker markerId) override { marker_ = markerId; }
  void setFillType(AcGiFillType fillType) override { traits_.fillType = fillType; }
  void setLineWeight(AcDb::LineWeight lineWeight) override { traits_.lineWeight = lineWeight; }
  void setLineTypeScale(double scale) override { linetypeScale_ = scale; }
  void setThickness(double thickness) override { thickness_ = thickness; }

  Adesk::UInt16 color() const override { return traits_.color.colorIndex(); }
  AcCmColor trueColor() const override { return traits_.color; }
  AcDbObjectId layerId() const override { return layer_; }
  AcDbObjectId lineTypeId() const override { return linetype_; }
  AcGiFillType fillType() const override { return traits_.fillType; }
  AcDb::LineWeight lineWeight() const override { return traits_.lineWeight; }
  double lineTypeScale() const override { return linetypeScale_; }
  double thickness() const override { return thickness_; }

 private:
  gi::Traits traits_;
  AcDbObjectId layer_;
  AcDbObjectId linetype_;
  Adesk::GsMarker marker_ = -1;
  double linetypeScale_ = 1.0;
  double thickness_ = 0.0;
};

class RecordingGeometry final : public AcGiWorldGeometry {
 public:
  RecordingGeometry(gi::DisplayList& list, const RecordingTraits& traits) : list_(list), traits_(traits) {}

  Adesk::Boolean circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal) const override;
  Adesk::Boolean circle(const AcGePoint3d& first, const AcGePoint3d& second, const AcGePoint3d& third) const override;
  Adesk::Boolean circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                             const AcGeVector3d& startVector, double sweepAngle, AcGiArcType arcType) const override;
  Adesk::Boolean circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,
                             AcGiArcType arcType) const override;
  Adesk::Boolean polyline(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList, const AcGeVector3d* pNormal,
                          Adesk::GsMarker lBaseSubEntMarker) const override;
  Adesk::Boolean polygon(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const override;
  Adesk::Boolean polypoint(Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                           const AcGeVector3d* pNormal) const override;
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      double height, double width, double oblique, const ACHAR* pMsg) const override;
  Adesk::Boolean text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,
                      const ACHAR* pMsg, Adesk::Int32 length, Adesk::Boolean raw,
                      const AcGiTextStyle& pTextStyle) const override;
  // Pushes and pops must pair up, or one entity's transform also moves what is drawn after it.
  Adesk::Boolean pushModelTransform(const AcGeMatrix3d& xMat) override;
  Adesk::Boolean popModelTransform() override;
  AcGeMatrix3d getModelToWorldTransform() const override;
  // Extents offered by an entity are ignored; the display list is built from the shapes alone.
  void setExtents(AcGePoint3d*) const override {}

  // The linetype lines are drawn in, in drawing units (see dashes.h); empty: continuous.
  void setDashes(std::vector<double> dashes) { dashes_ = std::move(dashes); }

 private:
  void add(gi::Shape shape) const;
  // Lines, outlines, circles and arcs cut into the dashes of the linetype; false when the
  // shape is drawn whole.
  bool addDashed(const gi::Shape& shape) const;
  void addText(gi::Text text) const;
  std::vector<AcGePoint3d> toWorld(Adesk::UInt32 count, const AcGePoint3d* points) const;
  bool transformed() const { return !transforms_.empty(); }

  gi::DisplayList& list_;
  const RecordingTraits& traits_;
  std::vector<AcGeMatrix3d> transforms_;  // each the product of all pushed so far
  std::vector<double> dashes_;
};

class WorldDrawRecorder final : public AcGiWorldDraw, public AcGiContext {
 public:
  explicit WorldDrawRecorder(gi::DisplayList& list, AcDbDatabase* database = nullptr)
      : geometry_(list, traits_), database_(database) {}

  // The traits each entity starts from: its own colour, layer, linetype and line weight.
  RecordingTraits& traits() { return traits_; }
  // World units a tessellation may stray, for entities that ask.
  void setDeviation(double deviation) { deviation_ = deviation; }
  // The linetype of what is drawn next, as dash lengths in drawing units.
  void setDashes(std::vector<double> dashes) { geometry_.setDashes(std::move(dashes)); }
  // kAcGiSaveWorldDrawForProxy when the graphics are kept for a proxy; a picture's otherwise.
  void setRegenType(AcGiRegenType type) { regenType_ = type; }

  AcGiRegenType regenType() const override { return regenType_; }
  // Recording runs to its end: no entity is asked to stop early.
  Adesk::Boolean regenAbort() const override { return Adesk::kFalse; }
  AcGiSubEntityTraits& subEntityTraits() const override { return traits_; }
  AcGiGeometry* rawGeometry() const override { return &geometry_; }
  Adesk::Boolean isDragging() const override { return Adesk::kFalse; }
  AcGiContext* context() override { return this; }
  // A fixed count, the same with or without a database.
  Adesk::UInt32 numberOfIsolines() const override { return 4; }
  // One tolerance serves every deviation type and every point.
  double deviation(AcGiDeviationType, const AcGePoint3d&) const override { return deviation_; }
  AcGiWorldGeometry& geometry() const override { return geometry_; }

  Adesk::Boolean isPsOut() const override { return Adesk::kFalse; }
  Adesk::Boolean isPlotGeneration() const override { return Adesk::kFalse; }
  AcDbDatabase* database() const override { return database_; }
  bool isBoundaryClipping() const override { return false; }

 private:
  // The const accessors of the interface hand out references through which entities change these
  // two, hence mutable.
  mutable RecordingTraits traits_;
  mutable RecordingGeometry geometry_;
  // Not owned, and null unless the creator passes one.
  AcDbDatabase* database_;
  double deviation_ = 0.01;
  AcGiRegenType regenType_ = kAcGiStandardDisplay;
};

}  // namespace hostcad::gfx
