// UCS, VPOINT and DVIEW (its TWist option), MSPACE and PSPACE, and SELECT for the pick-first set.
#include <cmath>
#include <cstdio>
#include <string>

#include "cad/ed_input.h"
#include "cad/ed_output.h"
#include "cad/ed_selection.h"
#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "editor/coordinate_systems.h"
#include "editor/editor_variables.h"
#include "editor/selection_prompt.h"
#include "editor/selection_sets.h"
#include "editor/system_variables.h"
#include "editor/view_binding.h"
#include "gfx/view.h"
#include "text/utf.h"

namespace hostcad::commands {

namespace {

constexpr double kDegree = 3.141592653589793 / 180.0;

// The fallback covers both an unknown variable and one that holds another type, so callers always
// get a usable number.
short shortVar(const char16_t* name, short fallback) {
  auto value = editor::sysVar(name);
  const short* n = value ? std::get_if<short>(&*value) : nullptr;
  return n != nullptr ? *n : fallback;
}

AcGePoint3d toPoint(const ads_point p) { return {p[0], p[1], p[2]}; }

// A point of the current UCS, as a world point; false for Enter or Esc.
bool askWorldPoint(const ACHAR* prompt, AcGePoint3d& world) {
  ads_point p;
  // On false, world is left as the caller set it.
  if (acedGetPoint(nullptr, prompt, p) != RTNORM) return false;
  world = editor::ucsToWorld(toPoint(p));
  return true;
}

void rotateUcs(const AcGeVector3d& axisInUcs, double degrees) {
  editor::Ucs ucs = editor::currentUcs();
  // The axis is given in the current UCS, while the stored axes are world vectors, so it is
  // converted before they turn. Giving both axes the same rotation keeps the angle between them,
  // and the origin stays put. From the world UCS, 90 degrees about Z takes X to (0,1,0) and Y to
  // (-1,0,0).
  AcGeVector3d axis = editor::ucsToWorld(axisInUcs);
  ucs.xAxis.rotateBy(degrees * kDegree, axis);
  ucs.yAxis.rotateBy(degrees * kDegree, axis);
  editor::setCurrentUcs(ucs);
}

void ucsRotation(const ACHAR* prompt, const AcGeVector3d& axis) {
  ads_real degrees = 90.0;
  int answer = acedGetReal(prompt, &degrees);
  if (answer == RTCAN) return;
  // Enter takes the 90 degrees offered in the prompt; the result code decides, not what the call
  // may have left in the variable.
  rotateUcs(axis, answer == RTNORM ? degrees : 90.0);
}

// An origin, then optionally a point on the new X axis and one on the XY plane.
void ucsFromPoints(const AcGePoint3d& origin) {
  editor::Ucs ucs = editor::currentUcs();
  AcGePoint3d onX;
  if (!askWorldPoint(u"\nSpecify point on X-axis or <accept>: ", onX)) {
    // Without an X point only the origin moves and the axes keep their directions.
    ucs.origin = origin;
    editor::setCurrentUcs(ucs);
    return;
  }
  AcGePoint3d onPlane;
  // The current Y axis stands in when no third point is given, so the new XY plane is then set by
  // the X point and the old Y direction.
  AcGeVector3d yDirection = ucs.yAxis;
  if (askWorldPoint(u"\nSpecify point on the XY plane or <accept>: ", onPlane)) yDirection = onPlane - origin;
  editor::Ucs made;
  // The result goes into a separate Ucs, so points that define no system leave the current one
  // unchanged.
  if (!editor::makeUcs(origin, onX - origin, yDirection, made)) {
    acutPrintf(u"\nThe points do not define a coordinate system.");
    return;
  }
  editor::setCurrentUcs(made);
}

void ucsCommand() {
  // The keywords hold for the next acedGet call only, so this must directly precede the
  // acedGetPoint. No flag forbids Enter, which is how the World default can be chosen.
  acedInitGet(0, u"World Previous Origin X Y Z 3point");
  ads_point p;
  int answer = acedGetPoint(nullptr, u"\nSpecify origin of UCS or [World/Previous/Origin/X/Y/Z/3point] <World>: ", p);
  if (answer == RTCAN) return;
  if (answer == RTNORM) {
    ucsFromPoints(editor::ucsToWorld(toPoint(p)));
    return;
  }
  // Enter leaves this preset in place and so selects World; acedGetInput is called only when a
  // keyword was really typed.
  ACHAR keyword[64] = u"World";
  if (answer == RTKWORD) acedGetInput(keyword, 64);
  std::u16string option = keyword;
  if (option == u"World") {
    editor::setCurrentUcs(editor::Ucs());
  } else if (option == u"Previous") {
    if (!editor::restorePreviousUcs()) acutPrintf(u"\nNo previous UCS.");
  } else if (option == u"Origin") {
    AcGePoint3d origin;
    if (!askWorldPoint(u"\nSpecify new origin point <0,0,0>: ", origin)) return;
    editor::Ucs ucs = editor::currentUcs();
    ucs.origin = origin;
    editor::setCurrentUcs(ucs);
  } else if (option == u"X") {
    ucsRotation(u"\nSpecify rotation angle about X axis <90>: ", AcGeVector3d::kXAxis);
  } else if (option == u"Y") {
    ucsRotation(u"\nSpecify rotation angle about Y axis <90>: ", AcGeVector3d::kYAxis);
  } else if (option == u"Z") {
    ucsRotation(u"\nSpecify rotation angle about Z axis <90>: ", AcGeVector3d::kZAxis);
  } else if (option == u"3point") {
    AcGePoint3d origin;
    if (!askWorldPoint(u"\nSpecify new origin point <0,0,0>: ", origin)) return;
    ucsFromPoints(origin);
  }
}

// The view point is where the viewer stands as seen from the target, in world coordinates.
void vpointCommand() {
  ads_point p;
  if (acedGetPoint(nullptr, u"\nSpecify a view point: ", p) != RTNORM) return;
  AcGeVector3d direction(p[0], p[1], p[2]);
  // A zero vector has no direction, and normalising it below would give no usable view.
  if (direction.isZeroLength()) {
    acutPrintf(u"\nThe view point must not be the target.");
    return;
  }
  // Only the direction is kept, not the distance: (1,1,1) and (2,2,2) give the same view.
  gfx::currentView().direction = direction.normal();
}

void dviewCommand() {
  // The objects DVIEW would preview with play no part here.
  if (editor::promptForSelection(editor::SelectionSteps::UntilEnter, nullptr).cancelled) return;
  // Each pass handles one twist, until eXit, Enter or Esc ends the command. Twists already set
  // remain.
  while (true) {
    acedInitGet(0, u"TWist eXit");
    ACHAR option[64] = u"";
    int answer = acedGetKword(u"\nEnter option [TWist/eXit]: ", option, 64);
    if (answer != RTNORM || std::u16string(option) == u"eXit") return;
    // The view keeps its twist in radians while the prompt works in degrees, so it is converted
    // here and back again below. A quarter turn is shown as 90.00.
    double degrees = gfx::currentView().twist / kDegree;
    char shown[64];
    std::snprintf(shown, sizeof shown, "\nSpecify view twist angle <%.2f>: ", degrees);
    ads_real typed = 0.0;
    int got = acedGetReal(platform::fromUtf8(shown).c_str(), &typed);
    if (got == RTCAN) return;
    // Enter keeps the angle just shown, which is then written back; Esc has already left without
    // changing the view.
    if (got == RTNORM) degrees = typed;
    gfx::currentView().twist = degrees * kDegree;
  }
}

bool inLayout() {
  // Zero means a layout is current. The fallback of 1 makes a missing variable count as the Model
  // tab, so MSPACE and PSPACE are then refused.
  if (shortVar(u"TILEMODE", 1) != 0) {
    acutPrintf(u"\n** Command not allowed in Model Tab **");
    return false;
  }
  return true;
}

void mspaceCommand() {
  // The value is made a short explicitly, the type in which integer system variables are held.
  if (inLayout()) editor::setSysVar(u"CVPORT", short(2));
}

void pspaceCommand() {
  if (inLayout()) editor::setSysVar(u"CVPORT", short(1));
}

// The selection becomes the previous set and, with PICKFIRST on, the pick-first set of the
// next command.
void selectCommand() {
  ads_name set;
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, set) != RTNORM) return;
  // The set must still exist when it becomes the pick-first set, so it is freed only afterwards.
  // The free runs with PICKFIRST off too, since every set from acedSSGet has to be released.
  if (shortVar(u"PICKFIRST", 1) != 0) acedSSSetFirst(set, nullptr);
  acedSSFree(set);
}

}  // namespace

void registerUcsCommands() {
  // Registering this family also defines the editor's variables and binds the editor to the view,
  // so dropping the call would take away more than these commands.
  editor::defineEditorVariables();
  editor::bindEditorToView();
  addHostCommand(u"UCS", ucsCommand);
  addHostCommand(u"VPOINT", vpointCommand);
  addHostCommand(u"DVIEW", dviewCommand);
  addHostCommand(u"MSPACE", mspaceCommand);
  addHostCommand(u"PSPACE", pspaceCommand);
  addHostCommand(u"SELECT", selectCommand);
}

}  // namespace hostcad::commands
