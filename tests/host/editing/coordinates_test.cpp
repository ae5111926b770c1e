/*
 * Checks conversions of points and displacements between the world, user, display and object
 * coordinate systems, and the state those conversions read: the current UCS and the current view.
 * The helpers build the result buffers by which acedTrans is told a system, either a number, a
 * normal or an entity name. Tests change the UCS and view of the fixture's document directly, and
 * the fixture drops both after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cad/db_viewport_table.h"
#include "cad/ed_coordinates.h"
#include "cad/ed_selection.h"
#include "drawing_fixture.h"
#include "editor/open_object.h"

namespace {

// A quarter turn in radians.
constexpr double kHalfPi = 1.5707963267948966;

using Coordinates = Drawing;

// Names a system by number; in the cases below 0 is the world, 1 the UCS and 2 the display.
resbuf code(short n) {
  resbuf r{nullptr, RTSHORT, {}};
  r.resval.rint = n;
  return r;
}

// Names an object's system by its normal alone; the X and Y axes follow from the normal.
resbuf normalOf(double x, double y, double z) {
  resbuf r{nullptr, RT3DPOINT, {}};
  r.resval.rpoint[0] = x, r.resval.rpoint[1] = y, r.resval.rpoint[2] = z;
  return r;
}

// A non-zero disp treats p as a displacement, which is turned but not moved by the origin.
AcGePoint3d trans(const AcGePoint3d& p, const resbuf& from, const resbuf& to, int disp) {
  ads_point in = {p.x, p.y, p.z}, out;
  EXPECT_EQ(acedTrans(in, &from, &to, disp, out), RTNORM);
  return {out[0], out[1], out[2]};
}

TEST_F(Coordinates, ConversionsBetweenWorldUserDisplayAndObjectSystems) {
  // A UCS at (10,0,0) turned a quarter about Z, and a view twisted a quarter turn.
  hostcad::editor::Ucs ucs;
  // With these axes the UCS point (1,0,0) is the origin plus one xAxis, (10,0,0) + (0,1,0) =
  // (10,1,0) in the world. As a displacement it loses the origin and gives (0,1,0).
  ucs.origin.set(10, 0, 0);
  ucs.xAxis.set(0, 1, 0);
  ucs.yAxis.set(-1, 0, 0);
  hostcad::editor::setCurrentUcs(ucs);
  hostcad::gfx::currentView().twist = kHalfPi;
  // For the normal (1,0,0) the arbitrary axis rule takes world Z x normal = (0,1,0) as X and
  // normal x X = (0,0,1) as Y. The circle must give the same axes through its entity name.
  AcDbObjectId tilted = circle({0, 0, 0}, 1, {1, 0, 0});
  AcDbObjectId flat = line({0, 0, 0}, {1, 0, 0});
  resbuf tiltedName{nullptr, RTENAME, {}}, flatName{nullptr, RTENAME, {}};
  acdbGetAdsName(tiltedName.resval.rlname, tilted);
  acdbGetAdsName(flatName.resval.rlname, flat);

  struct Case {
    const char* name;
    AcGePoint3d in;
    resbuf from, to;
    int disp;
    AcGePoint3d out;
  } cases[] = {
      {"UCS point to world", {1, 0, 0}, code(1), code(0), 0, {10, 1, 0}},
      {"UCS displacement to world", {1, 0, 0}, code(1), code(0), 1, {0, 1, 0}},
      {"world point to UCS", {10, 1, 0}, code(0), code(1), 0, {1, 0, 0}},
      {"world X on a twisted screen points up", {1, 0, 0}, code(0), code(2), 1, {0, 1, 0}},
      {"arbitrary axes of the normal (1,0,0)", {1, 0, 0}, normalOf(1, 0, 0), code(0), 0, {0, 1, 0}},
      {"its Y axis", {0, 1, 0}, normalOf(1, 0, 0), code(0), 0, {0, 0, 1}},
      {"the system of a tilted circle", {0, 1, 0}, tiltedName, code(0), 0, {0, 0, 1}},
      {"a line keeps world coordinates", {0, 1, 0}, flatName, code(0), 0, {0, 1, 0}},
  };
  for (const Case& c : cases) EXPECT_TRUE(trans(c.in, c.from, c.to, c.disp).isEqualTo(c.out)) << c.name;

  ads_point p = {1, 2, 3}, out;
  // Three ways to name no usable system: an unknown number, a normal without direction and a null
  // buffer.
  resbuf unknown = code(7), world = code(0), zero = normalOf(0, 0, 0);
  EXPECT_EQ(acedTrans(p, &unknown, &world, 0, out), RTERROR);
  EXPECT_EQ(acedTrans(p, &zero, &world, 0, out), RTERROR);
  EXPECT_EQ(acedTrans(p, &world, nullptr, 0, out), RTERROR);
}

TEST_F(Coordinates, ObjectToWorldRefusesAZeroNormalAndWorksInPlace) {
  ads_point p = {1, 0, 0};
  ads_point zero = {0, 0, 0}, xNormal = {1, 0, 0};
  // Input and output are the same array, so a refusal must leave p as it was. The next two calls
  // turn (1,0,0) into (0,1,0) and back in place.
  EXPECT_FALSE(acdbEcs2Wcs(p, p, zero, false));
  EXPECT_EQ(p[0], 1);
  EXPECT_TRUE(acdbEcs2Wcs(p, p, xNormal, true));
  EXPECT_NEAR(p[1], 1, 1e-15);
  EXPECT_TRUE(acdbWcs2Ecs(p, p, xNormal, true));
  EXPECT_NEAR(p[0], 1, 1e-15);
}

TEST_F(Coordinates, TheUcsVariablesAndThePreviousUcs) {
  AcGeMatrix3d m;
  m.setCoordSystem({5, 6, 7}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0});
  ASSERT_EQ(acedSetCurrentUCS(m), Acad::eOk);
  AcGeMatrix3d back;
  acedGetCurrentUCS(back);
  EXPECT_TRUE(back.isEqualTo(m));
  auto origin = hostcad::editor::sysVar(u"UCSORG");
  EXPECT_TRUE(std::get<AcGePoint3d>(*origin).isEqualTo({5, 6, 7}));
  EXPECT_TRUE(std::get<AcGePoint3d>(*hostcad::editor::sysVar(u"UCSYDIR")).isEqualTo({0, 0, 1}));
  EXPECT_EQ(std::get<short>(*hostcad::editor::sysVar(u"WORLDUCS")), 0);
  // The UCS variables report the current UCS but cannot be used to change it.
  EXPECT_FALSE(hostcad::editor::setSysVar(u"UCSORG", AcGePoint3d(1, 1, 1)));
  // Steps back to the UCS in force before acedSetCurrentUCS, which was the world, hence WORLDUCS
  // is 1 again.
  EXPECT_TRUE(hostcad::editor::restorePreviousUcs());
  EXPECT_EQ(std::get<short>(*hostcad::editor::sysVar(u"WORLDUCS")), 1);
  AcGeMatrix3d flat;
  // X and Y are parallel here, so they span no plane and the matrix is refused.
  flat.setCoordSystem({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 1});
  EXPECT_EQ(acedSetCurrentUCS(flat), Acad::eInvalidInput);
}

TEST_F(Coordinates, TheActiveViewportRecordTakesTheCurrentView) {
  // A reference to the live view: the assignments below change what the next call copies into the
  // *Active record.
  hostcad::gfx::View& view = hostcad::gfx::currentView();
  view.direction.set(1, 1, 1);
  view.twist = 0.5;
  view.height = 1234;
  ASSERT_EQ(acedVports2VportTableRecords(), Acad::eOk);
  hostcad::editor::OpenObject<AcDbViewportTable> table(database->viewportTableId(), AcDb::kForRead);
  ASSERT_TRUE(table);
  AcDbViewportTableRecord* active = nullptr;
  ASSERT_EQ(table->getAt(u"*Active", active, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(active->viewDirection().isEqualTo({1, 1, 1}));
  EXPECT_DOUBLE_EQ(active->viewTwist(), 0.5);
  EXPECT_DOUBLE_EQ(active->height(), 1234);
  active->close();
  EXPECT_DOUBLE_EQ(std::get<double>(*hostcad::editor::sysVar(u"VIEWSIZE")), 1234);
  EXPECT_DOUBLE_EQ(std::get<double>(*hostcad::editor::sysVar(u"VIEWTWIST")), 0.5);
}

}  // namespace
