// What one display list per block definition buys: a drawing of 100,000 inserts of a block of
// 20 entities (lines, circles and arcs) is regenerated and rendered to PNG, and the time is set
// against the same 2,000,000 primitives as entities of their own drawn flat (each placed and
// turned as its insert would place it). Rows: regeneration, rendering, and both together.
//
//   gfx_inserts [--inserts N] [--runs N]
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "cad/database.h"
#include "cad/db_arc.h"
#include "cad/db_block_table.h"
#include "cad/db_circle.h"
#include "cad/db_line.h"
#include "db/entities/block_reference.h"
#include "db/host_classes.h"
#include "gfx/picture.h"
#include "gfx/scene.h"

namespace {

using namespace hostcad::gfx;
using Clock = std::chrono::steady_clock;

constexpr int kBlockEntities = 20;
constexpr double kSpacing = 30.0;

// The block's entities in block coordinates: a frame of lines, circles and arcs about 20 units wide.
std::vector<AcDbEntity*> blockEntities(const AcGeMatrix3d& place) {
  std::vector<AcDbEntity*> entities;
  for (int i = 0; i < kBlockEntities; ++i) {
    double t = i * 1.0;
    AcDbEntity* entity = nullptr;
    if (i % 3 == 0) entity = new AcDbLine(AcGePoint3d(t, 0, 0), AcGePoint3d(t, 10 + (i % 5), 0));
    else if (i % 3 == 1) entity = new AcDbCircle(AcGePoint3d(t, 5, 0), AcGeVector3d::kZAxis, 1.0 + (i % 4) * 0.5);
    else entity = new AcDbArc(AcGePoint3d(t, 12, 0), 2.0, 0.0, 3.0);
    entity->transformBy(place);
    entities.push_back(entity);
  }
  return entities;
}

AcDbBlockTableRecord* openSpace(AcDbDatabase& database, const ACHAR* name) {
  AcDbObject* object = nullptr;
  if (acdbOpenAcDbObject(object, database.blockTableId(), AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbObjectId id;
  AcDbBlockTable::cast(object)->getAt(name, id);
  object->close();
  if (acdbOpenAcDbObject(object, id, AcDb::kForWrite) != Acad::eOk) return nullptr;
  return AcDbBlockTableRecord::cast(object);
}

bool addBlock(AcDbDatabase& database) {
  AcDbObject* object = nullptr;
  if (acdbOpenAcDbObject(object, database.blockTableId(), AcDb::kForWrite) != Acad::eOk) return false;
  auto* record = new AcDbBlockTableRecord;
  record->setName(u"PART");
  AcDbObjectId id;
  Acad::ErrorStatus added = AcDbBlockTable::cast(object)->add(id, record);
  object->close();
  if (added != Acad::eOk) return false;
  for (AcDbEntity* entity : blockEntities(AcGeMatrix3d::kIdentity)) {
    record->appendAcDbEntity(entity);
    entity->close();
  }
  record->close();
  return true;
}

AcGeMatrix3d placement(int i, int side) {
  AcGeVector3d at((i % side) * kSpacing, (i / side) * kSpacing, 0);
  return AcGeMatrix3d::translation(at) * AcGeMatrix3d::rotation(0.01 * (i % 100), AcGeVector3d::kZAxis);
}

bool fillInserts(AcDbDatabase& database, int count, int side) {
  if (!addBlock(database)) return false;
  AcDbBlockTableRecord* space = openSpace(database, ACDB_MODEL_SPACE);
  if (space == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    AcGeMatrix3d m = placement(i, side);
    auto* insert = new AcDbBlockReference(AcGePoint3d::kOrigin + m.translation(), u"PART", 0.01 * (i % 100));
    space->appendAcDbEntity(insert);
    insert->close();
  }
  space->close();
  return true;
}

bool fillFlat(AcDbDatabase& database, int count, int side) {
  AcDbBlockTableRecord* space = openSpace(database, ACDB_MODEL_SPACE);
  if (space == nullptr) return false;
  for (int i = 0; i < count; ++i) {
    for (AcDbEntity* entity : blockEntities(placement(i, side))) {
      space->appendAcDbEntity(entity);
      entity->close();
    }
  }
  space->close();
  return true;
}

template <typename F>
double bestSeconds(int runs, F&& f) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    auto start = Clock::now();
    f();
    best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
  }
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 100000, runs = 3;
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "--inserts") == 0) count = std::atoi(argv[++i]);
    else if (std::strcmp(argv[i], "--runs") == 0) runs = std::atoi(argv[++i]);
  }
  char folder[] = "/tmp/gfx_inserts_XXXXXX";
  if (mkdtemp(folder) == nullptr) return 1;
  std::string png = std::string(folder) + "/view.png";
  hostcad::db::registerHostClasses();
  int side = static_cast<int>(std::ceil(std::sqrt(count)));
  AcDbDatabase inserts, flat;
  if (!fillInserts(inserts, count, side) || !fillFlat(flat, count, side)) {
    std::fprintf(stderr, "gfx_inserts: cannot fill model space\n");
    return 1;
  }
  View view;
  view.height = side * kSpacing;
  view.center.set(view.height / 2, view.height / 2);

  std::printf("%d inserts of a %d-entity block against %d entities drawn flat, best of %d runs, seconds\n", count,
              kBlockEntities, count * kBlockEntities, runs);
  std::printf("%-8s %10s %10s %7s\n", "", "inserts", "flat", "ratio");
  double regenInserts = bestSeconds(runs, [&] { regenerate(&inserts); });
  double regenFlat = bestSeconds(runs, [&] { regenerate(&flat); });
  Scene insertScene = regenerate(&inserts);
  Scene flatScene = regenerate(&flat);
  double renderInserts = bestSeconds(runs, [&] { writePngPicture(png, insertScene, view); });
  double renderFlat = bestSeconds(runs, [&] { writePngPicture(png, flatScene, view); });
  std::printf("%-8s %10.3f %10.3f %7.2f\n", "regen", regenInserts, regenFlat, regenInserts / regenFlat);
  std::printf("%-8s %10.3f %10.3f %7.2f\n", "render", renderInserts, renderFlat, renderInserts / renderFlat);
  double inBoth = regenInserts + renderInserts, flatBoth = regenFlat + renderFlat;
  std::printf("%-8s %10.3f %10.3f %7.2f\n", "both", inBoth, flatBoth, inBoth / flatBoth);
  std::filesystem::remove_all(folder);
  return 0;
}
