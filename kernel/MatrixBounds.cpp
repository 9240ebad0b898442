#include "kernel/MatrixBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kernel/CalcFailure.h"
#include "kernel/Interval.h"
#include "kernel/Matrix.h"
#include "kernel/PowersOfTen.h"

namespace zw {

namespace {

constexpr Extended kUnit = 0x1p-64L;  // the rounding of an extended real, relative

// p / q for p ≥ 0, q > 0, rounded up.
Extended quotientAbove(Extended p, Extended q) { return NextAbove(p / q); }

bool anyNonZero(const Matrix& m, int rows, int cols) {
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j)
      if (m[i][j] != 0) return true;
  return false;
}

}  // namespace

Extended MagnitudeAbove(const BigInteger& num, const BigInteger& den) {
  if (num == 0) return 0;
  const Extended v = std::fabs(NearestExtended(num, den));
  return NextAbove(v);
}

Extended Above(Extended x) {
  if (std::isnan(x)) return Infinity;
  if (!(x > 0)) return 0;
  return NextAbove(x * (1 + 0x1p-56L));
}

// ----- the perturbation bounds ---------------------------------------------

InverseBound BoundInverse(const Matrix& G, const Matrix& R, int n) {
  InverseBound b;
  b.n = n;
  b.G = G;
  for (int i = 1; i <= n; ++i) {
    Extended sum = 0;
    for (int j = 1; j <= n; ++j) {
      Extended s = 0;
      // (An entry of A~⁻¹ that is exactly 0 takes nothing of Δ, however
      // large the radius: 0·∞ counts 0.)
      for (int k = 1; k <= n; ++k)
        if (R[k][j] != 0 && G[i][k] != 0) s += G[i][k] * R[k][j];
      b.GR[i][j] = Above(s);
      sum += b.GR[i][j];
    }
    b.rowSum[i] = Above(sum);
    b.rho = std::max(b.rho, b.rowSum[i]);
  }
  if (!(b.rho >= 0) || !std::isfinite(b.rho)) b.rho = Infinity;
  return b;
}

void BoundSolution(const InverseBound& bound, const Matrix& R, const Vektor& absX, const Vektor& rb,
                   const Vektor& residual, Vektor& error) {
  const int n = bound.n;
  // e ≤ u + G·R·e with u = G·(rb + residual + R·|x~|), so ‖e‖ ≤ ‖u‖/(1 − ρ)
  // and e ≤ u + (G·R·1)·‖e‖.
  Vektor v{}, u{};
  for (int k = 1; k <= n; ++k) {
    Extended s = rb[k] + residual[k];
    for (int j = 1; j <= n; ++j)
      if (R[k][j] != 0 && absX[j] != 0) s += R[k][j] * absX[j];
    v[k] = Above(s);
  }
  Extended largest = 0;
  for (int i = 1; i <= n; ++i) {
    Extended s = 0;
    for (int k = 1; k <= n; ++k)
      if (v[k] != 0 && bound.G[i][k] != 0) s += bound.G[i][k] * v[k];
    u[i] = Above(s);
    largest = std::max(largest, u[i]);
  }
  const Extended norm = bound.rho == 0 ? largest : quotientAbove(largest, NextBelow(1 - bound.rho));
  for (int i = 1; i <= n; ++i)
    error[i] = Above(u[i] + (bound.rowSum[i] == 0 ? 0 : bound.rowSum[i] * norm));
}

Extended DeterminantSpread(const InverseBound& bound) {
  Extended trace = 0, total = 0;
  for (int i = 1; i <= bound.n; ++i) {
    trace += bound.GR[i][i];
    for (int j = 1; j <= bound.n; ++j) total += bound.GR[i][j];
  }
  trace = Above(trace);
  total = Above(total);
  if (total == 0) return 0;
  // e^t − 1 − t, with a margin for the cancellation of small t.
  const Extended higher = std::expm1(total) - total + total * 0x1p-60L;
  return Above(trace + std::max<Extended>(higher, 0));
}

void ResidualAbove(const Matrix& X, int n, const Vektor& x, const Vektor& b, Vektor& residual) {
  for (int i = 1; i <= n; ++i) {
    Extended terms = std::fabs(b[i]);
    for (int k = 1; k <= n; ++k) terms += std::fabs(X[i][k] * x[k]);
    const Extended r = RefinementResidual(b[i], &X[i][1], &x[1], n);
    residual[i] = Above(std::fabs(r) * (1 + 0x1p-62L) + ResidualRounding * Above(terms));
  }
}

bool VerifiedInverse(const Matrix& X, int n, Matrix& C, Matrix& G) {
  try {
    MatrixInverse(X, n, C);
  } catch (const CalcFailure&) {
    return false;
  }
  // One refinement by the residual E = I − X·C in twice the precision:
  // C += C·E.
  Matrix E{};
  Vektor column{};
  for (int j = 1; j <= n; ++j) {
    for (int k = 1; k <= n; ++k) column[k] = C[k][j];
    for (int i = 1; i <= n; ++i) E[i][j] = RefinementResidual(i == j ? 1 : 0, &X[i][1], &column[1], n);
  }
  Matrix correction{};
  MatrixMultiply(C, E, n, n, n, correction);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      C[i][j] += correction[i][j];
      if (!std::isfinite(C[i][j])) return false;
    }
  // Both residuals, bounded: right, I − X·C, and left, I − C·X. With the
  // right one X⁻¹ − C = C·E·(I − E)⁻¹, whose entry (i, j) is at most the
  // largest |C| of row i times β₁/(1 − β₁) (β₁ = ‖E‖₁); with the left one
  // X⁻¹ − C = (I − F)⁻¹·F·C, at most the largest |C| of column j times
  // β∞/(1 − β∞). Each suits other scales (rows of X in their own powers of
  // ten make the columns of X⁻¹ so): the smaller bound of each entry holds.
  Matrix right{}, left{};
  Vektor unit{}, colX{}, r{};
  for (int j = 1; j <= n; ++j) {
    for (int k = 1; k <= n; ++k) {
      column[k] = C[k][j];
      colX[k] = X[k][j];
      unit[k] = k == j ? 1 : 0;
    }
    ResidualAbove(X, n, column, unit, r);
    for (int i = 1; i <= n; ++i) right[i][j] = r[i];
    ResidualAbove(C, n, colX, unit, r);
    for (int i = 1; i <= n; ++i) left[i][j] = r[i];
  }
  Extended beta1 = 0, betaInf = 0;
  for (int k = 1; k <= n; ++k) {
    Extended columnSum = 0, rowSum = 0;
    for (int l = 1; l <= n; ++l) {
      columnSum += right[l][k];
      rowSum += left[k][l];
    }
    beta1 = std::max(beta1, Above(columnSum));
    betaInf = std::max(betaInf, Above(rowSum));
  }
  const bool byRows = beta1 < 0.5L, byColumns = betaInf < 0.5L;
  if (!byRows && !byColumns) return false;
  const Extended f1 = byRows ? quotientAbove(beta1, NextBelow(1 - beta1)) : 0;
  const Extended fInf = byColumns ? quotientAbove(betaInf, NextBelow(1 - betaInf)) : 0;
  Vektor rowMax{}, colMax{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      rowMax[i] = std::max(rowMax[i], std::fabs(C[i][j]));
      colMax[j] = std::max(colMax[j], std::fabs(C[i][j]));
    }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const Extended a = byRows ? rowMax[i] * f1 : Infinity, b = byColumns ? colMax[j] * fInf : Infinity;
      G[i][j] = Above(std::fabs(C[i][j]) + std::min(a, b));
    }
  return true;
}

bool FloatDeterminant(const Matrix& X, int n, const Matrix& G, Extended& det, Extended& spread) {
  // P·(X + ΔX) = L·U, |ΔX| ≤ γn·Pᵀ|L|·|U| (the classic backward error of
  // elimination).
  Matrix U = X, L{};
  std::vector<int> row(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) row[static_cast<std::size_t>(i)] = i;
  Extended product = 1;
  for (int k = 1; k <= n; ++k) {
    int p = k;
    for (int i = k + 1; i <= n; ++i)
      if (std::fabs(U[i][k]) > std::fabs(U[p][k])) p = i;
    if (U[p][k] == 0) return false;
    if (p != k) {
      std::swap(U[p], U[k]);
      std::swap(L[p], L[k]);
      std::swap(row[static_cast<std::size_t>(p)], row[static_cast<std::size_t>(k)]);
      product = -product;
    }
    L[k][k] = 1;
    for (int i = k + 1; i <= n; ++i) {
      const Extended f = U[i][k] / U[k][k];
      L[i][k] = f;
      U[i][k] = 0;
      for (int j = k + 1; j <= n; ++j) U[i][j] -= f * U[k][j];
    }
    product *= U[k][k];
  }
  if (!std::isfinite(product) || product == 0) return false;
  const Extended gamma = quotientAbove(n * kUnit, NextBelow(1 - n * kUnit));
  Matrix Rlu{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      Extended s = 0;
      for (int k = 1; k <= std::min(i, j); ++k) s += std::fabs(L[i][k]) * std::fabs(U[k][j]);
      Rlu[row[static_cast<std::size_t>(i)]][j] = Above(gamma * Above(s));
    }
  const Extended lu = DeterminantSpread(BoundInverse(G, Rlu, n));
  const Extended rounding = Above((n + 1) * kUnit);
  if (!(lu + rounding < 0.5L)) return false;
  det = product;
  spread = Above(quotientAbove(1, NextBelow(NextBelow(1 - lu) * NextBelow(1 - rounding))) - 1);
  return std::isfinite(spread);
}

// ----- what is proven of a square matrix ----------------------------------

void ProductRadius(const RationalMatrix& a, const Matrix& ra, const RationalMatrix& b, const Matrix& rb, Matrix& out) {
  const int rows = a.rows(), inner = a.cols(), cols = b.cols();
  out = Matrix{};
  const bool left = anyNonZero(ra, rows, inner), right = anyNonZero(rb, inner, cols);
  if (!left && !right) return;
  Matrix absA{}, absB{};
  for (int i = 1; i <= rows; ++i)
    for (int k = 1; k <= inner; ++k) absA[i][k] = right ? MagnitudeAbove(a.numerator(i, k), a.denominator(i, k)) : 0;
  for (int k = 1; k <= inner; ++k)
    for (int j = 1; j <= cols; ++j) absB[k][j] = left ? MagnitudeAbove(b.numerator(k, j), b.denominator(k, j)) : 0;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      Extended s = 0;
      for (int k = 1; k <= inner; ++k) s += absA[i][k] * rb[k][j] + ra[i][k] * (absB[k][j] + rb[k][j]);
      out[i][j] = Above(s);
    }
}

void FloatProductBounded(const RationalMatrix& a, const Matrix& ra, const RationalMatrix& b, const Matrix& rb,
                         RationalMatrix& c, Matrix& rc) {
  const int rows = a.rows(), inner = a.cols(), cols = b.cols();
  const Matrix x = a.Nearest(), y = b.Nearest();
  // The radii of the extended reals: the centres' and their rounding.
  Matrix rx{}, ry{};
  for (int i = 1; i <= rows; ++i)
    for (int k = 1; k <= inner; ++k)
      rx[i][k] = Above(ra[i][k] + (ExactOf(x[i][k]) == a(i, k) ? 0 : std::fabs(x[i][k]) * kUnit));
  for (int k = 1; k <= inner; ++k)
    for (int j = 1; j <= cols; ++j)
      ry[k][j] = Above(rb[k][j] + (ExactOf(y[k][j]) == b(k, j) ? 0 : std::fabs(y[k][j]) * kUnit));
  Matrix p{};
  MatrixMultiply(x, y, rows, inner, cols, p);
  c = RationalMatrix::Of(p, rows, cols);
  const RationalMatrix xr = RationalMatrix::Of(x, rows, inner), yr = RationalMatrix::Of(y, inner, cols);
  ProductRadius(xr, rx, yr, ry, rc);
  // The sums' own rounding: inner roundings of the largest partial sum.
  const Extended gamma = Above((inner + 1) * kUnit);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      Extended s = 0;
      for (int k = 1; k <= inner; ++k) s += std::fabs(x[i][k] * y[k][j]);
      rc[i][j] = Above(rc[i][j] + gamma * s);
    }
}

namespace {

// Whether the centre has a null vector of its columns (or rows) whose radii
// are all 0: the columns (rows) of exact cells alone are dependent.
bool singularOnExactCells(const RationalMatrix& centre, const Matrix& radius, double budgetNs) {
  const int n = centre.rows();
  for (bool columns : {true, false}) {
    std::vector<int> exact;
    for (int k = 1; k <= n; ++k) {
      bool zero = true;
      for (int l = 1; l <= n && zero; ++l) zero = (columns ? radius[l][k] : radius[k][l]) == 0;
      if (zero) exact.push_back(k);
    }
    if (exact.empty()) continue;
    const int m = static_cast<int>(exact.size());
    // As columns of a matrix whose rank is found by elimination.
    RationalMatrix sub(n, m);
    for (int l = 1; l <= n; ++l)
      for (int c = 1; c <= m; ++c) {
        const int k = exact[static_cast<std::size_t>(c - 1)];
        const int i = columns ? l : k, j = columns ? k : l;
        sub.set(l, c, centre.numerator(i, j), centre.denominator(i, j));
      }
    if (!ExactMayFit(sub, m)) continue;
    const std::optional<FractionFreeResult> r = FractionFree(sub, m, budgetNs);
    if (r && r->rank < m) return true;
  }
  return false;
}

}  // namespace

BoundedInverse InvertBounded(const RationalMatrix& centre, const Matrix& radius, double budgetNs) {
  const int n = centre.rows();
  BoundedInverse r;
  const bool exactCells = !anyNonZero(radius, n, n);
  Vektor zero{};
  // The columns of the inverse (the solutions of A·x = e_j) with their bounds.
  const auto columns = [&](const Matrix& R, const RationalMatrix& inv, const Matrix* X) {
    for (int j = 1; j <= n; ++j) {
      Vektor absX{}, residual{}, error{}, x{}, unit{};
      for (int i = 1; i <= n; ++i) {
        absX[i] = MagnitudeAbove(inv.numerator(i, j), inv.denominator(i, j));
        x[i] = NearestExtended(inv.numerator(i, j), inv.denominator(i, j));
        unit[i] = i == j ? 1 : 0;
      }
      if (X) ResidualAbove(*X, n, x, unit, residual);
      BoundSolution(r.bound, R, absX, zero, residual, error);
      for (int i = 1; i <= n; ++i) r.inverseRadius[i][j] = error[i];
    }
  };
  if (ExactMayFitInverse(centre))
    if (std::optional<ExactInverse> e = InvertExactly(centre, budgetNs)) {
      r.cost = e->cost;
      if (exactCells) {
        r.exact = true;
        r.rankKnown = true;
        r.rank = e->rank;
        r.det = e->determinant;
        r.regularity = e->rank == n ? Regularity::Regular : Regularity::Singular;
        if (e->inverse) r.inverse = std::move(*e->inverse);
        return r;
      }
      if (e->rank < n) {
        // Open, unless the exact cells alone make it singular: the radii
        // may give it full rank.
        if (singularOnExactCells(centre, radius, budgetNs - e->cost)) r.regularity = Regularity::Singular;
        return r;
      }
      Matrix G{};
      for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) G[i][j] = MagnitudeAbove(e->inverse->numerator(i, j), e->inverse->denominator(i, j));
      r.bound = BoundInverse(G, radius, n);
      if (!r.bound.regular()) return r;
      r.regularity = Regularity::Regular;
      r.rank = n;
      r.rankKnown = true;
      r.det = e->determinant;
      r.detSpread = DeterminantSpread(r.bound);
      r.inverse = std::move(*e->inverse);
      columns(radius, r.inverse, nullptr);
      return r;
    }
  // The verified inverse of the nearest extended reals, whose rounding joins
  // the radii.
  const Matrix X = centre.Nearest();
  Matrix R{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const bool same = ExactOf(X[i][j]) == centre(i, j);
      R[i][j] = Above(radius[i][j] + (same ? 0 : std::fabs(X[i][j]) * kUnit));
    }
  Matrix C{}, G{};
  if (!VerifiedInverse(X, n, C, G)) return r;
  r.bound = BoundInverse(G, R, n);
  if (!r.bound.regular()) return r;
  r.regularity = Regularity::Regular;
  r.rank = n;
  r.rankKnown = true;
  r.inverse = RationalMatrix::Of(C, n, n);
  columns(R, r.inverse, &X);
  Extended det = 0, computed = 0;
  if (FloatDeterminant(X, n, G, det, computed)) {
    r.det = ExactOf(det);
    r.detSpread = Above((1 + computed) * (1 + DeterminantSpread(r.bound)) - 1);
  } else {
    r.detSpread = Infinity;
  }
  return r;
}

// ----- the digits every value within a radius shares ---------------------

CertainText CertainDigits(const Rational& centre, Extended radius, int digits, RationalFormat format) {
  if (radius == 0) return {format(digits, centre), digits};
  if (!std::isfinite(radius)) return {};
  const Rational r = ExactOf(radius);
  const Rational lo = centre - r, hi = centre + r;
  if (lo <= 0 && hi >= 0) return {};
  // About −log10(2r/|c|) digits are certain: start one above that.
  const Extended c = std::fabs(NearestExtended(centre));
  const Extended estimate = std::floor(std::log10(c / (2 * radius))) + 2;
  int k = static_cast<int>(std::clamp<Extended>(estimate, 1, digits));
  for (; k >= 1; --k) {
    std::u16string a = format(k, lo);
    if (a == format(k, hi)) return {std::move(a), k};
  }
  return {};
}

std::optional<std::vector<std::u16string>> CertainTexts(const std::vector<Rational>& centres,
                                                        const std::vector<Extended>& radii, int digits,
                                                        RationalFormat format) {
  const std::size_t count = centres.size();
  std::vector<std::u16string> texts(count);
  std::vector<int> shown(count, 0);
  std::vector<Extended> magnitude(count);
  Extended zeroScale = 0, largest = -1;
  for (std::size_t i = 0; i < count; ++i) {
    CertainText t = CertainDigits(centres[i], radii[i], digits, format);
    magnitude[i] = std::fabs(NearestExtended(centres[i]));
    shown[i] = t.digits;
    texts[i] = std::move(t.text);
    if (shown[i] > 0 && magnitude[i] > largest) {
      largest = magnitude[i];
      // Half a unit of its last digit shown (of the power of ten below it,
      // so never more).
      if (largest == 0) {
        zeroScale = 0;
      } else {
        zeroScale = 0.5L * NearestPowerOfTen(DecadeOf(largest) - (shown[i] - 1));
      }
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (shown[i] > 0) continue;
    if (!(Above(magnitude[i] + radii[i]) <= zeroScale)) return std::nullopt;
    texts[i] = u"0";
  }
  return texts;
}

}  // namespace zw
