#include "fuzz_host.h"

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "cad/db_block_table.h"
#include "cad/db_circle.h"
#include "cad/db_line.h"
#include "cad/db_text.h"
#include "db/host_classes.h"
#include "entity/pellox_voice.h"
#include "files/binary_format.h"
#include "files/drawing_files.h"
#include "files/dxf_reader.h"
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

// The bytes a writer saved, in memory for as long as the buffer lives.
class SavedBytes {
 public:
  SavedBytes() : file_(::open_memstream(&bytes_, &size_)) {}
  ~SavedBytes() {
    if (file_ != nullptr) std::fclose(file_);
    std::free(bytes_);
  }
  SavedBytes(const SavedBytes&) = delete;
  SavedBytes& operator=(const SavedBytes&) = delete;
  std::FILE* file() const { return file_; }
  // Ends the writing; the bytes stay until the buffer goes.
  std::string_view finish() {
    std::fclose(file_);
    file_ = nullptr;
    return {bytes_, size_};
  }

 private:
  char* bytes_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

}  // namespace

void expectReadsBack(AcDbDatabase& database, DrawingWriter write, DrawingReader read) {
  SavedBytes saved;
  if (saved.file() == nullptr) return;
  // A save that says it failed loses nothing: the previous file stays.
  if (write(database, saved.file())) return;
  std::string_view bytes = saved.finish();
  std::FILE* file = asFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  std::string error = "the save wrote no bytes";
  std::unique_ptr<AcDbDatabase> again = file != nullptr ? read(file, bytes.size(), error) : nullptr;
  if (file != nullptr) std::fclose(file);
  if (!again) {
    std::fprintf(stderr, "a drawing that opened was saved as a file that does not open: %s\n", error.c_str());
    std::abort();
  }
}

void setUpHost() {
  // Each fuzzing process has settings of its own, removed when it ends (a run forks thousands).
  static char settings[] = "/tmp/hostcad-fuzz-XXXXXX";
  if (::mkdtemp(settings) != nullptr) {
    ::setenv("XDG_CONFIG_HOME", settings, 1);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(settings, ignored);
    });
  }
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
  expectReadsBack(*database, files::writeBinaryDrawing, files::readBinaryDrawing);
  expectReadsBack(*database, files::writeDxfDrawing, files::readDxfDrawing);
}

}  // namespace hostcad::fuzz
