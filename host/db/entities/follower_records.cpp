#include "db/entities/follower_records.h"

#include "db/database_state.h"
#include "db/group_values.h"

namespace hostcad::db {

std::vector<RecordSpan> recordsOfType(const Groups& groups, std::string_view type) {
  std::vector<RecordSpan> records;
  bool open = false;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0) continue;
    if (open) records.back().end = i;
    open = trimBlanks(groups[i].value) == type;
    if (open) records.push_back({i + 1, groups.size()});
  }
  return records;
}

bool hasGroup(const Groups& groups, const RecordSpan& record, int code) {
  return groupText(groups, record, code) != nullptr;
}

const std::string* groupText(const Groups& groups, const RecordSpan& record, int code) {
  for (std::size_t i = record.begin; i < record.end; ++i) {
    if (groups[i].code == code) return &groups[i].value;
  }
  return nullptr;
}

double groupNumber(const Groups& groups, const RecordSpan& record, int code, double fallback) {
  const std::string* text = groupText(groups, record, code);
  return text != nullptr ? parseDouble(*text).value_or(fallback) : fallback;
}

AcGePoint3d groupPoint(const Groups& groups, const RecordSpan& record, int code) {
  return {groupNumber(groups, record, code, 0.0), groupNumber(groups, record, code + 10, 0.0),
          groupNumber(groups, record, code + 20, 0.0)};
}

namespace {

// The groups of each record before its first subclass marker: its handle and owner stand there.
template <class Visit>
void forEachRecordHead(Groups& groups, Visit&& visit) {
  bool head = false;
  for (Group& group : groups) {
    if (group.code == 0) head = true;
    else if (group.code == 100) head = false;
    else if (head) visit(group);
  }
}

}  // namespace

void renewRecordHandles(Groups& groups, AcDbDatabase* database) {
  if (database == nullptr) return;
  DatabaseState& state = DatabaseState::of(*database);
  forEachRecordHead(groups, [&](Group& group) {
    if (group.code != 5) return;
    while (state.findSlot(state.nextHandle) != nullptr) ++state.nextHandle;
    group.value = formatHandle(state.nextHandle++);
  });
}

Groups ownedBy(const Groups& groups, std::uint64_t owner) {
  Groups out = groups;
  forEachRecordHead(out, [&](Group& group) {
    if (group.code == 330) group.value = formatHandle(owner);
  });
  return out;
}

void setGroupNumber(Groups& groups, const RecordSpan& record, int code, double value) {
  for (std::size_t i = record.begin; i < record.end; ++i) {
    if (groups[i].code == code) groups[i].value = formatDouble(value);
  }
}

void setGroupPoint(Groups& groups, const RecordSpan& record, int code, const AcGePoint3d& point) {
  setGroupNumber(groups, record, code, point.x);
  setGroupNumber(groups, record, code + 10, point.y);
  setGroupNumber(groups, record, code + 20, point.z);
}

}  // namespace hostcad::db
