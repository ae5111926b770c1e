#include "files/atomic_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace hostcad::files {

namespace {

namespace fs = std::filesystem;

// As the kernel follows links in a path.
constexpr int kMostLinks = 40;
constexpr std::string_view kSaveMark = ".hostcad-save.";
constexpr std::size_t kUniqueLength = 6;
// A temporary name must fit in a folder entry; a long file name is cut in its temporary's name.
constexpr std::size_t kMostNameBytes = 255 - 1 - kSaveMark.size() - kUniqueLength;

std::string systemError(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// The file at the end of path's chain of symbolic links; a path that names no file is its own
// end, so that a save makes it.
std::optional<std::string> followLinks(std::string path, std::string& target) {
  for (int hops = 0; hops <= kMostLinks; ++hops) {
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
      target = path;
      return std::nullopt;
    }
    std::string link(static_cast<std::size_t>(status.st_size) + 1, '\0');
    ssize_t length = ::readlink(path.c_str(), link.data(), link.size());
    if (length < 0) return systemError("cannot follow the link");
    if (static_cast<std::size_t>(length) >= link.size()) return std::string("the link changed while it was followed");
    link.resize(static_cast<std::size_t>(length));
    fs::path next(link);
    if (next.is_relative()) next = fs::path(path).parent_path() / next;
    path = next.string();
  }
  errno = ELOOP;
  return systemError("cannot follow the link");
}

// What every temporary file of a save of the target starts with, before its unique part.
std::string temporaryPrefix(const fs::path& target) {
  return "." + target.filename().string().substr(0, kMostNameBytes) + std::string(kSaveMark);
}

bool isTemporaryOf(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + kUniqueLength || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i) {
    if (std::isalnum(static_cast<unsigned char>(name[i])) == 0) return false;
  }
  return true;
}

// Removes the temporary files of earlier saves of the target; their names. One is removed only
// when it is a plain file of this user that no save still writes: a save holds a lock on its
// temporary file until it is renamed, and the lock goes with a process that was killed.
std::vector<std::string> removeLeftovers(const fs::path& target) {
  std::vector<std::string> removed;
  const std::string prefix = temporaryPrefix(target);
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (!isTemporaryOf(name, prefix)) continue;
    int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    bool ours = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
    if (ours && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(it->path().c_str()) == 0) removed.push_back(name);
    ::close(fd);
  }
  return removed;
}

// Closes and removes the temporary file unless it was renamed into place.
class Temporary {
 public:
  explicit Temporary(const fs::path& target)
      : name_((target.parent_path() / (temporaryPrefix(target) + std::string(kUniqueLength, 'X'))).string()) {}
  ~Temporary() {
    if (file_ != nullptr) std::fclose(file_);
    if (!kept_) ::unlink(name_.c_str());
  }
  Temporary(const Temporary&) = delete;
  Temporary& operator=(const Temporary&) = delete;

  bool create() {
    std::vector<char> buffer(name_.begin(), name_.end());
    buffer.push_back('\0');
    int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) return false;
    name_ = buffer.data();
    // Held until the file is closed, so that another save of the target leaves this file alone.
    ::flock(fd, LOCK_EX);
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

// A new file gets the permissions an ordinary new file would; an old one keeps its own.
mode_t modeFor(const std::string& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::optional<std::string> writeAtomically(const std::string& path,
                                           const std::function<std::optional<std::string>(std::FILE*)>& write,
                                           std::vector<std::string>* leftovers) {
  std::string target;
  if (auto error = followLinks(path, target)) return error;
  Temporary temporary(target);
  if (!temporary.create()) return systemError("cannot create a temporary file beside it");
  if (auto error = write(temporary.file())) return error;
  // Through the open file, so that the mode cannot land on another file put under its name.
  ::fchmod(::fileno(temporary.file()), modeFor(target));
  if (!temporary.finish()) return systemError("cannot write it to the disk");
  if (::rename(temporary.name().c_str(), target.c_str()) != 0) return systemError("cannot put it in place");
  temporary.keep();
  std::vector<std::string> removed = removeLeftovers(target);
  if (leftovers != nullptr) *leftovers = std::move(removed);
  return std::nullopt;
}

}  // namespace hostcad::files
