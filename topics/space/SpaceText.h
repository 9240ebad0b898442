#pragma once
// Small pieces of the analytic-geometry memos: kernel texts as QString, the
// underlined headings, and a vector as the three lines of a column.
#include <QString>
#include <QStringList>
#include <string>

#include "kernel/BoundedGeometry.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormatGeometry.h"
#include "kernel/Types.h"

namespace zw {

class TextMeasurer;
struct TypedNumber;
struct GivenVec3;
struct QVec3;

inline QString Q(const std::u16string& s) { return QString::fromStdU16String(s); }

// The heading and its line of macrons, appended to the memo lines (one
// definition for every area, in shell/texts/Texts.cpp).
void AppendHeading(QStringList& lines, const TextMeasurer& font, const QString& text);

// FormatColumnVector's three lines (12 digits, aligned, bracketed when the
// unicode option is on).
struct ColumnLines {
  QString top, middle, bottom;
};
ColumnLines ColumnOf(const TVec3& v);
// The same with the digits of a figure's scale.
ColumnLines ColumnOf(const FigureScale& scale, const TVec3& v);
// The same for a typed vector repeated in a memo: its numbers as typed.
ColumnLines ColumnOfTyped(const TVec3& v);
ColumnLines ColumnOfTyped(const GivenVec3& v);
// A typed direction repeated: in its normal form where that is short
// (FormatDirectionEcho).
ColumnLines DirectionOfTyped(const GivenVec3& u);

// The sphere K : |x⃗ − M|² = r² over three lines, M as a column: "| ->" over
// "| x -" over "|", the column, then "|2" over "| = " and r² over "|". The
// bars, the arrow over x, the bracket pieces and the numbers stand at one
// pixel position in the three lines, measured in the memo's font.
// A computed sphere from its exact centre and r²: M with the digits of
// `scale` (of 12) and r² with 8, each rounded once.
QStringList SphereEquationLines(const TextMeasurer& font, const QVec3& m, const Rational& rr,
                                const FigureScale& scale = FigureScale(12));
// The same from bounds: M with the digits of `scale` and r² with 8, each
// with only the digits its bound proves.
QStringList SphereEquationLines(const TextMeasurer& font, const BoundedPoint3& m, const BoundedReal& rr,
                                const FigureScale& scale);
// A typed sphere: M as typed, r² exactly from the typed r.
QStringList SphereEquationLines(const TextMeasurer& font, const GivenVec3& m, const TypedNumber& r);

}  // namespace zw
