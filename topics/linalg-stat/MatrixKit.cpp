#include "topics/linalg-stat/MatrixKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kernel/CloseTerm.h"
#include "kernel/ExactMatrix.h"
#include "kernel/ExactNumber.h"
#include "kernel/ExactTerm.h"
#include "kernel/MatrixBounds.h"
#include "kernel/Format.h"
#include "kernel/FormatGeometry.h"
#include "kernel/FormulaTree.h"
#include "shell/texts/Texts.h"

namespace zw {

EntryText EntryTexts(const Matrix& m, const RationalMatrix* exact) {
  if (exact)
    return [exact](int i, int j, bool magnitude) {
      const BigInteger& num = exact->numerator(i, j);
      return FormatReal(8, magnitude && num < 0 ? BigInteger(-num) : num, exact->denominator(i, j));
    };
  return [&m](int i, int j, bool magnitude) { return FormatRealVisible(8, magnitude ? std::fabs(m[i][j]) : m[i][j]); };
}

EntryText TextsEntry(std::vector<std::u16string> texts, int cols) {
  return [texts = std::move(texts), cols](int i, int j, bool magnitude) {
    const std::u16string& t =
        texts[static_cast<std::size_t>(i - 1) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(j - 1)];
    return magnitude && !t.empty() && t.front() == u'-' ? t.substr(1) : t;
  };
}

EntryText ReadingTexts(const MatrixReading& reading, int rows, int cols) {
  if (const RationalMatrix* exact = reading.exactOf(rows, cols)) return EntryTexts(reading.x, exact);
  if (!reading.centre || reading.centre->rows() != rows || reading.centre->cols() != cols)
    return EntryTexts(reading.x, nullptr);
  std::vector<Rational> centres;
  std::vector<Extended> radii;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      centres.push_back((*reading.centre)(i, j));
      radii.push_back(reading.radius[i][j]);
    }
  if (std::optional<std::vector<std::u16string>> texts = CertainTexts(centres, radii, 8, RealFormat))
    return TextsEntry(std::move(*texts), cols);
  // A cell whose term is known to no digit at the matrix's precision: each
  // cell with the digits its bound makes certain, that one with message 57
  // (never the digits of its extended real, which its bound does not vouch
  // for).
  std::vector<std::u16string> texts;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) texts.push_back(BoundedCellText((*reading.centre)(i, j), reading.radius[i][j], 8));
  return TextsEntry(std::move(texts), cols);
}

std::u16string BoundedCellText(const Rational& centre, Extended radius, int digits) {
  CertainText t = CertainDigits(centre, radius, digits, RealFormat);
  if (t.digits > 0) return std::move(t.text);
  // A bound about 0 narrower than any a cell's radius (an extended real)
  // tells from 0 after the closest enclosure: 0 at the reading's precision.
  if (Above(MagnitudeAbove(centre) + radius) <= CellZeroBound) return FormatReal(digits, Rational(0));
  return GetMessageText(DigitsOpenMessage).toStdU16String();
}

void InexactCell(const FormulaTree& tree, const TypedNumber& value, Rational& centre, Extended& radius,
                 CloseBudget& budget) {
  // The term to 40 digits where it can be: decisions and digits then rest
  // on what the cells are, not on the rounding of their extended reals.
  // That bound holds the value (the evaluation's own narrows it only where
  // the two meet), so it stands even where the reading claims a closer one.
  if (budget.nodes > 0 && EncloseTermClosely(tree, centre, radius, budget.nodes)) {
    // A bound that leaves no digit certain (one holding 0, as (1 + 1E-60) − 1
    // at 168 bits) is enclosed again with four times the bits while the
    // reading's budget lasts.
    for (long bits = 4 * CloseTermBits; bits <= CloseCellMostBits; bits *= 4) {
      if (CertainDigits(centre, radius, 8, RealFormat).digits > 0) break;
      const long cost = static_cast<long>(tree.nodes.size()) * bits;
      if (cost > budget.closer) break;
      budget.closer -= cost;
      Rational closer;
      Extended closerRadius = 0;
      if (!EncloseTermCloselyAt(tree, closer, closerRadius, bits)) break;
      if (closerRadius < radius) centre = std::move(closer), radius = closerRadius;
    }
    return;
  }
  centre = ExactOf(value.x);
  radius = value.radius;
}

MatrixReading ReadCells(const std::function<std::u16string(int r, int c)>& text, int rows, int cols) {
  rows = std::clamp(rows, 0, VektorSize);
  cols = std::clamp(cols, 0, VektorSize);
  MatrixReading m;
  RationalMatrix centre(rows, cols);
  bool allExact = true;
  CloseBudget budget;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) {
      std::int32_t ok = 0;
      TypedNumber v;
      // Each value as the fraction its term gives: a grid of values of
      // thousands of bits is read without a gcd per cell.
      std::optional<ExactFraction> exact;
      FormulaTree tree;
      ReadValueExact(text(r, c), v, exact, MatrixCellKind, ok, tree);
      m.x[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = v.x;
      if (exact) {
        centre.set(r, c, std::move(exact->num), std::move(exact->den));
      } else {
        allExact = false;
        Rational at;
        InexactCell(tree, v, at, m.radius[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)], budget);
        centre.set(r, c, at);
      }
    }
  if (allExact)
    m.exact = std::move(centre);
  else
    m.centre = std::move(centre);
  return m;
}

MatrixReading DecimalReading(const Matrix& m, int rows, int cols) {
  MatrixReading r = MatrixReading::Of(m);
  RationalMatrix exact(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) exact.set(i, j, ShortestDecimal(m[i][j]));
  r.exact = std::move(exact);
  return r;
}

TypedVec3 DecimalVector(const TVec3& v) {
  return TypedVec3(v, std::array<Rational, 3>{ShortestDecimal(v.x), ShortestDecimal(v.y), ShortestDecimal(v.z)});
}

QStringList MatrixMemoLines(const Matrix& m, int rows, int cols) { return MatrixMemoLines(m, nullptr, rows, cols); }

QStringList MatrixMemoLines(const Matrix& m, const RationalMatrix* exact, int rows, int cols) {
  return MatrixMemoLines(EntryTexts(m, exact), rows, cols);
}

QStringList MatrixMemoLines(const EntryText& text, int rows, int cols) {
  std::vector<std::u16string> list;
  FormatMatrixLines(rows, cols, text, list);
  QStringList lines;
  for (const std::u16string& s : list) lines << QString::fromStdU16String(s);
  return lines;
}

std::array<QString, 3> ColumnVectorLines(const TVec3& v) {
  std::u16string a, b, c;
  FormatColumnVector(a, b, c, v.x, v.y, v.z);
  return {QString::fromStdU16String(a), QString::fromStdU16String(b), QString::fromStdU16String(c)};
}

std::array<QString, 3> TypedVectorLines(const TypedVec3& v) {
  if (v.exact || !v.read) return ColumnVectorLines(v.x);
  // Each coordinate with the digits its bound makes certain, one whose bound
  // holds 0 as 0 where it is at the precision of the largest; else each
  // with its own, message 57 for one that has none.
  std::vector<Rational> centres;
  std::vector<Extended> radii;
  for (int k = 0; k < 3; ++k) centres.push_back(v.centreAt(k)), radii.push_back(v.radiusAt(k));
  std::vector<std::u16string> texts;
  if (std::optional<std::vector<std::u16string>> certain = CertainTexts(centres, radii, 12, RealFormat))
    texts = std::move(*certain);
  else
    for (std::size_t k = 0; k < 3; ++k) texts.push_back(BoundedCellText(centres[k], radii[k], 12));
  std::u16string a, b, c;
  FormatColumnOfTexts(a, b, c, texts[0], texts[1], texts[2]);
  return {QString::fromStdU16String(a), QString::fromStdU16String(b), QString::fromStdU16String(c)};
}

Matrix ColumnsMatrix(const TVec3& a, const TVec3& b, const TVec3& c) {
  Matrix m{};
  const TVec3* v[3] = {&a, &b, &c};
  for (int j = 1; j <= 3; ++j) {
    m[1][j] = v[j - 1]->x;
    m[2][j] = v[j - 1]->y;
    m[3][j] = v[j - 1]->z;
  }
  return m;
}

}  // namespace zw
