#include "os/path_split.h"

#include <cerrno>
#include <string_view>

namespace {

struct Output {
  WCHAR* buffer;
  std::size_t size;
  std::u16string_view part;
};

bool isSeparator(WCHAR c) { return c == u'/' || c == u'\\'; }

}  // namespace

int _wsplitpath_s(const WCHAR* path, WCHAR* drive, std::size_t driveSize, WCHAR* dir, std::size_t dirSize, WCHAR* fname,
                  std::size_t fnameSize, WCHAR* ext, std::size_t extSize) {
  Output outputs[] = {{drive, driveSize, {}}, {dir, dirSize, {}}, {fname, fnameSize, {}}, {ext, extSize, {}}};
  bool consistent = path != nullptr;
  for (const Output& out : outputs) {
    if ((out.buffer == nullptr) != (out.size == 0)) consistent = false;
  }
  if (!consistent) {
    for (const Output& out : outputs) {
      if (out.buffer != nullptr && out.size > 0) out.buffer[0] = u'\0';
    }
    return EINVAL;
  }

  std::u16string_view rest(path);
  if (rest.size() >= 2 && rest[1] == u':') {
    outputs[0].part = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  std::size_t nameStart = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    if (isSeparator(rest[i])) nameStart = i + 1;
  }
  outputs[1].part = rest.substr(0, nameStart);
  const std::u16string_view name = rest.substr(nameStart);
  const std::size_t dot = name.rfind(u'.');
  outputs[2].part = name.substr(0, dot);
  if (dot != std::u16string_view::npos) outputs[3].part = name.substr(dot);

  bool fits = true;
  for (const Output& out : outputs) {
    if (out.buffer != nullptr && out.part.size() >= out.size) fits = false;
  }
  for (const Output& out : outputs) {
    if (out.buffer == nullptr) continue;
    const std::size_t length = fits ? out.part.size() : 0;
    out.part.copy(out.buffer, length);
    out.buffer[length] = u'\0';
  }
  return fits ? 0 : ERANGE;
}

void _wsplitpath(const WCHAR* path, WCHAR* drive, WCHAR* dir, WCHAR* fname, WCHAR* ext) {
  // A null buffer must go with size 0 to pass the consistency check.
  _wsplitpath_s(path, drive, drive != nullptr ? _MAX_DRIVE : 0, dir, dir != nullptr ? _MAX_DIR : 0, fname,
                fname != nullptr ? _MAX_FNAME : 0, ext, ext != nullptr ? _MAX_EXT : 0);
}
