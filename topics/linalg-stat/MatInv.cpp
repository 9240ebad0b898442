#include "topics/linalg-stat/MatInv.h"

#include <cmath>
#include <vector>

#include "kernel/Format.h"
#include "kernel/Matrix.h"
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

QString real(Extended x) { return QString::fromStdU16String(FormatRealVisible(8, x)); }

// Half a unit of the last of `digits` significant digits of v > 0.
Extended halfUnit(Extended v, int digits) { return 0.5L * std::pow(10.0L, std::floor(std::log10(v)) - (digits - 1)); }

// The inverse X of A refined once with the residual I − A·X in twice the
// precision, and how far its digits can be trusted: the error of an entry
// is at most about (|X|·(|R| + δ·|A|·|X|))_ij, R the residual of the refined
// X, δ how far the cells may lie from the typed values (0 when they are
// them) plus the residual's own rounding, doubled for the approximate X. An
// entry within its bound of 0, where the bound is below the last shown digit
// of the largest entry, is 0. r.uncertain: an entry of the memo's eight
// digits is not certain; r.copyable: every one of the copy's fifteen is.
void refineInverse(const Matrix& A, int n, Extended cellRounding, MatInvResult& r) {
  Matrix& X = r.inverse;
  const auto residual = [&](Matrix& R) {
    std::vector<Extended> column(static_cast<std::size_t>(n));
    for (int j = 1; j <= n; ++j) {
      for (int k = 1; k <= n; ++k) column[static_cast<std::size_t>(k - 1)] = X[k][j];
      for (int i = 1; i <= n; ++i) R[i][j] = RefinementResidual(i == j ? 1 : 0, &A[i][1], column.data(), n);
    }
  };
  Matrix R{};
  residual(R);
  Matrix correction{};
  MatrixMultiply(X, R, n, n, n, correction);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) X[i][j] += correction[i][j];
  residual(R);
  Matrix absX{}, slack{};
  Extended largest = 0;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      absX[i][j] = std::fabs(X[i][j]);
      largest = std::max(largest, absX[i][j]);
    }
  Matrix absA{}, AX{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) absA[i][j] = std::fabs(A[i][j]);
  MatrixMultiply(absA, absX, n, n, n, AX);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j)
      slack[i][j] = std::fabs(R[i][j]) + (cellRounding + ResidualRounding) * AX[i][j] + (i == j ? ResidualRounding : 0);
  Matrix bound{};
  MatrixMultiply(absX, slack, n, n, n, bound);
  r.uncertain = false;
  r.copyable = true;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const Extended e = 2 * bound[i][j], v = absX[i][j];
      if (!std::isfinite(e) || !std::isfinite(v)) {
        r.uncertain = true;
        r.copyable = false;
        continue;
      }
      if (v <= e) {
        if (e > halfUnit(largest, 8)) r.uncertain = true;
        if (e > halfUnit(largest, 15)) r.copyable = false;
        X[i][j] = 0;
        continue;
      }
      if (e > halfUnit(v, 8)) r.uncertain = true;
      if (e > halfUnit(v, 15)) r.copyable = false;
    }
  if (r.uncertain) r.copyable = false;
}

MatInvResult inReals(const Matrix& a, int n, Extended cellRounding) {
  MatInvResult r;
  MatrixRankDet(a, n, r.rank, r.det);
  r.invertible = r.rank == n;
  if (r.invertible) {
    MatrixInverse(a, n, r.inverse);
    refineInverse(a, n, cellRounding, r);
  }
  return r;
}

}  // namespace

MatInvResult ComputeMatInv(const MatrixReading& a, int n) {
  const RationalMatrix* exact = a.exactOf(n, n);
  // The cells are approximations: irrational terms, or rationals whose exact
  // path would take too long.
  if (!exact || !ExactMayFitInverse(*exact)) return inReals(a.x, n, FloatCellRounding);
  std::optional<ExactInverse> inverted = InvertExactly(*exact);
  if (!inverted) return inReals(a.x, n, FloatCellRounding);
  ExactInverse& e = *inverted;
  MatInvResult r;
  r.exact = true;
  r.rank = e.rank;
  r.invertible = e.rank == n;
  r.exactDet = e.determinant;
  r.det = NearestExtended(e.determinant);
  if (e.inverse) {
    r.inverse = e.inverse->Nearest();
    r.exactInverse = std::move(e.inverse);
  }
  return r;
}

MatInvResult ComputeMatInv(const Matrix& a, int n) { return inReals(a, n, 0); }

QStringList MatInvMemoLines(const Matrix& a, int n, const MatInvResult& r) {
  return MatInvMemoLines(MatrixReading{a, std::nullopt}, n, r);
}

QStringList MatInvMemoLines(const MatrixReading& a, int n, const MatInvResult& r) {
  QStringList lines{QString(), LineTextColon(IMatInv, 3), QString()};
  lines << MatrixMemoLines(a.x, a.exactOf(n, n), n, n) << QString();
  if (r.invertible && r.uncertain) {
    lines << GetMessageText(6);
  } else if (r.invertible) {
    lines << LineTextColon(IMatInv, 4) << QString()
          << MatrixMemoLines(r.inverse, r.exactInverse ? &*r.exactInverse : nullptr, n, n) << QString();
  } else {
    lines << GetText(IMatInv, 5);
  }
  const QString det = r.exact ? QString::fromStdU16String(FormatReal(8, r.exactDet)) : real(r.det);
  lines << LineTextEq(IMatInv, 6) + real(n) + QStringLiteral(",  ") + LineTextEq(IMatInv, 7) + real(r.rank) +
               QStringLiteral(",  ") + LineTextEq(IMatInv, 8) + det;
  return lines;
}

void RegisterMatInvTexts() {
  static const TextPageRegistration de{IMatInv, TextLanguage::German, kMatInvDe};
  static const TextPageRegistration en{IMatInv, TextLanguage::English, kMatInvEn};
  static const TextPageRegistration fr{IMatInv, TextLanguage::French, kMatInvFr};
}

}  // namespace zw
