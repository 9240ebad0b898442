#include "kernel/ExactMatrix.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "kernel/CalcFailure.h"

namespace zw {

namespace {

using boost::multiprecision::msb;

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
  if (a == 1) return b;
  if (b == 1) return a;
  return a / boost::multiprecision::gcd(a, b) * b;
}

void checkShape(int rows, int cols) {
  if (rows < 0 || cols < 0) throw CalcFailure(msg::InvalidInput, "matrix size");
}

}  // namespace

// ----- RationalMatrix -------------------------------------------------------

RationalMatrix::RationalMatrix(int rows, int cols)
    : rows_(rows), cols_(cols), v_(static_cast<std::size_t>(std::max(rows, 0)) * static_cast<std::size_t>(std::max(cols, 0))) {
  checkShape(rows, cols);
}

RationalMatrix RationalMatrix::Identity(int n) {
  RationalMatrix m(n, n);
  for (int i = 1; i <= n; ++i) m(i, i) = 1;
  return m;
}

RationalMatrix RationalMatrix::Of(const Matrix& m, int rows, int cols) {
  rows = std::clamp(rows, 0, VektorSize);
  cols = std::clamp(cols, 0, VektorSize);
  RationalMatrix r(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) r(i, j) = ExactOf(m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)]);
  return r;
}

Matrix RationalMatrix::Nearest() const {
  Matrix m{};
  for (int i = 1; i <= std::min(rows_, VektorSize); ++i)
    for (int j = 1; j <= std::min(cols_, VektorSize); ++j)
      m[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = NearestExtended((*this)(i, j));
  return m;
}

RationalMatrix Transposed(const RationalMatrix& a) {
  RationalMatrix t(a.cols(), a.rows());
  for (int i = 1; i <= a.rows(); ++i)
    for (int j = 1; j <= a.cols(); ++j) t(j, i) = a(i, j);
  return t;
}

RationalMatrix Product(const RationalMatrix& a, const RationalMatrix& b) {
  if (a.cols() != b.rows()) throw CalcFailure(msg::InvalidInput, "matrix product");
  // a = diag(1/r)·A', b = B'·diag(1/c) with integer A', B': the sum of each
  // entry runs in integers and is divided once.
  const int n = a.rows(), m = a.cols(), p = b.cols();
  std::vector<BigInteger> rowScale(static_cast<std::size_t>(n), 1), colScale(static_cast<std::size_t>(p), 1);
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= m; ++k) rowScale[static_cast<std::size_t>(i - 1)] = Lcm(rowScale[static_cast<std::size_t>(i - 1)], denominator(a(i, k)));
  for (int j = 1; j <= p; ++j)
    for (int k = 1; k <= m; ++k) colScale[static_cast<std::size_t>(j - 1)] = Lcm(colScale[static_cast<std::size_t>(j - 1)], denominator(b(k, j)));
  std::vector<BigInteger> A(static_cast<std::size_t>(n) * static_cast<std::size_t>(m)), B(static_cast<std::size_t>(m) * static_cast<std::size_t>(p));
  for (int i = 1; i <= n; ++i)
    for (int k = 1; k <= m; ++k)
      A[static_cast<std::size_t>((i - 1) * m + k - 1)] =
          numerator(a(i, k)) * (rowScale[static_cast<std::size_t>(i - 1)] / denominator(a(i, k)));
  for (int k = 1; k <= m; ++k)
    for (int j = 1; j <= p; ++j)
      B[static_cast<std::size_t>((k - 1) * p + j - 1)] =
          numerator(b(k, j)) * (colScale[static_cast<std::size_t>(j - 1)] / denominator(b(k, j)));
  RationalMatrix c(n, p);
  BigInteger sum;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= p; ++j) {
      sum = 0;
      for (int k = 1; k <= m; ++k) {
        const BigInteger& x = A[static_cast<std::size_t>((i - 1) * m + k - 1)];
        if (x != 0) sum += x * B[static_cast<std::size_t>((k - 1) * p + j - 1)];
      }
      c(i, j) = Rational(sum, rowScale[static_cast<std::size_t>(i - 1)] * colScale[static_cast<std::size_t>(j - 1)]);
    }
  return c;
}

// ----- the engine -------------------------------------------------------------

FractionFreeElimination::FractionFreeElimination(const RationalMatrix& a)
    : rows_(a.rows()), cols_(a.cols()), a_(static_cast<std::size_t>(a.rows()) * static_cast<std::size_t>(a.cols())),
      factor_(static_cast<std::size_t>(a.rows()), 1) {
  for (int i = 1; i <= rows_; ++i) {
    BigInteger& f = factor_[static_cast<std::size_t>(i - 1)];
    for (int j = 1; j <= cols_; ++j) f = Lcm(f, denominator(a(i, j)));
    for (int j = 1; j <= cols_; ++j) {
      const Rational& v = a(i, j);
      a_[index(i, j)] = denominator(v) == 1 ? BigInteger(numerator(v) * f) : BigInteger(numerator(v) * (f / denominator(v)));
    }
  }
}

Rational FractionFreeElimination::ordinary(int i, int j) const { return Quotient(at(i, j), rowFactor(i) * pivot_); }

Rational FractionFreeElimination::reduced(int i, int j) const { return Quotient(at(i, j), pivot_); }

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

void FractionFreeElimination::step(int k, int c) {
  const BigInteger p = at(k, c);
  if (p == 0) throw CalcFailure(msg::DivisionByZero, "fraction-free pivot");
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
}

FractionFreeResult FractionFree(const RationalMatrix& a, int pivotColumns) {
  FractionFreeResult r{0, {}, Rational(0), FractionFreeElimination(a)};
  FractionFreeElimination& e = r.reduced;
  pivotColumns = std::clamp(pivotColumns, 0, e.cols());
  for (int c = 1; c <= pivotColumns && r.rank < e.rows(); ++c) {
    const int row = r.rank + 1;
    int p = row;
    while (p <= e.rows() && e.at(p, c) == 0) ++p;
    if (p > e.rows()) continue;
    e.swapRows(p, row);
    e.step(row, c);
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
    for (int j = 1; j <= a.cols(); ++j) b(i, j) = a(i, j);
    b(i, a.cols() + i) = 1;
  }
  return b;
}

ExactInverse InvertExactly(const RationalMatrix& a) {
  if (a.rows() != a.cols()) throw CalcFailure(msg::InvalidInput, "inverse of a matrix that is not square");
  const int n = a.rows();
  // [a | I] over the row factors f: [F·a | F] reduces to [I | a⁻¹].
  const FractionFreeResult r = FractionFree(WithIdentity(a), n);
  ExactInverse e;
  e.rank = r.rank;
  e.determinant = r.determinant;
  if (r.rank == n) {
    RationalMatrix inv(n, n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) inv(i, j) = r.entry(i, n + j);
    e.inverse = std::move(inv);
  }
  return e;
}

// ----- the budget -----------------------------------------------------------

namespace {

// Nanoseconds per product of two 64-bit limbs in a multiplication or exact
// division of Boost's integers, and per entry updated (allocation and loop),
// from bench/bench_linalg (BM_ExactCostModel) with a margin.
constexpr double kLimbProductNs = 1.2;
constexpr double kEntryNs = 60;
constexpr double kLimbBits = 64;

double Limbs(double bits) { return std::floor(bits / kLimbBits) + 1; }

// The sum over the steps 1..P of (rows − 1)·cols updates of numbers as large
// as the Hadamard bound of the minors of that order (largest rows first).
double StepsCost(std::vector<double> rowBits, int rows, int cols, int pivots) {
  std::sort(rowBits.begin(), rowBits.end(), std::greater<>());
  double cost = 0, bound = 0;
  const double updates = static_cast<double>(std::max(rows - 1, 0)) * cols;
  for (int k = 0; k < pivots && k < static_cast<int>(rowBits.size()); ++k) {
    bound += rowBits[static_cast<std::size_t>(k)];
    const double limbs = Limbs(bound);
    // Two products of that size and a division of twice it by the previous pivot.
    cost += updates * (kEntryNs + 4 * kLimbProductNs * limbs * limbs);
  }
  // The results divided by their gcd when shown: a gcd costs about ten products.
  const double limbs = Limbs(bound);
  cost += static_cast<double>(rows) * cols * (kEntryNs + 10 * kLimbProductNs * limbs * limbs);
  return cost;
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
      const Rational& v = a(i, j);
      const double d = Bits(denominator(v)) - 1;
      largestDen = std::max(largestDen, d);
      if (v != 0) {
        largest = any ? std::max(largest, Bits(numerator(v)) - d) : Bits(numerator(v)) - d;
        any = true;
      }
    }
    value[static_cast<std::size_t>(i - 1)] = largest + length;
    low[static_cast<std::size_t>(i - 1)] = std::max(largestDen + largest + length, 1.0);
  }
  // Far beyond the budget already with the smallest factors: no lcm taken.
  const double lower = StepsCost(low, rows, cols, pivots);
  if (!ExactFits(lower)) return lower;
  std::vector<double> bits(static_cast<std::size_t>(rows));
  for (int i = 1; i <= rows; ++i) {
    BigInteger f = 1;
    for (int j = 1; j <= cols; ++j) f = Lcm(f, denominator(a(i, j)));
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
      double sumDen = 0, largest = 0;
      for (int k = 1; k <= inner; ++k) {
        const Rational& v = byRow ? m(o, k) : m(k, o);
        sumDen += Bits(denominator(v)) - 1;
        largest = std::max(largest, Bits(numerator(v)));
      }
      bits[static_cast<std::size_t>(o - 1)] = sumDen + largest;
    }
    return *std::max_element(bits.begin(), bits.end());
  };
  if (a.rows() == 0 || a.cols() == 0 || b.cols() == 0) return 0;
  const double la = Limbs(scaledBits(a, true)), lb = Limbs(scaledBits(b, false));
  const double terms = static_cast<double>(a.rows()) * a.cols() * b.cols();
  const double entries = static_cast<double>(a.rows()) * b.cols();
  return terms * (kEntryNs + kLimbProductNs * la * lb) + entries * (kEntryNs + 10 * kLimbProductNs * (la + lb) * (la + lb));
}

}  // namespace zw
