/*
 * Keeps a current UCS and a short history for each document, and converts points and vectors
 * through the current one. Reads and changes find their entry by the current document, so
 * switching documents switches the UCS with no call here. Without a document, a null key serves as
 * the entry. A closing document has to go through forgetUcs, or its entry would stay under a
 * pointer that a later document might reuse.
 */
#include "editor/coordinate_systems.h"

#include <deque>
#include <map>

#include "cad/doc_manager.h"

namespace hostcad::editor {

namespace {

// How many earlier coordinate systems UCS Previous can go back through.
constexpr std::size_t kPreviousKept = 10;

struct UcsHistory {
  Ucs current;
  std::deque<Ucs> previous;
};

std::map<const AcApDocument*, UcsHistory>& histories() {
  static std::map<const AcApDocument*, UcsHistory> byDocument;
  return byDocument;
}

UcsHistory& currentHistory() {
  const AcApDocument* document = acDocManagerPtr() != nullptr ? acDocManagerPtr()->curDocument() : nullptr;
  // The first use creates the entry, and a default Ucs is the world.
  return histories()[document];
}

}  // namespace

bool Ucs::isWorld() const {
  return origin.isEqualTo(AcGePoint3d::kOrigin) && xAxis.isEqualTo(AcGeVector3d::kXAxis) &&
         yAxis.isEqualTo(AcGeVector3d::kYAxis);
}

AcGeMatrix3d Ucs::toWorld() const {
  AcGeMatrix3d m;
  m.setCoordSystem(origin, xAxis, yAxis, zAxis());
  return m;
}

AcGeMatrix3d Ucs::fromWorld() const { return toWorld().inverse(); }

bool makeUcs(const AcGePoint3d& origin, const AcGeVector3d& xDirection, const AcGeVector3d& yDirection, Ucs& ucs) {
  // Y is rebuilt from Z and X. For x (2, 0, 0) and y (1, 1, 0), z is (0, 0, 2) and z cross x is
  // (0, 4, 0), so the axes become (1, 0, 0) and (0, 1, 0).
  AcGeVector3d z = xDirection.crossProduct(yDirection);
  if (xDirection.isZeroLength() || z.isZeroLength()) return false;
  ucs.origin = origin;
  ucs.xAxis = xDirection.normal();
  ucs.yAxis = z.crossProduct(xDirection).normal();
  return true;
}

Ucs currentUcs() { return currentHistory().current; }

void setCurrentUcs(const Ucs& ucs) {
  UcsHistory& history = currentHistory();
  history.previous.push_back(history.current);
  if (history.previous.size() > kPreviousKept) history.previous.pop_front();
  history.current = ucs;
}

bool restorePreviousUcs() {
  UcsHistory& history = currentHistory();
  if (history.previous.empty()) return false;
  // The UCS being left is not kept, so each call steps further back.
  history.current = history.previous.back();
  history.previous.pop_back();
  return true;
}

void forgetUcs(const AcApDocument* document) { histories().erase(document); }

AcGePoint3d ucsToWorld(const AcGePoint3d& point) {
  Ucs ucs = currentUcs();
  return ucs.origin + ucs.xAxis * point.x + ucs.yAxis * point.y + ucs.zAxis() * point.z;
}

AcGePoint3d worldToUcs(const AcGePoint3d& point) {
  Ucs ucs = currentUcs();
  // Dot products undo ucsToWorld only because the axes are perpendicular unit vectors, as makeUcs
  // leaves them.
  AcGeVector3d d = point - ucs.origin;
  return AcGePoint3d(d.dotProduct(ucs.xAxis), d.dotProduct(ucs.yAxis), d.dotProduct(ucs.zAxis()));
}

// A vector has no position, so the origin stays out of it.
AcGeVector3d ucsToWorld(const AcGeVector3d& vector) {
  Ucs ucs = currentUcs();
  return ucs.xAxis * vector.x + ucs.yAxis * vector.y + ucs.zAxis() * vector.z;
}

AcGeVector3d worldToUcs(const AcGeVector3d& vector) {
  Ucs ucs = currentUcs();
  return AcGeVector3d(vector.dotProduct(ucs.xAxis), vector.dotProduct(ucs.yAxis), vector.dotProduct(ucs.zAxis()));
}

}  // namespace hostcad::editor
