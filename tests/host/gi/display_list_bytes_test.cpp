#include "gi/display_list_bytes.h"

#include <gtest/gtest.h>

namespace {

using namespace hostcad::gi;

// One of every kind of primitive, with traits of every colour method.
DisplayList everyKind() {
  DisplayList list;
  Traits red{AcCmColor::fromIndex(1), AcDb::kLnWt050, kAcGiFillAlways};
  Traits byLayer;
  Traits trueColor;
  trueColor.color.setTrueColor(0x123456, 5);
  trueColor.lineWeight = AcDb::kLnWtByLwDefault;
  Traits byBlock{AcCmColor::fromIndex(0), AcDb::kLnWtByBlock, kAcGiFillNever};
  list.add(red, Polygon{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0.5}}});
  list.add(byLayer, Polyline{{{-1.5, 2.25, 1e300}, {3, 4, 5}}});
  list.add(trueColor, Points{{{7, 8, 9}}});
  list.add(byBlock, Circle{{1, 2, 3}, 4.5, {0, 0.6, 0.8}});
  list.add(red, Arc{{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, kAcGiArcChord});
  Text text;
  text.position.set(10, 20, 30);
  text.normal.set(0, 0, -1);
  text.direction.set(0, 1, 0);
  text.text = u"阀门 %%d ✓";
  text.height = 2.5;
  text.widthFactor = 0.8;
  text.oblique = 0.2;
  text.fontFile = u"complex.shx";
  text.bigFontFile = u"gbcbig.shx";
  text.typeface = u"宋体";
  text.backward = true;
  list.add(trueColor, text);
  list.add(byLayer, Polygon{});
  return list;
}

bool samePoints(const std::vector<AcGePoint3d>& a, const std::vector<AcGePoint3d>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
  return true;
}

struct SameShape {
  const Shape& other;
  bool operator()(const Polyline& s) const { return samePoints(s.points, std::get<Polyline>(other).points); }
  bool operator()(const Polygon& s) const { return samePoints(s.points, std::get<Polygon>(other).points); }
  bool operator()(const Points& s) const { return samePoints(s.points, std::get<Points>(other).points); }
  bool operator()(const Circle& s) const {
    const auto& o = std::get<Circle>(other);
    return samePoints({s.center}, {o.center}) && s.radius == o.radius && s.normal == o.normal;
  }
  bool operator()(const Arc& s) const {
    const auto& o = std::get<Arc>(other);
    return samePoints({s.start, s.middle, s.end}, {o.start, o.middle, o.end}) && s.arcType == o.arcType;
  }
  bool operator()(const Text& s) const {
    const auto& o = std::get<Text>(other);
    return samePoints({s.position}, {o.position}) && s.normal == o.normal && s.direction == o.direction &&
           s.text == o.text && s.height == o.height && s.widthFactor == o.widthFactor && s.oblique == o.oblique &&
           s.fontFile == o.fontFile && s.bigFontFile == o.bigFontFile && s.typeface == o.typeface &&
           s.backward == o.backward && s.upsideDown == o.upsideDown;
  }
};

TEST(DisplayListBytes, EveryPrimitiveAndTraitComesBackAsItWas) {
  DisplayList original = everyKind();
  auto back = fromBytes(toBytes(original));
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), original.size());
  for (std::size_t i = 0; i < original.size(); ++i) {
    SCOPED_TRACE("primitive " + std::to_string(i));
    EXPECT_EQ((*back)[i].traits, original[i].traits);
    ASSERT_EQ((*back)[i].shape.index(), original[i].shape.index());
    EXPECT_TRUE(std::visit(SameShape{(*back)[i].shape}, original[i].shape));
  }
  EXPECT_TRUE(fromBytes(toBytes(DisplayList{}))->empty());
}

TEST(DisplayListBytes, EveryCutShortFormAndTrailingByteIsRefused) {
  auto bytes = toBytes(everyKind());
  for (std::size_t length = 0; length < bytes.size(); ++length)
    EXPECT_FALSE(fromBytes(std::span(bytes.data(), length))) << "cut to " << length << " bytes";
  bytes.push_back(0);
  EXPECT_FALSE(fromBytes(bytes));
}

TEST(DisplayListBytes, ForeignTagsVersionsKindsAndHugeCountsAreRefused) {
  auto good = toBytes(everyKind());
  struct Case {
    const char* what;
    std::size_t offset;
    std::vector<std::uint8_t> replacement;
  };
  const Case cases[] = {
      {"tag", 0, {'X'}},
      {"version", 4, {2, 0}},
      {"kind", 10, {9}},
      {"fill type", 10 + 1 + 1 + 2 + 4 + 2, {7}},
      {"primitive count", 6, {0xff, 0xff, 0xff, 0xff}},
      {"point count", 10 + 11, {0xff, 0xff, 0xff, 0x7f}},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    std::copy(c.replacement.begin(), c.replacement.end(), bytes.begin() + static_cast<std::ptrdiff_t>(c.offset));
    EXPECT_FALSE(fromBytes(bytes)) << c.what;
  }
}

}  // namespace
