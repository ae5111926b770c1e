// hostcad's command-line options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hostcad::app {

struct Options {
  std::vector<std::string> modules;   // --load, in order
  std::optional<std::string> script;  // --script
  std::optional<std::string> drawing;
  bool virtualTime = false;
  bool virtualAudio = false;
  std::string micWav;
  std::string speakerWav;
  int screenWidth = 1920;
  int screenHeight = 1080;
  int releaseMajor = 17;
  // The desktop opens unless --terminal is given or a script runs; --desktop shows a script's run.
  bool terminal = false;
  bool desktop = false;
  bool help = false;
  bool version = false;
};

// Parses argv; on a bad option returns none and fills error.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error);
std::string usageText();

}  // namespace hostcad::app
