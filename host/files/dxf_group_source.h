// Where the DXF reader takes its groups from: text DXF or binary DXF, both as groups whose
// values are text, so that everything after the tokens reads both forms alike.
#pragma once

#include <cstdint>
#include <string>

#include "db/group.h"

namespace hostcad::files {

class GroupSource {
 public:
  virtual ~GroupSource() = default;

  // The next group; false at the end of the file. A malformed group sets the error.
  bool next(db::Group& group) {
    if (pushed_) {
      pushed_ = false;
      group = std::move(pushedGroup_);
      return true;
    }
    if (!error_.empty()) return false;
    return read(group);
  }
  // Gives the last group back, so that the next call returns it again.
  void pushBack(const db::Group& group) {
    pushed_ = true;
    pushedGroup_ = group;
  }
  const std::string& error() const { return error_; }
  // Where the last group started (a line of text, a byte of binary), and that place in words.
  std::uint64_t position() const { return position_; }
  virtual std::string place(std::uint64_t position) const = 0;

 protected:
  virtual bool read(db::Group& group) = 0;

  std::string error_;
  std::uint64_t position_ = 0;

 private:
  bool pushed_ = false;
  db::Group pushedGroup_;
};

}  // namespace hostcad::files
