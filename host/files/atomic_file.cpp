#include "files/atomic_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace hostcad::files {

namespace {

std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// Closes and removes the temporary file unless it was renamed into place.
class Temporary {
 public:
  explicit Temporary(const std::string& target) : name_(target + ".XXXXXX") {}
  ~Temporary() {
    if (file_ != nullptr) std::fclose(file_);
    if (!kept_) ::unlink(name_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  bool create() {
    std::vector<char> buffer(name_.begin(), name_.end());
    buffer.push_back('\0');
    int fd = ::mkstemp(buffer.data());
    if (fd < 0) return false;
    name_ = buffer.data();
    file_ = ::fdopen(fd, "wb");
    if (file_ == nullptr) ::close(fd);
    return file_ != nullptr;
  }
  std::FILE* file() const { return file_; }
  const std::string& name() const { return name_; }
  // Flushes and closes; true when every byte reached the disk.
  bool finish() {
    bool ok = std::fflush(file_) == 0 && ::fsync(::fileno(file_)) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
  }
  void keep() { kept_ = true; }

 private:
  std::string name_;
  std::FILE* file_ = nullptr;
  bool kept_ = false;
};

}  // namespace

std::optional<std::string> writeAtomically(const std::string& path,
                                           const std::function<std::optional<std::string>(std::FILE*)>& write) {
  Temporary temporary(path);
  if (!temporary.create()) return systemError("cannot create a temporary file beside it");
  if (auto error = write(temporary.file())) return error;
  if (!temporary.finish()) return systemError("cannot write it to the disk");
  // A new file gets the permissions an ordinary new file would; an old one keeps its own.
  struct stat old {};
  mode_t mode = 0666;
  if (::stat(path.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    mode &= ~mask;
  }
  ::chmod(temporary.name().c_str(), mode);
  if (::rename(temporary.name().c_str(), path.c_str()) != 0) return systemError("cannot put it in place");
  temporary.keep();
  return std::nullopt;
}

}  // namespace hostcad::files
