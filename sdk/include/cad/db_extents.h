// A box aligned with the world axes, grown point by point; empty until the first point.
#pragma once

#include "cad/geometry.h"

class AcDbExtents {
 public:
  AcDbExtents() = default;
  AcDbExtents(const AcGePoint3d& min, const AcGePoint3d& max) : min_(min), max_(max), empty_(false) {}

  const AcGePoint3d& minPoint() const { return min_; }
  const AcGePoint3d& maxPoint() const { return max_; }
  bool isEmpty() const { return empty_; }
  void set(const AcGePoint3d& min, const AcGePoint3d& max) {
    min_ = min;
    max_ = max;
    empty_ = false;
  }
  void addPoint(const AcGePoint3d& p);
  void addExt(const AcDbExtents& other);
  void expandBy(const AcGeVector3d& v);
  void transformBy(const AcGeMatrix3d& m);
  void reset() { *this = AcDbExtents(); }

 private:
  AcGePoint3d min_;
  AcGePoint3d max_;
  bool empty_ = true;
};
