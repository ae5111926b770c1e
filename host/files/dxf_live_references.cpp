#include "files/dxf_live_references.h"

#include "db/group_values.h"

namespace hostcad::files {

bool isReferenceCode(int code) { return db::groupKind(code) == db::GroupKind::Handle && code != 5 && code != 105; }

void LiveReferenceSink::put(int code, std::string_view value) {
  // Most references a save writes are owners, and runs of entities share theirs.
  if (isReferenceCode(code) && value != lastLive_) {
    std::optional<std::uint64_t> handle = db::parseHandle(value);
    bool live = false;
    if (handle && *handle != 0) {
      const db::ObjectSlot* slot = state_.findSlot(*handle);
      live = slot != nullptr && slot->object && !slot->erased;
    }
    if (!live && value != "0") return target_.put(code, "0");
    if (live) lastLive_.assign(value);
  }
  target_.put(code, value);
}

}  // namespace hostcad::files
