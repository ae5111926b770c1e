#include "audio/audio_failure_text.h"

#include <cerrno>

#include "os/last_error.h"
#include "os/temp_files.h"

CString systemErrorText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return u"文件夹不存在";
    case ERROR_ACCESS_DENIED:
      return u"没有写入权限";
    case ERROR_FILE_EXISTS:
      return u"临时文件名已全部被占用";
    case ERROR_BUFFER_OVERFLOW:
    case ERROR_FILENAME_EXCED_RANGE:
      return u"路径太长";
    case ERROR_DISK_FULL:
      return u"磁盘已满";
    case ERROR_WRITE_PROTECT:
      return u"文件系统只读";
    case ERROR_CANT_RESOLVE_FILENAME:
      return u"路径上有符号链接";
    case ERROR_TOO_MANY_OPEN_FILES:
      return u"打开的文件太多";
    default: {
      CString text;
      text.Format(u"系统错误 %lu", static_cast<unsigned long>(error));
      return text;
    }
  }
}

CString errnoText(int error) {
  switch (error) {
    // A file is opened by its path, so either may be what is missing.
    case ENOENT:
    case ENOTDIR:
      return u"文件或文件夹不存在";
    case EACCES:
    case EPERM:
    case EISDIR:
      return systemErrorText(ERROR_ACCESS_DENIED);
    // A file-size limit stops a write as a full disk does.
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return systemErrorText(ERROR_DISK_FULL);
    case ENAMETOOLONG:
      return systemErrorText(ERROR_FILENAME_EXCED_RANGE);
    case EROFS:
      return systemErrorText(ERROR_WRITE_PROTECT);
    case ELOOP:
      return systemErrorText(ERROR_CANT_RESOLVE_FILENAME);
    case EMFILE:
    case ENFILE:
      return systemErrorText(ERROR_TOO_MANY_OPEN_FILES);
    default: {
      CString text;
      text.Format(u"系统错误 %d", error);
      return text;
    }
  }
}

CString tempAudioFolder() {
  WCHAR folder[512] = {};
  const DWORD length = GetTempPathW(512, folder);
  return length != 0 && length < 512 ? CString(folder) : CString();
}
