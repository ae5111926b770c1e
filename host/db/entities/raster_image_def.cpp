#include "db/entities/raster_image_def.h"

#include "db/database_state.h"
#include "db/object_access.h"
#include "db/proxy_data.h"
#include "text/utf.h"

namespace hostcad::db {

namespace {

constexpr int kFileNameCode = 1;

}  // namespace

std::u16string imageDefinitionFile(const AcDbDatabase& database, std::uint64_t definitionHandle) {
  if (definitionHandle == 0) return {};
  ObjectSlot* slot = DatabaseState::of(database).findSlot(definitionHandle);
  if (slot == nullptr || !slot->object || slot->erased) return {};
  const ProxyData* data = ObjectAccess::proxyData(*slot->object);
  if (data == nullptr || data->format != ProxyData::Format::Dxf || data->cls.dxfName != u"IMAGEDEF") return {};
  for (const Group& group : data->groups)
    if (group.code == kFileNameCode) return platform::fromUtf8(group.value);
  return {};
}

}  // namespace hostcad::db
