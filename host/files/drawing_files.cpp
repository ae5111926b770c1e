#include "files/drawing_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "db/database_state.h"
#include "files/atomic_file.h"
#include "files/binary_format.h"
#include "files/dxf_reader.h"
#include "files/dxf_writer.h"
#include "text/utf.h"

namespace hostcad::files {

namespace {

// Closes the file however the read ends.
class OpenFile {
 public:
  explicit OpenFile(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}
  ~OpenFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  // A copy would close the same file twice.
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  std::FILE* get() const { return file_; }

 private:
  std::FILE* file_;
};

bool endsWithNoCase(const std::string& text, const std::string& ending) {
  if (text.size() < ending.size()) return false;
  return platform::equalsNoCase(platform::fromUtf8(text.substr(text.size() - ending.size())),
                                platform::fromUtf8(ending));
}

}  // namespace

// "plan.dxf.bak" gives Binary, since just the end of the name counts.
DrawingFormat formatForName(const std::string& path) {
  return endsWithNoCase(path, ".dxf") ? DrawingFormat::Dxf : DrawingFormat::Binary;
}

std::unique_ptr<AcDbDatabase> openDrawing(const std::string& path, std::string& error) {
  auto fail = [&](const std::string& reason) {
    error = "cannot open " + path + ": " + reason;
    return nullptr;
  };
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return fail(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return fail("it is a folder");
  OpenFile file(path);
  if (file.get() == nullptr) return fail(std::strerror(errno));
  auto size = static_cast<std::uint64_t>(status.st_size);
  if (size == 0) return fail("the file is empty");
  std::string first(std::min<std::uint64_t>(size, 64), '\0');
  if (std::fread(first.data(), 1, first.size(), file.get()) != first.size()) return fail("it cannot be read");
  std::rewind(file.get());
  std::string reason;
  std::unique_ptr<AcDbDatabase> database =
      looksBinary(first) ? readBinaryDrawing(file.get(), size, reason) : readDxfDrawing(file.get(), size, reason);
  if (!database) return fail(reason);
  return database;
}

std::optional<std::string> saveDrawing(AcDbDatabase& database, const std::string& path,
                                       std::vector<std::string>* leftovers) {
  return saveDrawing(database, path, formatForName(path), leftovers);
}

std::optional<std::string> saveDrawing(AcDbDatabase& database, const std::string& path, DrawingFormat format,
                                       std::vector<std::string>* leftovers) {
  auto error = writeAtomically(
      path,
      [&](std::FILE* file) {
        return format == DrawingFormat::Dxf ? writeDxfDrawing(database, file) : writeBinaryDrawing(database, file);
      },
      leftovers);
  if (error) return "cannot save " + path + ": " + *error;
  db::DatabaseState::of(database).markSaved();
  return std::nullopt;
}

}  // namespace hostcad::files
