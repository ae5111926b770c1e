// A selection set as modules hold it: its members in the order they came, each once. Adding,
// removing and asking about a member take constant time however many the set holds (a module
// may build a set of a whole drawing one entity at a time). Removing leaves a hole; the members
// close up once, when they are next read by place.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "cad/db_object_id.h"
#include "editor/object_id_set.h"

namespace hostcad::editor {

class SelectionSet {
 public:
  SelectionSet() = default;
  // A member given twice is kept once, where it first came.
  explicit SelectionSet(const std::vector<AcDbObjectId>& members);

  std::size_t size() const { return places_.size(); }
  bool contains(AcDbObjectId id) const { return places_.count(id) != 0; }
  // False when the id is already a member (it keeps its place).
  bool add(AcDbObjectId id);
  // False when the id is no member.
  bool remove(AcDbObjectId id);
  // The member at a place, 0 first; the caller checks the place against size().
  AcDbObjectId at(std::size_t place);
  // Every member, in order.
  const std::vector<AcDbObjectId>& members();

 private:
  void closeUp();

  std::vector<AcDbObjectId> order_;  // a removed member leaves a null id
  std::unordered_map<AcDbObjectId, std::size_t, ObjectIdHash> places_;
};

}  // namespace hostcad::editor
