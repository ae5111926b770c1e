#include "gfx/view.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "cad/doc_manager.h"

namespace hostcad::gfx {

// A zero direction cannot be normalised, so it falls back to the plan view.
void displayAxes(const AcGeVector3d& direction, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) {
  z = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.normal();
  x = z.perpVector();
  y = z.crossProduct(x);
}

Projection::Projection(const View& view) : target_(view.target) {
  AcGeVector3d x, y;
  displayAxes(view.direction, x, y, axisZ_);
  // Turning the picture counter-clockwise turns the axes it is read along clockwise.
  double c = std::cos(view.twist), s = std::sin(view.twist);
  // At a twist of a quarter turn c is 0 and s is 1, so axisX_ becomes -y and axisY_ becomes x:
  // what lay along display x now points up.
  axisX_ = x * c - y * s;
  axisY_ = x * s + y * c;
  center_.set(view.center.x * c - view.center.y * s, view.center.x * s + view.center.y * c);
  scale_ = view.height > 0.0 ? view.heightPixels / view.height : 1.0;
  halfWidth_ = view.widthPixels / 2.0;
  halfHeight_ = view.heightPixels / 2.0;
}

AcGePoint3d Projection::toEye(const AcGePoint3d& world) const {
  AcGeVector3d d = world - target_;
  return {d.dotProduct(axisX_) - center_.x, d.dotProduct(axisY_) - center_.y, d.dotProduct(axisZ_)};
}

AcGeVector3d Projection::toEye(const AcGeVector3d& world) const {
  return {world.dotProduct(axisX_), world.dotProduct(axisY_), world.dotProduct(axisZ_)};
}

AcGePoint2d Projection::toPixels(const AcGePoint3d& world) const {
  AcGePoint3d eye = toEye(world);
  return {halfWidth_ + eye.x * scale_, halfHeight_ - eye.y * scale_};
}

AcGeVector2d Projection::toPixels(const AcGeVector3d& world) const {
  AcGeVector3d eye = toEye(world);
  return {eye.x * scale_, -eye.y * scale_};
}

AcGePoint3d Projection::centerWorld() const { return target_ + axisX_ * center_.x + axisY_ * center_.y; }

Projection turnedProjection(const View& view) {
  View centred = view;
  centred.center = AcGePoint2d::kOrigin;
  return Projection(centred);
}

AcGePoint2d turnedPoint(const Projection& turned, const AcGePoint3d& world) {
  AcGePoint3d eye = turned.toEye(world);
  return {eye.x, eye.y};
}

AcGePoint2d turnedPoint(const View& view, const AcGePoint3d& world) {
  return turnedPoint(turnedProjection(view), world);
}

void zoomTo(View& view, const EyeBox& box) {
  AcGePoint2d mid((box.min.x + box.max.x) / 2.0, (box.min.y + box.max.y) / 2.0);
  // Back from the turned plane to display coordinates: turn by -twist.
  double c = std::cos(view.twist), s = std::sin(view.twist);
  view.center.set(mid.x * c + mid.y * s, -mid.x * s + mid.y * c);
  // The larger demand wins: a box 400 wide and 100 tall at an aspect of 4/3 needs a height of 300.
  double height = std::max(box.max.y - box.min.y, (box.max.x - box.min.x) / view.aspect());
  if (height > 0.0) view.height = height;
}

void centerOn(View& view, const AcGePoint3d& world) {
  AcGePoint2d p = turnedPoint(view, world);
  zoomTo(view, {p, p});
}

namespace {
// References into a std::map stay valid as other documents are added, so viewOf can hand them out;
// erasing an entry ends those to it.
std::map<const AcApDocument*, View>& views() {
  static std::map<const AcApDocument*, View> all;
  return all;
}
}  // namespace

View& viewOf(const AcApDocument* document) { return views()[document]; }

View& currentView() { return viewOf(acDocManager != nullptr ? acDocManager->curDocument() : nullptr); }

void forgetView(const AcApDocument* document) { views().erase(document); }

double getViewSize() { return currentView().height; }

AcGePoint3d getViewCenter() { return Projection(currentView()).centerWorld(); }

}  // namespace hostcad::gfx
