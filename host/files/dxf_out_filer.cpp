#include "files/dxf_out_filer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "db/group_values.h"
#include "text/utf.h"

namespace hostcad::files {

using db::formatInt;

namespace {

constexpr std::size_t kChunkBytes = 127;

// A real as formatDouble writes it (the shortest text that reads back exactly, with a decimal
// point; what is not finite as zero), made on the stack: a drawing's reals are most of what a
// save writes.
struct RealText {
  explicit RealText(double value) {
    // Whole numbers below 100,000 are most of a drawing's coordinates; their shortest text is
    // always the digits themselves (from 100,000 on, "1e+05" is shorter). Short decimals come next.
    if (value > -100000.0 && value < 100000.0) {
      const auto whole = static_cast<int>(value);
      if (static_cast<double>(whole) == value) {
        char* at = text;
        if (whole == 0 && std::signbit(value)) *at++ = '-';
        at = std::to_chars(at, text + sizeof text - 2, whole).ptr;
        *at++ = '.';
        *at++ = '0';
        length = static_cast<std::size_t>(at - text);
        return;
      }
    }
    if (shortDecimal(value)) return;
    // Nor does a subnormal real's text read back as a real; it is no measure a drawing holds.
    if (!std::isfinite(value) || std::fpclassify(value) == FP_SUBNORMAL) value = 0.0;
    auto [end, ec] = std::to_chars(text, text + sizeof text - 2, value);
    length = static_cast<std::size_t>(end - text);
    bool marked = false;
    for (std::size_t i = 0; i < length && !marked; ++i) marked = text[i] == '.' || text[i] == 'e';
    if (!marked) {
      text[length++] = '.';
      text[length++] = '0';
    }
  }
  std::string_view view() const { return {text, length}; }

  // Between 0.1 and 100,000, a real that one to four decimals give exactly back, written with
  // those decimals: the fewest that read back are the shortest text, and the point form is the
  // shorter there. Only the count that the nearest ten-thousandths show can be the one; the
  // quotient of two exact doubles is rounded as reading the text rounds it.
  bool shortDecimal(double value) {
    const double magnitude = std::fabs(value);
    if (!(magnitude >= 0.1 && magnitude < 100000.0)) return false;
    auto units = static_cast<std::uint64_t>(std::nearbyint(magnitude * 10000.0));
    std::uint64_t unit = 10000;
    int decimals = 4;
    for (; decimals > 1 && units % 10 == 0; --decimals) {
      units /= 10;
      unit /= 10;
    }
    if (static_cast<double>(units) / static_cast<double>(unit) != magnitude) return false;
    char* at = text;
    if (value < 0) *at++ = '-';
    at = std::to_chars(at, text + sizeof text, units / unit).ptr;
    *at++ = '.';
    std::uint64_t fraction = units % unit;
    for (int i = decimals - 1; i >= 0; --i) {
      at[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    length = static_cast<std::size_t>(at + decimals - text);
    return true;
  }

  char text[34];
  std::size_t length = 0;
};

// Text that needs neither UTF-8 sequences nor carets is copied to bytes as it is read, without a
// string of its own; false for any other, and for text longer than bytes.
bool plainAscii(const ACHAR* text, std::span<char> bytes, std::size_t& length) {
  for (length = 0; text[length] != 0; ++length) {
    const char16_t c = text[length];
    if (length == bytes.size() || c < 0x20 || c >= 0x80 || c == u'^') return false;
    bytes[length] = static_cast<char>(c);
  }
  return true;
}

}  // namespace

DxfOutFiler::DxfOutFiler(GroupSink& sink, AcDbDatabase* database) : sink_(sink), database_(database) {}

// Records an error only if none is set, so the status keeps naming the first failure.
bool DxfOutFiler::validCode(int code) {
  if (code >= 0 && code <= 1071) return true;
  if (status_ == Acad::eOk) status_ = Acad::eInvalidDxfCode;
  return false;
}

// The checks come before the sink is touched, so a refused group leaves no trace there.
Acad::ErrorStatus DxfOutFiler::put(int code, std::string_view value) {
  if (status_ != Acad::eOk) return status_;
  if (!validCode(code)) return status_;
  sink_.put(code, value);
  return Acad::eOk;
}

Acad::ErrorStatus DxfOutFiler::readResBuf(resbuf*) {
  if (status_ == Acad::eOk) status_ = Acad::eNotApplicable;
  return status_;
}

Acad::ErrorStatus DxfOutFiler::writeGroup(const db::Group& group) { return put(group.code, group.value); }

Acad::ErrorStatus DxfOutFiler::writeResBuf(const resbuf& item) {
  int code = item.restype;
  if (db::isPointCode(code)) {
    AcGePoint3d p(item.resval.rpoint[0], item.resval.rpoint[1], item.resval.rpoint[2]);
    return writePoint3d(static_cast<AcDb::DxfCode>(code), p, AcDb::kDfltPrec);
  }
  switch (db::groupKind(code)) {
    case db::GroupKind::Double:
      return put(code, RealText(item.resval.rreal).view());
    case db::GroupKind::Int16:
    case db::GroupKind::Bool:
      return put(code, formatInt(item.resval.rint));
    case db::GroupKind::Int32:
      return put(code, formatInt(item.resval.rlong));
    case db::GroupKind::Int64:
      return put(code, formatInt(item.resval.mnInt64));
    case db::GroupKind::Binary:
      return writeBytes(static_cast<AcDb::DxfCode>(code), item.resval.rbinary.buf,
                        static_cast<Adesk::UIntPtr>(std::max(item.resval.rbinary.clen, 0)));
    case db::GroupKind::Handle:
      if (code != 5 && code != 105 && code != 1005) {
        AcDbObjectId id(reinterpret_cast<db::ObjectSlot*>(item.resval.rlname[0]));
        return writeObjectId(static_cast<AcDb::DxfCode>(code), id);
      }
      [[fallthrough]];
    case db::GroupKind::String:
      return writeString(static_cast<AcDb::DxfCode>(code), item.resval.rstring);
  }
  return status_;
}

Acad::ErrorStatus DxfOutFiler::writeObjectId(AcDb::DxfCode code, const AcDbObjectId& id) {
  return put(code, db::formatHandle(id.handleValue()));
}

Acad::ErrorStatus DxfOutFiler::writeString(AcDb::DxfCode code, const ACHAR* value) {
  if (value == nullptr) return put(code, {});
  char bytes[kShortText];
  std::size_t length = 0;
  if (plainAscii(value, bytes, length)) return put(code, std::string_view(bytes, length));
  return put(code, db::encodeCarets(platform::toUtf8(value)));
}

Acad::ErrorStatus DxfOutFiler::writeBool(AcDb::DxfCode code, bool value) { return put(code, value ? "1" : "0"); }
Acad::ErrorStatus DxfOutFiler::writeInt8(AcDb::DxfCode code, Adesk::Int8 value) { return put(code, formatInt(value)); }
Acad::ErrorStatus DxfOutFiler::writeInt16(AcDb::DxfCode code, Adesk::Int16 value) {
  return put(code, formatInt(value));
}
Acad::ErrorStatus DxfOutFiler::writeInt32(AcDb::DxfCode code, Adesk::Int32 value) {
  return put(code, formatInt(value));
}
Acad::ErrorStatus DxfOutFiler::writeInt64(AcDb::DxfCode code, Adesk::Int64 value) {
  return put(code, formatInt(value));
}
Acad::ErrorStatus DxfOutFiler::writeUInt8(AcDb::DxfCode code, Adesk::UInt8 value) {
  return put(code, formatInt(value));
}
Acad::ErrorStatus DxfOutFiler::writeUInt16(AcDb::DxfCode code, Adesk::UInt16 value) {
  return put(code, formatInt(value));
}
Acad::ErrorStatus DxfOutFiler::writeUInt32(AcDb::DxfCode code, Adesk::UInt32 value) {
  return put(code, formatInt(value));
}
Acad::ErrorStatus DxfOutFiler::writeDouble(AcDb::DxfCode code, double value, int) {
  return put(code, RealText(value).view());
}
Acad::ErrorStatus DxfOutFiler::writeAngle(AcDb::DxfCode code, double value, int) {
  // Files hold angles in degrees.
  return put(code, RealText(value * 180.0 / 3.141592653589793).view());
}

Acad::ErrorStatus DxfOutFiler::writePoint2d(AcDb::DxfCode code, const AcGePoint2d& value, int) {
  put(code, RealText(value.x).view());
  return put(code + 10, RealText(value.y).view());
}

Acad::ErrorStatus DxfOutFiler::writePoint3d(AcDb::DxfCode code, const AcGePoint3d& value, int) {
  put(code, RealText(value.x).view());
  put(code + 10, RealText(value.y).view());
  return put(code + 20, RealText(value.z).view());
}

Acad::ErrorStatus DxfOutFiler::writeVector2d(AcDb::DxfCode code, const AcGeVector2d& value, int) {
  put(code, RealText(value.x).view());
  return put(code + 10, RealText(value.y).view());
}

Acad::ErrorStatus DxfOutFiler::writeVector3d(AcDb::DxfCode code, const AcGeVector3d& value, int) {
  put(code, RealText(value.x).view());
  put(code + 10, RealText(value.y).view());
  return put(code + 20, RealText(value.z).view());
}

Acad::ErrorStatus DxfOutFiler::writeBinaryChunk(AcDb::DxfCode code, const ads_binary& chunk) {
  return writeBytes(code, chunk.buf, static_cast<Adesk::UIntPtr>(std::max(chunk.clen, 0)));
}

Acad::ErrorStatus DxfOutFiler::writeBytes(AcDb::DxfCode code, const void* bytes, Adesk::UIntPtr count) {
  // Each byte's two digits, upper case, copied as one piece into a chunk made on the stack.
  static const auto kPairs = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    const char* digits = "0123456789ABCDEF";
    for (std::size_t byte = 0; byte < 256; ++byte) pairs[byte] = {digits[byte >> 4], digits[byte & 15]};
    return pairs;
  }();
  auto* p = static_cast<const unsigned char*>(bytes);
  char text[2 * kChunkBytes];
  for (Adesk::UIntPtr done = 0; done < count && status_ == Acad::eOk; done += kChunkBytes) {
    const std::size_t length = std::min<Adesk::UIntPtr>(kChunkBytes, count - done);
    for (std::size_t i = 0; i < length; ++i) std::memcpy(text + 2 * i, kPairs[p[done + i]].data(), 2);
    put(code, std::string_view(text, 2 * length));
  }
  return status_;
}

}  // namespace hostcad::files
