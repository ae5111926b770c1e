// One DXF group as a file holds it: a group code and the value's text (UTF-8). The host keeps
// whatever it does not model as groups, so that it can write them back unchanged.
#pragma once

#include <string>
#include <vector>

namespace hostcad::db {

struct Group {
  int code = 0;
  std::string value;

  friend bool operator==(const Group&, const Group&) = default;
};

using Groups = std::vector<Group>;

// The kind of value a group code carries.
enum class GroupKind { String, Double, Int16, Int32, Int64, Bool, Handle, Binary };
GroupKind groupKind(int code);
// Codes whose group starts a point: x at the code, y at +10, z at +20.
bool isPointCode(int code);

}  // namespace hostcad::db
