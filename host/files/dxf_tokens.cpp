#include "files/dxf_tokens.h"

#include <cstring>

#include "db/group_values.h"

namespace hostcad::files {

namespace {

constexpr std::size_t kBlock = 1 << 20;
// No line of a sound file comes near this; a longer one is taken for a damaged file rather
// than a reason to fill memory.
constexpr std::size_t kMaxLine = 64 << 20;

}  // namespace

// A small file is read whole at the first fill, into a buffer no larger than it.
DxfTokens::DxfTokens(std::FILE* file, std::uint64_t size)
    : file_(file), left_(size), buffer_(static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, size + 1))) {}

// Moves or reallocates the buffer, so pointers into it do not survive a call; readLine takes start
// afresh on each pass.
bool DxfTokens::fill() {
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  // Still full after the move means one unfinished line fills the buffer, so it doubles, from 1
  // MiB to 2 MiB at first.
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left_, buffer_.size() - end_));
  if (want == 0) return false;
  std::size_t got = std::fread(buffer_.data() + end_, 1, want, file_);
  left_ -= got;
  end_ += got;
  // A file shorter than the given size simply ends here.
  if (got == 0) left_ = 0;
  return got > 0;
}

bool DxfTokens::nextLine(std::string_view& line) {
  std::size_t scanned = 0;
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const auto* newline = static_cast<const char*>(std::memchr(start + scanned, '\n', end_ - begin_ - scanned));
    if (newline != nullptr) {
      std::size_t length = static_cast<std::size_t>(newline - start);
      line = std::string_view(start, length);
      begin_ += length + 1;
      break;
    }
    scanned = end_ - begin_;
    if (scanned > kMaxLine) {
      error_ = "line " + std::to_string(lineNumber_ + 1) + " is longer than any group can be";
      return false;
    }
    if (!fill()) {
      // The last line may lack its line end.
      if (begin_ == end_) return false;
      line = std::string_view(buffer_.data() + begin_, end_ - begin_);
      begin_ = end_;
      break;
    }
  }
  ++lineNumber_;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return true;
}

bool DxfTokens::readWhole(db::Group& group) {
  // The code line is walked as it is parsed: blanks, one to four digits, blanks, its line end.
  const char* at = buffer_.data() + begin_;
  const char* end = buffer_.data() + end_;
  while (at != end && *at == ' ') ++at;
  const char* digits = at;
  int code = 0;
  for (; at != end && at - digits < 4 && *at >= '0' && *at <= '9'; ++at) code = code * 10 + (*at - '0');
  if (at == digits || code > 1071) return false;
  while (at != end && (*at == ' ' || *at == '\t' || *at == '\r')) ++at;
  if (at == end || *at != '\n') return false;
  const char* valueStart = at + 1;
  const auto* valueEnd =
      static_cast<const char*>(std::memchr(valueStart, '\n', static_cast<std::size_t>(end - valueStart)));
  if (valueEnd == nullptr) return false;
  const char* valueStop = valueEnd != valueStart && valueEnd[-1] == '\r' ? valueEnd - 1 : valueEnd;
  group.code = code;
  group.value.assign(valueStart, static_cast<std::size_t>(valueStop - valueStart));
  begin_ = static_cast<std::size_t>(valueEnd + 1 - buffer_.data());
  lineNumber_ += 2;
  position_ = lineNumber_ - 1;
  return true;
}

bool DxfTokens::read(db::Group& group) {
  if (readWhole(group)) return true;
  // Blank lines between groups are tolerated, as other readers do. The code is taken from the
  // buffer as it stands, before the value's line can move it.
  std::string_view code;
  do {
    if (!nextLine(code)) return false;
    code = db::trimBlanks(code);
  } while (code.empty());
  position_ = lineNumber_;
  // Digits, after a minus sign only for zero; a value past any code stops growing, so that no run
  // of digits overflows.
  std::string_view number = code;
  bool negative = number.front() == '-';
  if (negative) number.remove_prefix(1);
  int value = 0;
  bool digits = !number.empty();
  for (char c : number) {
    digits = digits && c >= '0' && c <= '9';
    if (digits && value <= 1071) value = value * 10 + (c - '0');
  }
  if (!digits || value > 1071 || (negative && value != 0)) {
    error_ = "line " + std::to_string(position_) + ": a group code was expected, not \"" +
             std::string(code.substr(0, 40)) + "\"";
    return false;
  }
  group.code = value;
  std::string_view text;
  if (!nextLine(text)) {
    if (error_.empty()) error_ = "the file ends inside the group at line " + std::to_string(position_);
    return false;
  }
  group.value.assign(text.data(), text.size());
  return true;
}

}  // namespace hostcad::files
