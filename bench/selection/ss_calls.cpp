// What a module pays for building, asking about and emptying a selection set one entity at a
// time: COUNT lines are appended to a drawing, then each is added to one set (acedSSAdd), asked
// about (acedSSMemb) and deleted from it front first (acedSSDel). Prints the microseconds a call
// of each kind took on average; run for two counts, the figures stay level when each call takes
// constant time.
//
//   ss_calls [COUNT]      (default 100000)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cad/database.h"
#include "cad/db_block_table.h"
#include "cad/db_line.h"
#include "cad/ed_selection.h"
#include "db/host_classes.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Name {
  ads_name value;
};

bool fill(AcDbDatabase& database, int count, std::vector<Name>& names) {
  AcDbObject* object = nullptr;
  if (acdbOpenAcDbObject(object, database.blockTableId(), AcDb::kForRead) != Acad::eOk) return false;
  AcDbObjectId spaceId;
  AcDbBlockTable::cast(object)->getAt(ACDB_MODEL_SPACE, spaceId);
  object->close();
  if (acdbOpenAcDbObject(object, spaceId, AcDb::kForWrite) != Acad::eOk) return false;
  auto* space = AcDbBlockTableRecord::cast(object);
  names.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    auto* line = new AcDbLine(AcGePoint3d(0, i, 0), AcGePoint3d(10, i, 0));
    AcDbObjectId id;
    if (space->appendAcDbEntity(id, line) != Acad::eOk) return false;
    line->close();
    acdbGetAdsName(names[static_cast<std::size_t>(i)].value, id);
  }
  space->close();
  return true;
}

template <typename Call>
double microsecondsPerCall(const std::vector<Name>& names, Call call) {
  auto start = Clock::now();
  for (const Name& name : names) {
    if (!call(name.value)) {
      std::fprintf(stderr, "ss_calls: a call failed\n");
      std::exit(1);
    }
  }
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / static_cast<double>(names.size());
}

}  // namespace

int main(int argc, char** argv) {
  int count = argc > 1 ? std::atoi(argv[1]) : 100000;
  if (count <= 0) {
    std::fprintf(stderr, "usage: ss_calls [COUNT]\n");
    return 2;
  }
  hostcad::db::registerHostClasses();
  AcDbDatabase database;
  std::vector<Name> names;
  if (!fill(database, count, names)) {
    std::fprintf(stderr, "ss_calls: cannot fill model space\n");
    return 1;
  }
  ads_name set, same;
  acedSSAdd(nullptr, nullptr, set);
  double add = microsecondsPerCall(names, [&](const ads_name e) { return acedSSAdd(e, set, same) == RTNORM; });
  double member = microsecondsPerCall(names, [&](const ads_name e) { return acedSSMemb(e, set) == RTNORM; });
  double remove = microsecondsPerCall(names, [&](const ads_name e) { return acedSSDel(e, set) == RTNORM; });
  acedSSFree(set);
  std::printf("%d entities: acedSSAdd %.3f us, acedSSMemb %.3f us, acedSSDel %.3f us a call\n", count, add, member,
              remove);
  return 0;
}
