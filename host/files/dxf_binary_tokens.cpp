#include "files/dxf_binary_tokens.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "db/group_values.h"

namespace hostcad::files {

namespace {

constexpr std::size_t kBlock = 1 << 20;
// As for text lines: a longer text is taken for a damaged file.
constexpr std::size_t kMaxText = 64 << 20;

template <class T>
T little(const unsigned char* bytes) {
  static_assert(std::endian::native == std::endian::little, "binary DXF is read on little-endian machines");
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// A subnormal real is no measure a drawing holds, and its text does not read back as a real:
// it is taken for zero.
double readable(double value) { return std::fpclassify(value) == FP_SUBNORMAL ? 0.0 : value; }

}  // namespace

BinaryDxfTokens::BinaryDxfTokens(std::FILE* file, std::uint64_t size)
    : file_(file),
      left_(size > kBinaryDxfSentinel.size() ? size - kBinaryDxfSentinel.size() : 0),
      buffer_(static_cast<std::size_t>(std::min<std::uint64_t>(kBlock, size + 1))),
      offset_(kBinaryDxfSentinel.size()) {}

bool BinaryDxfTokens::have(std::size_t count) {
  while (end_ - begin_ < count) {
    if (begin_ > 0) {
      std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
      end_ -= begin_;
      offset_ += begin_;
      begin_ = 0;
    }
    if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
    std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(left_, buffer_.size() - end_));
    if (want == 0) return false;
    std::size_t got = std::fread(buffer_.data() + end_, 1, want, file_);
    if (got == 0) return false;
    left_ -= got;
    end_ += got;
  }
  return true;
}

const unsigned char* BinaryDxfTokens::take(std::size_t count) {
  const unsigned char* at = buffer_.data() + begin_;
  begin_ += count;
  return at;
}

bool BinaryDxfTokens::damaged(const std::string& what) {
  error_ = place(position_) + ": " + what;
  return false;
}

bool BinaryDxfTokens::readText(std::string& text) {
  std::size_t scanned = 0;
  for (;;) {
    const unsigned char* start = buffer_.data() + begin_;
    const void* zero = std::memchr(start + scanned, 0, end_ - begin_ - scanned);
    if (zero != nullptr) {
      std::size_t length = static_cast<std::size_t>(static_cast<const unsigned char*>(zero) - start);
      text.assign(reinterpret_cast<const char*>(start), length);
      take(length + 1);
      return true;
    }
    scanned = end_ - begin_;
    if (scanned > kMaxText) return damaged("a text is longer than any group can be");
    if (!have(scanned + 1)) return damaged("the file ends inside the group");
  }
}

bool BinaryDxfTokens::read(db::Group& group) {
  if (!have(1)) return false;
  position_ = offset_ + begin_;
  if (first_) {
    // The first group is the start of a section: its code's second byte tells the code width.
    first_ = false;
    wideCodes_ = have(2) && buffer_[begin_ + 1] == 0;
  }
  int code = 0;
  if (wideCodes_) {
    if (!have(2)) return damaged("the file ends inside a group code");
    code = little<std::int16_t>(take(2));
  } else {
    code = *take(1);
    if (code == 255) {
      if (!have(2)) return damaged("the file ends inside a group code");
      code = little<std::int16_t>(take(2));
    }
  }
  if (code < 0 || code > 1071) return damaged("a group code was expected, not " + std::to_string(code));
  group.code = code;
  auto fixed = [&](std::size_t count) {
    if (!have(count)) return static_cast<const unsigned char*>(nullptr);
    return take(count);
  };
  const unsigned char* bytes = nullptr;
  switch (db::groupKind(code)) {
    case db::GroupKind::String:
    case db::GroupKind::Handle:
      if (!readText(group.value)) return false;
      // A text DXF writes control characters as carets (^J for a line end); so the value is
      // what the text form of the same file would hold, and a save can write it on one line.
      group.value = db::encodeCarets(std::move(group.value));
      return true;
    case db::GroupKind::Double:
      if ((bytes = fixed(8)) == nullptr) break;
      group.value = db::formatDouble(readable(little<double>(bytes)));
      return true;
    case db::GroupKind::Int16:
      if ((bytes = fixed(2)) == nullptr) break;
      group.value = db::formatInt(little<std::int16_t>(bytes));
      return true;
    case db::GroupKind::Int32:
      if ((bytes = fixed(4)) == nullptr) break;
      group.value = db::formatInt(little<std::int32_t>(bytes));
      return true;
    case db::GroupKind::Int64:
      if ((bytes = fixed(8)) == nullptr) break;
      group.value = db::formatInt(little<std::int64_t>(bytes));
      return true;
    case db::GroupKind::Bool:
      if ((bytes = fixed(1)) == nullptr) break;
      group.value = db::formatInt(*bytes);
      return true;
    case db::GroupKind::Binary: {
      const unsigned char* length = fixed(1);
      if (length == nullptr) break;
      std::size_t count = *length;
      if ((bytes = fixed(count)) == nullptr) break;
      group.value = db::formatHex(bytes, count);
      return true;
    }
  }
  return damaged("the file ends inside the group");
}

}  // namespace hostcad::files
