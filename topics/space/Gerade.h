#pragma once
// The line through two points, callable without a window: its direction and
// the memo text with its position to the three coordinate planes.
#include <QStringList>
#include <vector>

#include "kernel/ExactGeometry.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

struct LineThroughPoints {
  TVec3 a, b;  // the points as typed
  TVec3 u;     // A - B, reduced to small whole numbers where it can be
  QVec3 exactA, exactU;  // A and u exactly (as typed, or the floats' values)
  GivenValues given;     // the six numbers as typed, for the memo
  FigureScale lengths{8};  // the places A and B were typed to, for the distance
  // Where some number was typed as a term: the figure's numbers and the
  // numbers as typed, from which the memo computes what it shows (each term
  // within its enclosure).
  FigureValues values;
  std::vector<TypedNumber> typed;
};

// A = B throws CalcFailure(21). `typed`: the six coordinates as typed (A,
// B): the line is then computed from the exact values where every one was
// typed exactly.
LineThroughPoints LineThroughTwoPoints(const TVec3& a, const TVec3& b, const std::vector<TypedNumber>& typed = {});
QStringList GeradeMemoLines(const LineThroughPoints& g, const TextMeasurer& font);

}  // namespace zw
