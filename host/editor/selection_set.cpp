#include "editor/selection_set.h"

namespace hostcad::editor {

SelectionSet::SelectionSet(const std::vector<AcDbObjectId>& members) {
  order_.reserve(members.size());
  places_.reserve(members.size());
  for (AcDbObjectId id : members) add(id);
}

bool SelectionSet::add(AcDbObjectId id) {
  if (id.isNull() || !places_.emplace(id, order_.size()).second) return false;
  order_.push_back(id);
  return true;
}

bool SelectionSet::remove(AcDbObjectId id) {
  auto it = places_.find(id);
  if (it == places_.end()) return false;
  order_[it->second] = AcDbObjectId::kNull;
  places_.erase(it);
  // Holes at the end need no closing up.
  while (!order_.empty() && order_.back().isNull()) order_.pop_back();
  return true;
}

AcDbObjectId SelectionSet::at(std::size_t place) { return members()[place]; }

const std::vector<AcDbObjectId>& SelectionSet::members() {
  if (order_.size() != places_.size()) closeUp();
  return order_;
}

void SelectionSet::closeUp() {
  std::size_t kept = 0;
  for (AcDbObjectId id : order_) {
    if (id.isNull()) continue;
    places_[id] = kept;
    order_[kept++] = id;
  }
  order_.resize(kept);
}

}  // namespace hostcad::editor
