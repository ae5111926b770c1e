// A reference in a saved file names an object of that file, or none: readers refuse a file
// whose references lead nowhere. References to objects the drawing does not hold (a file may
// bring them, or text where a handle belongs) are written as the null handle.
#pragma once

#include <string>

#include "db/database_state.h"
#include "files/dxf_out_filer.h"

namespace hostcad::files {

class LiveReferenceSink : public GroupSink {
 public:
  LiveReferenceSink(GroupSink& target, const db::DatabaseState& state) : target_(target), state_(state) {}
  void put(int code, std::string_view value) override;

 private:
  GroupSink& target_;
  const db::DatabaseState& state_;
  // A reference found live; objects do not go while a save writes them.
  std::string lastLive_;
};

// Codes whose value is a reference to another object (not the record's own handle).
bool isReferenceCode(int code);

}  // namespace hostcad::files
