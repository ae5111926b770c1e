// What an object keeps besides its class's own data: extended data, reactors, its extension
// dictionary, application groups, and the groups of its classes that the host does not model.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cad/db_object_id.h"
#include "db/group.h"

namespace hostcad::db {

struct ObjectExtras {
  // Groups 1001 to 1071, application by application, in file order.
  Groups xdata;
  std::vector<AcDbObjectId> reactors;
  AcDbObjectId extensionDictionary;
  // Application groups ("102 {NAME" ... "102 }") other than reactors and the dictionary.
  Groups applicationGroups;
  // Per subclass marker, the groups of that part of the record the host has no field for.
  std::vector<std::pair<std::u16string, Groups>> unmodeled;

  bool empty() const {
    return xdata.empty() && reactors.empty() && extensionDictionary.isNull() && applicationGroups.empty() &&
           unmodeled.empty();
  }
  Groups& unmodeledOf(const std::u16string& subclass);
  const Groups* findUnmodeled(const std::u16string& subclass) const;
};

}  // namespace hostcad::db
