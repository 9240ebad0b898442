#pragma once
// The space geometry of bounded reals (BoundedReal.h) that the roads of
// lines, planes and spheres typed with terms compute and print: products,
// distances and angles of bounded vectors, and the equations of bounded
// lines and planes.
#include <optional>
#include <string>
#include <vector>

#include "kernel/BoundedGeometry.h"

namespace zw {

// The products, difference and lengths of space vectors as bounded reals.
BoundedReal BoundedDot3(const BoundedPoint3& a, const BoundedPoint3& b);
BoundedPoint3 BoundedCross3(const BoundedPoint3& a, const BoundedPoint3& b);
BoundedPoint3 BoundedDifference3(const BoundedPoint3& a, const BoundedPoint3& b);
// The point p + t·u.
BoundedPoint3 BoundedAlong3(const BoundedPoint3& p, const BoundedReal& t, const BoundedPoint3& u);
// The acute angle between two bounded directions in degrees, 0 to 90.
BoundedReal AngleBetweenBounded(const BoundedPoint3& a, const BoundedPoint3& b);
// The distance of A from the line p + t·u (u ≠ 0): |(A − p) × u| / |u|.
BoundedReal DistancePointLineBounded(const BoundedPoint3& p, const BoundedPoint3& u, const BoundedPoint3& A);
// The distance of the origin from the line p + t·u (u ≠ 0): |p × u| / |u|.
BoundedReal DistanceOriginLineBounded(const BoundedPoint3& p, const BoundedPoint3& u);
// The signed distance (P·n − t)/|n| of P from the plane n·x = t (n ≠ 0).
BoundedReal DistancePointPlaneBounded(const BoundedPoint3& P, const BoundedPoint3& n, const BoundedReal& t);
// A direction over its component of the largest magnitude, which becomes
// exactly 1.
BoundedPoint3 OverLargestComponent(const BoundedPoint3& u);

// FormatLineEquation of a bounded line in the coordinates name1 and name2
// (a line of a coordinate plane of space).
std::u16string FormatLineEquationNamed(const FigureScale& scale, const std::u16string& name1,
                                       const std::u16string& name2, const BoundedLine2& g);
// The plane x·X + y·Y + z·Z = t, and its equation as a bounded line's:
// the exact normal form where every coefficient is exact, else divided by
// the normal's largest coefficient, the others with the digits their
// bounds make certain.
struct BoundedPlane {
  BoundedReal x, y, z, t;
};
std::u16string FormatPlaneEquation(const FigureScale& scale, const BoundedPlane& e);
// The floats of a bounded plane over its normal's largest coefficient
// (which becomes 1), a
// coefficient proven 0 exactly 0 (what a picture draws and a dialog's
// fields take); the normal proven not 0.
TVec4 NearestPlane(const BoundedPlane& e);
// The floats of a bounded vector, a component proven 0 exactly 0.
TVec3 NearestOrZero(const BoundedPoint3& u);

// ---- verdicts ----
// A figure typed with terms is parallel, touching, in a plane or not where
// the bounds prove it, not where the terms' floats agree within reading
// noise. An enclosure of a term never proves a value 0: only a value that
// is exactly 0 is (a coordinate typed 0 times any term). So two directions
// typed as (√2, 1, 0) and (√8, 2, 0) are never proven parallel, while
// (π, 0, 0) and (1, 0, 0) are.
//
// Whether a vector is 0 where its bounds prove it: true where every
// component is exactly 0, false where one is certainly not 0, nothing else.
inline std::optional<bool> ProvenZero(const BoundedPoint3& x) {
  bool zero = true;
  for (const BoundedReal* c : {&x.x, &x.y, &x.z}) {
    const std::optional<int> s = ProvenSign(*c);
    if (s && *s != 0) return false;
    zero = zero && s.has_value();
  }
  if (zero) return true;
  return std::nullopt;
}
// A verdict on a figure's numbers as typed (a figure that
// TypedBoundsDecide takes): f of their bounds returns the verdict, or
// nothing where they leave it open; it is run again with more bits
// (ComputeBounded) until it decides. Nothing where no precision within
// the budget decides it: the window says "Innerhalb der Genauigkeit der
// Werte nicht entscheidbar" then, and shows nothing that depends on it.
template <class F>
auto VerdictFromTyped(const FigureValues& v, const std::vector<TypedNumber>& typed, F&& f)
    -> decltype(f(std::declval<const std::vector<BoundedReal>&>())) {
  if (!TypedBoundsDecide(v, typed)) return std::nullopt;
  try {
    return ComputeFromTyped(v, typed, [&](const std::vector<BoundedReal>& b) {
      auto verdict = f(b);
      if (!verdict) throw BoundedUndecided();
      return verdict;
    });
  } catch (const CalcFailure& e) {
    if (e.message() != msg::NoCertainDigit) throw;
    return std::nullopt;
  }
}

// Whether the points A, B and C whose coordinates start at the figure's
// numbers a, b and c lie on one line ((B − A) × (C − A) = 0): exactly where
// every number was typed exactly; of terms where their enclosures prove it
// (VerdictFromTyped: points a hair off a line are not on it, points on a
// line typed as different terms, √2 beside √8/2, are open), nothing where
// no precision within the budget decides; a figure of floats alone within
// what reading may have rounded.
std::optional<bool> PointsCollinear3(const FigureValues& v, const std::vector<TypedNumber>& typed, std::size_t a,
                                     std::size_t b, std::size_t c);
// The same of points in the plane, whose x and y start at a, b and c.
std::optional<bool> PointsCollinear(const FigureValues& v, const std::vector<TypedNumber>& typed, std::size_t a,
                                    std::size_t b, std::size_t c);

// Of a polygon whose corners are the figure's numbers (x and y of each in
// turn): whether every corner lies on the circle through the first three,
// and whether every side touches the circle about the point where the
// bisectors at the first two corners meet (CornersOnCircle and
// SidesTouchCircle of ExactGeometry.h). Exactly where every number was
// typed exactly; of terms where their enclosures prove it: a corner whose
// offset from the circle they prove not 0 makes the answer no, and yes
// needs every offset exactly 0, which enclosures of terms almost never
// are (a square of corners typed as π stays open), so that nothing is
// the common answer of a polygon of terms whose corners do lie on a
// circle. A figure of floats alone within what reading may have rounded.
std::optional<bool> CornersOnCircle(const FigureValues& v, const std::vector<TypedNumber>& typed);
std::optional<bool> SidesTouchCircle(const FigureValues& v, const std::vector<TypedNumber>& typed);

}  // namespace zw
