#include "db/group.h"

#include <array>

namespace hostcad::db {

namespace {

GroupKind kindByRange(int code) {
  if (code >= 0 && code <= 4) return GroupKind::String;
  if (code == 5) return GroupKind::Handle;
  if (code >= 6 && code <= 9) return GroupKind::String;
  if (code >= 10 && code <= 59) return GroupKind::Double;
  if (code >= 60 && code <= 79) return GroupKind::Int16;
  if (code >= 90 && code <= 99) return GroupKind::Int32;
  if (code >= 100 && code <= 104) return GroupKind::String;
  if (code == 105) return GroupKind::Handle;
  if (code >= 110 && code <= 149) return GroupKind::Double;
  if (code >= 160 && code <= 169) return GroupKind::Int64;
  if (code >= 170 && code <= 179) return GroupKind::Int16;
  if (code >= 210 && code <= 239) return GroupKind::Double;
  if (code >= 270 && code <= 289) return GroupKind::Int16;
  if (code >= 290 && code <= 299) return GroupKind::Bool;
  if (code >= 300 && code <= 309) return GroupKind::String;
  if (code >= 310 && code <= 319) return GroupKind::Binary;
  if (code >= 320 && code <= 369) return GroupKind::Handle;
  if (code >= 370 && code <= 389) return GroupKind::Int16;
  if (code >= 390 && code <= 399) return GroupKind::Handle;
  if (code >= 400 && code <= 409) return GroupKind::Int16;
  if (code >= 410 && code <= 419) return GroupKind::String;
  if (code >= 420 && code <= 429) return GroupKind::Int32;
  if (code >= 430 && code <= 439) return GroupKind::String;
  if (code >= 440 && code <= 459) return GroupKind::Int32;
  if (code >= 460 && code <= 469) return GroupKind::Double;
  if (code >= 470 && code <= 479) return GroupKind::String;
  if (code >= 480 && code <= 481) return GroupKind::Handle;
  if (code == 999) return GroupKind::String;
  if (code >= 1000 && code <= 1003) return GroupKind::String;
  if (code == 1004) return GroupKind::Binary;
  if (code == 1005) return GroupKind::Handle;
  if (code >= 1006 && code <= 1009) return GroupKind::String;
  if (code >= 1010 && code <= 1059) return GroupKind::Double;
  if (code >= 1060 && code <= 1070) return GroupKind::Int16;
  if (code == 1071) return GroupKind::Int32;
  return GroupKind::String;
}

}  // namespace

GroupKind groupKind(int code) {
  // Every group read is looked up here: the codes a file may hold are a table.
  static const std::array<GroupKind, 1072> kKinds = [] {
    std::array<GroupKind, 1072> kinds{};
    for (int c = 0; c < 1072; ++c) kinds[static_cast<std::size_t>(c)] = kindByRange(c);
    return kinds;
  }();
  return code >= 0 && code < 1072 ? kKinds[static_cast<std::size_t>(code)] : kindByRange(code);
}

bool isPointCode(int code) {
  // Only the x codes qualify: 10 starts a point whose y is 20 and z is 30, while 20 itself gives
  // false.
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 || (code >= 1010 && code <= 1013);
}

}  // namespace hostcad::db
