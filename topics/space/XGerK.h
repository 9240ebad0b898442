#pragma once
// The intersection of a line and a sphere, callable without a window: the
// two points, the touching point of a tangent, and the memo text.
#include <QStringList>
#include <optional>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/ExactGeometry.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

struct LineAndSphere {
  TVec3 m;          // centre of the sphere
  Extended r = 1;   // its radius (above 0)
  TVec3 p, u;       // the line x = p + t·u
  // The numbers above as typed, in their order (m, r, p, u): decided and
  // computed from them where every one was typed exactly. Empty: the
  // floats above, touching within what reading may have rounded.
  std::vector<TypedNumber> typed = {};
};

struct LineAndSphereResult {
  Extended d = 0;   // the sign of |u|²·r² - |(p - m) × u|²: 0 for a tangent
  TVec3 s1, s2;     // the points (equal for a tangent)
  BoundedVec3 p1, p2;  // the same to 50 digits with their bound, for the memo
  Extended chord = 0;  // |S1 S2|
  Rational chordSquare;  // its square exactly, what the memo prints
  // The points and the chord from the numbers as typed where some were
  // terms (each within its enclosure), which the memo prints then.
  std::optional<BoundedPoint3> b1, b2;
  std::optional<BoundedReal> chordShown;
  // Of terms: no precision within the budget decides whether the line
  // cuts, touches or passes the sphere (the memo says so and shows no
  // point).
  bool undecided = false;
};

// u = 0 throws CalcFailure(10); a line passing the sphere CalcFailure(19)
// (of terms: where their enclosures prove it).
LineAndSphereResult IntersectLineSphere(const LineAndSphere& in);
QStringList XGerKMemoLines(const LineAndSphere& in, const LineAndSphereResult& res, const TextMeasurer& font);

}  // namespace zw
