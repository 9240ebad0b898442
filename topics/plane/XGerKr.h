#pragma once
// Intersection of a circle and a line a·x + b·y = c, callable without a window.
#include <QStringList>
#include <optional>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/ExactGeometry.h"
#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

struct CircleAndLine {
  Extended a = 0, b = 0, c = 0;  // g: a·x + b·y = c
  TVec2 m;
  Extended r = 1;
  // The numbers above as typed, in their order (a, b, c, m, r): decided and
  // computed from the exact values where every one was typed exactly.
  // Empty: the floats above, touching within what reading may have rounded.
  std::vector<TypedNumber> typed = {};
};

struct CircleAndLineResult {
  int sign = -1;  // Sgn(D), D compared with 0 exactly
  TVec2 s1, s2;
  BoundedVec2 p1, p2;  // the same to 50 digits with their bound, for the memo
  // Of a circle and a line typed with terms: the points from the terms'
  // enclosures, which the memo prints; `undecided` where the enclosures
  // prove no position (a line touching the circle, as typed).
  bool undecided = false;
  std::optional<BoundedPoint2> q1, q2;
};

// a = b = 0 throws CalcFailure(10) "Gerade g unbestimmt". Of terms, the
// sign is what their enclosures prove.
CircleAndLineResult IntersectCircleLine(const CircleAndLine& in);
QStringList XGerKrMemoLines(const CircleAndLine& in, const CircleAndLineResult& res, const TextMeasurer& font);

}  // namespace zw
