/*
 * Hands out a stream's lines, with nullopt once none is left.
 */
#include "app/line_sources.h"

namespace hostcad::app {

std::optional<std::string> StreamLineSource::readLine(const std::string&) {
  std::string line;
  if (!std::getline(in_, line)) return std::nullopt;
  return line;
}

}  // namespace hostcad::app
