// MOVE, COPY, ROTATE, SCALE and MIRROR: each entity is transformed through its own
// transformBy; copies are clones, and mirrored copies the entity's transformed copy (or, when
// it makes none, a clone transformed).
#include <cmath>

#include "cad/ed_input.h"
#include "commands/command_group.h"
#include "commands/edit_commands.h"
#include "db/owned_objects.h"
#include "editor/coordinate_systems.h"
#include "editor/entity_append.h"
#include "editor/open_object.h"
#include "editor/selection_prompt.h"

namespace hostcad::commands {

namespace {

constexpr double kDegree = 3.141592653589793 / 180.0;

// The base point and the second point of a displacement; Enter at the second point takes the
// first as the displacement itself.
std::optional<AcGeVector3d> askDisplacement() {
  auto base = askWorldPoint(u"\nSpecify base point: ");
  if (!base) return std::nullopt;
  ads_point b, p;
  AcGePoint3d u = editor::worldToUcs(*base);
  b[0] = u.x, b[1] = u.y, b[2] = u.z;
  int answer = acedGetPoint(b, u"\nSpecify second point or <use first point as displacement>: ", p);
  if (answer == RTNONE) return editor::ucsToWorld(u.asVector());
  if (answer != RTNORM) return std::nullopt;
  return editor::ucsToWorld(AcGePoint3d(p[0], p[1], p[2])) - *base;
}

void transformAll(const editor::Selection& members, const AcGeMatrix3d& m) {
  changeEach(members, [&](AcDbEntity& entity) { return entity.transformBy(m); });
}

// Adds a copy to the space; it gets copies of what its original owns.
void addCopy(AcDbObjectId space, AcDbEntity* copy) {
  editor::OpenObject<AcDbEntity> added(editor::appendToSpace(space, copy), AcDb::kForWrite);
  if (added) db::copyOwnedObjects(*added.get());
}

// A clone of the entity, in the same space, transformed by m; false when the entity cannot be
// cloned or its clone refuses the transformation.
bool copyOne(AcDbObjectId id, const AcGeMatrix3d& m) {
  AcDbEntity* copy = nullptr;
  AcDbObjectId space;
  {
    editor::OpenObject<AcDbEntity> source(id, AcDb::kForRead);
    if (!source) return false;
    copy = AcDbEntity::cast(source->clone());
    space = source->ownerId();
  }
  if (copy == nullptr) return false;
  if (copy->transformBy(m) != Acad::eOk) {
    delete copy;
    return false;
  }
  addCopy(space, copy);
  return true;
}

// The entity's own transformed copy; an entity that answers without making one gets a clone
// transformed instead, as its base class would have made.
bool mirroredCopy(AcDbObjectId id, const AcGeMatrix3d& m) {
  AcDbEntity* copy = nullptr;
  AcDbObjectId space;
  {
    editor::OpenObject<AcDbEntity> source(id, AcDb::kForRead);
    if (!source || source->getTransformedCopy(m, copy) != Acad::eOk) return false;
    space = source->ownerId();
  }
  if (copy == nullptr) return copyOne(id, m);
  addCopy(space, copy);
  return true;
}

void moveCommand() {
  editor::Selection members = editor::selectObjects();
  if (members.empty()) return;
  if (auto d = askDisplacement()) transformAll(members, AcGeMatrix3d::translation(*d));
}

void copyCommand() {
  editor::Selection members = editor::selectObjects();
  if (members.empty()) return;
  auto base = askWorldPoint(u"\nSpecify base point: ");
  if (!base) return;
  // One copy for every second point, until Enter.
  while (auto to = askWorldPoint(u"\nSpecify second point or <exit>: ", &*base)) {
    AcGeMatrix3d m = AcGeMatrix3d::translation(*to - *base);
    for (AcDbObjectId id : members) copyOne(id, m);
  }
}

void rotateCommand() {
  editor::Selection members = editor::selectObjects();
  if (members.empty()) return;
  auto base = askWorldPoint(u"\nSpecify base point: ");
  if (!base) return;
  ads_real degrees = 0.0;
  if (acedGetReal(u"\nSpecify rotation angle: ", &degrees) != RTNORM) return;
  transformAll(members, AcGeMatrix3d::rotation(degrees * kDegree, editor::currentUcs().zAxis(), *base));
}

void scaleCommand() {
  editor::Selection members = editor::selectObjects();
  if (members.empty()) return;
  auto base = askWorldPoint(u"\nSpecify base point: ");
  if (!base) return;
  ads_real factor = 1.0;
  acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
  if (acedGetReal(u"\nSpecify scale factor: ", &factor) != RTNORM) return;
  transformAll(members, AcGeMatrix3d::scaling(factor, *base));
}

void mirrorCommand() {
  editor::Selection members = editor::selectObjects();
  if (members.empty()) return;
  auto first = askWorldPoint(u"\nSpecify first point of mirror line: ");
  if (!first) return;
  auto second = askWorldPoint(u"\nSpecify second point of mirror line: ", &*first);
  if (!second) return;
  // The mirror plane holds the line and the UCS Z axis.
  AcGeVector3d normal = (*second - *first).crossProduct(editor::currentUcs().zAxis());
  if (normal.isZeroLength()) {
    acutPrintf(u"\nThe mirror line has no length.");
    return;
  }
  AcGeMatrix3d m = AcGeMatrix3d::mirroring(*first, normal.normal());
  acedInitGet(0, u"Yes No");
  ACHAR answer[8] = u"No";
  if (acedGetKword(u"\nErase source objects? [Yes/No] <N>: ", answer, 8) == RTCAN) return;
  if (answer[0] == u'Y') {
    transformAll(members, m);
    return;
  }
  int refused = 0;
  for (AcDbObjectId id : members) {
    if (!mirroredCopy(id, m)) ++refused;
  }
  if (refused > 0) acutPrintf(u"\n%d object(s) could not be mirrored.", refused);
}

}  // namespace

void registerTransformCommands() {
  addHostCommand(u"MOVE", moveCommand, ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET);
  addHostCommand(u"COPY", copyCommand, ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET);
  addHostCommand(u"ROTATE", rotateCommand, ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET);
  addHostCommand(u"SCALE", scaleCommand, ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET);
  addHostCommand(u"MIRROR", mirrorCommand, ACRX_CMD_MODAL | ACRX_CMD_USEPICKSET);
}

}  // namespace hostcad::commands
