#include "os/trace.h"

#include <cstdio>
#include <cstdlib>

#include "text/utf.h"

namespace platform::trace {
namespace {

constexpr struct {
  std::string_view name;
  Channel channel;
} kChannels[] = {
    {"rx", Channel::rx}, {"db", Channel::db}, {"mm", Channel::mm}, {"ui", Channel::ui}, {"reg", Channel::reg}};

std::string_view nameOf(Channel channel) {
  for (const auto& entry : kChannels)
    if (entry.channel == channel) return entry.name;
  return "?";
}

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out + "\"";
}

}  // namespace

unsigned enabledChannels() {
  const char* wanted = std::getenv("HOSTCAD_TRACE");
  if (wanted == nullptr) return 0;
  unsigned enabled = 0;
  std::string_view rest = wanted;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    const std::string_view word = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (word == "all") enabled = ~0u;
    for (const auto& entry : kChannels)
      if (entry.name == word) enabled |= static_cast<unsigned>(entry.channel);
  }
  return enabled;
}

void writeLine(Channel channel, std::string_view line) {
  std::fprintf(stderr, "trace:%.*s: %.*s\n", static_cast<int>(nameOf(channel).size()), nameOf(channel).data(),
               static_cast<int>(line.size()), line.data());
}

std::string show(const char16_t* text) { return text == nullptr ? "null" : show(std::u16string_view(text)); }
std::string show(const char* text) { return text == nullptr ? "null" : quoted(text); }
std::string show(std::u16string_view text) { return "u" + quoted(toUtf8(text)); }
std::string show(const std::string& text) { return quoted(text); }
std::string show(bool value) { return value ? "true" : "false"; }

std::string show(const void* pointer) {
  if (pointer == nullptr) return "null";
  char text[24];
  std::snprintf(text, sizeof text, "%#llx", static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(pointer)));
  return text;
}

}  // namespace platform::trace
