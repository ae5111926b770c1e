/*
 * Parses typed numbers and points without throwing; text that does not fit gives none. parsePoint
 * strips the '@', then chooses between the polar form and the comma form, and leaves each number
 * to parseReal. Blanks around a number are accepted, but anything else left over makes the whole
 * text fail.
 */
#include "editor/point_parser.h"

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace hostcad::editor {

namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Empty parts are kept, so "1,,2" gives three parts and then fails on the middle one. The loop
// runs one step past the end to add the last part.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == separator) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

}  // namespace

std::optional<double> parseReal(std::string_view text) {
  text = trimmed(text);
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must reach the end of the text, which rejects "12abc". The finite test is needed
  // because from_chars accepts "inf" and "nan".
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<int> parseInteger(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "2.5" fails because parsing stops at the point, and a value too large for an int fails through
  // ec.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<AcGePoint3d> parsePoint(std::string_view text, const AcGePoint3d& last) {
  text = trimmed(text);
  bool relative = !text.empty() && text.front() == '@';
  if (relative) text.remove_prefix(1);
  if (relative && trimmed(text).empty()) return last;

  if (auto angleAt = text.find('<'); angleAt != std::string_view::npos) {
    auto distance = parseReal(text.substr(0, angleAt));
    auto degrees = parseReal(text.substr(angleAt + 1));
    if (!distance || !degrees) return std::nullopt;
    double radians = *degrees * M_PI / 180.0;
    AcGePoint3d origin = relative ? last : AcGePoint3d(0, 0, 0);
    // With last at (5,5,2), "@10<90" gives about (5,15,2). Without the '@' the distance counts
    // from the origin and z is 0.
    return AcGePoint3d(origin.x + *distance * std::cos(radians), origin.y + *distance * std::sin(radians), origin.z);
  }

  std::vector<std::string_view> parts = split(text, ',');
  if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
  double xyz[3] = {0, 0, 0};
  for (std::size_t i = 0; i < parts.size(); ++i) {
    auto value = parseReal(parts[i]);
    if (!value) return std::nullopt;
    xyz[i] = *value;
  }
  if (!relative) return AcGePoint3d(xyz[0], xyz[1], parts.size() == 3 ? xyz[2] : 0.0);
  // A missing third part leaves 0 in the array, so "@1,2" from (5,5,3) gives (6,7,3) and keeps the
  // height.
  return AcGePoint3d(last.x + xyz[0], last.y + xyz[1], last.z + xyz[2]);
}

}  // namespace hostcad::editor
