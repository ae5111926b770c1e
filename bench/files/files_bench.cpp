// Figures for saving and opening drawings, each measured in a process of its own so that the
// peak memory is that of the one operation:
//   files_bench marks-save FILE COUNT SECONDS   a drawing of COUNT voice marks with SECONDS of audio
//   files_bench lines-save FILE COUNT           COUNT lines and COUNT circles
//   files_bench open FILE                       opens a drawing
//   files_bench copy FROM TO                    copies a file as plainly as a save writes one
//   files_bench open-all LIST                   opens each drawing the file LIST names, one a line
//   files_bench tokenise FILE...                the limit of a DXF read: splits the files into groups
//   files_bench read-bytes FILE                 the limit of any open: the file's bytes into fresh memory
// Each prints one line: "seconds=S peak=BYTES" (and "audio=BYTES" for marks-save).
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "cad/db_block_table.h"
#include "cad/db_circle.h"
#include "cad/db_line.h"
#include "db/host_classes.h"
#include "entity/pellox_voice.h"
#include "files/drawing_files.h"

namespace {

// The process's peak resident memory, from the kernel's own count.
long long peakBytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atoll(line.c_str() + 6) * 1024;
  }
  return -1;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void append(AcDbDatabase& database, AcDbEntity* entity) {
  AcDbObject* object = nullptr;
  acdbOpenAcDbObject(object, database.currentSpaceId(), AcDb::kForWrite);
  AcDbBlockTableRecord::cast(object)->appendAcDbEntity(entity);
  entity->close();
  object->close();
}

int save(AcDbDatabase& database, const std::string& path, long long audio) {
  auto start = std::chrono::steady_clock::now();
  if (auto error = hostcad::files::saveDrawing(database, path)) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 1;
  }
  std::printf("seconds=%.3f peak=%lld audio=%lld\n", seconds(start), peakBytes(), audio);
  return 0;
}

int marksSave(const std::string& path, int count, int audioSeconds) {
  PelloxVoice::rxInit();
  acrxBuildClassHierarchy();
  AcDbDatabase database;
  // 8000 samples of 16 bits a second after a 44-byte WAV header, as the record dialog makes them.
  std::size_t bytes = 44 + std::size_t(audioSeconds) * 16000;
  for (int i = 0; i < count; ++i) {
    auto* mark = new PelloxVoice;
    mark->position = AcGePoint3d(i * 10.0, 0, 0);
    mark->iconRadius = 5;
    mark->authorName = u"测试";
    mark->remark = u"benchmark";
    mark->durationSeconds = static_cast<Adesk::Int16>(audioSeconds);
    unsigned char* block = mark->audio.replaceWith(static_cast<Adesk::UInt32>(bytes));
    for (std::size_t b = 0; b < bytes; ++b) block[b] = static_cast<unsigned char>((b * 7 + i) & 0xFF);
    append(database, mark);
  }
  return save(database, path, static_cast<long long>(bytes) * count);
}

int linesSave(const std::string& path, int count) {
  AcDbDatabase database;
  for (int i = 0; i < count; ++i) {
    append(database, new AcDbLine(AcGePoint3d(i, 0, 0), AcGePoint3d(i + 0.5, 1.25, 0)));
    append(database, new AcDbCircle(AcGePoint3d(i, 3, 0), AcGeVector3d(0, 0, 1), 0.375));
  }
  return save(database, path, 0);
}

int open(const std::string& path) {
  PelloxVoice::rxInit();
  acrxBuildClassHierarchy();
  auto start = std::chrono::steady_clock::now();
  std::string error;
  auto database = hostcad::files::openDrawing(path, error);
  if (!database) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("seconds=%.3f peak=%lld objects=%d\n", seconds(start), peakBytes(), database->objectCount());
  return 0;
}

int openAll(const std::string& list) {
  PelloxVoice::rxInit();
  acrxBuildClassHierarchy();
  std::ifstream names(list);
  std::vector<std::string> paths;
  for (std::string line; std::getline(names, line);) paths.push_back(line);
  auto start = std::chrono::steady_clock::now();
  long long objects = 0;
  for (const std::string& path : paths) {
    std::string error;
    auto database = hostcad::files::openDrawing(path, error);
    if (!database) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
    objects += database->objectCount();
  }
  std::printf("seconds=%.3f peak=%lld objects=%lld\n", seconds(start), peakBytes(), objects);
  return 0;
}

// The file's bytes in fresh memory, as a reader that keeps none of them must at least do.
bool readWhole(const std::string& path, std::vector<char>& bytes) {
  int in = ::open(path.c_str(), O_RDONLY);
  if (in < 0) return false;
  off_t size = ::lseek(in, 0, SEEK_END);
  ::lseek(in, 0, SEEK_SET);
  bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t got = ::read(in, bytes.data() + done, bytes.size() - done);
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  ::close(in);
  return done == bytes.size();
}

int readBytes(const std::string& path) {
  auto start = std::chrono::steady_clock::now();
  std::vector<char> bytes;
  if (!readWhole(path, bytes)) return 1;
  std::printf("seconds=%.3f peak=%lld bytes=%zu\n", seconds(start), peakBytes(), bytes.size());
  return 0;
}

// The least a DXF reader does: the file into memory, each group code parsed as a number and
// its value found as the next line. What it finds is summed so that none of it is optimised out.
int tokenise(const std::vector<std::string>& paths) {
  auto start = std::chrono::steady_clock::now();
  long long groups = 0;
  long long sum = 0;
  std::vector<char> bytes;
  for (const std::string& path : paths) {
    if (!readWhole(path, bytes)) return 1;
    const char* at = bytes.data();
    const char* end = at + bytes.size();
    while (at < end) {
      const char* line = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)));
      if (line == nullptr) break;
      const char* code = at;
      while (code < line && *code == ' ') ++code;
      int value = 0;
      std::from_chars(code, line, value);
      const char* next =
          static_cast<const char*>(std::memchr(line + 1, '\n', static_cast<std::size_t>(end - line - 1)));
      if (next == nullptr) next = end;
      sum += value + (next - line);
      ++groups;
      at = next + 1;
    }
  }
  std::printf("seconds=%.3f peak=%lld groups=%lld sum=%lld\n", seconds(start), peakBytes(), groups, sum);
  return 0;
}

// Reads and writes in the blocks a save writes in, and waits for the disk as a save does.
int copy(const std::string& from, const std::string& to) {
  auto start = std::chrono::steady_clock::now();
  int in = ::open(from.c_str(), O_RDONLY);
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (in < 0 || out < 0) return 1;
  std::vector<char> buffer(4 << 20);
  for (;;) {
    ssize_t got = ::read(in, buffer.data(), buffer.size());
    if (got <= 0) break;
    if (::write(out, buffer.data(), static_cast<std::size_t>(got)) != got) return 1;
  }
  ::fsync(out);
  ::close(out);
  ::close(in);
  std::printf("seconds=%.3f peak=%lld\n", seconds(start), peakBytes());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  hostcad::db::registerHostClasses();
  if (args.size() == 4 && args[0] == "marks-save")
    return marksSave(args[1], std::atoi(args[2].c_str()), std::atoi(args[3].c_str()));
  if (args.size() == 3 && args[0] == "lines-save") return linesSave(args[1], std::atoi(args[2].c_str()));
  if (args.size() == 2 && args[0] == "open") return open(args[1]);
  if (args.size() == 3 && args[0] == "copy") return copy(args[1], args[2]);
  if (args.size() == 2 && args[0] == "open-all") return openAll(args[1]);
  if (args.size() >= 2 && args[0] == "tokenise") return tokenise({args.begin() + 1, args.end()});
  if (args.size() == 2 && args[0] == "read-bytes") return readBytes(args[1]);
  std::fprintf(stderr,
               "usage: files_bench marks-save FILE COUNT SECONDS | lines-save FILE COUNT | open FILE | copy FROM TO |\n"
               "       open-all LIST | tokenise FILE... | read-bytes FILE\n");
  return 2;
}
