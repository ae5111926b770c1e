#include "fuzz_host.h"

#include <stdlib.h>

#include <cstring>
#include <string>

#include "cad/db_block_table.h"
#include "cad/db_circle.h"
#include "cad/db_line.h"
#include "cad/db_text.h"
#include "db/host_classes.h"
#include "entity/pellox_voice.h"
#include "files/binary_format.h"
#include "files/drawing_files.h"
#include "files/dxf_writer.h"

namespace hostcad::fuzz {

namespace {

void append(AcDbDatabase& database, AcDbEntity* entity) {
  AcDbObject* space = nullptr;
  acdbOpenAcDbObject(space, database.currentSpaceId(), AcDb::kForWrite);
  AcDbBlockTableRecord::cast(space)->appendAcDbEntity(entity);
  entity->close();
  space->close();
}

void writeSeeds(const std::string& folder) {
  AcDbDatabase database;
  auto* mark = new PelloxVoice;
  mark->remark = u"种子";
  std::memset(mark->audio.replaceWith(64), 0x5A, 64);
  append(database, mark);
  append(database, new AcDbLine({0, 0, 0}, {10, 5, 0}));
  append(database, new AcDbCircle({3, 3, 0}, {0, 0, 1}, 2));
  append(database, new AcDbText({1, 1, 0}, u"Seed"));
  files::saveDrawing(database, folder + "/seed.dwg");
  files::saveDrawing(database, folder + "/seed.dxf");
}

}  // namespace

void setUpHost() {
  char settings[] = "/tmp/hostcad-fuzz-XXXXXX";
  if (::mkdtemp(settings) != nullptr) ::setenv("XDG_CONFIG_HOME", settings, 1);
  db::registerHostClasses();
  PelloxVoice::rxInit();
  acrxBuildClassHierarchy();
  if (const char* seeds = std::getenv("HOSTCAD_FUZZ_SEEDS")) writeSeeds(seeds);
  // The mark prints what it reads (an upgrade notice, filing reports); the fuzzer need not.
  std::freopen("/dev/null", "w", stdout);
}

std::FILE* asFile(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return nullptr;
  return ::fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
}

void readAndWriteBack(const std::uint8_t* data, std::size_t size, DrawingReader read) {
  std::FILE* file = asFile(data, size);
  if (file == nullptr) return;
  std::string error;
  auto database = read(file, size, error);
  std::fclose(file);
  if (!database) return;
  if (std::FILE* out = std::fopen("/dev/null", "wb")) {
    files::writeBinaryDrawing(*database, out);
    files::writeDxfDrawing(*database, out);
    std::fclose(out);
  }
}

}  // namespace hostcad::fuzz
