#pragma once
// The intersection of two spheres, callable without a window: the circle
// and the plane in which they meet, and the memo text.
#include <QStringList>
#include <optional>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedSpace.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

struct TwoSpheres {
  TVec3 m1, m2;
  Extended r1 = 1, r2 = 1;
  // The numbers above as typed, in their order (m1, m2, r1, r2): the
  // spheres are then decided and computed from the exact values where
  // every one was typed exactly. Empty: the floats above, touching within
  // what reading may have rounded.
  std::vector<TypedNumber> typed = {};
};

struct TwoSpheresResult {
  TwoSpheres k;     // the larger sphere first (equal radii exchanged as well)
  TVec3 m;          // centre of the circle
  BoundedVec3 centre;  // the same exactly, for the memo
  Extended r = 0;   // its radius (0 for touching spheres)
  Rational rr;      // its square exactly, what the memo prints
  TVec4 n;          // the plane of the circle, normal reduced
  QPlane exact;     // the same plane exactly: the spheres' radical plane
  // The centre and the radius from the numbers as typed where some were
  // terms (each within its enclosure), which the memo prints then.
  std::optional<BoundedPoint3> bounded;
  std::optional<BoundedReal> radius;
  // The plane from the numbers as typed where some were terms, which the
  // memo prints then (`exact` is the floats' there).
  std::optional<BoundedPlane> plane;
  // Of terms: no precision within the budget decides whether the spheres
  // meet (the memo says so and shows no circle or plane).
  bool undecided = false;
};

// Identical spheres throw CalcFailure(36); concentric ones, spheres apart or
// one inside the other without contact CalcFailure(15) (of terms: where
// their enclosures prove it).
TwoSpheresResult IntersectSpheres(TwoSpheres k);
QStringList XKugelMemoLines(const TwoSpheresResult& res, const TextMeasurer& font);

}  // namespace zw
