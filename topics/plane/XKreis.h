#pragma once
// Intersection of two circles, callable without a window: the intersection
// points or the point of contact, the radical line and the memo text.
#include <QStringList>
#include <optional>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

struct TwoCircles {
  TVec2 m1, m2;
  Extended r1 = 1, r2 = 1;
  // The numbers above as typed, in their order (m1, m2, r1, r2): decided
  // and computed from the exact values where every one was typed exactly.
  // Empty: the floats above, touching within what reading may have rounded.
  std::vector<TypedNumber> typed = {};
};

struct TwoCirclesResult {
  int sign = -1;         // Sgn(D): -1 no common point, 0 contact (in s1), 1 two points
  TVec2 s1, s2;
  BoundedVec2 p1, p2;    // the same to 50 digits with their bound, for the memo
  TDrei line;            // through the two points, or the tangent at the point of contact
  QLine2 exact;          // the same line exactly: the radical line of the circles
  Extended m = 0, n = 0; // the line as y = m·x + n, unless it is vertical
  bool swapped = false;  // centres on one horizontal line: the line is vertical
  // Of circles typed with terms: the points and the line from the terms'
  // enclosures, which the memo prints (the floats' are off in digits a far
  // figure shows); `undecided` where the enclosures prove no position
  // (touching circles of terms, identical ones).
  bool undecided = false;
  std::optional<BoundedPoint2> q1, q2;
  std::optional<BoundedLine2> bounded;
};

// Equal centres and radii throw CalcFailure(52); equal centres with other
// radii have no common point. Of terms, each only where their enclosures
// prove it.
TwoCirclesResult IntersectCircles(const TwoCircles& k);
QStringList XKreisMemoLines(const TwoCircles& k, const TwoCirclesResult& res, const TextMeasurer& font);

// The first chart range: both circles with a fifth of their radius to spare.
void XKreisRange(const TwoCircles& k, Extended& xLo, Extended& yLo, Extended& xHi, Extended& yHi);

}  // namespace zw
