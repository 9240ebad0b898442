#pragma once
// Intersection of two lines of the plane, callable without a window: the
// point and the angle, or parallel lines with their distance, or identical
// lines; the distances of both lines from the origin.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/BoundedReal.h"
#include "kernel/ExactGeometry.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Types.h"

namespace zw {

struct TwoLines {
  Extended a1 = 0, b1 = 0, c1 = 0;  // g
  Extended a2 = 0, b2 = 0, c2 = 0;  // h
  // The numbers above as typed, in their order: decided and computed from
  // the exact values where every one was typed exactly. Empty: the floats
  // above, parallel within what reading may have rounded.
  std::vector<TypedNumber> typed = {};
};

struct TwoLinesResult {
  int status = 0;     // > 0 one point, 0 parallel, < 0 identical
  // Lines typed as terms whose enclosures leave open whether they meet
  // (status 0 then, no point): they are parallel, or meet beyond every
  // digit the terms prove.
  bool undecided = false;
  TVec2 s;            // the point; the origin when there is none
  BoundedPoint2 p;  // the point exactly or bounded, for the memo
  Extended angle = 0; // degrees, 0 ... 90
  Extended dOg = 0, qOg = 0, dOh = 0, qOh = 0;  // distances from the origin and their squares
  Extended dgh = 0;   // distance of h from g
  // What the memo prints of them: the angle bounded, the distance's exact
  // square, or the distance bounded where a number was typed as a term.
  BoundedReal angleShown;
  Rational dghSquare;
  std::optional<BoundedReal> dghShown;
  QString dOgText, dOhText;  // "√q = d" (where q is short and d not whole) or d
  FigureScale scale{8};      // how finely S resolves the figure
};

// h is tested first: a2 = b2 = 0 throws CalcFailure(11), then a1 = b1 = 0 CalcFailure(10).
TwoLinesResult IntersectTwoLines(const TwoLines& in);
QStringList XGer2dMemoLines(const TwoLines& in, const TwoLinesResult& res);

}  // namespace zw
