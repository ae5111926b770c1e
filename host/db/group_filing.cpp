#include "db/group_filing.h"

#include <algorithm>

#include "cad/heap.h"
#include "db/group_values.h"

namespace hostcad::db {

namespace {

// Reads grow their buffers by at most this much before the data has shown it is there.
constexpr std::size_t kReadStep = 1 << 20;

// Whether a group a drawing file gives could stand in a DXF file as it is: a code the format
// has, a value on one line (a line ends at a line feed), and for groups the reader took by their
// kind, a value of the kind its code takes. Anything else, written back into DXF, would make a
// file that does not read.
bool fitsInDxf(const Group& group, GroupCheck check) {
  if (group.code < 0 || group.code > 1071) return false;
  if (group.value.find('\n') != std::string::npos) return false;
  if (check == GroupCheck::Lines) return true;
  switch (groupKind(group.code)) {
    case GroupKind::Double:
      return parseDouble(group.value).has_value();
    case GroupKind::Int16:
    case GroupKind::Int32:
    case GroupKind::Int64:
    case GroupKind::Bool:
      return parseInt(group.value).has_value();
    case GroupKind::Binary:
      return trimBlanks(group.value).size() % 2 == 0 && parseHex(trimBlanks(group.value));
    case GroupKind::String:
    case GroupKind::Handle:
      return true;
  }
  return true;
}

}  // namespace

Acad::ErrorStatus writeUtf8(AcDbDwgFiler* filer, const std::string& text) {
  filer->writeUInt32(static_cast<Adesk::UInt32>(text.size()));
  return filer->writeBytes(text.data(), text.size());
}

Acad::ErrorStatus readUtf8(AcDbDwgFiler* filer, std::string& text) {
  Adesk::UInt32 length = 0;
  if (Acad::ErrorStatus status = filer->readUInt32(&length); status != Acad::eOk) return status;
  text.clear();
  std::size_t done = 0;
  while (done < length) {
    // The length is not yet proven, so the buffer grows by steps: 2500000 bytes are read as
    // 1048576, 1048576 and 402848.
    std::size_t step = std::min<std::size_t>(kReadStep, length - done);
    text.resize(done + step);
    if (Acad::ErrorStatus status = filer->readBytes(text.data() + done, step); status != Acad::eOk) {
      text.clear();
      return status;
    }
    done += step;
  }
  return Acad::eOk;
}

Acad::ErrorStatus readWide(AcDbDwgFiler* filer, std::u16string& text) {
  ACHAR* value = nullptr;
  Acad::ErrorStatus status = filer->readString(&value);
  text = value != nullptr ? value : u"";
  // The text has been copied by now, and the filer's buffer is released whether or not the read
  // succeeded.
  acdbFree(value);
  return status;
}

Acad::ErrorStatus writeGroups(AcDbDwgFiler* filer, const Groups& groups) {
  filer->writeUInt32(static_cast<Adesk::UInt32>(groups.size()));
  for (const Group& group : groups) {
    filer->writeInt16(static_cast<Adesk::Int16>(group.code));
    if (Acad::ErrorStatus status = writeUtf8(filer, group.value); status != Acad::eOk) return status;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus readGroups(AcDbDwgFiler* filer, Groups& groups, GroupCheck check) {
  groups.clear();
  Adesk::UInt32 count = 0;
  if (Acad::ErrorStatus status = filer->readUInt32(&count); status != Acad::eOk) return status;
  // Copies and undo records hold what the host made itself; a file may hold anything.
  const bool fromFile = filer->filerType() == AcDb::kFileFiler;
  // Extended data, from a record's first 1001 on, is kept as the text the DXF record gave it,
  // as an object keeps its own: a record that holds it is checked only for lines there.
  bool inXdata = false;
  for (Adesk::UInt32 i = 0; i < count; ++i) {
    Adesk::Int16 code = 0;
    Group group;
    if (Acad::ErrorStatus status = filer->readInt16(&code); status != Acad::eOk) return status;
    if (Acad::ErrorStatus status = readUtf8(filer, group.value); status != Acad::eOk) return status;
    group.code = code;
    inXdata = inXdata || code == 1001;
    if (fromFile && !fitsInDxf(group, inXdata ? GroupCheck::Lines : check)) {
      groups.clear();
      filer->setFilerStatus(Acad::eInvalidDxfCode);
      return Acad::eInvalidDxfCode;
    }
    groups.push_back(std::move(group));
  }
  return Acad::eOk;
}

}  // namespace hostcad::db
