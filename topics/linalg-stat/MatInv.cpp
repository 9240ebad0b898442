/*
 * Inverts a square matrix read from cells and builds its memo lines. ComputeMatInv passes the
 * cells' centres and radii to InvertBounded. An exact outcome gives the rank, the exact
 * determinant and, at full rank, the exact inverse. Otherwise the result is bounded, in one of
 * three cases: singular for every matrix within the radii, rank open, or regular, with the inverse
 * and determinant printed at the digits they all share. MatInvMemoLines reads these flags to pick
 * what to show, and RegisterMatInvTexts installs the page's texts in three languages.
 */
#include "topics/linalg-stat/MatInv.h"

#include <cmath>
#include <vector>

#include "kernel/Format.h"
#include "kernel/MatrixBounds.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

namespace {

constexpr TextItem kMatInvDe[] = {
    {1, u"Von einer quadratischen Matrix wird die inverse Matrix berechnet."},
    {2, u"Zeilen und Spalten"},
    {3, u"Matrix"},
    {4, u"Inverse Matrix"},
    {5, u"Matrix nicht invertierbar"},
    {6, u"Ordnung"},
    {7, u"Rang"},
    {8, u"Determinante"},
    {9, u"Inverse Matrix kopieren"},
    {10, u"Inverse Matrix exportieren"},
};
constexpr TextItem kMatInvEn[] = {
    {1, u"A square matrix of order n is inverted."},
    {2, u"Rows and columns"},
    {3, u"Matrix"},
    {4, u"Inverse matrix"},
    {5, u"Singular matrix"},
    {6, u"Order"},
    {7, u"Rank"},
    {8, u"Determinant"},
    {9, u"Copy inverse matrix"},
    {10, u"Export inverse matrix"},
};
constexpr TextItem kMatInvFr[] = {
    {1, u"Calcule l'inverse d'une matrice carrée d'ordre n."},
    {2, u"Lignes et colonnes"},
    {3, u"Matrice"},
    {4, u"Matrice inverse"},
    {5, u"Matrice non inversible"},
    {6, u"Ordre"},
    {7, u"Rang"},
    {8, u"Déterminant"},
    {9, u"Copier la matrice inverse"},
    {10, u"Exporter la matrice inverse"},
};

// Eight visible digits; used for the order, the rank and a determinant that is neither exact nor
// bounded.
QString real(Extended x) { return QString::fromStdU16String(FormatRealVisible(8, x)); }

// Row by row from (1,1), so entry (i,j) lands at index (i−1)·cols + (j−1), the order CertainTexts
// and TextsEntry expect; in a 2×2, (2,1) is index 2.
std::vector<Rational> entries(const RationalMatrix& m) {
  std::vector<Rational> v;
  for (int i = 1; i <= m.rows(); ++i)
    for (int j = 1; j <= m.cols(); ++j) v.push_back(m(i, j));
  return v;
}

// Same row-by-row order as entries, so centres and radii pair up element for element; the sizes
// come from the caller.
std::vector<Extended> radii(const Matrix& r, int rows, int cols) {
  std::vector<Extended> v;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) v.push_back(r[i][j]);
  return v;
}

}  // namespace

MatInvResult ComputeMatInv(const MatrixReading& a, int n, double budgetNs) {
  const CellBounds cells = BoundsOf(a, n, n);
  BoundedInverse b = InvertBounded(cells.centre, cells.radius, budgetNs);
  MatInvResult r;
  // Invertible exactly when the rank equals n; the exact inverse is stored only then, so callers
  // test exactInverse before using it.
  if (b.exact) {
    r.exact = true;
    r.rank = b.rank;
    r.invertible = b.rank == n;
    r.exactDet = b.det;
    r.det = NearestExtended(b.det);
    if (r.invertible) {
      r.inverse = b.inverse.Nearest();
      r.exactInverse = std::move(b.inverse);
    }
    return r;
  }
  r.bounded = true;
  // Singular for every matrix within the radii: the determinant is printed as 0, and rankUnknown
  // makes the memo leave the rank out.
  if (b.regularity == Regularity::Singular) {
    r.rankUnknown = !b.rankKnown;
    r.rank = b.rank;
    r.detText.assign(1, u'0');
    return r;
  }
  // Neither proven regular nor singular: only rankOpen is set and rank stays 0; the memo shows a
  // message and the order.
  if (b.regularity != Regularity::Regular) {
    r.rankOpen = true;
    return r;
  }
  r.rank = n;
  r.invertible = true;
  r.inverse = b.inverse.Nearest();
  const std::vector<Rational> centres = entries(b.inverse);
  const std::vector<Extended> spread = radii(b.inverseRadius, n, n);
  // If any entry has no certain digit these stay empty: the memo shows DigitsOpenMessage and the
  // window offers nothing to copy.
  if (auto texts = CertainTexts(centres, spread, 8, RealFormat)) r.inverseTexts = std::move(*texts);
  if (auto texts = CertainTexts(centres, spread, 15, GeneralFormat)) r.copyTexts = std::move(*texts);
  r.det = NearestExtended(b.det);
  // The determinant's radius is its magnitude times detSpread; with det 2 and detSpread 1E-20 that
  // is about 2E-20. The text may come out empty.
  r.detText = CertainDigits(b.det, Above(MagnitudeAbove(b.det) * b.detSpread), 8, RealFormat).text;
  return r;
}

// Each extended real is taken as its shortest decimal, as if typed, so the exact path can run.
MatInvResult ComputeMatInv(const Matrix& a, int n) { return ComputeMatInv(DecimalReading(a, n, n), n); }

QStringList MatInvMemoLines(const Matrix& a, int n, const MatInvResult& r) {
  return MatInvMemoLines(MatrixReading::Of(a), n, r);
}

QStringList MatInvMemoLines(const MatrixReading& a, int n, const MatInvResult& r) {
  // Blank line, "Matrix:", blank line, then the matrix as the reading's texts show it.
  QStringList lines{QString(), LineTextColon(IMatInv, 3), QString()};
  lines << MatrixMemoLines(ReadingTexts(a, n, n), n, n) << QString();
  // The last line starts with the order; rank and determinant are appended below.
  QString last = LineTextEq(IMatInv, 6) + real(n);
  if (r.rankOpen) {
    lines << GetMessageText(RankOpenMessage) << last;
    return lines;
  }
  if (r.invertible) {
    lines << LineTextColon(IMatInv, 4) << QString();
    if (!r.bounded)
      lines << MatrixMemoLines(r.inverse, r.exactInverse ? &*r.exactInverse : nullptr, n, n);
    else if (r.inverseTexts.empty())
      lines << GetMessageText(DigitsOpenMessage);
    else
      lines << MatrixMemoLines(TextsEntry(r.inverseTexts, n), n, n);
    lines << QString();
  } else {
    lines << GetText(IMatInv, 5);
  }
  if (!r.rankUnknown) last += QStringLiteral(",  ") + LineTextEq(IMatInv, 7) + real(r.rank);
  // Exact: the rational at eight digits. Bounded: the certain digits, "0" when singular, possibly
  // empty. Otherwise: the extended real.
  const QString det = r.exact     ? QString::fromStdU16String(FormatReal(8, r.exactDet))
                      : r.bounded ? QString::fromStdU16String(r.detText)
                                  : real(r.det);
  if (!det.isEmpty()) last += QStringLiteral(",  ") + LineTextEq(IMatInv, 8) + det;
  lines << last;
  return lines;
}

// Function-local statics, so each language page is registered on the first call only.
void RegisterMatInvTexts() {
  static const TextPageRegistration de{IMatInv, TextLanguage::German, kMatInvDe};
  static const TextPageRegistration en{IMatInv, TextLanguage::English, kMatInvEn};
  static const TextPageRegistration fr{IMatInv, TextLanguage::French, kMatInvFr};
}

}  // namespace zw
