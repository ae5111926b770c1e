// Traces of the calls a module makes across the SDK boundary, by area:
//   HOSTCAD_TRACE=rx,db,mm,ui,reg   (or "all")
// prints each call into those areas with its arguments and result on standard error, so that
// a module's author sees why a call failed without a debugger. Each boundary traces in one place.
// With the variable unset a call costs one test of a flag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace platform::trace {

enum class Channel : unsigned { rx = 1, db = 2, mm = 4, ui = 8, reg = 16 };

// The channels HOSTCAD_TRACE names, read once.
unsigned enabledChannels();
inline bool on(Channel channel) {
  static const unsigned enabled = enabledChannels();
  return (enabled & static_cast<unsigned>(channel)) != 0;
}

// Writes "trace:CHANNEL: line" to standard error.
void writeLine(Channel channel, std::string_view line);

// How arguments look in a trace: wide and narrow strings quoted (null as null), pointers, handles
// and buffers the call fills (non-const strings) in hexadecimal, numbers as they are.
std::string show(const char16_t* text);
std::string show(const char* text);
std::string show(std::u16string_view text);
std::string show(const std::string& text);
std::string show(const void* pointer);
std::string show(bool value);
template <class T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T> std::string show(T value) {
  if constexpr (std::is_enum_v<T>) return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  else return std::to_string(value);
}
template <class T>
requires(std::is_pointer_v<T> && !std::is_same_v<T, const char16_t*> && !std::is_same_v<T, const char*>) std::string
    show(T pointer) {
  return show(static_cast<const void*>(pointer));
}

// A number as a result of Scope::done.
template <class T>
std::string number(T value) {
  return show(value);
}

template <class... Args>
std::string arguments(const Args&... args) {
  std::string text;
  ((text += (text.empty() ? "" : ", ") + show(args)), ...);
  return text;
}

// Calls function(args...) and, when channel is on, traces "name(args) = named(result)".
template <class Result, class... Params, class... Args>
Result call(Channel channel, const char* name, std::string (*named)(Result), Result (*function)(Params...),
            Args... args) {
  if (!on(channel)) return function(args...);
  const std::string shown = arguments(args...);
  Result result = function(args...);
  writeLine(channel, std::string(name) + "(" + shown + ") = " + named(result));
  return result;
}

// For a call with several returns: the arguments are taken on entry, and each return goes
// through done(), which traces the result.
//   trace::Scope trace(Channel::rx, "addCommand", group, name);
//   ...
//   return trace.done(status, statusName);
class Scope {
 public:
  template <class... Args>
  Scope(Channel channel, const char* name, const Args&... args) : Scope(true, channel, name, args...) {}
  // Traced only when wanted, e.g. for the calls that come from a module and not from the host.
  template <class... Args>
  Scope(bool wanted, Channel channel, const char* name, const Args&... args)
      : channel_(channel), name_(wanted && on(channel) ? name : nullptr) {
    if (name_ != nullptr) shown_ = arguments(args...);
  }
  template <class Result, class Named>
  Result done(Result result, Named named) {
    if (name_ != nullptr) writeLine(channel_, std::string(name_) + "(" + shown_ + ") = " + named(result));
    return result;
  }
  // For a call that returns nothing.
  void done() {
    if (name_ != nullptr) writeLine(channel_, std::string(name_) + "(" + shown_ + ")");
  }

 private:
  Channel channel_;
  const char* name_;
  std::string shown_;
};

}  // namespace platform::trace
