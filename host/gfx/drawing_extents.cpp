#include "gfx/drawing_extents.h"

#include <algorithm>

#include "cad/db_block_table.h"
#include "cad/db_layer_table.h"
#include "db/peek.h"
#include "gfx/read_open.h"

namespace hostcad::gfx {

namespace {

std::vector<AcDbObjectId> modelSpaceIds(AcDbDatabase* database) {
  ReadOpen<AcDbBlockTable> blocks(database->blockTableId());
  AcDbObjectId modelSpaceId;
  if (!blocks || blocks->getAt(ACDB_MODEL_SPACE, modelSpaceId) != Acad::eOk) return {};
  ReadOpen<AcDbBlockTableRecord> modelSpace(modelSpaceId);
  return modelSpace ? modelSpace->entityIds() : std::vector<AcDbObjectId>{};
}

bool onFrozenLayer(const AcDbEntity& entity) {
  auto* layer = db::peekLive<AcDbLayerTableRecord>(entity.layerId());
  return layer != nullptr && layer->isFrozen();
}

void addBox(std::optional<EyeBox>& box, const Projection& turned, const AcDbExtents& extents) {
  const AcGePoint3d& lo = extents.minPoint();
  const AcGePoint3d& hi = extents.maxPoint();
  for (int corner = 0; corner < 8; ++corner) {
    AcGePoint2d p = turnedPoint(turned, {corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z});
    if (!box) {
      box = EyeBox{p, p};
      continue;
    }
    box->min.set(std::min(box->min.x, p.x), std::min(box->min.y, p.y));
    box->max.set(std::max(box->max.x, p.x), std::max(box->max.y, p.y));
  }
}

}  // namespace

std::optional<EyeBox> geometricExtents(AcDbDatabase* database, const View& view) {
  std::optional<EyeBox> box;
  if (database == nullptr) return box;
  Projection turned = turnedProjection(view);
  for (AcDbObjectId id : modelSpaceIds(database)) {
    if (id.isErased()) continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbExtents extents;
    if (!onFrozenLayer(*entity) && entity->getGeomExtents(extents) == Acad::eOk && !extents.isEmpty())
      addBox(box, turned, extents);
    entity->close();
  }
  return box;
}

}  // namespace hostcad::gfx
