#include "desktop/point_answer.h"

#include <charconv>

namespace hostcad::desktop {

namespace {

// The shortest text that reads back as exactly this number.
std::string exact(double value) {
  if (value == 0.0) value = 0.0;  // no "-0" in an answer
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

}  // namespace

std::string pointAnswer(const AcGePoint3d& ucsPoint) {
  return exact(ucsPoint.x) + "," + exact(ucsPoint.y) + "," + exact(ucsPoint.z);
}

}  // namespace hostcad::desktop
