/*
 * Keeps an axis-aligned box that grows to hold what is added to it. The other methods feed their
 * points to addPoint, which alone clears empty_.
 */
#include <algorithm>

#include "cad/db_extents.h"

void AcDbExtents::addPoint(const AcGePoint3d& p) {
  if (empty_) {
    min_ = max_ = p;
    empty_ = false;
    return;
  }
  min_.set(std::min(min_.x, p.x), std::min(min_.y, p.y), std::min(min_.z, p.z));
  max_.set(std::max(max_.x, p.x), std::max(max_.y, p.y), std::max(max_.z, p.z));
}

void AcDbExtents::addExt(const AcDbExtents& other) {
  if (other.empty_) return;
  addPoint(other.min_);
  addPoint(other.max_);
}

void AcDbExtents::expandBy(const AcGeVector3d& v) {
  if (empty_) return;
  addPoint(min_ + v);
  addPoint(max_ + v);
}

void AcDbExtents::transformBy(const AcGeMatrix3d& m) {
  if (empty_) return;
  AcGePoint3d a = min_;
  AcGePoint3d b = max_;
  empty_ = true;
  // The bits of corner choose the coordinates: 5 takes x and z from b and y from a.
  for (int corner = 0; corner < 8; ++corner) {
    AcGePoint3d p((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
    addPoint(m * p);
  }
}
