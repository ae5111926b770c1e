#include "app/options.h"

#include <charconv>

namespace hostcad::app {

namespace {

// The number must fill the whole text: for "12x" from_chars stops at the x, end falls short of the
// text's end, and the result is false. Empty text, a leading plus or space, and a value too large
// for int fail too. A minus sign is accepted, so callers check the range themselves.
bool parseInt(const std::string& text, int& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string text;
    if (arg == "--load") {
      if (!value(text)) return std::nullopt;
      options.modules.push_back(text);
    } else if (arg == "--script") {
      if (!value(text)) return std::nullopt;
      if (options.script) {
        error = "only one --script can be given";
        return std::nullopt;
      }
      options.script = text;
    } else if (arg == "--virtual-time") {
      options.virtualTime = true;
    } else if (arg == "--audio") {
      if (!value(text)) return std::nullopt;
      if (text != "system" && text != "virtual") {
        error = "--audio takes system or virtual, not \"" + text + "\"";
        return std::nullopt;
      }
      options.virtualAudio = text == "virtual";
    } else if (arg == "--mic") {
      if (!value(options.micWav)) return std::nullopt;
    } else if (arg == "--speaker") {
      if (!value(options.speakerWav)) return std::nullopt;
    } else if (arg == "--screen") {
      if (!value(text)) return std::nullopt;
      auto x = text.find('x');
      if (x == std::string::npos || !parseInt(text.substr(0, x), options.screenWidth) ||
          !parseInt(text.substr(x + 1), options.screenHeight) || options.screenWidth < 1 || options.screenHeight < 1) {
        error = "--screen takes WIDTHxHEIGHT in pixels, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--release") {
      if (!value(text)) return std::nullopt;
      if (!parseInt(text, options.releaseMajor) || options.releaseMajor < 1) {
        error = "--release needs a positive whole number, not \"" + text + "\"";
        return std::nullopt;
      }
    } else if (arg == "--terminal") {
      options.terminal = true;
    } else if (arg == "--desktop") {
      options.desktop = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (!arg.empty() && arg[0] == '-') {
      error = "unknown option " + arg;
      return std::nullopt;
    } else if (!options.drawing) {
      options.drawing = arg;
    } else {
      error = "only one drawing can be given, not also " + arg;
      return std::nullopt;
    }
  }
  if (options.terminal && options.desktop) {
    error = "--terminal and --desktop cannot both be given";
    return std::nullopt;
  }
  return options;
}

std::string usageText() {
  return "usage: hostcad [options] [DRAWING]\n"
         "       hostcad reg query|set|delete|export ...\n"
         "options:\n"
         "  --load MODULE     load a module (.so) before anything else; may be repeated\n"
         "  --script FILE     run the commands in FILE, then exit\n"
         "  --virtual-time    run the clock only when the script lets time pass\n"
         "  --audio KIND      system (the desktop's sound server, the default) or virtual\n"
         "  --mic FILE        with --audio virtual: the WAV file the microphone hears\n"
         "  --speaker FILE    with --audio virtual: the WAV file that receives what is played\n"
         "  --screen WxH      the screen size windows are placed on (default 1920x1080)\n"
         "  --release N       report host release N to modules (default 17)\n"
         "  --terminal        use the command line at the terminal, not the desktop\n"
         "  --desktop         show the session on the desktop, also when a script runs it\n"
         "  --help            show this text\n"
         "  --version         show the version\n";
}

}  // namespace hostcad::app
