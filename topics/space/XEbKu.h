#pragma once
// The intersection of a plane and a sphere, callable without a window: the
// circle in which the plane cuts the sphere, or the touching point, and the
// memo text.
#include <QStringList>
#include <optional>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/ExactGeometry.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

struct PlaneAndSphere {
  TVec4 e;          // e.x·x + e.y·y + e.z·z = e.t
  TVec3 m;          // centre of the sphere
  Extended r = 0;   // radius as typed: only r² counts, so 0 and below are taken
  // The numbers above as typed, in their order (e, m, r): decided and
  // computed from them where every one was typed exactly. Empty: the
  // floats above, touching within what reading may have rounded.
  std::vector<TypedNumber> typed = {};
};

struct PlaneAndSphereResult {
  TVec3 m;          // centre of the circle, or the touching point
  BoundedVec3 centre;  // the same exactly, for the memo
  Extended r = 0;   // radius of the circle, exactly 0 for a touching plane
  Rational rr;      // its square exactly, what the memo prints
  // The centre and the radius from the numbers as typed where some were
  // terms (each within its enclosure), which the memo prints then.
  std::optional<BoundedPoint3> bounded;
  std::optional<BoundedReal> radius;
  // Of terms: no precision within the budget decides whether the plane
  // cuts, touches or passes the sphere (the memo says so and shows no
  // circle).
  bool undecided = false;
};

// A normal (0, 0, 0) throws CalcFailure(22); a plane farther from the centre
// than |r| CalcFailure(16) (of terms: where their enclosures prove it).
PlaneAndSphereResult IntersectPlaneSphere(const PlaneAndSphere& in);
QStringList XEbKuMemoLines(const PlaneAndSphere& in, const PlaneAndSphereResult& res, const TextMeasurer& font);

}  // namespace zw
