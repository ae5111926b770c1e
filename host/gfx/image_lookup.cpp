#include "gfx/image_lookup.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace hostcad::gfx {

namespace {

bool hasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::string folderOf(const std::string& drawingPath) {
  std::size_t slash = drawingPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : drawingPath.substr(0, slash);
}

std::string joined(const std::string& folder, std::string_view name) {
  if (!name.empty() && name.front() == '/') return std::string(name);
  return folder == "/" ? "/" + std::string(name) : folder + "/" + std::string(name);
}

std::string_view fileNameOf(std::string_view path) {
  if (std::size_t last = path.find_last_of("/\\"); last != std::string_view::npos) path.remove_prefix(last + 1);
  return path;
}

}  // namespace

std::vector<std::string> imageFileCandidates(std::string_view written, const std::string& drawingPath) {
  std::vector<std::string> candidates;
  if (written.empty() || written.find('\0') != std::string_view::npos) return candidates;
  auto add = [&](std::string path) {
    if (!path.empty() && std::find(candidates.begin(), candidates.end(), path) == candidates.end())
      candidates.push_back(std::move(path));
  };
  const std::string folder = folderOf(drawingPath);
  // As written: an absolute path as it is, a relative one from the drawing's folder.
  if (!hasDriveLetter(written)) add(joined(folder, written));
  std::string slashed(written);
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::string_view name = fileNameOf(slashed);
  if (!name.empty() && name != "." && name != "..") add(joined(folder, name));
  // A relative path written with backslashes, from the drawing's folder.
  if (!hasDriveLetter(slashed) && slashed.front() != '/') add(joined(folder, slashed));
  return candidates;
}

std::string imageFileInAnyCase(std::string_view written, const std::string& drawingPath) {
  std::string_view name = fileNameOf(written);
  if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos) return {};
  auto lower = [](std::string_view text) {
    std::string folded(text);
    for (char& c : folded)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
  };
  const std::string wanted = lower(name);
  std::string found;
  std::error_code error;
  // A folder of very many files is looked through only so far.
  constexpr int kMostEntries = 100000;
  int seen = 0;
  for (std::filesystem::directory_iterator it(folderOf(drawingPath), error), end;
       !error && it != end && seen < kMostEntries; it.increment(error), ++seen) {
    std::string entry = it->path().filename().string();
    if (lower(entry) == wanted && (found.empty() || it->path().string() < found)) found = it->path().string();
  }
  return found;
}

}  // namespace hostcad::gfx
