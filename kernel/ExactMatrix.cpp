#include "kernel/ExactMatrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>

#include "kernel/CalcFailure.h"
#include "kernel/ExtendedMath.h"

namespace zw {

namespace {

using boost::multiprecision::msb;

// The cost model of Boost's integers, in nanoseconds for numbers of L
// 64-bit limbs: a product about 0.7·L², a division of 2L limbs by L about
// 3.5·L² (a gcd-reduced rational about 60·L² + 500·L, which is why results
// are not reduced), and per entry a few allocations. The constants are an
// upper bound with room: bench/bench_linalg fails when the time of a run
// exceeds half its estimate on the reference machine (another processor
// make took up to 1.7 times as long per limb as the estimate of the first
// model; small numbers, where the allocations dominate, took 1.4 times it
// there already).
constexpr double kLimbProductNs = 3.0;
constexpr double kEntryNs = 300;
constexpr double kLimbBits = 64;

double LimbsOfBits(double bits) { return std::floor(bits / kLimbBits) + 1; }

// One update of an entry: two products of numbers of that many limbs and a
// division of twice that by the previous pivot.
double UpdateCost(double limbs) { return kEntryNs + 4 * kLimbProductNs * limbs * limbs; }
// A result taken: its denominator (a product), its nearest extended real and
// its texts (a division each).
double ResultCost(double limbs) { return kEntryNs + 12 * kLimbProductNs * limbs * limbs; }

BigInteger Abs(const BigInteger& x) { return x < 0 ? BigInteger(-x) : x; }

// num / den as a rational, den ≠ 0 of either sign (cpp_rational refuses a
// negative denominator).
Rational Quotient(const BigInteger& num, const BigInteger& den) {
  if (den < 0) return Rational(BigInteger(-num), BigInteger(-den));
  return Rational(num, den);
}

// Bits of |x| (0 for 0).
double Bits(const BigInteger& x) { return x == 0 ? 0.0 : static_cast<double>(msb(Abs(x))) + 1; }

BigInteger Lcm(const BigInteger& a, const BigInteger& b) {
  if (a == 1 || a == b) return b;
  if (b == 1) return a;
  return a / boost::multiprecision::gcd(a, b) * b;
}

void checkShape(int rows, int cols) {
  if (rows < 0 || cols < 0) throw CalcFailure(msg::InvalidInput, "matrix size");
}

}  // namespace

// ----- RationalMatrix -------------------------------------------------------

RationalMatrix::RationalMatrix(int rows, int cols) : rows_(rows), cols_(cols) {
  checkShape(rows, cols);
  const std::size_t size = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
  num_.assign(size, BigInteger(0));
  den_.assign(size, BigInteger(1));
}

RationalMatrix RationalMatrix::Identity(int n) {
  RationalMatrix m(n, n);
  for (int i = 1; i <= n; ++i) m.set(i, i, Rational(1));
  return m;
}

RationalMatrix RationalMatrix::Of(const Matrix& m, int rows, int cols) {
  rows = std::clamp(rows, 0, VektorSize);
  cols = std::clamp(cols, 0, VektorSize);
  RationalMatrix r(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) r.set(i, j, ExactOf(m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]));
  return r;
}

Rational RationalMatrix::operator()(int i, int j) const { return Rational(numerator(i, j), denominator(i, j)); }

bool RationalMatrix::holds(int i, int j, Extended x) const {
  if (!std::isfinite(x)) return false;
  const Rational e = ExactOf(x);
  return boost::multiprecision::numerator(e) * denominator(i, j) == numerator(i, j) * boost::multiprecision::denominator(e);
}

void RationalMatrix::set(int i, int j, const Rational& v) {
  num_[index(i, j)] = boost::multiprecision::numerator(v);
  den_[index(i, j)] = boost::multiprecision::denominator(v);
}

void RationalMatrix::set(int i, int j, BigInteger num, BigInteger den) {
  if (den == 0) throw CalcFailure(msg::DivisionByZero, "rational entry");
  if (den < 0) {
    num = -num;
    den = -den;
  }
  num_[index(i, j)] = std::move(num);
  den_[index(i, j)] = std::move(den);
}

Matrix RationalMatrix::Nearest() const {
  Matrix m{};
  for (int i = 1; i <= std::min(rows_, VektorSize); ++i)
    for (int j = 1; j <= std::min(cols_, VektorSize); ++j)
      m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = NearestExtended(numerator(i, j), denominator(i, j));
  return m;
}

bool RationalMatrix::operator==(const RationalMatrix& other) const {
  if (rows_ != other.rows_ || cols_ != other.cols_) return false;
  for (std::size_t k = 0; k < num_.size(); ++k)
    if (num_[k] * other.den_[k] != other.num_[k] * den_[k]) return false;
  return true;
}

CellBounds BoundsOf(const MatrixReading& reading, int rows, int cols) {
  CellBounds b;
  if (const RationalMatrix* e = reading.exactOf(rows, cols)) {
    b.centre = *e;
    b.exact = true;
    return b;
  }
  rows = std::clamp(rows, 0, VektorSize);
  cols = std::clamp(cols, 0, VektorSize);
  if (reading.centre && reading.centre->rows() == rows && reading.centre->cols() == cols) {
    b.centre = *reading.centre;
    b.exact = true;
    for (int i = 1; i <= rows; ++i)
      for (int j = 1; j <= cols; ++j) {
        b.radius[i][j] = reading.radius[i][j];
        b.exact = b.exact && b.radius[i][j] == 0;
      }
    return b;
  }
  b.centre = RationalMatrix::Of(reading.x, rows, cols);
  b.exact = true;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      b.radius[i][j] = FloatCellRounding * std::fabs(reading.x[i][j]);
      b.exact = b.exact && b.radius[i][j] == 0;
    }
  return b;
}

Rational TypedVec3::centreAt(int k) const {
  const std::size_t i = static_cast<std::size_t>(k);
  if (exact) return (*exact)[i];
  if (read) return centre[i];
  return ExactOf(k == 0 ? x.x : k == 1 ? x.y : x.z);
}

Extended TypedVec3::radiusAt(int k) const {
  const std::size_t i = static_cast<std::size_t>(k);
  if (exact) return 0;
  if (read) return radius[i];
  return FloatCellRounding * std::fabs(k == 0 ? x.x : k == 1 ? x.y : x.z);
}

RationalMatrix Transposed(const RationalMatrix& a) {
  RationalMatrix t(a.cols(), a.rows());
  for (int i = 1; i <= a.rows(); ++i)
    for (int j = 1; j <= a.cols(); ++j) t.set(j, i, a.numerator(i, j), a.denominator(i, j));
  return t;
}

RationalMatrix Product(const RationalMatrix& a, const RationalMatrix& b) {
  if (a.cols() != b.rows()) throw CalcFailure(msg::InvalidInput, "matrix product");
  // a = diag(1/r)·A', b = B'·diag(1/c) with integer A', B': the sum of each
  // entry runs in integers and is divided once.
  const int n = a.rows(), m = a.cols(), p = b.cols();
  std::vector<BigInteger> rowScale(static_cast<std::size_t>(n), 1), colScale(static_cast<std::size_t>(p), 1);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= m; ++k)
      rowScale[static_cast<std::size_t>(i - 1)] = Lcm(rowScale[static_cast<std::size_t>(i - 1)], a.denominator(i, k));
  for (int j = 1; j <= p; ++j)
    for (int k = 1; k <= m; ++k)
      colScale[static_cast<std::size_t>(j - 1)] = Lcm(colScale[static_cast<std::size_t>(j - 1)], b.denominator(k, j));
  std::vector<BigInteger> A(static_cast<std::size_t>(n) * static_cast<std::size_t>(m)), B(static_cast<std::size_t>(m) * static_cast<std::size_t>(p));
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= m; ++k)
      A[static_cast<std::size_t>((i - 1) * m + k - 1)] =
          a.numerator(i, k) * (rowScale[static_cast<std::size_t>(i - 1)] / a.denominator(i, k));
  for (int k = 1; k <= m; ++k)
    for (int j = 1; j <= p; ++j)
      B[static_cast<std::size_t>((k - 1) * p + j - 1)] =
          b.numerator(k, j) * (colScale[static_cast<std::size_t>(j - 1)] / b.denominator(k, j));
  RationalMatrix c(n, p);
  BigInteger sum;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= p; ++j) {
      sum = 0;
      for (int k = 1; k <= m; ++k) {
        const BigInteger& x = A[static_cast<std::size_t>((i - 1) * m + k - 1)];
        if (x != 0) sum += x * B[static_cast<std::size_t>((k - 1) * p + j - 1)];
      }
      // One gcd per entry keeps the products' numbers short for what follows.
      c.set(i, j, Rational(sum, rowScale[static_cast<std::size_t>(i - 1)] * colScale[static_cast<std::size_t>(j - 1)]));
    }
  return c;
}

Extended RefinementResidual(Extended b, const Extended* a, const Extended* x, int count) {
  // Each product a·x as p + e exactly (Dekker, on 32-bit halves), each sum
  // as s + err exactly (Knuth), the errors summed aside: the result is as
  // if computed in twice the precision (Ogita, Rump and Oishi's Dot2).
  Extended s = b, c = 0;
  for (int k = 0; k < count; ++k) {
    const Extended p = -a[k] * x[k];
    Extended ah, al, xh, xl;
    xmath::detail::split32(-a[k], ah, al);
    xmath::detail::split32(x[k], xh, xl);
    const Extended e = ((ah * xh - p) + ah * xl + al * xh) + al * xl;
    const Extended t = s + p;
    const Extended z = t - s;
    c += ((s - (t - z)) + (p - z)) + e;
    s = t;
  }
  return s + c;
}

// ----- the engine -------------------------------------------------------------

FractionFreeElimination::FractionFreeElimination(const RationalMatrix& a, double budgetNs)
    : rows_(a.rows()), cols_(a.cols()), a_(static_cast<std::size_t>(a.rows()) * static_cast<std::size_t>(a.cols())),
      factor_(static_cast<std::size_t>(a.rows()), 1), budget_(budgetNs) {
  for (int i = 1; i <= rows_; ++i) {
    BigInteger& f = factor_[static_cast<std::size_t>(i - 1)];
    for (int j = 1; j <= cols_; ++j) f = Lcm(f, a.denominator(i, j));
    for (int j = 1; j <= cols_; ++j) {
      const BigInteger& d = a.denominator(i, j);
      a_[index(i, j)] = d == 1 ? BigInteger(a.numerator(i, j) * f) : BigInteger(a.numerator(i, j) * (f / d));
    }
  }
}

Rational FractionFreeElimination::ordinary(int i, int j) const { return Quotient(at(i, j), rowFactor(i) * pivot_); }

Rational FractionFreeElimination::reduced(int i, int j) const { return Quotient(at(i, j), pivot_); }

void FractionFreeElimination::reducedInto(RationalMatrix& into, int row, int col, int i, int j) const {
  into.set(row, col, at(i, j), pivot_);
}

void FractionFreeElimination::ordinaryInto(RationalMatrix& into, int row, int col, int i, int j) const {
  into.set(row, col, at(i, j), rowFactor(i) * pivot_);
}

int FractionFreeElimination::compareMagnitude(int i, int k, int c) const {
  const BigInteger& x = at(i, c);
  const BigInteger& y = at(k, c);
  if (x == 0) return y == 0 ? 0 : -1;
  if (y == 0) return 1;
  const BigInteger left = Abs(x) * rowFactor(k), right = Abs(y) * rowFactor(i);
  return left < right ? -1 : left > right ? 1 : 0;
}

bool FractionFreeElimination::rowHasCoefficient(int i, int fromColumn, int toColumn) const {
  for (int j = fromColumn; j <= toColumn; ++j)
    if (at(i, j) != 0) return true;
  return false;
}

void FractionFreeElimination::swapRows(int a, int b) {
  if (a == b) return;
  for (int j = 1; j <= cols_; ++j) a_[index(a, j)].swap(a_[index(b, j)]);
  factor_[static_cast<std::size_t>(a - 1)].swap(factor_[static_cast<std::size_t>(b - 1)]);
  odd_ = !odd_;
}

void FractionFreeElimination::swapColumns(int a, int b) {
  if (a == b) return;
  for (int i = 1; i <= rows_; ++i) a_[index(i, a)].swap(a_[index(i, b)]);
  odd_ = !odd_;
}

double FractionFreeElimination::largestLimbs() const {
  std::size_t bits = 0;
  for (const BigInteger& x : a_)
    if (x != 0) bits = std::max<std::size_t>(bits, msb(Abs(x)) + 1);
  return LimbsOfBits(static_cast<double>(bits));
}

bool FractionFreeElimination::chargeResults(int count) {
  // The larger of a result's numerator (at most the largest number) and its
  // denominator (the pivot, or its product with a row factor).
  double factor = 0;
  for (const BigInteger& f : factor_) factor = std::max(factor, Bits(f));
  const double cost = count * ResultCost(std::max(largestLimbs(), LimbsOfBits(Bits(pivot_) + factor)));
  if (spent_ + cost > budget_) return false;
  spent_ += cost;
  return true;
}

bool FractionFreeElimination::step(int k, int c) {
  const BigInteger p = at(k, c);
  if (p == 0) throw CalcFailure(msg::DivisionByZero, "fraction-free pivot");
  const double cost = static_cast<double>(rows_ - 1) * cols_ * UpdateCost(largestLimbs());
  if (spent_ + cost > budget_) return false;
  spent_ += cost;
  const bool unitPrevious = pivot_ == 1;
  BigInteger t;
  for (int i = 1; i <= rows_; ++i) {
    if (i == k) continue;
    const BigInteger f = at(i, c);
    for (int j = 1; j <= cols_; ++j) {
      BigInteger& x = a_[index(i, j)];
      const BigInteger& y = at(k, j);
      if (f == 0 || y == 0) {
        if (x == 0) continue;
        x *= p;
      } else {
        t = f * y;
        x *= p;
        x -= t;
      }
      // Exact: every entry is a minor of the row-scaled matrix.
      if (!unitPrevious) x /= pivot_;
    }
  }
  pivot_ = p;
  return true;
}

std::optional<FractionFreeResult> FractionFree(const RationalMatrix& a, int pivotColumns, double budgetNs) {
  FractionFreeResult r{0, {}, Rational(0), FractionFreeElimination(a, budgetNs)};
  FractionFreeElimination& e = r.reduced;
  pivotColumns = std::clamp(pivotColumns, 0, e.cols());
  for (int c = 1; c <= pivotColumns && r.rank < e.rows(); ++c) {
    const int row = r.rank + 1;
    int p = row;
    while (p <= e.rows() && e.at(p, c) == 0) ++p;
    if (p > e.rows()) continue;
    e.swapRows(p, row);
    if (!e.step(row, c)) return std::nullopt;
    r.pivotColumns.push_back(c);
    ++r.rank;
  }
  if (pivotColumns == e.rows() && r.rank == e.rows()) {
    // det(scaled) = ± last pivot; the rows were scaled by their factors.
    BigInteger scale = 1;
    for (int i = 1; i <= e.rows(); ++i) scale *= e.rowFactor(i);
    r.determinant = Quotient(e.oddExchanges() ? BigInteger(-e.pivot()) : e.pivot(), scale);
  }
  return r;
}

RationalMatrix WithIdentity(const RationalMatrix& a) {
  const int n = a.rows();
  RationalMatrix b(n, a.cols() + n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= a.cols(); ++j) b.set(i, j, a.numerator(i, j), a.denominator(i, j));
    b.set(i, a.cols() + i, Rational(1));
  }
  return b;
}

std::optional<ExactInverse> InvertExactly(const RationalMatrix& a, double budgetNs) {
  if (a.rows() != a.cols()) throw CalcFailure(msg::InvalidInput, "inverse of a matrix that is not square");
  const int n = a.rows();
  // [a | I] over the row factors f: [F·a | F] reduces to [I | a⁻¹].
  std::optional<FractionFreeResult> reduced = FractionFree(WithIdentity(a), n, budgetNs);
  if (!reduced || !reduced->reduced.chargeResults(n * n)) return std::nullopt;
  const FractionFreeResult& r = *reduced;
  ExactInverse e;
  e.cost = r.reduced.spent();
  e.rank = r.rank;
  e.determinant = r.determinant;
  if (r.rank == n) {
    RationalMatrix inv(n, n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) r.reduced.reducedInto(inv, i, j, i, n + j);
    e.inverse = std::move(inv);
  }
  return e;
}

// ----- the budget -----------------------------------------------------------

namespace {

// The sum over the steps 1..P of (rows − 1)·cols updates of numbers as large
// as the Hadamard bound of the minors of that order (largest rows first).
double StepsCost(std::vector<double> rowBits, int rows, int cols, int pivots) {
  std::sort(rowBits.begin(), rowBits.end(), std::greater<>());
  double cost = 0, bound = 0;
  const double updates = static_cast<double>(std::max(rows - 1, 0)) * cols;
  for (int k = 0; k < pivots && k < static_cast<int>(rowBits.size()); ++k) {
    bound += rowBits[static_cast<std::size_t>(k)];
    cost += updates * UpdateCost(LimbsOfBits(bound));
  }
  return cost + static_cast<double>(rows) * cols * ResultCost(LimbsOfBits(bound));
}

}  // namespace

double FractionFreeCost(const RationalMatrix& a, int pivotColumns) {
  const int rows = a.rows(), cols = a.cols();
  const int pivots = std::min(rows, std::clamp(pivotColumns, 0, cols));
  // Per row: the bits of its largest entry, and a lower bound of its factor
  // (its largest denominator).
  std::vector<double> low(static_cast<std::size_t>(rows)), value(static_cast<std::size_t>(rows));
  const double length = 0.5 * std::log2(static_cast<double>(std::max(cols, 1))) + 1;
  for (int i = 1; i <= rows; ++i) {
    double largestDen = 0, largest = 0;
    bool any = false;
    for (int j = 1; j <= cols; ++j) {
      const double d = Bits(a.denominator(i, j)) - 1;
      largestDen = std::max(largestDen, d);
      if (a.numerator(i, j) != 0) {
        const double v = Bits(a.numerator(i, j)) - d;
        largest = any ? std::max(largest, v) : v;
        any = true;
      }
    }
    value[static_cast<std::size_t>(i - 1)] = largest + length;
    low[static_cast<std::size_t>(i - 1)] = std::max(largestDen + largest + length, 1.0);
  }
  // Past the start limit already with the smallest factors: no lcm taken.
  const double lower = StepsCost(low, rows, cols, pivots);
  if (lower > ExactStartLimitNs) return lower;
  std::vector<double> bits(static_cast<std::size_t>(rows));
  for (int i = 1; i <= rows; ++i) {
    BigInteger f = 1;
    for (int j = 1; j <= cols; ++j) f = Lcm(f, a.denominator(i, j));
    bits[static_cast<std::size_t>(i - 1)] = std::max(Bits(f) - 1 + value[static_cast<std::size_t>(i - 1)], 1.0);
  }
  return StepsCost(bits, rows, cols, pivots);
}

double ProductCost(const RationalMatrix& a, const RationalMatrix& b) {
  // Integer products of entries scaled by their row's (a) or column's (b)
  // denominators, bounded by the sum of the denominators' bits.
  auto scaledBits = [](const RationalMatrix& m, bool byRow) {
    const int outer = byRow ? m.rows() : m.cols(), inner = byRow ? m.cols() : m.rows();
    std::vector<double> bits(static_cast<std::size_t>(outer));
    for (int o = 1; o <= outer; ++o) {
      // The lcm of the denominators is at most the product of the distinct
      // ones (an inverse's row shares one).
      double sumDen = 0, largest = 0;
      std::vector<const BigInteger*> seen;
      for (int k = 1; k <= inner; ++k) {
        const int i = byRow ? o : k, j = byRow ? k : o;
        const BigInteger& d = m.denominator(i, j);
        if (std::none_of(seen.begin(), seen.end(), [&d](const BigInteger* x) { return *x == d; })) {
          seen.push_back(&d);
          sumDen += Bits(d) - 1;
        }
        largest = std::max(largest, Bits(m.numerator(i, j)));
      }
      bits[static_cast<std::size_t>(o - 1)] = sumDen + largest;
    }
    return *std::max_element(bits.begin(), bits.end());
  };
  if (a.rows() == 0 || a.cols() == 0 || b.cols() == 0) return 0;
  const double la = LimbsOfBits(scaledBits(a, true)), lb = LimbsOfBits(scaledBits(b, false));
  const double terms = static_cast<double>(a.rows()) * a.cols() * b.cols();
  const double entries = static_cast<double>(a.rows()) * b.cols();
  // Each entry is reduced by a gcd once.
  const double l = la + lb;
  return terms * (kEntryNs + kLimbProductNs * la * lb) + entries * (60 * l * l + 500 * l);
}

}  // namespace zw
