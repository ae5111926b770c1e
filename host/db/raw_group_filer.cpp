#include "db/raw_group_filer.h"

#include "db/group_values.h"
#include "text/utf.h"

namespace hostcad::db {

namespace {

// The groups a typed item stands for, for filers that do not keep the file's own text.
void appendItem(const resbuf& item, Groups& kept) {
  int code = item.restype;
  if (isPointCode(code)) {
    for (int i = 0; i < 3; ++i) kept.push_back({code + 10 * i, formatDouble(item.resval.rpoint[i])});
    return;
  }
  switch (groupKind(code)) {
    case GroupKind::Double:
      kept.push_back({code, formatDouble(item.resval.rreal)});
      break;
    case GroupKind::Int16:
      kept.push_back({code, formatInt(item.resval.rint)});
      break;
    case GroupKind::Int32:
      kept.push_back({code, formatInt(item.resval.rlong)});
      break;
    case GroupKind::Int64:
      kept.push_back({code, formatInt(item.resval.mnInt64)});
      break;
    case GroupKind::Bool:
      kept.push_back({code, formatInt(item.resval.rint)});
      break;
    case GroupKind::Binary:
      kept.push_back({code, formatHex(reinterpret_cast<const unsigned char*>(item.resval.rbinary.buf),
                                      static_cast<std::size_t>(item.resval.rbinary.clen))});
      break;
    case GroupKind::Handle:
    case GroupKind::String:
      kept.push_back({code, item.resval.rstring != nullptr ? platform::toUtf8(item.resval.rstring) : std::string()});
      break;
  }
}

void keepFrom(RawGroupFiler* raw, const resbuf& item, Groups& kept) {
  if (raw != nullptr) {
    std::span<const Group> groups = raw->lastGroups();
    kept.insert(kept.end(), groups.begin(), groups.end());
    return;
  }
  appendItem(item, kept);
}

}  // namespace

void keepLastRead(AcDbDxfFiler* filer, const resbuf& item, Groups& kept) {
  keepFrom(dynamic_cast<RawGroupFiler*>(filer), item, kept);
}

void GroupKeeper::keepLastRead(const resbuf& item, Groups& kept) {
  if (!looked_) {
    raw_ = dynamic_cast<RawGroupFiler*>(filer_);
    looked_ = true;
  }
  keepFrom(raw_, item, kept);
}

Acad::ErrorStatus writeGroup(AcDbDxfFiler* filer, const Group& group) {
  if (auto* raw = dynamic_cast<RawGroupFiler*>(filer)) return raw->writeGroup(group);
  auto code = static_cast<AcDb::DxfCode>(group.code);
  switch (groupKind(group.code)) {
    case GroupKind::Double:
      return filer->writeDouble(code, parseDouble(group.value).value_or(0.0));
    case GroupKind::Int16:
    case GroupKind::Bool:
      return filer->writeInt16(code, static_cast<Adesk::Int16>(parseInt(group.value).value_or(0)));
    case GroupKind::Int32:
      return filer->writeInt32(code, static_cast<Adesk::Int32>(parseInt(group.value).value_or(0)));
    case GroupKind::Int64:
      return filer->writeInt64(code, parseInt(group.value).value_or(0));
    case GroupKind::Binary: {
      std::vector<unsigned char> bytes = parseHex(group.value).value_or(std::vector<unsigned char>());
      return filer->writeBytes(code, bytes.data(), bytes.size());
    }
    case GroupKind::Handle:
    case GroupKind::String:
      return filer->writeString(code, platform::fromUtf8(group.value).c_str());
  }
  return filer->filerStatus();
}

Acad::ErrorStatus writeGroups(AcDbDxfFiler* filer, const Groups& groups) {
  for (const Group& group : groups) {
    // Stops at the first failure, with the groups before it already written. An empty list just
    // gives the filer's status.
    if (Acad::ErrorStatus status = writeGroup(filer, group); status != Acad::eOk) return status;
  }
  return filer->filerStatus();
}

}  // namespace hostcad::db
