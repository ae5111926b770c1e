#include "ui/resources/template_codec.h"

#include <cstdint>
#include <cstring>

namespace platform::ui {
namespace {

constexpr char kMagic[4] = {'H', 'D', 'T', '1'};

class Writer {
 public:
  void u8(std::uint8_t v) { bytes_.push_back(v); }
  void u16(std::uint16_t v) {
    for (int i = 0; i < 2; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void u32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) u8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void i16(std::int16_t v) { u16(static_cast<std::uint16_t>(v)); }
  void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
  void str(const std::string& s) {
    u32(static_cast<std::uint32_t>(s.size()));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
  }
  std::vector<unsigned char> take() { return std::move(bytes_); }

 private:
  std::vector<unsigned char> bytes_;
};

class Reader {
 public:
  Reader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
  bool ok() const { return ok_; }
  std::uint8_t u8() {
    if (pos_ >= size_) {
      ok_ = false;
      return 0;
    }
    return data_[pos_++];
  }
  std::uint16_t u16() {
    std::uint16_t v = u8();
    return static_cast<std::uint16_t>(v | (u8() << 8));
  }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(u8()) << (8 * i);
    return v;
  }
  std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
  std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
  std::string str() {
    std::uint32_t length = u32();
    if (!ok_ || length > size_ - pos_) {
      ok_ = false;
      return {};
    }
    std::string s(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return s;
  }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

std::vector<unsigned char> encodeDialogTemplate(const DialogTemplate& dialog) {
  Writer w;
  for (char c : kMagic) w.u8(static_cast<std::uint8_t>(c));
  w.u32(dialog.style);
  w.u32(dialog.exStyle);
  w.i16(dialog.x);
  w.i16(dialog.y);
  w.i16(dialog.cx);
  w.i16(dialog.cy);
  w.str(dialog.caption);
  w.u16(dialog.pointSize);
  w.u16(dialog.weight);
  w.u8(dialog.italic ? 1 : 0);
  w.u8(dialog.charset);
  w.str(dialog.typeface);
  w.u16(static_cast<std::uint16_t>(dialog.items.size()));
  for (const auto& item : dialog.items) {
    w.u32(item.style);
    w.u32(item.exStyle);
    w.i16(item.x);
    w.i16(item.y);
    w.i16(item.cx);
    w.i16(item.cy);
    w.i32(item.id);
    w.str(item.className);
    w.u8(item.textResource ? 1 : 0);
    if (item.textResource) {
      w.u16(*item.textResource);
    } else {
      w.str(item.text);
    }
  }
  return w.take();
}

std::optional<DialogTemplate> decodeDialogTemplate(const unsigned char* data, std::size_t size, std::string& error) {
  if (size < sizeof kMagic || std::memcmp(data, kMagic, sizeof kMagic) != 0) {
    error = "not a compiled dialog template";
    return std::nullopt;
  }
  Reader r(data + sizeof kMagic, size - sizeof kMagic);
  DialogTemplate d;
  d.style = r.u32();
  d.exStyle = r.u32();
  d.x = r.i16();
  d.y = r.i16();
  d.cx = r.i16();
  d.cy = r.i16();
  d.caption = r.str();
  d.pointSize = r.u16();
  d.weight = r.u16();
  d.italic = r.u8() != 0;
  d.charset = r.u8();
  d.typeface = r.str();
  std::uint16_t count = r.u16();
  for (std::uint16_t i = 0; i < count && r.ok(); ++i) {
    DialogItemTemplate item;
    item.style = r.u32();
    item.exStyle = r.u32();
    item.x = r.i16();
    item.y = r.i16();
    item.cx = r.i16();
    item.cy = r.i16();
    item.id = r.i32();
    item.className = r.str();
    if (r.u8() != 0) {
      item.textResource = r.u16();
    } else {
      item.text = r.str();
    }
    d.items.push_back(std::move(item));
  }
  if (!r.ok()) {
    error = "compiled dialog template is cut short";
    return std::nullopt;
  }
  return d;
}

}  // namespace platform::ui
