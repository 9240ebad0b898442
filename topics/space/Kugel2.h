#pragma once
// The sphere through four points, callable without a window: its centre and
// radius and the memo text.
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/ExactGeometry.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

struct SphereThroughPoints {
  std::array<TVec3, 4> p;  // A, B, C, D as typed
  TVec3 m;                 // the centre
  Extended r = 0;          // the radius
  QVec3 exactCentre;       // the centre exactly, and the radius' square: what the memo prints
  Rational rr;
  GivenValues given;       // the twelve numbers as typed, for the memo
  // The centre and the radius from the numbers as typed where some were
  // terms (each within its enclosure), which the memo's lines of M and r
  // and the sphere's equation print then (`exactCentre` and `rr` are the
// floats' there).
  std::optional<BoundedPoint3> bounded;
  std::optional<BoundedReal> radius, radiusSquare;
  // Of terms: no precision within the budget decides whether the points
  // lie in one plane (the memo says so and shows no sphere).
  bool undecided = false;
};

// Four points in one plane (three on a line, two equal) throw CalcFailure(9).
// `typed`: the twelve coordinates as typed (x, y, z of A, then B, ...): the
// points are then decided and the sphere computed from the exact values
// where every one was typed exactly; of terms in one plane where their
// enclosures prove it (else undecided), and the sphere from the
// enclosures.
SphereThroughPoints SphereThroughFourPoints(const std::array<TVec3, 4>& p, const std::vector<TypedNumber>& typed = {});
QStringList Kugel2MemoLines(const SphereThroughPoints& k, const TextMeasurer& font);

}  // namespace zw
