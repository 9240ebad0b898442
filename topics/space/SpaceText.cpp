/*
 * Turns vectors and sphere equations into the QString lines of the analytic-geometry memos. Each
 * helper lets a kernel formatter fill u16strings and converts them with Q. The three
 * SphereEquationLines overloads differ only in where the centre's numbers and r² come from. All
 * three hand their pieces to SphereLines, which sets eight text columns side by side, measured in
 * the memo's font.
 */
#include "topics/space/SpaceText.h"

#include "kernel/BoundedGeometry.h"
#include "kernel/ExactGeometry.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "shell/kit/Symbols.h"
#include "shell/texts/Texts.h"

namespace zw {

ColumnLines ColumnOf(const TVec3& v) {
  std::u16string a, b, c;
  FormatColumnVector(a, b, c, v.x, v.y, v.z);
  return {Q(a), Q(b), Q(c)};
}

ColumnLines ColumnOf(const FigureScale& scale, const TVec3& v) {
  std::u16string a, b, c;
  FormatColumnVector(scale, a, b, c, v.x, v.y, v.z);
  return {Q(a), Q(b), Q(c)};
}

ColumnLines ColumnOfTyped(const TVec3& v) {
  std::u16string a, b, c;
  FormatColumnVectorEcho(a, b, c, v.x, v.y, v.z);
  return {Q(a), Q(b), Q(c)};
}

ColumnLines ColumnOfTyped(const GivenVec3& v) {
  std::u16string a, b, c;
  FormatColumnVectorEcho(a, b, c, v);
  return {Q(a), Q(b), Q(c)};
}

ColumnLines DirectionOfTyped(const GivenVec3& u) {
  std::u16string a, b, c;
  FormatDirectionEcho(a, b, c, u);
  return {Q(a), Q(b), Q(c)};
}

namespace {

// The sphere's lines from M's column and the text of r².
QStringList SphereLines(const TextMeasurer& font, const ColumnVectorPieces& c, const QString& rr) {
  // Only the number column is right-aligned, so the digits of the three coordinates end at one
  // position whatever their lengths. The blanks added after the left pieces and before the right
  // ones keep the bracket off the digits.
  TextColumn left, number{{}, Qt::AlignRight}, right;
  for (int k = 0; k < 3; ++k) {
    left.cells << Q(c.left[k]) + QStringLiteral(" ");
    number.cells << Q(c.number[k]);
    right.cells << QStringLiteral(" ") + Q(c.right[k]);
  }
  // Columns from left to right: the name, the bars, the arrow over x, the minus, the column
  // vector's three parts, then the closing bars with the square and r². Each column holds its top,
  // middle and bottom cell.
  return LinesOfColumns(font, {{{QString(), QStringLiteral(" K : "), QString()}},
                            {{QStringLiteral("| "), QStringLiteral("| "), QStringLiteral("| ")}},
                            {{QStringLiteral("->"), QStringLiteral("x"), QString()}, Qt::AlignHCenter},
                            {{QString(), QStringLiteral(" - "), QString()}},
                            left,
                            number,
                            right,
                            {{QStringLiteral(" |2"), QStringLiteral(" | = ") + rr, QStringLiteral(" |")}}});
}

}  // namespace

QStringList SphereEquationLines(const TextMeasurer& font, const QVec3& m, const Rational& rr,
                                const FigureScale& scale) {
  const TVec3 f = NearestExtended(m);
  // The bracket pieces come from the rounded coordinates. Only the number cells are then replaced
  // by texts formatted from the exact coordinates, so each shown digit is rounded once from its
  // exact value.
  ColumnVectorPieces c = FormatColumnVectorPieces(scale, f.x, f.y, f.z);
  const Rational* exact[3] = {&m.x, &m.y, &m.z};
  for (int k = 0; k < 3; ++k) c.number[k] = FormatReal(scale, BoundedReal(*exact[k]));
  return SphereLines(font, c, Q(FormatReal(8, rr)));
}

QStringList SphereEquationLines(const TextMeasurer& font, const BoundedPoint3& m, const BoundedReal& rr,
                                const FigureScale& scale) {
  // As above: the pieces come from the nearest values, and the numbers are then put back from the
  // bounds themselves.
  const TVec3 f = NearestOf(m);
  ColumnVectorPieces c = FormatColumnVectorPieces(scale, f.x, f.y, f.z);
  const BoundedReal* coordinates[3] = {&m.x, &m.y, &m.z};
  for (int k = 0; k < 3; ++k) c.number[k] = FormatReal(scale, *coordinates[k]);
  return SphereLines(font, c, Q(FormatReal(8, rr)));
}

QStringList SphereEquationLines(const TextMeasurer& font, const GivenVec3& m, const TypedNumber& r) {
  const std::u16string rr = FormatSquareEcho(8, r);
  return SphereLines(font, FormatColumnVectorPieces(m), Q(rr));
}

}  // namespace zw
