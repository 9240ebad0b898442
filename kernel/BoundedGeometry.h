#pragma once
// The measures a geometry road prints, as bounded reals (BoundedReal.h):
// exact where they are rational for the numbers typed (the centroid,
// circumcentre, orthocentre, feet and midpoints of typed vertices, the
// area), else enclosed, so that every digit printed is one the bound
// proves. The float measures of Geometry.h are these rounded once.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "kernel/BoundedReal.h"
#include "kernel/CalcFailure.h"
#include "kernel/ExactGeometry.h"

namespace zw {

struct BoundedPoint2 {
  BoundedReal x, y;
};
struct BoundedPoint3 {
  BoundedReal x, y, z;
};
BoundedPoint2 BoundedOf(const QVec2& p);
// The points whose x and y are the numbers of b in turn.
std::vector<BoundedPoint2> BoundedPoints2(const std::vector<BoundedReal>& b);
BoundedPoint3 BoundedOf(const QVec3& p);
TVec2 NearestOf(const BoundedPoint2& p);
TVec3 NearestOf(const BoundedPoint3& p);

// The sign of x where its bound proves it: an exact value's, or that of an
// enclosure that lies off 0; nothing for an enclosure that holds 0.
inline std::optional<int> ProvenSign(const BoundedReal& x) {
  if (x.isExact()) return x.exact()->sign();
  const WideInterval& v = x.interval();
  if (v.lo.sign() > 0) return 1;
  if (v.hi.sign() < 0) return -1;
  return std::nullopt;
}

// f of a figure's numbers as bounded reals, computed at the precision they
// need (ComputeBounded): where some number was typed as a term, each as
// typed (BoundedReal::Of: a term within its enclosure, whose float may be
// off in digits a far or flat figure shows); else the figure's values
// (exact, or the exact values of the floats of a caller that has only
// them). Where a term has no enclosure, or the enclosures leave a step of
// f undecided, no digit of f is proven: CalcFailure(msg::NoCertainDigit),
// not f of the terms' floats, which would print as exact. Where they leave
// a verdict of f open (VerdictUndecided), no precision decides it:
// CalcFailure(msg::Undecidable).
// Long exact numbers (a figure past the exact budget) go in as their
// enclosures first, which decide nearly every step at a fraction of the
// exact steps' cost; exactly only where those leave a step open (a flat
// angle, an area of 0 typed exactly).
// Whether it takes the bounds: a figure with a number typed as a term, and
// every number with an enclosure.
inline bool TypedBoundsDecide(const FigureValues& v, const std::vector<TypedNumber>& typed) {
  bool bounded = v.typed == Exactness::Rounded && typed.size() == v.q.size();
  for (const TypedNumber& t : typed) bounded = bounded && std::isfinite(t.radius);
  return bounded;
}
template <class F>
auto ComputeFromTyped(const FigureValues& v, const std::vector<TypedNumber>& typed, F&& f)
    -> decltype(f(std::declval<const std::vector<BoundedReal>&>())) {
  if (TypedBoundsDecide(v, typed)) {
    const auto bounded = [&](BoundedReal (*of)(const TypedNumber&)) {
      return ComputeBounded([&] {
        std::vector<BoundedReal> b;
        for (const TypedNumber& t : typed) b.push_back(of(t));
        return f(b);
      });
    };
    if (std::any_of(typed.begin(), typed.end(), BoundedReal::EnclosesLong)) {
      try {
        return bounded(BoundedReal::OfEnclosingLong);
      } catch (const BoundedUndecided&) {
      }
    }
    try {
      return bounded(BoundedReal::Of);
    } catch (const VerdictUndecided&) {
      throw CalcFailure(msg::Undecidable);
    } catch (const BoundedUndecided&) {
      throw CalcFailure(msg::NoCertainDigit);
    }
  }
  if (v.typed == Exactness::Rounded && typed.size() == v.q.size()) throw CalcFailure(msg::NoCertainDigit);
  return ComputeBounded([&] { return f(std::vector<BoundedReal>(v.q.begin(), v.q.end())); });
}

// Every measure of a triangle (the fields of TriangleMeasures).
struct BoundedTriangle {
  BoundedPoint2 A, B, C;
  BoundedReal sides[3], angles[3];  // a, b, c; α, β, γ in degrees
  BoundedReal heights[3], medians[3], bisectors[3];
  BoundedReal area, perimeter, circumradius, inradius, exradii[3], ninePointRadius;
  BoundedPoint2 circumcentre, incentre, centroid, orthocentre, excentres[3], ninePointCentre;
  BoundedPoint2 midpoints[3];  // of AB, BC, CA
  BoundedPoint2 feet[3];       // of the altitudes from A, B, C
};
// The triangle with these vertices; CalcFailure(msg::DivisionByZero) where
// they lie on a line exactly (a caller decides a collinearity within
// reading noise before).
BoundedTriangle MeasureTriangleBounded(const BoundedPoint2& A, const BoundedPoint2& B, const BoundedPoint2& C);
// The triangles of SolveTriangleFromParts (ExactGeometry.h), bounded.
void SolveTriangleFromPartsBounded(const Rational (&sides)[3], const Rational (&angles)[3], Exactness typed,
                                   const TVec2& origin, BoundedTriangle& first, BoundedTriangle& second, int& count);
// The same computed from the bounds `sideBounds` and `angleBounds` (a part
// typed as a term within its enclosure, ComputeFromTyped); which parts are
// given, from `sides` and `angles` (0: not given). Its verdicts (a
// triangle or none, one or two, an angle below 180°) are decided where
// `boundsDecide` (TypedBoundsDecide) on the bounds, by the signs they
// prove: a sign they leave open throws VerdictUndecided, so that a higher
// precision decides it or the window says that none does. Else on the
// parts' values: exactly as typed, or the floats' values within what
// reading may have rounded.
void SolveTriangleFromPartsBounded(const Rational (&sides)[3], const Rational (&angles)[3], Exactness typed,
                                   const BoundedReal (&sideBounds)[3], const BoundedReal (&angleBounds)[3],
                                   bool boundsDecide, const TVec2& origin, BoundedTriangle& first,
                                   BoundedTriangle& second, int& count);
// The circle through A, B and C (MeasureTriangleBounded's circumcentre and
// circumradius, without the other measures, whose steps a flat triangle
// may leave undecided where the circle is not).
void CircumcircleBounded(const BoundedPoint2& A, const BoundedPoint2& B, const BoundedPoint2& C, BoundedPoint2& centre,
                         BoundedReal& radius);
// The same of typed numbers, deciding a collinearity as PointsCollinear
// does, and computing at the precision the enclosures need
// (ComputeBounded).
BoundedTriangle MeasureTriangle(const QVec2& A, const QVec2& B, const QVec2& C, Exactness typed);
// The same of the six numbers of a figure (FigureValues) as typed: a
// coordinate typed as a term (π) within its radius (BoundedReal::Of), so
// that its digits are proven for the term, not for its float.
BoundedTriangle MeasureTriangle(const FigureValues& v, const std::vector<TypedNumber>& typed);
void SolveTriangleFromParts(const Rational (&sides)[3], const Rational (&angles)[3], Exactness typed,
                            const TVec2& origin, BoundedTriangle& first, BoundedTriangle& second, int& count);
// Its measures rounded once.
void NearestMeasures(const BoundedTriangle& b, TriangleMeasures& t);

// The acute angle between two directions in degrees, 0 to 90
// (AngleBetween3), and the angle between a direction u and a plane with
// the normal n (AngleToPlane3), from the exact cross and dot products:
// exact at 0°, 45° and 90°, else enclosed.
BoundedReal AngleBetweenBounded(const QVec3& a, const QVec3& b);
BoundedReal AngleToPlaneBounded(const QVec3& u, const QVec3& n);
// The same of bounded directions, at the precision in force.
BoundedReal AngleToPlaneBounded(const BoundedPoint3& u, const BoundedPoint3& n);

// The circle about the point where the bisectors at the first two corners
// of the polygon p meet (SidesTouchCircle of ExactGeometry.h): its centre
// and its distance from the sides at those corners.
void TouchingCircleBounded(const std::vector<BoundedPoint2>& p, BoundedPoint2& centre, BoundedReal& radius);

// The line a·x + b·y = c.
struct BoundedLine2 {
  BoundedReal a, b, c;
};
// The bisector of the angle at B (its points equidistant from BA and BC),
// through B; A and C not B.
BoundedLine2 AngleBisectorBounded(const BoundedPoint2& A, const BoundedPoint2& B, const BoundedPoint2& C);
// Its equation at a figure's scale: the exact normal form where every
// coefficient is exact, else divided by the larger coefficient of x and y
// (±1), the others with the digits their bounds make certain.
std::u16string FormatLineEquation(const FigureScale& scale, const BoundedLine2& g);

// The texts of bounded points at a figure's scale.
std::u16string FormatBoundedPoint2(const FigureScale& scale, const std::u16string& name, const BoundedPoint2& p);
std::u16string FormatBoundedPoint2Zeros(const FigureScale& scale, const std::u16string& name, const BoundedPoint2& p);
std::u16string FormatBoundedPoint3(const FigureScale& scale, const std::u16string& name, const BoundedPoint3& p);

}  // namespace zw
