// What the host's own DXF filers offer beyond the filer interface: the groups of the last
// read exactly as the file holds them, and writing groups back exactly so. Host classes keep
// what they do not model through it; with another filer they fall back to typed values.
#pragma once

#include <span>

#include "cad/dxf_filer.h"
#include "db/group.h"

namespace hostcad::db {

class RawGroupFiler {
 public:
  virtual ~RawGroupFiler() = default;
  // One group, or three for a point (x, y and z as the file had them).
  virtual std::span<const Group> lastGroups() const = 0;
  virtual Acad::ErrorStatus writeGroup(const Group& group) = 0;
};

// Appends the groups of the filer's last read to kept.
void keepLastRead(AcDbDxfFiler* filer, const resbuf& item, Groups& kept);

// The same for a loop over many reads: the filer's kind is looked at once, when the first group
// is kept, and not at all when none is.
class GroupKeeper {
 public:
  explicit GroupKeeper(AcDbDxfFiler* filer) : filer_(filer) {}
  void keepLastRead(const resbuf& item, Groups& kept);

 private:
  AcDbDxfFiler* filer_;
  RawGroupFiler* raw_ = nullptr;
  bool looked_ = false;
};
Acad::ErrorStatus writeGroups(AcDbDxfFiler* filer, const Groups& groups);
Acad::ErrorStatus writeGroup(AcDbDxfFiler* filer, const Group& group);

}  // namespace hostcad::db
