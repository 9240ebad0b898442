#pragma once
// The space geometry of bounded reals (BoundedReal.h) that the roads of
// lines, planes and spheres typed with terms compute and print: products,
// distances and angles of bounded vectors, and the equations of bounded
// lines and planes.
#include <string>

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

}  // namespace zw
