// ZOOM and REGEN: the current view of model space and the drawing's graphics.
#include <cmath>
#include <optional>
#include <string>

#include "cad/ed_input.h"
#include "cad/ed_output.h"
#include "cad/host_app_services.h"
#include "commands/command_group.h"
#include "commands/host_commands.h"
#include "editor/command_line.h"
#include "editor/system_variables.h"
#include "gfx/drawing_extents.h"
#include "gfx/scene.h"
#include "gfx/view.h"
#include "text/utf.h"

namespace hostcad::commands {

namespace {

// The limits of a new metric drawing, for ZOOM All when the drawing defines none.
constexpr AcGePoint3d kDefaultLimitsMin(0, 0, 0);
constexpr AcGePoint3d kDefaultLimitsMax(420, 297, 0);

AcGePoint3d toPoint(const ads_point p) { return {p[0], p[1], p[2]}; }

gfx::Scene currentScene() { return gfx::regenerate(acdbHostApplicationServices()->workingDatabase()); }

void reportLeftOut(const gfx::Scene& scene) {
  if (scene.leftOut > 0)
    acutPrintf(u"\n%d entities not shown: the host keeps them but cannot draw them.", scene.leftOut);
}

// The fallback serves both a variable that does not exist and one that holds something other than
// a point.
AcGePoint3d limit(const char16_t* name, const AcGePoint3d& fallback) {
  auto value = editor::sysVar(name);
  if (value && std::holds_alternative<AcGePoint3d>(*value)) return std::get<AcGePoint3d>(*value);
  return fallback;
}

gfx::EyeBox limitsBox(const gfx::View& view) {
  AcGePoint3d low = limit(u"LIMMIN", kDefaultLimitsMin);
  AcGePoint3d high = limit(u"LIMMAX", kDefaultLimitsMax);
  // The box starts as the turned low corner and grows by the other three. All four are needed
  // because any corner can be outermost once turned: under a quarter turn, limits of 420 by 297
  // become 297 wide and 420 high.
  gfx::EyeBox box{gfx::turnedPoint(view, low), gfx::turnedPoint(view, low)};
  for (const AcGePoint3d& corner : {AcGePoint3d(high.x, low.y, 0), AcGePoint3d(low.x, high.y, 0), high}) {
    AcGePoint2d p = gfx::turnedPoint(view, corner);
    box.min.set(std::min(box.min.x, p.x), std::min(box.min.y, p.y));
    box.max.set(std::max(box.max.x, p.x), std::max(box.max.y, p.y));
  }
  return box;
}

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

void zoomExtents(gfx::View& view) {
  if (auto box = gfx::geometricExtents(workingDatabase(), view)) gfx::zoomTo(view, *box);
}

void zoomAll(gfx::View& view) {
  gfx::EyeBox box = limitsBox(view);
  if (auto extents = gfx::geometricExtents(workingDatabase(), view)) {
    box.min.set(std::min(box.min.x, extents->min.x), std::min(box.min.y, extents->min.y));
    box.max.set(std::max(box.max.x, extents->max.x), std::max(box.max.y, extents->max.y));
  }
  gfx::zoomTo(view, box);
}

void zoomWindow(gfx::View& view, const AcGePoint3d& first) {
  ads_point base = {first.x, first.y, first.z};
  ads_point other;
  if (acedGetPoint(base, u"\nSpecify opposite corner: ", other) != RTNORM) return;
  // Both corners are turned into the view before they are sorted, because the order of their
  // coordinates can change with the turn. Sorting lets the user pick them in either order.
  AcGePoint2d a = gfx::turnedPoint(view, first), b = gfx::turnedPoint(view, toPoint(other));
  gfx::zoomTo(view, {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}});
}

// A scale factor as typed: n (of the limits' height), nX (of the current view's), nXP (taken
// as nX: there is no paper space view).
struct Factor {
  double value = 1.0;
  bool ofCurrent = false;
};
std::optional<Factor> parseFactor(const std::string& text) {
  std::string rest = text;
  Factor factor;
  // Suffix letters are taken off the end one at a time, in either case: 2xp loses p, then x, and
  // leaves 2 relative to the current view. Text made only of these letters ends up empty and is
  // refused.
  while (!rest.empty() && (rest.back() == 'p' || rest.back() == 'P' || rest.back() == 'x' || rest.back() == 'X')) {
    factor.ofCurrent = true;
    rest.pop_back();
  }
  if (rest.empty()) return std::nullopt;
  char* end = nullptr;
  factor.value = std::strtod(rest.c_str(), &end);
  // The end pointer rejects leftovers such as 2a. The negated comparison also catches NaN, and
  // isfinite catches infinity, for instance from 1e999. Later divisions can therefore rely on a
  // positive, finite factor.
  if (end == nullptr || *end != '\0' || !(factor.value > 0.0) || !std::isfinite(factor.value)) return std::nullopt;
  return factor;
}

void applyFactor(gfx::View& view, const Factor& factor) {
  double base = view.height;
  if (!factor.ofCurrent) {
    gfx::EyeBox box = limitsBox(view);
    // Width divided by aspect is the view height needed to fit that width, so the larger value
    // shows the limits whole. For 420 by 297 and an aspect of 2 that is the larger of 297 and 210;
    // a factor of 2 then gives a height of 148.5.
    base = std::max(box.max.y - box.min.y, (box.max.x - box.min.x) / view.aspect());
  }
  // A larger factor means a smaller height and so a closer view: 2x on a height of 100 gives 50.
  // The centre does not move.
  view.height = base / factor.value;
}

bool zoomScale(gfx::View& view, const std::string& text) {
  auto factor = parseFactor(text);
  if (!factor) {
    editor::reportError("ZOOM: \"" + text + "\" is neither an option nor a scale factor");
    return false;
  }
  applyFactor(view, *factor);
  return true;
}

void zoomCenter(gfx::View& view) {
  ads_point picked;
  if (acedGetPoint(nullptr, u"\nSpecify center point: ", picked) != RTNORM) return;
  std::u16string prompt =
      u"\nEnter magnification or height <" + platform::fromUtf8(std::to_string(view.height)) + u">: ";
  ACHAR answer[128] = {};
  int status = acedGetString(0, prompt.c_str(), answer, 128);
  if (status != RTNORM) return;
  std::string text = platform::toUtf8(answer);
  gfx::centerOn(view, toPoint(picked));
  if (text.empty()) return;
  auto factor = parseFactor(text);
  if (!factor) {
    editor::reportError("ZOOM: \"" + text + "\" is neither a height nor a magnification");
    return;
  }
  if (factor->ofCurrent) view.height /= factor->value;
  else view.height = factor->value;
}

void zoomCommand() {
  gfx::View& view = gfx::currentView();
  // RSG_OTHER lets text that is neither a point nor a keyword come back as RTKWORD, which is how a
  // factor such as 2x can be typed straight at this prompt.
  acedInitGet(RSG_OTHER, u"All Center Extents Scale Window");
  ads_point picked;
  int status = acedGetPoint(nullptr,
                            u"\nSpecify corner of window, enter a scale factor (nX or nXP), or\n"
                            u"[All/Center/Extents/Scale/Window]: ",
                            picked);
  if (status == RTNORM) {
    // A point picked at the first prompt already serves as the first window corner.
    zoomWindow(view, toPoint(picked));
    return;
  }
  // Enter and Esc end the command with the view unchanged.
  if (status != RTKWORD) return;
  ACHAR keyword[128] = {};
  acedGetInput(keyword, 128);
  std::u16string choice = keyword;
  if (choice == u"All") return zoomAll(view);
  if (choice == u"Center") return zoomCenter(view);
  if (choice == u"Extents") return zoomExtents(view);
  if (choice == u"Window") {
    if (acedGetPoint(nullptr, u"\nSpecify first corner: ", picked) == RTNORM) zoomWindow(view, toPoint(picked));
    return;
  }
  if (choice == u"Scale") {
    ACHAR answer[128] = {};
    if (acedGetString(0, u"\nEnter a scale factor (nX or nXP): ", answer, 128) == RTNORM)
      zoomScale(view, platform::toUtf8(answer));
    return;
  }
  // Whatever matched no option is tried as a scale factor, and zoomScale reports it if it is not
  // one.
  zoomScale(view, platform::toUtf8(choice));
}

void regenCommand() {
  acutPrintf(u"\nRegenerating model.");
  // The scene is generated for its count of entities left out and is not kept.
  reportLeftOut(currentScene());
}

}  // namespace

void registerViewCommands() {
  addHostCommand(u"ZOOM", zoomCommand);
  addHostCommand(u"REGEN", regenCommand);
}

}  // namespace hostcad::commands
