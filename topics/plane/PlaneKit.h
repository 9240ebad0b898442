#pragma once
// Small pieces the plane-geometry topics share: memo headings, kernel texts
// as QString, and the line through two points of the two-point dialog.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

#include "kernel/BoundedGeometry.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Geometry.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;

inline QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// The heading and its line of macrons, appended to the memo lines (one
// definition for every area, in shell/texts/Texts.cpp).
void AppendHeading(QStringList& lines, const TextMeasurer& font, const QString& text);

// The line a·x + b·y = c through A and B (a = b = 0 when A = B): a = A.y −
// B.y, b = B.x − A.x, c = a·A.x + b·A.y, computed exactly from the points as
// typed (`typed`: A.x, A.y, B.x, B.y), else from their floats.
struct LineABC {
  Extended a = 0, b = 0, c = 0;
  QLine2 exact;
  bool typedExactly = false;  // exact from the numbers as typed
};
LineABC LineThroughPoints(const TVec2& A, const TVec2& B, const std::vector<TypedNumber>& typed = {});

// A verdict of a figure typed with terms (TypedBoundsDecide): the sign of
// f of its numbers' enclosures (BoundedReal::Of, in the order typed), at
// the precision that proves it (ComputeBounded: more bits where a step or
// the sign is open); nothing where no precision in the budget proves it (a
// term truly on the edge, √2 against √8/2, is never proven there). An exact
// 0 is 0.
template <class F>
std::optional<int> ProvenSignOfTyped(const std::vector<TypedNumber>& typed, F&& f) {
  try {
    return ComputeBounded([&] {
      std::vector<BoundedReal> b;
      for (const TypedNumber& t : typed) b.push_back(BoundedReal::Of(t));
      return f(static_cast<const std::vector<BoundedReal>&>(b)).sign();
    });
  } catch (const BoundedUndecided&) {
    return std::nullopt;
  }
}

// ----- the triangle's inner quantities and their memo block

// A triangle with its vertices, sides a = |BC|, b = |CA|, c = |AB|, angles in
// degrees, altitudes, medians, angle bisectors, circumcircle and incircle
// (centre x, centre y, radius) and area with perimeter.
struct TriangleData {
  TVec2 A, B, C;
  TDrei s, w, h, sh, wh, ku, ki;
  TVec2 uf;  // area, perimeter
  GivenValues given;  // the vertices' six numbers as typed, where they were typed
  // The same measures bounded: what the memo prints.
  BoundedTriangle bounded;
  TVec2 M() const { return {ku.a, ku.b}; }
  TVec2 O() const { return {ki.a, ki.b}; }
};

// The triangle's quantities as the memo block and the chart take them.
TriangleData TriangleDataOf(const BoundedTriangle& b);
// The inner quantities of the triangle with these vertices; CalcFailure
// `failMessage` when they span no triangle.
// `typed`: the six coordinates as typed (A, B, C): decided and computed from
// the exact values where every one was typed exactly.
TriangleData SolveTriangleAt(const TVec2& A, const TVec2& B, const TVec2& C, int failMessage,
                             const std::vector<TypedNumber>& typed = {});

// The column widths of the result block: the label column (with the degree
// sign counted in the angles' label when `degreeInLabel`, and `labelEnd`
// after it) and a value column of fourteen digits.
struct TriangleColumns {
  QString label, value;
};
TriangleColumns TriangleBlockColumns(const TextMeasurer& font, bool degreeInLabel, const QString& labelEnd);
// The result block: vertices, sides, angles, altitudes, medians, bisectors,
// an empty line, circumcircle, incircle, a line of one blank, area and perimeter.
// Typed vertices show as typed (FormatPoint2Echo), computed ones with four digits.
void AppendTriangleBlock(QStringList& lines, const TextMeasurer& font, const TriangleColumns& cols,
                         const TriangleData& t, bool typedVertices = false);
// The three field texts of such a line: from points typed exactly, the
// numbers exactly (so that the fields hold the line through the points as
// typed, also far from the origin); else 18 digits.
QStringList LineFieldTexts(const LineABC& line);

}  // namespace zw
