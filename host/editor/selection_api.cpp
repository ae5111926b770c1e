// The selection functions modules call.
#include "cad/ed_selection.h"
#include "cad/host_app_services.h"
#include "editor/coordinate_systems.h"
#include "editor/open_object.h"
#include "editor/selection_filter.h"
#include "editor/selection_geometry.h"
#include "editor/selection_prompt.h"
#include "editor/selection_sets.h"
#include "text/utf.h"

using namespace hostcad::editor;

namespace {

AcDbDatabase* workingDatabase() {
  return acdbHostApplicationServices() != nullptr ? acdbHostApplicationServices()->workingDatabase() : nullptr;
}

bool modeIs(const ACHAR* mode, std::u16string_view name) {
  return mode != nullptr && platform::equalsNoCase(std::u16string_view(mode), name);
}

// Keeps the order of the members. Those that cannot be opened as entities are dropped, even
// without a filter.
Selection passing(const Selection& members, const resbuf* filter) {
  Selection kept;
  for (AcDbObjectId id : members) {
    OpenObject<AcDbEntity> entity(id, AcDb::kForRead);
    if (entity && passesFilter(*entity.get(), filter)) kept.push_back(id);
  }
  return kept;
}

// The caller must pass three readable coordinates; null is not tested here.
AcGePoint3d worldPoint(const void* ucsPoint) {
  const ads_real* p = static_cast<const ads_real*>(ucsPoint);
  return ucsToWorld(AcGePoint3d(p[0], p[1], p[2]));
}

// The members a mode names; cancelled only when the user pressed Esc.
SelectionOutcome select(const ACHAR* mode, const void* pt1, const void* pt2, const resbuf* filter, bool& known) {
  // Stays true for a recognised mode even when it finds nothing. W or C without both points falls
  // through to the end and counts as unknown.
  known = true;
  bool prompting = mode == nullptr || mode[0] == 0 || modeIs(mode, u":S");
  if (prompting) {
    // A command registered for it takes the pick-first set instead of asking.
    if (hasPickFirstSelection()) {
      // A pick-first set with no member passing the filter does not end the call; the user is then
      // prompted.
      Selection taken = passing(takePickFirstSelection(), filter);
      if (!taken.empty()) return {false, taken};
    }
    // A null mode compares unequal to ":S", so it prompts until Enter, as an empty one does.
    return promptForSelection(modeIs(mode, u":S") ? SelectionSteps::Single : SelectionSteps::UntilEnter, filter);
  }
  if (modeIs(mode, u"X")) return {false, drawingEntities(workingDatabase(), filter)};
  // Unlike the prompting modes, this one never asks: an empty pick-first set gives an empty
  // result.
  if (modeIs(mode, u"I")) return {false, passing(takePickFirstSelection(), filter)};
  if (modeIs(mode, u"L")) return {false, lastEntity(filter)};
  if (modeIs(mode, u"P")) return {false, passing(previousSelection(), filter)};
  if ((modeIs(mode, u"W") || modeIs(mode, u"C")) && pt1 != nullptr && pt2 != nullptr) {
    Selection candidates = currentSpaceEntities(workingDatabase(), filter);
    WindowKind kind = modeIs(mode, u"W") ? WindowKind::Inside : WindowKind::Crossing;
    return {false, entitiesInWindow(candidates, worldPoint(pt1), worldPoint(pt2), kind)};
  }
  known = false;
  return {};
}

}  // namespace

int acedSSGet(const ACHAR* mode, const void* pt1, const void* pt2, const resbuf* filter, ads_name ss) {
  if (ss == nullptr) return RTERROR;
  bool known = false;
  SelectionOutcome outcome = select(mode, pt1, pt2, filter, known);
  if (!known) return RTERROR;
  if (outcome.cancelled) return RTCAN;
  if (outcome.members.empty()) return RTERROR;
  setPreviousSelection(outcome.members);
  newSelectionSet(outcome.members, ss);
  return RTNORM;
}

int acedSSFree(const ads_name ss) { return freeSelectionSet(ss) ? RTNORM : RTERROR; }

int acedSSLength(const ads_name ss, Adesk::Int32* length) {
  SelectionSet* members = findSelectionSet(ss);
  if (members == nullptr || length == nullptr) return RTERROR;
  *length = static_cast<Adesk::Int32>(members->size());
  return RTNORM;
}

int acedSSName(const ads_name ss, Adesk::Int32 i, ads_name entity) {
  SelectionSet* members = findSelectionSet(ss);
  if (members == nullptr || entity == nullptr || i < 0 || i >= static_cast<Adesk::Int32>(members->size()))
    return RTERROR;
  entityName(members->at(static_cast<std::size_t>(i)), entity);
  return RTNORM;
}

int acedSSAdd(const ads_name entity, const ads_name ss, ads_name result) {
  if (result == nullptr) return RTERROR;
  AcDbObjectId id;
  if (entity != nullptr && (id = entityFromName(entity)).isNull()) return RTERROR;
  if (ss == nullptr) {
    newSelectionSet(id.isNull() ? Selection{} : Selection{id}, result);
    return RTNORM;
  }
  SelectionSet* members = findSelectionSet(ss);
  if (members == nullptr) return RTERROR;
  members->add(id);
  result[0] = ss[0];
  result[1] = ss[1];
  return RTNORM;
}

int acedSSDel(const ads_name entity, const ads_name ss) {
  SelectionSet* members = findSelectionSet(ss);
  AcDbObjectId id = entityFromName(entity);
  if (members == nullptr || id.isNull()) return RTERROR;
  return members->remove(id) ? RTNORM : RTERROR;
}

int acedSSMemb(const ads_name entity, const ads_name ss) {
  SelectionSet* members = findSelectionSet(ss);
  AcDbObjectId id = entityFromName(entity);
  if (members == nullptr || id.isNull()) return RTERROR;
  return members->contains(id) ? RTNORM : RTERROR;
}

int acedSSSetFirst(const ads_name pickSet, const ads_name) {
  if (pickSet == nullptr) {
    setPickFirstSelection({});
    return RTNORM;
  }
  SelectionSet* members = findSelectionSet(pickSet);
  if (members == nullptr) return RTERROR;
  setPickFirstSelection(members->members());
  return RTNORM;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name entity) {
  AcDbObjectId found = entityFromName(entity);
  if (found.isNull()) return Acad::eInvalidInput;
  // Assigned only after the check, so a failed call leaves the caller's id unchanged.
  id = found;
  return Acad::eOk;
}

Acad::ErrorStatus acdbGetAdsName(ads_name& entity, AcDbObjectId id) {
  if (id.isNull()) return Acad::eNullObjectId;
  entityName(id, entity);
  return Acad::eOk;
}

int acdbEntLast(ads_name entity) {
  Selection last = lastEntity(nullptr);
  if (last.empty() || entity == nullptr) return RTERROR;
  entityName(last.front(), entity);
  return RTNORM;
}

namespace hostcad::editor {

Selection selectObjects(const resbuf* filter) {
  ads_name set;
  if (acedSSGet(nullptr, nullptr, nullptr, filter, set) != RTNORM) return {};
  Selection members = findSelectionSet(set)->members();
  freeSelectionSet(set);
  return members;
}

}  // namespace hostcad::editor
