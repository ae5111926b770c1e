// Text DXF as a stream of groups: a group code on one line, its value on the next. The file
// is read in blocks, so a large file never sits in memory whole; line ends may be CR LF or LF.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "files/dxf_group_source.h"

namespace hostcad::files {

class DxfTokens : public GroupSource {
 public:
  DxfTokens(std::FILE* file, std::uint64_t size);

  // The line the last group's code stood on, for messages.
  std::uint64_t line() const { return position_; }
  std::string place(std::uint64_t position) const override { return "line " + std::to_string(position); }

 protected:
  bool read(db::Group& group) override;

 private:
  // The group when both its lines stand whole in the buffer and its code is plain digits (blanks
  // around them aside), as nearly every group is; false, with nothing taken, for any other.
  bool readWhole(db::Group& group);
  // The next line without its line end, as a view into the buffer until the next call.
  bool nextLine(std::string_view& line);
  bool fill();

  std::FILE* file_;
  std::uint64_t left_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::uint64_t lineNumber_ = 0;
};

}  // namespace hostcad::files
