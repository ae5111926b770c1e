// Tolerances of the geometry library: how close two points or two vectors must be to count
// as equal, and the global tolerance every comparison uses unless it is given another.
#pragma once

class AcGeTol {
 public:
  constexpr AcGeTol() = default;

  double equalPoint() const { return equalPoint_; }
  double equalVector() const { return equalVector_; }
  void setEqualPoint(double value) { equalPoint_ = value; }
  void setEqualVector(double value) { equalVector_ = value; }

 private:
  // Points are equal when their distance is at most equalPoint; vectors are equal when their
  // difference is at most equalVector long (vector tests work on unit vectors, so it is an
  // angle in radians for them).
  double equalPoint_ = 1e-10;
  double equalVector_ = 1e-10;
};

struct AcGeContext {
  // The tolerance every geometry call defaults to. Callers may change it; it is not thread-safe,
  // like the rest of the host's model, which one thread owns.
  static AcGeTol gTol;
};

namespace AcGe {

// Outcome of the geometry calls that report one through an out parameter.
enum ErrorCondition {
  kOk = 0,
  k0This,  // this vector is of zero length
  k0Arg1,  // the first argument is of zero length
  k0Arg2,  // the second argument is of zero length
  kPerpendicularArg1Arg2,
  kEqualArg1Arg2,
  kEqualArg1Arg3,
  kEqualArg2Arg3,
  kLinearlyDependentArg1Arg2Arg3,
  kArg1TooBig,
  kArg1OnThis,
  kArg1InsideThis,
  kNonCoplanarGeometry,
  kDegenerateGeometry,
  kSingularPoint,
};

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

}  // namespace AcGe
