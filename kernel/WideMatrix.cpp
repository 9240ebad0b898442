/*
 * Does the wide linear algebra with every rounding bounded. Cells are taken from rationals, and
 * their conversion error is added to the radii. An inverse is found by LU with partial pivoting
 * and then proven by bounding both residuals, I − W·C and I − C·W. Products and refined solves
 * report a bound on their own rounding. Each bound is γ(k) for the number of products summed,
 * times the sum of their magnitudes, rounded up as an extended real.
 */
#include "kernel/WideMatrix.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "kernel/Interval.h"
#include "kernel/MatrixBounds.h"

namespace zw {

namespace {

// WideRounding() as an extended real.
constexpr Extended kWideUnit = 0x1p-160L;

// γ(k), rounded up.
Extended dotRounding(int k) { return Above(k * kWideUnit / (1 - k * kWideUnit)); }

// δ − Σ a(i, k)·b(k, j) over k = 1..inner, and a bound of its magnitude:
// what it computes plus the rounding of its inner + 1 terms.
Extended residualAbove(const WideMatrix& a, const Matrix& absA, const WideMatrix& b, const Matrix& absB, int i, int j,
                       int inner, const Wide& delta) {
  // s starts at δ and |δ| joins the terms, so the sum counts inner + 1 terms for γ; the bound is
  // |computed s| plus that rounding.
  Wide s = delta;
  Extended terms = WideMagnitudeAbove(delta);
  for (int k = 1; k <= inner; ++k) {
    s -= a(i, k) * b(k, j);
    terms += absA[i][k] * absB[k][j];
  }
  return Above(WideMagnitudeAbove(s) + dotRounding(inner + 1) * Above(terms));
}

}  // namespace

WideMatrix::WideMatrix(int rows, int cols)
    : rows_(rows), cols_(cols), a_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols)) {}

RationalMatrix WideMatrix::Exact() const {
  RationalMatrix m(rows_, cols_);
  for (int i = 1; i <= rows_; ++i)
    for (int j = 1; j <= cols_; ++j) m.set(i, j, ExactOfWide((*this)(i, j)));
  return m;
}

Matrix WideMatrix::MagnitudesAbove() const {
  Matrix m{};
  for (int i = 1; i <= rows_; ++i)
    for (int j = 1; j <= cols_; ++j) m[i][j] = WideMagnitudeAbove((*this)(i, j));
  return m;
}

Extended WideMagnitudeAbove(const Wide& w) {
  // Zero converts exactly; a finite nonzero value moves one extended step above its converted
  // magnitude, which covers the conversion's rounding in either direction.
  if (w == 0) return 0;
  if (!boost::multiprecision::isfinite(w)) return Infinity;
  return NextAbove(std::fabs(w.convert_to<Extended>()));
}

WideMatrix WideCells(const RationalMatrix& centre, Matrix& radius) {
  const int rows = centre.rows(), cols = centre.cols();
  WideMatrix w(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      const BigInteger& num = centre.numerator(i, j);
      const BigInteger& den = centre.denominator(i, j);
      w(i, j) = WideOf(num, den);
      // taken is the Wide's exact value, and cross-multiplying compares it with num/den without
      // reducing either. Where they differ (1/3, but not 1/2), the radius grows by |w|·2^-160, a
      // bound of that rounding.
      const Rational taken = ExactOfWide(w(i, j));
      if (numerator(taken) * den != num * denominator(taken))
        radius[i][j] = Above(radius[i][j] + WideMagnitudeAbove(w(i, j)) * kWideUnit);
    }
  return w;
}

std::optional<WideInverse> VerifiedWideInverse(const WideMatrix& W, int n) {
  // P·W = L·U by partial pivoting: L (unit diagonal) below the diagonal of
  // LU, U on and above it; row k of LU is row[k] of W.
  WideMatrix LU(n, n);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) LU(i, j) = W(i, j);
  std::vector<int> row(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) row[static_cast<std::size_t>(i)] = i;
  bool odd = false;
  for (int k = 1; k <= n; ++k) {
    // Partial pivoting takes the row with the largest |entry| in column k; an exact zero there
    // ends the elimination, and nothing is proven.
    int p = k;
    for (int i = k + 1; i <= n; ++i)
      if (abs(LU(i, k)) > abs(LU(p, k))) p = i;
    if (LU(p, k) == 0) return std::nullopt;
    if (p != k) {
      // Whole rows move, carrying the multipliers already stored below the diagonal; row records
      // P, and odd records the parity that gives the determinant its sign.
      for (int j = 1; j <= n; ++j) std::swap(LU(p, j), LU(k, j));
      std::swap(row[static_cast<std::size_t>(p)], row[static_cast<std::size_t>(k)]);
      odd = !odd;
    }
    for (int i = k + 1; i <= n; ++i) {
      const Wide f = LU(i, k) / LU(k, k);
      LU(i, k) = f;
      if (f != 0)
        for (int j = k + 1; j <= n; ++j) LU(i, j) -= f * LU(k, j);
    }
  }
  WideInverse r;
  r.C = WideMatrix(n, n);
  std::vector<Wide> y(static_cast<std::size_t>(n) + 1);
  for (int j = 1; j <= n; ++j) {
    for (int i = 1; i <= n; ++i) {
      // Column j of the inverse: forward substitution with the unit-diagonal L on P·e_j, whose
      // entry i is 1 where row i of LU came from row j of W, then back substitution with U. A
      // result that is not finite gives nothing.
      Wide s = row[static_cast<std::size_t>(i)] == j ? 1 : 0;
      for (int k = 1; k < i; ++k) s -= LU(i, k) * y[static_cast<std::size_t>(k)];
      y[static_cast<std::size_t>(i)] = s;
    }
    for (int i = n; i >= 1; --i) {
      Wide s = y[static_cast<std::size_t>(i)];
      for (int k = i + 1; k <= n; ++k) s -= LU(i, k) * r.C(k, j);
      r.C(i, j) = s / LU(i, i);
      if (!boost::multiprecision::isfinite(r.C(i, j))) return std::nullopt;
    }
  }
  // Both residuals, bounded.
  const Matrix absW = W.MagnitudesAbove(), absC = r.C.MagnitudesAbove();
  Matrix left{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const Wide delta = i == j ? 1 : 0;
      r.residual[i][j] = residualAbove(W, absW, r.C, absC, i, j, n, delta);
      left[i][j] = residualAbove(r.C, absC, W, absW, i, j, n, delta);
    }
  // β₁ is the largest column sum of the bound on |I − W·C| (its 1-norm), and β∞ is the largest row
  // sum of the bound on |I − C·W| (its ∞-norm).
  Extended beta1 = 0, betaInf = 0;
  for (int k = 1; k <= n; ++k) {
    Extended columnSum = 0, rowSum = 0;
    for (int l = 1; l <= n; ++l) {
      columnSum += r.residual[l][k];
      rowSum += left[k][l];
    }
    beta1 = std::max(beta1, Above(columnSum));
    betaInf = std::max(betaInf, Above(rowSum));
  }
  const bool byRows = beta1 < 0.5L, byColumns = betaInf < 0.5L;
  if (!byRows && !byColumns) return std::nullopt;
  // β/(1 − β) is rounded up by taking the denominator down: β = 1/4 gives at least 1/3.
  const Extended f1 = byRows ? NextAbove(beta1 / NextBelow(1 - beta1)) : 0;
  const Extended fInf = byColumns ? NextAbove(betaInf / NextBelow(1 - betaInf)) : 0;
  Vektor rowMax{}, colMax{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      rowMax[i] = std::max(rowMax[i], absC[i][j]);
      colMax[j] = std::max(colMax[j], absC[i][j]);
    }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      // A side whose residual was too large counts as +∞, so min keeps the other side's bound.
      const Extended a = byRows ? rowMax[i] * f1 : Infinity, b = byColumns ? colMax[j] * fInf : Infinity;
      r.G[i][j] = Above(absC[i][j] + std::min(a, b));
    }
  // The determinant: the factors' backward error, bounded through G.
  Wide det = odd ? -1 : 1;
  for (int k = 1; k <= n; ++k) det *= LU(k, k);
  const Extended g = dotRounding(n);
  const Matrix absLU = LU.MagnitudesAbove();
  Matrix Rlu{};
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      Extended s = 0;
      // This is |L|·|U| at (i, j), with L's diagonal as 1 and only k ≤ min(i, j), since L is lower
      // and U is upper. The row goes back through row[], so Rlu bounds |ΔW| in W's own row order.
      for (int k = 1; k <= std::min(i, j); ++k) s += (k == i ? 1 : absLU[i][k]) * absLU[k][j];
      Rlu[row[static_cast<std::size_t>(i)]][j] = Above(g * Above(s));
    }
  const Extended lu = DeterminantSpread(BoundInverse(r.G, Rlu, n));
  const Extended rounding = dotRounding(n + 1);
  r.det = det;
  // With lu = rounding = 0.1 the spread is 1/(0.9·0.9) − 1 ≈ 0.235. A zero or non-finite det, or
  // lu + rounding ≥ 1/2, leaves it at +∞.
  r.detSpread = lu + rounding < 0.5L && boost::multiprecision::isfinite(det) && det != 0
                    ? Above(NextAbove(1 / NextBelow(NextBelow(1 - lu) * NextBelow(1 - rounding))) - 1)
                    : Infinity;
  return r;
}

void SolveWide(const WideMatrix& W, const WideMatrix& C, int n, const std::vector<Wide>& b, std::vector<Wide>& x,
               Vektor& residual) {
  const auto times = [&](const std::vector<Wide>& v, std::vector<Wide>& into) {
    into.assign(static_cast<std::size_t>(n) + 1, Wide(0));
    for (int i = 1; i <= n; ++i)
      for (int k = 1; k <= n; ++k) into[static_cast<std::size_t>(i)] += C(i, k) * v[static_cast<std::size_t>(k)];
  };
  // x = C·b, then r = b − W·x, then x += C·r: one refinement step. The result is copied into a
  // one-column matrix to give the magnitudes its residual bound needs.
  times(b, x);
  std::vector<Wide> r(static_cast<std::size_t>(n) + 1), correction;
  for (int i = 1; i <= n; ++i) {
    Wide s = b[static_cast<std::size_t>(i)];
    for (int k = 1; k <= n; ++k) s -= W(i, k) * x[static_cast<std::size_t>(k)];
    r[static_cast<std::size_t>(i)] = s;
  }
  times(r, correction);
  WideMatrix column(n, 1);
  for (int i = 1; i <= n; ++i) {
    x[static_cast<std::size_t>(i)] += correction[static_cast<std::size_t>(i)];
    column(i, 1) = x[static_cast<std::size_t>(i)];
  }
  const Matrix absW = W.MagnitudesAbove(), absX = column.MagnitudesAbove();
  for (int i = 1; i <= n; ++i)
    residual[i] = residualAbove(W, absW, column, absX, i, 1, n, b[static_cast<std::size_t>(i)]);
}

void WideProduct(const WideMatrix& a, const WideMatrix& b, WideMatrix& c, Matrix& rounding) {
  const int rows = a.rows(), inner = a.cols(), cols = b.cols();
  c = WideMatrix(rows, cols);
  rounding = Matrix{};
  const Matrix absA = a.MagnitudesAbove(), absB = b.MagnitudesAbove();
  // γ(inner) is taken once for every entry, since each entry sums inner products.
  const Extended g = dotRounding(inner);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      Wide s = 0;
      Extended terms = 0;
      for (int k = 1; k <= inner; ++k) {
        s += a(i, k) * b(k, j);
        terms += absA[i][k] * absB[k][j];
      }
      c(i, j) = s;
      rounding[i][j] = Above(g * Above(terms));
    }
}

}  // namespace zw
