#include "editor/selection_prompt.h"

#include <algorithm>
#include <string>

#include "cad/ed_output.h"
#include "cad/host_app_services.h"
#include "editor/coordinate_systems.h"
#include "editor/input_stream.h"
#include "editor/keywords.h"
#include "editor/object_id_set.h"
#include "editor/point_parser.h"
#include "editor/prompt_context.h"
#include "editor/selection_geometry.h"
#include "editor/system_variables.h"
#include "editor/view_frame.h"
#include "text/utf.h"

namespace hostcad::editor {

namespace {

constexpr std::string_view kEscape = "^C";

AcDbDatabase* workingDatabase() {
  return acdbHostApplicationServices() != nullptr ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

// A variable that is undefined or holds no short counts as on.
bool highlightOn() {
  auto value = sysVar(u"HIGHLIGHT");
  const short* on = value ? std::get_if<short>(&*value) : nullptr;
  return on == nullptr || *on != 0;
}

AcGePoint3d lastUcsPoint() {
  auto value = sysVar(u"LASTPOINT");
  const AcGePoint3d* p = value ? std::get_if<AcGePoint3d>(&*value) : nullptr;
  return p != nullptr ? *p : AcGePoint3d::kOrigin;
}

// A point typed in the current UCS, as a world point.
std::optional<AcGePoint3d> typedPoint(const std::string& text) {
  std::optional<AcGePoint3d> ucsPoint = parsePoint(text, lastUcsPoint());
  if (!ucsPoint) return std::nullopt;
  return ucsToWorld(*ucsPoint);
}

enum class Asked { Point, Cancel, Other };

// The second corner of a window is asked with the first as its base, so that the pointer can
// show the window being drawn.
Asked askCorner(const char* prompt, AcGePoint3d& corner, std::optional<AcGePoint3d> firstCorner) {
  ScopedPromptContext pointer({firstCorner ? PromptKind::Corner : PromptKind::Point, firstCorner});
  auto answer = InputStream::instance().answer(prompt, AnswerMode::Word);
  if (!answer || *answer == kEscape) return Asked::Cancel;
  std::optional<AcGePoint3d> point = typedPoint(*answer);
  if (!point) return Asked::Other;
  corner = *point;
  return Asked::Point;
}

// One step's result: what it caught, or that the user pressed Esc.
struct Step {
  bool cancelled = false;
  bool selecting = false;  // the step was a selection, not a change of mode
  Selection caught;
};

Step windowStep(const Selection& candidates, WindowKind kind) {
  AcGePoint3d first, second;
  Asked a = askCorner("Specify first corner: ", first, std::nullopt);
  if (a == Asked::Cancel) return {true, true, {}};
  if (a == Asked::Other) {
    acutPrintf(u"\nInvalid point.");
    return {false, true, {}};
  }
  Asked b = askCorner("Specify opposite corner: ", second, first);
  if (b == Asked::Cancel) return {true, true, {}};
  if (b == Asked::Other) {
    acutPrintf(u"\nInvalid point.");
    return {false, true, {}};
  }
  return {false, true, entitiesInWindow(candidates, first, second, kind)};
}

// A pick on an object takes that object; a pick on nothing starts a window, which catches
// what lies inside it when drawn from left to right and what it crosses when drawn from
// right to left.
Step pickStep(const Selection& candidates, const AcGePoint3d& point) {
  if (std::optional<AcDbObjectId> hit = entityAtPick(candidates, point)) return {false, true, {*hit}};
  AcGePoint3d other;
  Asked b = askCorner("Specify opposite corner: ", other, point);
  if (b == Asked::Cancel) return {true, true, {}};
  if (b == Asked::Other) {
    acutPrintf(u"\nInvalid point.");
    return {false, true, {}};
  }
  AcGeMatrix3d toDisplay = currentViewFrame().worldToDisplay();
  bool leftToRight = (toDisplay * other).x >= (toDisplay * point).x;
  return {false, true,
          entitiesInWindow(candidates, point, other, leftToRight ? WindowKind::Inside : WindowKind::Crossing)};
}

Selection filtered(const Selection& members, const Selection& allowed) {
  ObjectIdSet allowedIds(allowed.begin(), allowed.end());
  Selection kept;
  for (AcDbObjectId id : members)
    if (allowedIds.count(id) != 0) kept.push_back(id);
  return kept;
}

// The members in the order they were caught, with a set that says at once whether an id is
// one of them: a step that catches a whole drawing costs a lookup per id, not a search.
class Members {
 public:
  // Each says whether the id changed the members.
  bool add(AcDbObjectId id) {
    if (!index_.insert(id).second) return false;
    ordered_.push_back(id);
    return true;
  }
  bool remove(AcDbObjectId id) { return index_.erase(id) != 0; }
  // Takes the removed ids out of the order, in one pass after a step.
  void settle() {
    if (ordered_.size() != index_.size())
      std::erase_if(ordered_, [&](AcDbObjectId id) { return index_.count(id) == 0; });
  }
  const Selection& ordered() const { return ordered_; }
  int size() const { return static_cast<int>(index_.size()); }

 private:
  Selection ordered_;
  ObjectIdSet index_;
};

// Adding 5 objects of which 2 were already members, with 8 afterwards, prints "5 found (2
// duplicate), 8 total". Removing 5 of which 3 were members, with 4 left, prints "5 found (2 not
// selected), 3 removed, 4 total".
void report(int found, int changed, bool removing, int total) {
  std::u16string line = u"\n" + platform::fromUtf8(std::to_string(found)) + u" found";
  if (found != changed) {
    int duplicates = found - changed;
    line += u" (" + platform::fromUtf8(std::to_string(duplicates)) + (removing ? u" not selected)" : u" duplicate)");
  }
  if (removing) line += u", " + platform::fromUtf8(std::to_string(changed)) + u" removed";
  line += u", " + platform::fromUtf8(std::to_string(total)) + u" total";
  acutPrintf(u"%s", line.c_str());
}

}  // namespace

Selection lastEntity(const resbuf* filter) {
  Selection all = currentSpaceEntities(workingDatabase(), filter);
  if (all.empty()) return {};
  // The ids come in drawing order, so the one at the back was drawn last.
  return {all.back()};
}

SelectionOutcome promptForSelection(SelectionSteps steps, const resbuf* filter) {
  static const KeywordList keywords(u"Window Crossing ALL Last Previous Remove Add");
  Selection candidates = currentSpaceEntities(workingDatabase(), filter);
  Members members;
  bool removing = false;
  bool highlight = highlightOn();
  ScopedPromptContext pointer({PromptKind::Selection, std::nullopt});
  while (true) {
    if (highlight) setHighlighted(members.ordered());
    auto answer = InputStream::instance().answer(removing ? "Remove objects: " : "Select objects: ", AnswerMode::Word);
    if (!answer || *answer == kEscape) {
      setHighlighted({});
      return {true, {}};
    }
    if (answer->empty()) break;
    Step step;
    if (std::optional<AcGePoint3d> point = typedPoint(*answer)) {
      step = pickStep(candidates, *point);
    } else if (auto keyword = keywords.match(platform::fromUtf8(*answer))) {
      if (*keyword == u"Window") step = windowStep(candidates, WindowKind::Inside);
      if (*keyword == u"Crossing") step = windowStep(candidates, WindowKind::Crossing);
      if (*keyword == u"ALL") step = {false, true, candidates};
      if (*keyword == u"Last") step = {false, true, lastEntity(filter)};
      if (*keyword == u"Previous") step = {false, true, filtered(previousSelection(), candidates)};
      if (*keyword == u"Remove") removing = true;
      if (*keyword == u"Add") removing = false;
    } else {
      acutPrintf(u"\n*Invalid selection*\nExpects a point or Window/Crossing/ALL/Last/Previous/Remove/Add");
      continue;
    }
    if (step.cancelled) {
      setHighlighted({});
      return {true, {}};
    }
    if (!step.selecting) continue;
    int changed = 0;
    for (AcDbObjectId id : step.caught) {
      if (removing ? members.remove(id) : members.add(id)) ++changed;
    }
    members.settle();
    report(static_cast<int>(step.caught.size()), changed, removing, members.size());
    if (steps == SelectionSteps::Single && !step.caught.empty()) break;
  }
  setHighlighted({});
  return {false, members.ordered()};
}

}  // namespace hostcad::editor
