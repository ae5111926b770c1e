// Text DXF as a stream of groups: a group code on one line, its value on the next. The file
// is read in blocks, so a large file never sits in memory whole; line ends may be CR LF or LF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "db/group.h"

namespace hostcad::files {

class DxfTokens {
 public:
  DxfTokens(std::FILE* file, std::uint64_t size);

  // The next group; false at the end of the file. A malformed group sets the error.
  bool next(db::Group& group);
  // Gives the last group back, so that the next call returns it again.
  void pushBack(const db::Group& group);
  const std::string& error() const { return error_; }
  // The line the last group's code stood on, for messages.
  std::uint64_t line() const { return groupLine_; }

 private:
  bool readLine(std::string& line);
  bool fill();

  std::FILE* file_;
  std::uint64_t left_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::uint64_t lineNumber_ = 0;
  std::uint64_t groupLine_ = 0;
  std::string error_;
  std::string codeLine_;
  bool pushed_ = false;
  db::Group pushedGroup_;
};

}  // namespace hostcad::files
