// The records that follow an entity in files (the vertices of an old-style polyline, the
// attributes of an insert), which the entity keeps as groups after its own: finding them, and
// reading and rewriting their values in place, so that what the host does not model stays.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cad/database.h"
#include "cad/geometry.h"
#include "db/group.h"

namespace hostcad::db {

// The groups of one record, after its 0 group and before the next.
struct RecordSpan {
  std::size_t begin = 0;
  std::size_t end = 0;
};

std::vector<RecordSpan> recordsOfType(const Groups& groups, std::string_view type);

bool hasGroup(const Groups& groups, const RecordSpan& record, int code);
// The first group of the code; null when there is none.
const std::string* groupText(const Groups& groups, const RecordSpan& record, int code);
double groupNumber(const Groups& groups, const RecordSpan& record, int code, double fallback);
// The point whose x is at the code, y at code + 10 and z at code + 20 (missing ones are 0).
AcGePoint3d groupPoint(const Groups& groups, const RecordSpan& record, int code);

// A copy of an entity keeps copies of the records that follow it: each gets a handle of its
// own from the database (a copy without a database keeps the old ones until it has one).
void renewRecordHandles(Groups& groups, AcDbDatabase* database);
// The records as they are written after their entity: each owned by it.
Groups ownedBy(const Groups& groups, std::uint64_t owner);

// Sets every group of the code in the record; a record without one is left as it is.
void setGroupNumber(Groups& groups, const RecordSpan& record, int code, double value);
void setGroupPoint(Groups& groups, const RecordSpan& record, int code, const AcGePoint3d& point);

}  // namespace hostcad::db
