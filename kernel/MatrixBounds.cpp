#include "kernel/MatrixBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "kernel/CalcFailure.h"
#include "kernel/Interval.h"
#include "kernel/PowersOfTen.h"
#include "kernel/WideInterval.h"
#include "kernel/WideMatrix.h"

namespace zw {

namespace {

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

// ----- ranks below full -----------------------------------------------------

std::optional<KeptRows> KeptRowsOf(const RationalMatrix& a, const Matrix& radius, int rows, int cols, int pivotCols,
                                   double budgetNs) {
  KeptRows kept;
  std::vector<int> exact;
  for (int i = 1; i <= rows; ++i) {
    bool zero = true;
    for (int j = 1; j <= cols && zero; ++j) zero = radius[i][j] == 0;
    (zero ? exact : kept.rows).push_back(i);
  }
  const int m = static_cast<int>(exact.size());
  if (m == 0) return kept;
  // The exact rows as columns: the pivot columns are independent rows.
  RationalMatrix first(pivotCols, m), all(cols, m);
  for (int k = 1; k <= m; ++k)
    for (int j = 1; j <= cols; ++j) {
      const int i = exact[static_cast<std::size_t>(k - 1)];
      if (j <= pivotCols) first.set(j, k, a.numerator(i, j), a.denominator(i, j));
      all.set(j, k, a.numerator(i, j), a.denominator(i, j));
    }
  if (!ExactMayFit(all, m)) return std::nullopt;
  const std::optional<FractionFreeResult> f = FractionFree(first, m, budgetNs);
  const std::optional<FractionFreeResult> g = f ? FractionFree(all, m, budgetNs) : std::nullopt;
  if (!g) return std::nullopt;
  for (const int c : f->pivotColumns) kept.rows.push_back(exact[static_cast<std::size_t>(c - 1)]);
  kept.exactRank = f->rank;
  kept.exactRankAll = g->rank;
  return kept;
}

std::optional<InverseBound> BlockBound(const RationalMatrix& a, const Matrix& radius, const std::vector<int>& rows,
                                       const std::vector<int>& cols, Matrix& R, double budgetNs) {
  const int k = static_cast<int>(rows.size());
  if (k == 0 || k != static_cast<int>(cols.size())) return std::nullopt;
  RationalMatrix block(k, k);
  R = Matrix{};
  for (int i = 1; i <= k; ++i)
    for (int j = 1; j <= k; ++j) {
      const int row = rows[static_cast<std::size_t>(i - 1)], col = cols[static_cast<std::size_t>(j - 1)];
      block.set(i, j, a.numerator(row, col), a.denominator(row, col));
      R[i][j] = radius[row][col];
    }
  if (!ExactMayFitInverse(block)) return std::nullopt;
  const std::optional<ExactInverse> inverse = InvertExactly(block, budgetNs);
  if (!inverse || inverse->rank < k) return std::nullopt;
  Matrix G{};
  for (int i = 1; i <= k; ++i)
    for (int j = 1; j <= k; ++j) G[i][j] = MagnitudeAbove(inverse->inverse->numerator(i, j), inverse->inverse->denominator(i, j));
  InverseBound bound = BoundInverse(G, R, k);
  if (!bound.regular()) return std::nullopt;
  return bound;
}

namespace {

// The rank of every matrix within the radii when only exact rows (or,
// transposed, columns) lower it: rank(centre) of them stay, and their block
// in the centre's pivot columns is regular for every matrix within.
std::optional<int> rankThroughExactLines(const RationalMatrix& centre, const Matrix& radius, int rank, double budgetNs) {
  const int n = centre.rows();
  for (bool transposed : {false, true}) {
    RationalMatrix a(n, n);
    Matrix R{};
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) {
        const int p = transposed ? j : i, q = transposed ? i : j;
        a.set(i, j, centre.numerator(p, q), centre.denominator(p, q));
        R[i][j] = radius[p][q];
      }
    const std::optional<KeptRows> kept = KeptRowsOf(a, R, n, n, n, budgetNs);
    if (!kept || static_cast<int>(kept->rows.size()) != rank) continue;
    RationalMatrix rows(rank, n);
    for (int i = 1; i <= rank; ++i)
      for (int j = 1; j <= n; ++j) {
        const int row = kept->rows[static_cast<std::size_t>(i - 1)];
        rows.set(i, j, a.numerator(row, j), a.denominator(row, j));
      }
    if (!ExactMayFit(rows, n)) continue;
    const std::optional<FractionFreeResult> f = FractionFree(rows, n, budgetNs);
    Matrix blockRadius{};
    if (f && f->rank == rank && BlockBound(a, R, kept->rows, f->pivotColumns, blockRadius, budgetNs)) return rank;
  }
  return std::nullopt;
}

}  // namespace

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
  // The cells to 168 bits (their rounding joins the radii), the sums'
  // rounding bounded.
  Matrix rx = ra, ry = rb, rounding{};
  const WideMatrix x = WideCells(a, rx), y = WideCells(b, ry);
  WideMatrix p;
  WideProduct(x, y, p, rounding);
  c = p.Exact();
  ProductRadius(x.Exact(), rx, y.Exact(), ry, rc);
  for (int i = 1; i <= c.rows(); ++i)
    for (int j = 1; j <= c.cols(); ++j) rc[i][j] = Above(rc[i][j] + rounding[i][j]);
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
  // (residuals: each column's bound of |e_j − A~·x~|, none when exact.)
  const auto columns = [&](const Matrix& R, const RationalMatrix& inv, const Matrix* residuals) {
    for (int j = 1; j <= n; ++j) {
      Vektor absX{}, residual{}, error{};
      for (int i = 1; i <= n; ++i) {
        absX[i] = MagnitudeAbove(inv.numerator(i, j), inv.denominator(i, j));
        if (residuals) residual[i] = (*residuals)[i][j];
      }
      BoundSolution(r.bound, R, absX, zero, residual, error);
      for (int i = 1; i <= n; ++i) r.inverseRadius[i][j] = error[i];
    }
  };
  // With radii the exact elimination starts only where its estimate, from
  // the bits of the rationals it eliminates (a term's 40 digits are some 133
  // bits), fits the budget: past it the wide inverse costs the time of
  // floats. Exact cells start up to the start limit (the estimate's Hadamard
  // bound is far above Hilbert-type minors); the run stops at the budget. A
  // run that stopped has spent the budget.
  const bool start = exactCells ? ExactMayFitInverse(centre) : FractionFreeCost(WithIdentity(centre), n) <= budgetNs;
  std::optional<ExactInverse> e = start ? InvertExactly(centre, budgetNs) : std::nullopt;
  if (start && !e) r.cost = budgetNs;
  if (e) {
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
      if (singularOnExactCells(centre, radius, budgetNs - e->cost)) {
        r.regularity = Regularity::Singular;
        if (const std::optional<int> rank = rankThroughExactLines(centre, radius, e->rank, budgetNs - e->cost)) {
          r.rank = *rank;
          r.rankKnown = true;
        }
      }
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
  // The verified inverse of the cells taken to 168 bits, whose rounding
  // joins the radii.
  Matrix R = radius;
  const WideMatrix W = WideCells(centre, R);
  std::optional<WideInverse> w = VerifiedWideInverse(W, n);
  if (!w) return r;
  r.bound = BoundInverse(w->G, R, n);
  if (!r.bound.regular()) return r;
  r.regularity = Regularity::Regular;
  r.rank = n;
  r.rankKnown = true;
  r.inverse = w->C.Exact();
  columns(R, r.inverse, &w->residual);
  r.det = ExactOfWide(w->det);
  r.detSpread = std::isfinite(w->detSpread) ? Above((1 + w->detSpread) * (1 + DeterminantSpread(r.bound)) - 1)
                                            : Infinity;
  return r;
}

// ----- the digits every value within a radius shares ---------------------

CertainText CertainDigits(const Rational& centre, Extended radius, int digits, RationalFormat format) {
  if (radius == 0) return {format(digits, centre), digits};
  if (!std::isfinite(radius)) return {};
  const Rational r = ExactOf(radius);
  // About −log10(2r/|c|) digits are certain: start one above that.
  const Extended c = std::fabs(NearestExtended(centre));
  const Extended estimate = std::floor(std::log10(c / (2 * radius))) + 2;
  return CertainDigitsBetween(centre - r, centre + r, digits, static_cast<int>(std::clamp<Extended>(estimate, 1, digits)),
                              format);
}

CertainText CertainDigitsBetween(const Rational& lo, const Rational& hi, int digits, int from, RationalFormat format) {
  // Equality by numerator and denominator (both in lowest terms): the
  // rationals' own comparison divides their numbers again and again, far
  // dearer than the digits themselves.
  if (numerator(lo) == numerator(hi) && denominator(lo) == denominator(hi)) return {format(digits, lo), digits};
  if (lo.sign() <= 0 && hi.sign() >= 0) return {};
  for (int k = std::clamp(from, 1, digits); k >= 1; --k) {
    std::u16string a = format(k, lo);
    if (a == format(k, hi)) return {std::move(a), k};
  }
  return {};
}

CertainText CertainDigitsOf(const WideInterval& v, int digits, RationalFormat format) {
  if (!v.finite()) return {};
  // An end far outside the range of bounded numbers is an exact value of up
  // to a gigabit (MPFR's exponents reach 2^(2^30)): a value wholly beyond
  // it is out of range, one that may lie either side has no digit certain.
  if (BeyondBoundedRange(v)) throw CalcFailure(msg::OutOfRange);
  if (!WithinBoundedRange(v)) return {};
  if (v.isPoint()) return {format(digits, ExactOfWide(v.lo)), digits};
  if (v.holdsZero()) return {};
  // The width relative to the magnitude, 10^-d: about d digits are certain.
  WideReal w(64), m(64);
  mpfr_sub(w.get(), v.hi.get(), v.lo.get(), MPFR_RNDU);
  mpfr_abs(m.get(), v.lo.get(), MPFR_RNDD);
  mpfr_div(w.get(), w.get(), m.get(), MPFR_RNDU);
  mpfr_log10(w.get(), w.get(), MPFR_RNDU);
  const double d = mpfr_get_d(w.get(), MPFR_RNDU);
  const int from = std::isfinite(d) ? static_cast<int>(std::clamp(std::floor(-d) + 2, 1.0, double(digits))) : digits;
  // The ends to 128 bits, outward: as good for 18 digits, and their exact
  // values far shorter than those of thousands of bits.
  WideReal lo(128), hi(128);
  mpfr_set(lo.get(), v.lo.get(), MPFR_RNDD);
  mpfr_set(hi.get(), v.hi.get(), MPFR_RNDU);
  return CertainDigitsBetween(ExactOfWide(lo), ExactOfWide(hi), digits, from, format);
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
    texts[i] = std::u16string(1, u'0');  // not u"0": GCC 12 at -O2 warns falsely of an overlapping copy
  }
  return texts;
}

}  // namespace zw
