#include "files/kept_graphics.h"

#include "cad/db_entity.h"
#include "db/object_access.h"
#include "db/proxy_data.h"
#include "db/read_access.h"
#include "gfx/world_draw_recorder.h"
#include "gi/display_list_bytes.h"
#include "rx/class_members.h"

namespace hostcad::files {

std::vector<unsigned char> recordGraphics(AcDbObject& object) {
  auto* entity = AcDbEntity::cast(&object);
  if (entity == nullptr) return {};
  db::ReadAccess access(object);
  gi::DisplayList list;
  gfx::WorldDrawRecorder recorder(list, object.database());
  recorder.traits().reset({entity->color(), entity->lineWeight(), kAcGiFillNever}, entity->layerId(),
                          entity->linetypeId(), entity->linetypeScale());
  entity->worldDraw(&recorder);
  return gi::toBytes(list);
}

std::vector<unsigned char> keptGraphics(AcDbObject& object) {
  if (const db::ProxyData* proxy = db::ObjectAccess::proxyData(object)) return proxy->graphics;
  if (rx::isHostClass(object.isA())) return {};
  return recordGraphics(object);
}

}  // namespace hostcad::files
