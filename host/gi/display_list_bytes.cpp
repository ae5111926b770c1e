#include "gi/display_list_bytes.h"

#include <bit>
#include <cstring>

namespace hostcad::gi {
namespace {

constexpr char kTag[4] = {'H', 'G', 'D', 'L'};
constexpr std::uint16_t kVersion = 1;

enum Kind : std::uint8_t { kPolyline = 1, kPolygon, kPoints, kCircle, kArc, kText };

class Writer {
 public:
  explicit Writer(std::vector<std::uint8_t>& out) : out_(out) {}

  template <typename T>
  void number(T value) {
    static_assert(std::endian::native == std::endian::little);
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &value, sizeof(T));
    out_.insert(out_.end(), raw, raw + sizeof(T));
  }
  void point(const AcGePoint3d& p) { number(p.x), number(p.y), number(p.z); }
  void vector(const AcGeVector3d& v) { number(v.x), number(v.y), number(v.z); }
  void string(const std::u16string& s) {
    number(static_cast<std::uint32_t>(s.size()));
    for (char16_t c : s) number(static_cast<std::uint16_t>(c));
  }
  void points(const std::vector<AcGePoint3d>& ps) {
    number(static_cast<std::uint32_t>(ps.size()));
    for (const auto& p : ps) point(p);
  }

 private:
  std::vector<std::uint8_t>& out_;
};

// Reads within the bytes given; once anything runs past the end, every later read fails too.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  bool atEnd() const { return ok_ && pos_ == bytes_.size(); }
  std::size_t remaining() const { return bytes_.size() - pos_; }

  template <typename T>
  T number() {
    T value{};
    if (!ok_ || remaining() < sizeof(T)) {
      ok_ = false;
      return value;
    }
    std::memcpy(&value, bytes_.data() + pos_, sizeof(T));
    pos_ += sizeof(T);
    return value;
  }
  AcGePoint3d point() {
    double x = number<double>(), y = number<double>(), z = number<double>();
    return {x, y, z};
  }
  AcGeVector3d vector() {
    double x = number<double>(), y = number<double>(), z = number<double>();
    return {x, y, z};
  }
  std::u16string string() {
    auto units = number<std::uint32_t>();
    if (!ok_ || remaining() / 2 < units) {
      ok_ = false;
      return {};
    }
    std::u16string s(units, u'\0');
    for (auto& c : s) c = static_cast<char16_t>(number<std::uint16_t>());
    return s;
  }
  std::vector<AcGePoint3d> points() {
    auto n = number<std::uint32_t>();
    if (!ok_ || remaining() / (3 * sizeof(double)) < n) {
      ok_ = false;
      return {};
    }
    std::vector<AcGePoint3d> ps(n);
    for (auto& p : ps) p = point();
    return ps;
  }
  void fail() { ok_ = false; }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

void writeTraits(Writer& w, const Traits& t) {
  w.number(static_cast<std::uint8_t>(t.color.colorMethod()));
  w.number(static_cast<std::uint16_t>(t.color.colorIndex()));
  w.number(static_cast<std::uint32_t>(t.color.rgb()));
  w.number(static_cast<std::int16_t>(t.lineWeight));
  w.number(static_cast<std::uint8_t>(t.fillType));
}

Traits readTraits(Reader& r) {
  Traits t;
  auto method = r.number<std::uint8_t>();
  auto index = r.number<std::uint16_t>();
  auto rgb = r.number<std::uint32_t>();
  if (method == AcCmColor::kByColor) t.color.setTrueColor(rgb, index);
  else t.color.setColorIndex(index);
  t.lineWeight = AcDb::lineWeightFrom(r.number<std::int16_t>());
  auto fill = r.number<std::uint8_t>();
  if (fill != kAcGiFillAlways && fill != kAcGiFillNever) r.fail();
  t.fillType = static_cast<AcGiFillType>(fill);
  return t;
}

struct ShapeWriter {
  Writer& w;
  void operator()(const Polyline& s) { w.points(s.points); }
  void operator()(const Polygon& s) { w.points(s.points); }
  void operator()(const Points& s) { w.points(s.points); }
  void operator()(const Circle& s) {
    w.point(s.center);
    w.number(s.radius);
    w.vector(s.normal);
  }
  void operator()(const Arc& s) {
    w.point(s.start);
    w.point(s.middle);
    w.point(s.end);
    w.number(static_cast<std::uint8_t>(s.arcType));
  }
  void operator()(const Text& s) {
    w.point(s.position);
    w.vector(s.normal);
    w.vector(s.direction);
    w.number(s.height);
    w.number(s.widthFactor);
    w.number(s.oblique);
    w.number(static_cast<std::uint8_t>((s.backward ? 1 : 0) | (s.upsideDown ? 2 : 0)));
    w.string(s.text);
    w.string(s.fontFile);
    w.string(s.bigFontFile);
    w.string(s.typeface);
  }
};

// The kinds follow the order of the alternatives of Shape.
std::uint8_t kindOf(const Shape& shape) { return static_cast<std::uint8_t>(kPolyline + shape.index()); }

Shape readShape(Reader& r, std::uint8_t kind) {
  switch (kind) {
    case kPolyline:
      return Polyline{r.points()};
    case kPolygon:
      return Polygon{r.points()};
    case kPoints:
      return Points{r.points()};
    case kCircle: {
      Circle c;
      c.center = r.point();
      c.radius = r.number<double>();
      c.normal = r.vector();
      return c;
    }
    case kArc: {
      Arc a;
      a.start = r.point();
      a.middle = r.point();
      a.end = r.point();
      auto type = r.number<std::uint8_t>();
      if (type > kAcGiArcChord) r.fail();
      a.arcType = static_cast<AcGiArcType>(type);
      return a;
    }
    case kText: {
      Text t;
      t.position = r.point();
      t.normal = r.vector();
      t.direction = r.vector();
      t.height = r.number<double>();
      t.widthFactor = r.number<double>();
      t.oblique = r.number<double>();
      auto flags = r.number<std::uint8_t>();
      t.backward = (flags & 1) != 0;
      t.upsideDown = (flags & 2) != 0;
      t.text = r.string();
      t.fontFile = r.string();
      t.bigFontFile = r.string();
      t.typeface = r.string();
      return t;
    }
    default:
      r.fail();
      return Polyline{};
  }
}

}  // namespace

std::vector<std::uint8_t> toBytes(const DisplayList& list) {
  std::vector<std::uint8_t> out(std::begin(kTag), std::end(kTag));
  Writer w(out);
  w.number(kVersion);
  w.number(static_cast<std::uint32_t>(list.size()));
  for (const auto& primitive : list) {
    w.number(kindOf(primitive.shape));
    writeTraits(w, primitive.traits);
    std::visit(ShapeWriter{w}, primitive.shape);
  }
  return out;
}

std::optional<DisplayList> fromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < sizeof(kTag) || std::memcmp(bytes.data(), kTag, sizeof(kTag)) != 0) return std::nullopt;
  Reader r(bytes.subspan(sizeof(kTag)));
  if (r.number<std::uint16_t>() != kVersion) return std::nullopt;
  auto count = r.number<std::uint32_t>();
  DisplayList list;
  for (std::uint32_t i = 0; i < count && r.ok(); ++i) {
    auto kind = r.number<std::uint8_t>();
    Traits traits = readTraits(r);
    Shape shape = readShape(r, kind);
    if (r.ok()) list.add(traits, std::move(shape));
  }
  if (!r.atEnd()) return std::nullopt;
  return list;
}

}  // namespace hostcad::gi
