#include "os/temp_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <random>
#include <string>

#include "os/errno_error.h"
#include "os/native_path.h"
#include "os/temp_file_search.h"
#include "text/format.h"
#include "text/utf.h"

namespace {

constexpr std::size_t kPrefixLength = 3;
constexpr UINT kLastNumber = 0xFFFF;

bool endsWithSeparator(const std::u16string& path) {
  return !path.empty() && (path.back() == u'/' || path.back() == u'\\');
}

std::u16string tempFileName(const std::u16string& folder, const std::u16string& prefix, UINT number) {
  return folder + prefix + platform::formatWideArgs(u"%X", number) + u".TMP";
}

// Copies name into a MAX_PATH buffer, or fails with ERROR_BUFFER_OVERFLOW.
bool storeName(const std::u16string& name, LPWSTR target) {
  if (name.size() >= MAX_PATH) {
    SetLastError(ERROR_BUFFER_OVERFLOW);
    return false;
  }
  name.copy(target, name.size());
  target[name.size()] = u'\0';
  return true;
}

// The numbers are tried from a random start so that processes starting together rarely collide.
UINT firstNumber() {
  std::random_device seed;
  return 1 + seed() % kLastNumber;
}

}  // namespace

namespace platform {

UINT createTempFile(const std::u16string& folder, const std::u16string& prefix, TempNumbers numbers,
                    std::u16string& name) {
  UINT number = numbers.start;
  for (UINT attempt = 0; attempt < numbers.last; ++attempt) {
    name = ::tempFileName(folder, prefix, number);
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_BUFFER_OVERFLOW);
      return 0;
    }
    const std::string path = nativePath(name.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      return number;
    }
    if (errno != EEXIST) {
      SetLastError(errorFromErrno(errno));
      return 0;
    }
    number = number % numbers.last + 1;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

}  // namespace platform

DWORD GetTempPathW(DWORD bufferLength, LPWSTR buffer) {
  const char* tmpdir = std::getenv("TMPDIR");
  std::u16string folder = platform::fromUtf8(tmpdir != nullptr && *tmpdir != '\0' ? tmpdir : "/tmp");
  if (!endsWithSeparator(folder)) folder += u'/';
  const DWORD needed = static_cast<DWORD>(folder.size() + 1);
  // Too small a buffer gets the size with the terminator, success the length without it: for /tmp/
  // that is 6 against 5.
  if (buffer == nullptr || bufferLength < needed) return needed;
  folder.copy(buffer, folder.size());
  buffer[folder.size()] = u'\0';
  return needed - 1;
}

UINT GetTempFileNameW(LPCWSTR pathName, LPCWSTR prefix, UINT unique, LPWSTR tempFileName) {
  if (pathName == nullptr || tempFileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string folder = pathName;
  if (!endsWithSeparator(folder)) folder += u'/';
  const std::u16string shortPrefix = std::u16string(prefix != nullptr ? prefix : u"").substr(0, kPrefixLength);

  if (unique != 0) {
    const UINT number = unique & 0xFFFF;
    if (storeName(::tempFileName(folder, shortPrefix, number), tempFileName)) return number;
    tempFileName[0] = u'\0';
    return 0;
  }

  // A failed call leaves no name behind: a caller that goes on regardless must not find the
  // name of an earlier file, which may be gone by now and replaced by someone else's link.
  tempFileName[0] = u'\0';
  std::u16string name;
  const UINT number = platform::createTempFile(folder, shortPrefix, {kLastNumber, firstNumber()}, name);
  if (number != 0) storeName(name, tempFileName);
  return number;
}

BOOL DeleteFileW(LPCWSTR fileName) {
  if (fileName == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (::unlink(platform::nativePath(fileName).c_str()) != 0) {
    SetLastError(platform::errorFromErrno(errno));
    return FALSE;
  }
  return TRUE;
}
