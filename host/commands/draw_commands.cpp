// LINE, CIRCLE, ARC and TEXT: points are picked in the current UCS and the entities lie in its
// XY plane.
#include <cmath>
#include <optional>

#include "cad/db_arc.h"
#include "cad/db_circle.h"
#include "cad/db_line.h"
#include "cad/db_text.h"
#include "cad/ed_input.h"
#include "cad/ed_output.h"
#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "editor/coordinate_systems.h"
#include "editor/entity_append.h"

namespace hostcad::commands {

namespace {

// Radians in one degree: 90 * kDegree is about 1.5708.
constexpr double kDegree = 3.141592653589793 / 180.0;

AcGePoint3d toPoint(const ads_point p) { return {p[0], p[1], p[2]}; }

void toArray(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// A point typed or picked in the UCS, relative to base (in the UCS) when there is one.
std::optional<AcGePoint3d> askUcsPoint(const ACHAR* prompt, const AcGePoint3d* base = nullptr) {
  // b stays unset without a base, and then a null pointer is passed in its place.
  ads_point b, p;
  if (base != nullptr) toArray(*base, b);
  // Enter and Esc both come back as none, which the callers take as the end of the command.
  if (acedGetPoint(base != nullptr ? b : nullptr, prompt, p) != RTNORM) return std::nullopt;
  return toPoint(p);
}

// The angle of a world direction in the object coordinate system of the normal.
double angleInPlane(const AcGeVector3d& normal, const AcGeVector3d& direction) {
  // The plane's own X axis follows from the normal alone and may differ from the UCS X axis, so
  // angles must be measured here and not in the UCS. With normal (0,0,1), the direction (0,1,0)
  // gives atan2(1, 0), a quarter turn.
  AcGeVector3d local = AcGeMatrix3d::worldToPlane(normal) * direction;
  return std::atan2(local.y, local.x);
}

void lineCommand() {
  auto first = askUcsPoint(u"\nSpecify first point: ");
  if (!first) return;
  AcGePoint3d start = *first;
  // Each segment is an entity of its own, appended at once, so ending the command keeps those
  // already drawn. Points A, B and C give the lines AB and BC. start stays in UCS coordinates
  // because it is also the base of the next prompt.
  while (auto next = askUcsPoint(u"\nSpecify next point: ", &start)) {
    editor::appendToCurrentSpace(new AcDbLine(editor::ucsToWorld(start), editor::ucsToWorld(*next)));
    start = *next;
  }
}

void circleCommand() {
  auto centre = askUcsPoint(u"\nSpecify center point for circle: ");
  if (!centre) return;
  ads_point c;
  toArray(*centre, c);
  ads_real radius = 0.0;
  // Holds for the next input call only, so it must stay directly before it.
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  // With the centre as base, the radius can be typed or picked as a distance from it.
  if (acedGetDist(c, u"\nSpecify radius of circle: ", &radius) != RTNORM) return;
  AcGeVector3d normal = editor::currentUcs().zAxis();
  editor::appendToCurrentSpace(new AcDbCircle(editor::ucsToWorld(*centre), normal, radius));
}

// The circle through three points of the UCS plane; none when they lie on one line.
bool circleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& centre) {
  // Four times the signed area of the triangle, using x and y only. For (1,0), (0,1) and (-1,0) it
  // is 4, and the centre comes out at (0,0).
  double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  // Keeps the division below away from zero; coinciding points end here too.
  if (std::fabs(d) < 1e-12) return false;
  double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  centre.set((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
             (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, a.z);
  return true;
}

// An arc counter-clockwise from start to end about the centre (all in the UCS).
void addArc(const AcGePoint3d& centre, const AcGePoint3d& start, const AcGePoint3d& end) {
  // Only start sets the radius. end gives a direction, so it need not lie on the circle.
  double radius = centre.distanceTo(start);
  if (radius <= 0.0) {
    acutPrintf(u"\nThe arc has no size.");
    return;
  }
  AcGeVector3d normal = editor::currentUcs().zAxis();
  double startAngle = angleInPlane(normal, editor::ucsToWorld(start - centre));
  double endAngle = angleInPlane(normal, editor::ucsToWorld(end - centre));
  auto* arc = new AcDbArc(editor::ucsToWorld(centre), radius, startAngle, endAngle);
  // The constructor was given no normal, so it is set before the arc is appended; both angles were
  // measured for this normal.
  arc->setNormal(normal);
  editor::appendToCurrentSpace(arc);
}

void arcCommand() {
  acedInitGet(0, u"Center");
  ads_point p;
  int answer = acedGetPoint(nullptr, u"\nSpecify start point of arc or [Center]: ", p);
  // Center is the only keyword offered, so there is no need to ask which one was given.
  if (answer == RTKWORD) {
    auto centre = askUcsPoint(u"\nSpecify center point of arc: ");
    if (!centre) return;
    auto start = askUcsPoint(u"\nSpecify start point of arc: ", &*centre);
    if (!start) return;
    auto end = askUcsPoint(u"\nSpecify end point of arc: ", &*centre);
    if (end) addArc(*centre, *start, *end);
    return;
  }
  if (answer != RTNORM) return;
  AcGePoint3d start = toPoint(p);
  auto second = askUcsPoint(u"\nSpecify second point of arc: ", &start);
  if (!second) return;
  auto end = askUcsPoint(u"\nSpecify end point of arc: ", &*second);
  if (!end) return;
  AcGePoint3d centre;
  if (!circleThrough(start, *second, *end, centre)) {
    acutPrintf(u"\nThe three points lie on one line.");
    return;
  }
  // Counter-clockwise from the start unless the second point says the arc turns the other way.
  double turn = (second->x - start.x) * (end->y - start.y) - (second->y - start.y) * (end->x - start.x);
  // From (1,0) through (0,1) to (-1,0) turn is 2 and the arc runs start to end. Through (0,-1) it
  // is -2, and swapping the ends makes the counter-clockwise arc pass the second point. It cannot
  // be zero here, as circleThrough has refused points on one line.
  if (turn > 0) addArc(centre, start, *end);
  else addArc(centre, *end, start);
}

void textCommand() {
  auto start = askUcsPoint(u"\nSpecify start point of text: ");
  if (!start) return;
  ads_point s;
  toArray(*start, s);
  ads_real height = 2.5;
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  int answer = acedGetDist(s, u"\nSpecify height <2.5000>: ", &height);
  // Only Esc leaves; Enter goes on with the height preset above.
  if (answer == RTCAN) return;
  ads_real degrees = 0.0;
  if (acedGetReal(u"\nSpecify rotation angle of text <0>: ", &degrees) == RTCAN) return;
  ACHAR text[256];
  // The 1 lets the answer contain spaces. An empty answer draws nothing.
  if (acedGetString(1, u"\nEnter text: ", text, 256) != RTNORM || text[0] == 0) return;

  editor::Ucs ucs = editor::currentUcs();
  AcGeVector3d normal = ucs.zAxis();
  AcGeVector3d direction = ucs.xAxis;
  // The typed angle counts from the UCS X axis, so that axis is turned first and then measured in
  // the text's own plane. In the world UCS, 90 turns (1,0,0) into (0,1,0), and the rotation is a
  // quarter turn.
  direction.rotateBy(degrees * kDegree, normal);
  auto* entity = new AcDbText;
  entity->setNormal(normal);
  entity->setPosition(editor::ucsToWorld(*start));
  entity->setHeight(height);
  entity->setRotation(angleInPlane(normal, direction));
  entity->setTextString(text);
  editor::appendToCurrentSpace(entity);
}

}  // namespace

void registerDrawCommands() {
  addHostCommand(u"LINE", lineCommand);
  addHostCommand(u"CIRCLE", circleCommand);
  addHostCommand(u"ARC", arcCommand);
  addHostCommand(u"TEXT", textCommand);
}

}  // namespace hostcad::commands
