#include "files/dxf_live_references.h"

#include <array>

#include "db/group_values.h"

namespace hostcad::files {

bool isReferenceCode(int code) {
  // Asked of every group a save writes, so answered from a table.
  static const std::array<bool, 1072> kReferences = [] {
    std::array<bool, 1072> references{};
    for (int c = 0; c < 1072; ++c)
      references[static_cast<std::size_t>(c)] = db::groupKind(c) == db::GroupKind::Handle && c != 5 && c != 105;
    return references;
  }();
  if (code >= 0 && code < 1072) return kReferences[static_cast<std::size_t>(code)];
  return db::groupKind(code) == db::GroupKind::Handle;
}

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
