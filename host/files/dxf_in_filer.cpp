#include "files/dxf_in_filer.h"

#include <array>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cad/database.h"
#include "db/group_values.h"
#include "text/utf.h"

namespace hostcad::files {

using db::Group;
using db::GroupKind;

namespace {

// Subclass names are ASCII; a name with anything else never matches.
bool sameName(std::string_view text, const ACHAR* name) {
  // Both lengths must match: the loop fails when the text is shorter than the name, and the last
  // test when it is longer.
  std::size_t i = 0;
  for (; name[i] != 0; ++i) {
    if (i >= text.size() || name[i] > 0x7F || static_cast<unsigned char>(text[i]) != name[i]) return false;
  }
  return i == text.size();
}

// Most text is ASCII; it goes into the buffer without a conversion of its own.
void toText(const std::string& value, std::u16string& text) {
  // The first byte of 0x80 or above sends the whole value through the UTF-8 conversion instead.
  for (char c : value) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      text = platform::fromUtf8(value);
      return;
    }
  }
  text.assign(value.begin(), value.end());
}

// What each code carries, and whether it starts a point, looked up rather than worked out for
// every group read.
struct CodeFacts {
  std::array<GroupKind, 1072> kind;
  std::array<bool, 1072> point;
};

const CodeFacts kCodes = [] {
  CodeFacts facts{};
  for (int code = 0; code < 1072; ++code) {
    facts.kind[static_cast<std::size_t>(code)] = db::groupKind(code);
    facts.point[static_cast<std::size_t>(code)] = db::isPointCode(code);
  }
  return facts;
}();

GroupKind kindOf(int code) {
  return code >= 0 && code < 1072 ? kCodes.kind[static_cast<std::size_t>(code)] : db::groupKind(code);
}
bool startsPoint(int code) { return code >= 0 && code < 1072 && kCodes.point[static_cast<std::size_t>(code)]; }

// Each character's value as a hex digit, or a bit above any digit's for a character that is not
// one. Audio comes as hex, and its random digits defeat branch prediction: the digits are looked
// up and combined without a branch, and the text is refused once at the end if any was not one.
constexpr std::array<std::uint16_t, 256> kHexDigits = [] {
  std::array<std::uint16_t, 256> digits{};
  for (std::uint16_t& digit : digits) digit = 0x100;
  for (int i = 0; i < 10; ++i) digits[static_cast<std::size_t>('0' + i)] = static_cast<std::uint16_t>(i);
  for (int i = 0; i < 6; ++i) {
    digits[static_cast<std::size_t>('A' + i)] = static_cast<std::uint16_t>(10 + i);
    digits[static_cast<std::size_t>('a' + i)] = static_cast<std::uint16_t>(10 + i);
  }
  return digits;
}();

#if defined(__SSE2__)
// Sixteen hex characters as eight bytes, each in the low half of its 16-bit lane. A byte of good
// stays all ones only while every character read at its place has been a hex digit.
__m128i hexPairs(const unsigned char* in, __m128i& good) {
  const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  const __m128i lower = _mm_or_si128(text, _mm_set1_epi8(0x20));
  // Signed comparisons: bytes past ASCII are negative and fall in neither range.
  const __m128i digit =
      _mm_and_si128(_mm_cmpgt_epi8(text, _mm_set1_epi8('0' - 1)), _mm_cmplt_epi8(text, _mm_set1_epi8('9' + 1)));
  const __m128i letter =
      _mm_and_si128(_mm_cmpgt_epi8(lower, _mm_set1_epi8('a' - 1)), _mm_cmplt_epi8(lower, _mm_set1_epi8('f' + 1)));
  good = _mm_and_si128(good, _mm_or_si128(digit, letter));
  const __m128i value = _mm_or_si128(_mm_and_si128(digit, _mm_sub_epi8(text, _mm_set1_epi8('0'))),
                                     _mm_and_si128(letter, _mm_sub_epi8(lower, _mm_set1_epi8('a' - 10))));
  // The first character of a pair is the high digit, and the low byte of its lane.
  return _mm_or_si128(_mm_and_si128(_mm_slli_epi16(value, 4), _mm_set1_epi16(0x00F0)), _mm_srli_epi16(value, 8));
}
#endif

// The bytes the hex text stands for (blanks around it aside); false when it is not hex. Sixteen
// bytes are decoded at a time where the processor can, the rest one by one.
bool decodeHex(std::string_view text, std::vector<unsigned char>& bytes) {
  text = db::trimBlanks(text);
  if (text.size() % 2 != 0) return false;
  const std::size_t count = text.size() / 2;
  bytes.resize(count);
  const auto* in = reinterpret_cast<const unsigned char*>(text.data());
  unsigned char* out = bytes.data();
  std::size_t i = 0;
  bool valid = true;
#if defined(__SSE2__)
  __m128i good = _mm_set1_epi8(-1);
  for (; i + 16 <= count; i += 16) {
    const __m128i first = hexPairs(in + 2 * i, good);
    const __m128i second = hexPairs(in + 2 * i + 16, good);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(first, second));
  }
  if (i + 8 <= count) {
    const __m128i pairs = hexPairs(in + 2 * i, good);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(pairs, pairs));
    i += 8;
  }
  valid = _mm_movemask_epi8(good) == 0xFFFF;
#endif
  std::uint16_t invalid = 0;
  for (; i < count; ++i) {
    std::uint16_t high = kHexDigits[in[2 * i]];
    std::uint16_t low = kHexDigits[in[2 * i + 1]];
    invalid |= high | low;
    out[i] = static_cast<unsigned char>((high << 4) | (low & 0xF));
  }
  if (valid && (invalid & 0x100) == 0) return true;
  bytes.clear();
  return false;
}

}  // namespace

// Holds a view of the groups, not a copy, so they must outlive the filer.
DxfInFiler::DxfInFiler(std::span<const Group> groups, AcDbDatabase* database) : groups_(groups), database_(database) {}

Acad::ErrorStatus DxfInFiler::invalid(const Group&) {
  if (status_ == Acad::eOk) status_ = Acad::eInvalidDxfCode;
  return status_;
}

Acad::ErrorStatus DxfInFiler::readResBuf(resbuf* item) {
  if (status_ != Acad::eOk) return status_;
  canPushBack_ = false;
  if (next_ >= groups_.size()) return Acad::eEndOfObject;
  lastStart_ = next_;
  const Group& group = groups_[next_++];
  lastEnd_ = next_;
  item->rbnext = nullptr;
  item->restype = static_cast<short>(group.code);
  if (startsPoint(group.code)) {
    double xyz[3] = {0, 0, 0};
    auto x = db::parseDouble(group.value);
    if (!x) return invalid(group);
    xyz[0] = *x;
    for (int axis = 1; axis < 3 && next_ < groups_.size() && groups_[next_].code == group.code + 10 * axis; ++axis) {
      auto v = db::parseDouble(groups_[next_].value);
      if (!v) return invalid(groups_[next_]);
      xyz[axis] = *v;
      lastEnd_ = ++next_;
    }
    for (int axis = 0; axis < 3; ++axis) item->resval.rpoint[axis] = xyz[axis];
    canPushBack_ = true;
    return Acad::eOk;
  }
  switch (kindOf(group.code)) {
    case GroupKind::Double: {
      auto v = db::parseDouble(group.value);
      if (!v) return invalid(group);
      item->resval.rreal = *v;
      break;
    }
    case GroupKind::Int16:
    case GroupKind::Bool: {
      auto v = db::parseInt(group.value);
      if (!v) return invalid(group);
      item->resval.rint = static_cast<short>(*v);
      break;
    }
    case GroupKind::Int32: {
      auto v = db::parseInt(group.value);
      if (!v) return invalid(group);
      item->resval.rlong = static_cast<std::int32_t>(*v);
      break;
    }
    case GroupKind::Int64: {
      auto v = db::parseInt(group.value);
      if (!v) return invalid(group);
      item->resval.mnInt64 = *v;
      break;
    }
    case GroupKind::Binary: {
      if (!decodeHex(group.value, bytes_)) return invalid(group);
      item->resval.rbinary.clen = static_cast<std::int32_t>(bytes_.size());
      item->resval.rbinary.buf = reinterpret_cast<char*>(bytes_.data());
      break;
    }
    case GroupKind::Handle:
      if (group.code != 5 && group.code != 105 && group.code != 1005) {
        // References come back as ids, made for handles whose objects are yet to be read.
        AcDbObjectId id;
        auto handle = db::parseHandle(group.value);
        if (handle && *handle != 0 && database_ != nullptr)
          database_->getAcDbObjectId(id, true, AcDbHandle::fromValue(*handle));
        item->resval.rlname[0] = reinterpret_cast<std::intptr_t>(id.slot());
        item->resval.rlname[1] = 0;
        break;
      }
      [[fallthrough]];
    case GroupKind::String:
      if (kindOf(group.code) == GroupKind::String && group.value.find('^') != std::string::npos)
        item->resval.rstring = textOf(db::decodeCarets(group.value));
      else item->resval.rstring = textOf(group.value);
      break;
  }
  canPushBack_ = true;
  return Acad::eOk;
}

ACHAR* DxfInFiler::textOf(const std::string& value) {
  if (value.size() < shortText_.size()) {
    std::size_t i = 0;
    for (; i < value.size() && static_cast<unsigned char>(value[i]) < 0x80; ++i) shortText_[i] = value[i];
    if (i == value.size()) {
      shortText_[i] = 0;
      return shortText_.data();
    }
  }
  toText(value, text_);
  return text_.data();
}

// Goes back one item at most; a second call in a row does nothing. A point that took groups 4 to 6
// is returned whole, with next_ going from 7 to 4.
void DxfInFiler::pushBackItem() {
  if (!canPushBack_) return;
  next_ = lastStart_;
  canPushBack_ = false;
}

// Takes the group 100 marker just when its name matches. Otherwise nothing moves, so a caller can
// try another name or push back the item before it.
bool DxfInFiler::atSubclassData(const ACHAR* subClassName) {
  if (next_ >= groups_.size() || groups_[next_].code != 100) return false;
  if (!sameName(db::trimBlanks(groups_[next_].value), subClassName)) return false;
  ++next_;
  // The last item now lies before the marker, and pushing it back would bring the marker up again.
  canPushBack_ = false;
  return true;
}

// Looks without moving. Codes from 1000 up belong to extended data, and the end of the groups
// gives false.
bool DxfInFiler::atExtendedData() { return next_ < groups_.size() && groups_[next_].code >= 1000; }

// Sets the status that readResBuf checks first, so a write call on this filer also ends its
// reading.
Acad::ErrorStatus DxfInFiler::wrongDirection() {
  if (status_ == Acad::eOk) status_ = Acad::eNotApplicable;
  return status_;
}

Acad::ErrorStatus DxfInFiler::writeResBuf(const resbuf&) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeGroup(const Group&) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeObjectId(AcDb::DxfCode, const AcDbObjectId&) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeString(AcDb::DxfCode, const ACHAR*) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeBool(AcDb::DxfCode, bool) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeInt8(AcDb::DxfCode, Adesk::Int8) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeInt16(AcDb::DxfCode, Adesk::Int16) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeInt32(AcDb::DxfCode, Adesk::Int32) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeInt64(AcDb::DxfCode, Adesk::Int64) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeUInt8(AcDb::DxfCode, Adesk::UInt8) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeUInt16(AcDb::DxfCode, Adesk::UInt16) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeUInt32(AcDb::DxfCode, Adesk::UInt32) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeDouble(AcDb::DxfCode, double, int) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeAngle(AcDb::DxfCode, double, int) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writePoint2d(AcDb::DxfCode, const AcGePoint2d&, int) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writePoint3d(AcDb::DxfCode, const AcGePoint3d&, int) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeVector2d(AcDb::DxfCode, const AcGeVector2d&, int) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeVector3d(AcDb::DxfCode, const AcGeVector3d&, int) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeBinaryChunk(AcDb::DxfCode, const ads_binary&) { return wrongDirection(); }
Acad::ErrorStatus DxfInFiler::writeBytes(AcDb::DxfCode, const void*, Adesk::UIntPtr) { return wrongDirection(); }

}  // namespace hostcad::files
