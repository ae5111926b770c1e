/*
 * Collects entities from a drawing's spaces and tests them against picks and windows. The
 * collecting functions read ids from block table records in the order each space lists them and
 * drop what the filter refuses. The testing functions take such a list, project each entity's
 * extents into the current view and compare flat boxes. Candidate order is kept throughout, and
 * the pick relies on it to settle ties. Only boxes are compared, so a diagonal line can be caught
 * by an empty corner of its box.
 */
#include "editor/selection_geometry.h"

#include <algorithm>
#include <cmath>

#include "cad/db_block_table.h"
#include "editor/open_object.h"
#include "editor/selection_filter.h"
#include "editor/system_variables.h"
#include "editor/view_frame.h"

namespace hostcad::editor {

namespace {

struct Box {
  double minX, minY, maxX, maxY;

  bool inside(const Box& outer) const {
    return minX >= outer.minX && maxX <= outer.maxX && minY >= outer.minY && maxY <= outer.maxY;
  }
  // Shared edges count as meeting: a box from x 10 to 12 meets a window from x 0 to 10, provided
  // their y ranges touch as well.
  bool meets(const Box& other) const {
    return minX <= other.maxX && maxX >= other.minX && minY <= other.maxY && maxY >= other.minY;
  }
  // Zero anywhere inside the box. For a box from (0,0) to (4,3) and the point (7,7), dx is 3 and
  // dy is 4, so the distance is 5.
  double distanceTo(double x, double y) const {
    double dx = std::max({minX - x, 0.0, x - maxX});
    double dy = std::max({minY - y, 0.0, y - maxY});
    return std::hypot(dx, dy);
  }
};

Box boxAround(const AcGePoint3d& a, const AcGePoint3d& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The entity's extents seen in the picture: the box around its eight projected corners.
std::optional<Box> displayBox(AcDbObjectId id, const AcGeMatrix3d& toDisplay) {
  OpenObject<AcDbEntity> entity(id, AcDb::kForRead);
  if (!entity) return std::nullopt;
  AcDbExtents extents;
  // An entity without usable extents gets no box, so no window, crossing or pick catches it.
  if (entity->getGeomExtents(extents) != Acad::eOk || extents.isEmpty()) return std::nullopt;
  const AcGePoint3d& lo = extents.minPoint();
  const AcGePoint3d& hi = extents.maxPoint();
  std::optional<Box> box;
  // Each bit of corner chooses low or high for one axis: 5 is binary 101 and gives hi.x, lo.y,
  // hi.z. All eight are needed because in a turned view any of them can be the outermost.
  for (int corner = 0; corner < 8; ++corner) {
    AcGePoint3d p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
    AcGePoint3d d = toDisplay * p;
    if (!box) {
      box = Box{d.x, d.y, d.x, d.y};
    } else {
      box->minX = std::min(box->minX, d.x), box->maxX = std::max(box->maxX, d.x);
      box->minY = std::min(box->minY, d.y), box->maxY = std::max(box->maxY, d.y);
    }
  }
  return box;
}

void addEntitiesOf(AcDbObjectId spaceId, const resbuf* filter, Selection& out) {
  // The ids are copied out so that the space's OpenObject ends with the block below, before the
  // entities are opened.
  std::vector<AcDbObjectId> ids;
  {
    OpenObject<AcDbBlockTableRecord> space(spaceId, AcDb::kForRead);
    if (!space) return;
    ids = space->entityIds();
  }
  for (AcDbObjectId id : ids) {
    OpenObject<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity && passesFilter(*entity.get(), filter)) out.push_back(id);
  }
}

double pickBoxPixels() {
  auto value = sysVar(u"PICKBOX");
  const short* pixels = value ? std::get_if<short>(&*value) : nullptr;
  return pixels != nullptr ? *pixels : 3.0;
}

}  // namespace

Selection currentSpaceEntities(AcDbDatabase* database, const resbuf* filter) {
  Selection found;
  if (database != nullptr) addEntitiesOf(database->currentSpaceId(), filter, found);
  return found;
}

Selection drawingEntities(AcDbDatabase* database, const resbuf* filter) {
  Selection found;
  if (database == nullptr) return found;
  OpenObject<AcDbBlockTable> table(database->blockTableId(), AcDb::kForRead);
  if (!table) return found;
  AcDbBlockTableIterator* raw = nullptr;
  if (table->newIterator(raw) != Acad::eOk) return found;
  std::unique_ptr<AcDbBlockTableIterator> it(raw);
  for (; !it->done(); it->step()) {
    AcDbObjectId spaceId;
    if (it->getRecordId(spaceId) != Acad::eOk) continue;
    bool layout = false;
    {
      // Opened just to read the flag; this OpenObject ends before addEntitiesOf opens the same
      // record again.
      OpenObject<AcDbBlockTableRecord> space(spaceId, AcDb::kForRead);
      layout = space && space->isLayout();
    }
    if (layout) addEntitiesOf(spaceId, filter, found);
  }
  return found;
}

Selection entitiesInWindow(const Selection& candidates, const AcGePoint3d& corner1, const AcGePoint3d& corner2,
                           WindowKind kind) {
  AcGeMatrix3d toDisplay = currentViewFrame().worldToDisplay();
  Box window = boxAround(toDisplay * corner1, toDisplay * corner2);
  Selection caught;
  for (AcDbObjectId id : candidates) {
    std::optional<Box> box = displayBox(id, toDisplay);
    if (box && (kind == WindowKind::Inside ? box->inside(window) : box->meets(window))) caught.push_back(id);
  }
  return caught;
}

Selection entitiesNear(const Selection& candidates, const AcGePoint3d& point, double halfSize) {
  AcGeMatrix3d toDisplay = currentViewFrame().worldToDisplay();
  AcGePoint3d p = toDisplay * point;
  Box square{p.x - halfSize, p.y - halfSize, p.x + halfSize, p.y + halfSize};
  Selection found;
  for (AcDbObjectId id : candidates) {
    std::optional<Box> box = displayBox(id, toDisplay);
    if (box && box->meets(square)) found.push_back(id);
  }
  return found;
}

std::optional<AcDbObjectId> entityAtPick(const Selection& candidates, const AcGePoint3d& point) {
  ViewFrame frame = currentViewFrame();
  AcGeMatrix3d toDisplay = frame.worldToDisplay();
  AcGePoint3d p = toDisplay * point;
  // With 3 pixels and a view of 10000 units over 768 pixels, this is about 39 units.
  double half = pickBoxPixels() * frame.unitsPerPixel();
  Box pickBox{p.x - half, p.y - half, p.x + half, p.y + half};
  std::optional<AcDbObjectId> best;
  double bestDistance = 0;
  for (AcDbObjectId id : candidates) {
    std::optional<Box> box = displayBox(id, toDisplay);
    if (!box || !box->meets(pickBox)) continue;
    double distance = box->distanceTo(p.x, p.y);
    // The <= lets a later candidate replace an equally near one: a point inside two boxes is at
    // distance 0 from both, and the later wins. The test of best comes first because bestDistance
    // starts at 0 and would refuse a first hit farther away.
    if (!best || distance <= bestDistance) best = id, bestDistance = distance;
  }
  return best;
}

}  // namespace hostcad::editor
