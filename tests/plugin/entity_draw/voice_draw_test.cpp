// What a voice mark draws, recorded by the host's own world draw into a display list.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "cad/gi/text_style.h"
#include "entity/pellox_voice.h"
#include "gfx/world_draw_recorder.h"
#include "gi/display_list.h"
#include "os/registry.h"
#include "scratch_dir.h"
#include "shell/settings_store.h"

namespace {

using hostcad::gi::Arc;
using hostcad::gi::Circle;
using hostcad::gi::DisplayList;
using hostcad::gi::Polygon;
using hostcad::gi::Text;

constexpr double kPi = 3.141592653589793;
// An absolute tolerance, used mostly on coordinates already divided by the radius.
constexpr double kTight = 1e-9;

// A settings folder of the test's own; "viewName" is written through the registry itself.
class VoiceDraw : public ::testing::Test {
 protected:
  // Declared before configHome, whose initialiser reads it; it is also destroyed after it.
  ScratchDir dir;
  ScopedEnv configHome{"XDG_CONFIG_HOME", dir.str()};

  static void setViewName(DWORD value) {
    // Creates the key when the fresh settings folder has none. A failed ASSERT leaves this helper
    // but not the test.
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Pellox3", 0, nullptr, REG_OPTION_NON_VOLATILE,
                              KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueExW(key, u"viewName", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof value),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }

  static DisplayList draw(PelloxVoice& mark) {
    DisplayList list;
    hostcad::gfx::WorldDrawRecorder recorder(list);
    // worldDraw has to return true even when it draws nothing, as with display mode -1.
    EXPECT_TRUE(mark.worldDraw(&recorder));
    return list;
  }

  // The pointers lead into the list, so callers keep it in a named variable for as long as they
  // use them.
  static std::vector<const Text*> texts(const DisplayList& list) {
    std::vector<const Text*> found;
    for (const auto& p : list)
      if (const Text* t = std::get_if<Text>(&p.shape)) found.push_back(t);
    return found;
  }

  static double measuredWidth(const std::u16string& text, double size) {
    // Uses the two font files that the drawn text is expected to carry, so the width is comparable
    // with the one used for centring.
    AcGiTextStyle style;
    style.setFileName(u"complex.shx");
    style.setBigFontFileName(u"gbcbig.shx");
    style.setTextSize(size);
    // The last argument asks for the raw text, so a code such as %%d is measured as its three
    // characters.
    return style.extents(text.c_str(), true, -1, true).x;
  }
};

// Where a point lies relative to the mark's position, in units of r.
AcGePoint2d inUnits(const AcGePoint3d& p, const AcGePoint3d& position, double r) {
  return {(p.x - position.x) / r, (p.y - position.y) / r};
}

PelloxVoice& placed(PelloxVoice& mark, double r) {
  // A place away from the origin in all three axes shows up any point drawn without the mark's
  // offset.
  mark.position.set(120.0, -35.0, 7.5);
  mark.iconRadius = r;
  return mark;
}

TEST_F(VoiceDraw, TheIconIsThreeFilledBandsAnOutlineCircleTheSpeakerFrontAndItsFilledBody) {
  PelloxVoice mark;
  DisplayList list = draw(placed(mark, 40.0));
  ASSERT_EQ(list.size(), 6u);
  struct Expected {
    std::size_t kind;
    AcGiFillType fill;
    std::size_t points;
  };
  const Expected expected[] = {
      {0, kAcGiFillAlways, 50}, {0, kAcGiFillAlways, 50}, {0, kAcGiFillAlways, 50},
      {1, kAcGiFillNever, 0},   {2, kAcGiFillNever, 0},   {0, kAcGiFillAlways, 6},
  };
  for (std::size_t i = 0; i < list.size(); ++i) {
    SCOPED_TRACE("primitive " + std::to_string(i));
    const auto& shape = list[i].shape;
    std::size_t kind = std::holds_alternative<Polygon>(shape)  ? 0
                       : std::holds_alternative<Circle>(shape) ? 1
                       : std::holds_alternative<Arc>(shape)    ? 2
                                                               : 3;
    EXPECT_EQ(kind, expected[i].kind);
    EXPECT_EQ(list[i].traits.fillType, expected[i].fill);
    if (const Polygon* polygon = std::get_if<Polygon>(&shape)) {
      EXPECT_EQ(polygon->points.size(), expected[i].points);
    }
    // Nothing but the fill type is changed: colour and weight stay the entity's.
    EXPECT_TRUE(list[i].traits.color.isByLayer());
    EXPECT_EQ(list[i].traits.lineWeight, AcDb::kLnWtByLayer);
  }
}

TEST_F(VoiceDraw, BandsRunOutAlongTheInnerArcAndBackAlongTheOuterInTheMarksXYPlane) {
  const double r = 40.0;
  PelloxVoice mark;
  placed(mark, r);
  // A tilted normal, to show that the bands ignore it: all their points keep the z of the
  // position.
  mark.normal = AcGeVector3d(0, 1, 1).normal();
  DisplayList list = draw(mark);
  ASSERT_GE(list.size(), 3u);
  const double inner[] = {0.4, 0.6, 0.8};
  for (int band = 0; band < 3; ++band) {
    const auto& points = std::get<Polygon>(list[band].shape).points;
    ASSERT_EQ(points.size(), 50u);
    for (int i = 0; i < 50; ++i) {
      SCOPED_TRACE("band " + std::to_string(band) + " point " + std::to_string(i));
      // 25 points run from -45 to +45 degrees in steps of 3.75, then 25 run back. Points 24 and 25
      // are both at +45 degrees, on the inner and the outer arc, as are 49 and 0 at -45, so the
      // two short ends are straight.
      double angle = i < 25 ? -kPi / 4 + i * kPi / 48 : kPi / 4 - (i - 25) * kPi / 48;
      // Each band is 0.12 wide: the first reaches from 0.4 to 0.52, leaving a gap before the next
      // at 0.6.
      double distance = i < 25 ? inner[band] : inner[band] + 0.12;
      AcGePoint2d p = inUnits(points[i], mark.position, r);
      EXPECT_NEAR(p.x, distance * std::cos(angle), kTight);
      EXPECT_NEAR(p.y, distance * std::sin(angle), kTight);
      EXPECT_DOUBLE_EQ(points[i].z, mark.position.z);
    }
  }
}

TEST_F(VoiceDraw, TheOutlineCircleAloneFollowsTheNormal) {
  const double r = 40.0;
  PelloxVoice mark;
  placed(mark, r);
  mark.normal = AcGeVector3d(0, 1, 1).normal();
  DisplayList list = draw(mark);
  ASSERT_EQ(list.size(), 6u);
  const Circle& circle = std::get<Circle>(list[3].shape);
  EXPECT_EQ(circle.center, mark.position);
  EXPECT_DOUBLE_EQ(circle.radius, r);
  EXPECT_TRUE(circle.normal.isEqualTo(mark.normal));
  // The filled body stays flat in z although the circle next to it is tilted.
  for (const auto& p : std::get<Polygon>(list[5].shape).points) EXPECT_DOUBLE_EQ(p.z, mark.position.z);
}

TEST_F(VoiceDraw, TheSpeakerFrontBulgesRightAndItsBodyHasTheSixCornersInUnitsOfR) {
  const double r = 40.0;
  PelloxVoice mark;
  DisplayList list = draw(placed(mark, r));
  ASSERT_EQ(list.size(), 6u);
  const Arc& front = std::get<Arc>(list[4].shape);
  struct Corner {
    double x, y;
  };
  auto expectAt = [&](const AcGePoint3d& p, Corner c, double tolerance) {
    AcGePoint2d u = inUnits(p, mark.position, r);
    EXPECT_NEAR(u.x, c.x, tolerance);
    EXPECT_NEAR(u.y, c.y, tolerance);
    EXPECT_DOUBLE_EQ(p.z, mark.position.z);
  };
  expectAt(front.start, {0, 0.39}, kTight);
  expectAt(front.middle, {0.09, 0}, kTight);
  expectAt(front.end, {0, -0.39}, kTight);
  EXPECT_EQ(front.arcType, kAcGiArcSimple);

  const Corner body[] = {
      {0, 0.39}, {-0.20341, 0.15328}, {-0.39369, 0.15112}, {-0.39369, -0.15112}, {-0.20341, -0.15328}, {0, -0.39}};
  const auto& points = std::get<Polygon>(list[5].shape).points;
  ASSERT_EQ(points.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("corner " + std::to_string(i));
    expectAt(points[i], body[i], 5e-6);
  }
}

TEST_F(VoiceDraw, DisplayModeMinusOneDrawsNothingNotEvenTheLabel) {
  // With the label switched on, an empty list can only come from the display mode.
  setViewName(1);
  PelloxVoice mark;
  placed(mark, 40.0);
  mark.authorName = u"张三";
  mark.remark = u"检查";
  mark.displayMode = -1;
  EXPECT_TRUE(draw(mark).empty());
  mark.displayMode = 1;
  // Six shapes of the icon, the author's line and the remark.
  EXPECT_EQ(draw(mark).size(), 8u);
}

TEST_F(VoiceDraw, ARadiusBelowOneHundredthDrawsWithRadiusOneHundred) {
  setViewName(1);
  struct Case {
    double iconRadius;
    double drawn;
  };
  // The limit itself is kept: 0.01 draws as 0.01, while 0.0099, zero and negative values become
  // 100.
  for (Case c : {Case{0.0, 100.0}, Case{0.0099, 100.0}, Case{-3.0, 100.0}, Case{0.01, 0.01}, Case{250.0, 250.0}}) {
    SCOPED_TRACE("iconRadius " + std::to_string(c.iconRadius));
    PelloxVoice mark;
    placed(mark, c.iconRadius);
    DisplayList list = draw(mark);
    // Neither author nor remark is set, yet there is a label, because the seconds are shown on
    // their own.
    ASSERT_EQ(list.size(), 7u);
    EXPECT_DOUBLE_EQ(std::get<Circle>(list[3].shape).radius, c.drawn);
    const Text& label = std::get<Text>(list[6].shape);
    // The label follows the radius drawn, not the one stored: a stored 0 gives a height of 25 and
    // a place 130 below the centre.
    EXPECT_DOUBLE_EQ(label.height, c.drawn / 4);
    // The tolerance grows and shrinks with the radius, so the case of 0.01 is not passed by a
    // loose bound.
    EXPECT_NEAR(label.position.y, mark.position.y - 1.3 * c.drawn, 1e-9 * c.drawn);
  }
}

TEST_F(VoiceDraw, TheLabelFollowsViewNameAndTheRemarkLineOnlyAppearsWithARemark) {
  struct Case {
    // nullopt leaves the value out of the registry, which is a different case from a stored 0.
    std::optional<DWORD> viewName;
    const char16_t* author;
    const char16_t* remark;
    std::vector<std::u16string> lines;
  };
  // A missing value, 0 and -1 hide both lines, while 1 and 7 show them, so being non-zero is not
  // enough. The colon belongs to the author's name and goes away with it.
  const Case cases[] = {
      {std::nullopt, u"张三", u"检查阀门", {}},
      {0, u"张三", u"检查阀门", {}},
      {static_cast<DWORD>(-1), u"张三", u"检查阀门", {}},
      {1, u"张三", u"", {u"张三:12s"}},
      {1, u"", u"", {u"12s"}},
      {1, u"张三", u"检查阀门", {u"张三:12s", u"检查阀门"}},
      {1, u"", u"检查阀门", {u"12s", u"检查阀门"}},
      {7, u"Li", u"", {u"Li:12s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.viewName ? "viewName " + std::to_string(static_cast<int>(*c.viewName)) : "no viewName");
    // A new folder for each case, so that no case reads the viewName written by the one before.
    ScratchDir own;
    ScopedEnv home("XDG_CONFIG_HOME", own.str());
    if (c.viewName) setViewName(*c.viewName);
    PelloxVoice mark;
    placed(mark, 40.0);
    mark.authorName = c.author;
    mark.remark = c.remark;
    mark.durationSeconds = 12;
    DisplayList list = draw(mark);
    auto found = texts(list);
    // Has to stop the test on a mismatch, because the loop below indexes both lists together.
    ASSERT_EQ(found.size(), c.lines.size());
    EXPECT_EQ(list.size(), 6 + c.lines.size());
    for (std::size_t i = 0; i < found.size(); ++i) EXPECT_EQ(found[i]->text, c.lines[i]);
  }
}

TEST_F(VoiceDraw, ASilentMarkShowsItsStoredSeconds) {
  setViewName(1);
  PelloxVoice mark;
  placed(mark, 40.0);
  DisplayList list = draw(mark);
  auto found = texts(list);
  // No audio and no duration were given, so the line comes from the stored default of zero.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->text, u"0s");
}

TEST_F(VoiceDraw, LinesAreCentredAlongWorldXWhateverTheTextDirection) {
  setViewName(1);
  const double r = 40.0;
  // All three are unit vectors. They turn the text itself, but its start must still be moved back
  // by half the width along world X.
  for (AcGeVector3d direction : {AcGeVector3d(1, 0, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-0.6, 0.8, 0)}) {
    SCOPED_TRACE("direction " + std::to_string(direction.x) + "," + std::to_string(direction.y));
    PelloxVoice mark;
    placed(mark, r);
    mark.textDirection = direction;
    mark.normal = AcGeVector3d(0, 0.6, 0.8);
    mark.authorName = u"王工";
    mark.remark = u"Valve 3 %%d check";
    mark.durationSeconds = 7;
    DisplayList list = draw(mark);
    auto found = texts(list);
    ASSERT_EQ(found.size(), 2u);
    const Text& label = *found[0];
    const Text& remark = *found[1];
    // Half the width is taken off x alone; with the upright direction the result would differ if
    // it were taken along the text.
    EXPECT_NEAR(label.position.x, mark.position.x - measuredWidth(u"王工:7s", r / 4) / 2, 1e-9);
    EXPECT_NEAR(label.position.y, mark.position.y - 1.3 * r, 1e-9);
    EXPECT_DOUBLE_EQ(label.position.z, mark.position.z);
    // The remark is measured as typed but drawn with its codes interpreted.
    EXPECT_NEAR(remark.position.x, mark.position.x - measuredWidth(u"Valve 3 %%d check", r / 4) / 2, 1e-9);
    // The second line sits a third of the radius lower: at r = 40 the label is at -35 - 52 = -87
    // and the remark at about -100.33.
    EXPECT_NEAR(remark.position.y, mark.position.y - 1.3 * r - r / 3, 1e-9);
    EXPECT_EQ(remark.text, u"Valve 3 \u00B0 check");
    for (const Text* t : found) {
      EXPECT_TRUE(t->direction.isEqualTo(direction));
      EXPECT_TRUE(t->normal.isEqualTo(mark.normal));
      EXPECT_DOUBLE_EQ(t->height, r / 4);
      EXPECT_EQ(t->fontFile, u"complex.shx");
      EXPECT_EQ(t->bigFontFile, u"gbcbig.shx");
    }
  }
  // With a width of zero the position checks above would also accept text that is not centred.
  EXPECT_GT(measuredWidth(u"王工:7s", r / 4), 0.0);
}

}  // namespace
