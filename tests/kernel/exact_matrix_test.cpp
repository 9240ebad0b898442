// The fraction-free engine against a plain rational Gauss–Jordan
// (tests/kernel/exact_oracle.h), the exact products, and the cost estimate
// that decides the path.
#include <gtest/gtest.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "kernel/ExactMatrix.h"
#include "tests/kernel/exact_oracle.h"

namespace zw {
namespace {

using boost::multiprecision::cpp_int;
using boost::multiprecision::cpp_rational;
using Rows = oracle::QRows;

RationalMatrix toMatrix(const Rows& rows) {
  RationalMatrix m(static_cast<int>(rows.size()), rows.empty() ? 0 : static_cast<int>(rows[0].size()));
  for (int i = 1; i <= m.rows(); ++i)
    for (int j = 1; j <= m.cols(); ++j) m.set(i, j, rows[i - 1][j - 1]);
  return m;
}

void expectAgrees(const Rows& rows, int pivotCols, const std::string& what) {
  const oracle::Reduced o = oracle::GaussJordan(rows, pivotCols);
  const FractionFreeResult r = *FractionFree(toMatrix(rows), pivotCols);
  ASSERT_EQ(r.rank, o.rank) << what;
  std::vector<int> pivots;
  for (int c : o.pivots) pivots.push_back(c + 1);
  EXPECT_EQ(r.pivotColumns, pivots) << what;
  EXPECT_EQ(r.determinant, o.det) << what;
  for (int i = 1; i <= r.rank; ++i)
    for (int j = 1; j <= static_cast<int>(rows[0].size()); ++j)
      EXPECT_EQ(r.entry(i, j), o.m[i - 1][j - 1]) << what << " at " << i << "," << j;
}

TEST(FractionFree, SmallCasesAgreeWithOrdinaryElimination) {
  const cpp_rational h(1, 2), t(1, 3);
  const std::vector<std::pair<Rows, int>> cases = {
      {{{2, 1, 3}, {1, -1, 0}}, 2},
      {{{0, 1, 1}, {1, 0, 2}}, 2},                       // a row exchange: det −1
      {{{1, 2}, {2, 4}}, 2},                             // singular
      {{{0, 0, 0}, {0, 0, 0}}, 2},                       // rank 0
      {{{h, t, 1}, {t, cpp_rational(1, 4), 2}}, 2},      // fractions per row
      {{{1, 2, 3, 4}, {2, 4, 6, 9}, {1, 0, 1, 0}}, 3},   // a skipped column
      {{{0, 0, 1}, {0, 0, 2}}, 3},                       // pivots only in the last column
      {{{1, 0, 0, 1, 0, 0}, {0, 1, 0, 0, 1, 0}, {0, 0, 1, 0, 0, 1}}, 3},
  };
  for (std::size_t k = 0; k < cases.size(); ++k) expectAgrees(cases[k].first, cases[k].second, "case " + std::to_string(k));
}

// Random matrices of every rank up to 12 × 13, with integer, decimal and
// fractional entries, each row with its own scale.
TEST(FractionFree, RandomMatricesAgreeWithOrdinaryElimination) {
  std::mt19937 gen(77);
  std::uniform_int_distribution<int> small(-9, 9), scale(-15, 15), kind(0, 2);
  for (int trial = 0; trial < 120; ++trial) {
    const int n = 1 + trial % 12, cols = n + 1 + trial % 3, rank = std::uniform_int_distribution<int>(0, n)(gen);
    std::vector<std::vector<long long>> L(n, std::vector<long long>(rank)), R(rank, std::vector<long long>(cols));
    for (auto& row : L)
      for (auto& v : row) v = small(gen);
    for (auto& row : R)
      for (auto& v : row) v = small(gen);
    Rows m(n, std::vector<cpp_rational>(cols, 0));
    for (int i = 0; i < n; ++i) {
      cpp_rational rowScale = 1;
      switch (kind(gen)) {
        case 0: break;
        case 1: rowScale = cpp_rational(small(gen) | 1, 7); break;
        default: {
          const int e = scale(gen);
          cpp_int p = 1;
          for (int k = 0; k < (e < 0 ? -e : e); ++k) p *= 10;
          rowScale = e < 0 ? cpp_rational(1, p) : cpp_rational(p);
        }
      }
      for (int j = 0; j < cols; ++j) {
        for (int k = 0; k < rank; ++k) m[i][j] += L[i][k] * R[k][j];
        m[i][j] *= rowScale;
      }
    }
    expectAgrees(m, std::min(n, cols), "trial " + std::to_string(trial));
  }
}

TEST(FractionFree, InverseOfAHilbertMatrix) {
  // [H | I] reduces to [I | H⁻¹], whose entries are integers; det H = 1/det(H⁻¹).
  for (int n : {2, 5, 9}) {
    RationalMatrix a(n, 2 * n);
    for (int i = 1; i <= n; ++i) {
      for (int j = 1; j <= n; ++j) a.set(i, j, Rational(1, i + j - 1));
      a.set(i, n + i, 1);
    }
    const FractionFreeResult r = *FractionFree(a, n);
    ASSERT_EQ(r.rank, n);
    Rows rows(n, std::vector<cpp_rational>(2 * n));
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= 2 * n; ++j) rows[i - 1][j - 1] = a(i, j);
    const oracle::Reduced o = oracle::GaussJordan(rows, n);
    for (int i = 1; i <= n; ++i)
      for (int j = n + 1; j <= 2 * n; ++j) {
        EXPECT_EQ(r.entry(i, j), o.m[i - 1][j - 1]);
        EXPECT_EQ(denominator(r.entry(i, j)), 1) << "Hilbert inverses are integers";
      }
    EXPECT_EQ(r.determinant, o.det);
  }
}

TEST(FractionFree, OrdinaryValuesOfRowsNotYetPivotRows) {
  // Row i over (its factor · the last pivot) is what ordinary elimination
  // holds: here after one step of [(1/2, 1/3 | 1), (1/5, 1/7 | 2)].
  RationalMatrix a(2, 3);
  a.set(1, 1, Rational(1, 2));
  a.set(1, 2, Rational(1, 3));
  a.set(1, 3, 1);
  a.set(2, 1, Rational(1, 5));
  a.set(2, 2, Rational(1, 7));
  a.set(2, 3, 2);
  FractionFreeElimination e(a);
  EXPECT_EQ(e.rowFactor(1), 6);
  EXPECT_EQ(e.rowFactor(2), 35);
  EXPECT_LT(e.compareMagnitude(2, 1, 1), 0);  // 1/5 < 1/2
  ASSERT_TRUE(e.step(1, 1));
  // 1/7 − (1/5)/(1/2)·1/3 = 1/105; 2 − 2/5 = 8/5.
  EXPECT_EQ(e.ordinary(2, 1), 0);
  EXPECT_EQ(e.ordinary(2, 2), Rational(1, 105));
  EXPECT_EQ(e.ordinary(2, 3), Rational(8, 5));
}

TEST(ExactProduct, AgreesWithTheSumsOfProducts) {
  std::mt19937 gen(5);
  std::uniform_int_distribution<int> num(-50, 50), den(1, 40);
  for (auto [n, m, p] : {std::tuple{1, 1, 1}, {2, 3, 4}, {7, 5, 6}}) {
    RationalMatrix a(n, m), b(m, p);
    for (int i = 1; i <= n; ++i)
      for (int k = 1; k <= m; ++k) a.set(i, k, Rational(num(gen), den(gen)));
    for (int k = 1; k <= m; ++k)
      for (int j = 1; j <= p; ++j) b.set(k, j, Rational(num(gen), den(gen)));
    const RationalMatrix c = Product(a, b);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= p; ++j) {
        cpp_rational s = 0;
        for (int k = 1; k <= m; ++k) s += cpp_rational(a(i, k)) * cpp_rational(b(k, j));
        EXPECT_EQ(c(i, j), s);
      }
    EXPECT_EQ(Transposed(Transposed(a)), a);
  }
}

// The estimate before starting lets typed decimals of the largest orders
// in and keeps rows of many distinct long denominators out; a run is
// estimated step by step from the sizes it meets and stops at its budget.
TEST(ExactBudget, EstimatesBeforeAndWhileRunning) {
  std::mt19937 gen(3);
  std::uniform_int_distribution<long long> digits(-999999999999999LL, 999999999999999LL);
  auto decimals = [&](int n, int cols) {
    RationalMatrix a(n, cols);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= cols; ++j) a.set(i, j, Rational(digits(gen), 1000000000000000LL));
    return a;
  };
  EXPECT_TRUE(ExactMayFit(decimals(25, 26), 25));
  EXPECT_TRUE(ExactMayFit(decimals(30, 60), 30));
  // 15-digit denominators, all different: row factors of about 1,500 bits.
  auto wild = [&](int n) {
    RationalMatrix a(n, 2 * n);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= 2 * n; ++j) a.set(i, j, Rational(digits(gen), 1000000000000000LL + 37 * (i * 60 + j)));
    return a;
  };
  EXPECT_FALSE(ExactMayFit(wild(30), 30));
  std::printf("estimated cost: 15-digit decimals, inverse of order 30: %.1f ms; distinct denominators: %.0f ms\n",
              FractionFreeCost(decimals(30, 60), 30) / 1e6, FractionFreeCost(wild(30), 30) / 1e6);
  // A run within its budget ends; the same with a budget too small for it
  // stops and says so.
  const RationalMatrix a = wild(6);
  const std::optional<FractionFreeResult> whole = FractionFree(a, 6);
  ASSERT_TRUE(whole.has_value());
  EXPECT_GT(whole->reduced.spent(), 0);
  EXPECT_LE(whole->reduced.spent(), ExactBudgetNs);
  EXPECT_FALSE(FractionFree(a, 6, whole->reduced.spent() / 2).has_value());
  EXPECT_FALSE(InvertExactly(RationalMatrix::Identity(3), 1).has_value());
  EXPECT_TRUE(InvertExactly(RationalMatrix::Identity(3))->inverse.has_value());
}

// The residual of a nearly solved system: the exact rational residual of
// the same extended reals is the oracle; the computed one may be off by a
// unit of its last bit and the announced share of the terms' sizes, even
// where the terms cancel to a tiny rest (x near the solution, scales far
// apart).
TEST(RefinementResidual, WithinItsBoundOfTheExactResidual) {
  std::mt19937 gen(99);
  std::uniform_int_distribution<int> exponent(-40, 40), count(1, 30);
  std::uniform_real_distribution<double> unit(-1, 1);
  double worst = 0;
  for (int trial = 0; trial < 400; ++trial) {
    const int n = count(gen);
    std::vector<Extended> a(static_cast<std::size_t>(n)), x(static_cast<std::size_t>(n));
    cpp_rational sum = 0, size = 0;
    for (int k = 0; k < n; ++k) {
      a[k] = std::ldexp(static_cast<Extended>(unit(gen)), exponent(gen));
      x[k] = std::ldexp(static_cast<Extended>(unit(gen)), exponent(gen));
      const cpp_rational p = ExactOf(a[k]) * ExactOf(x[k]);
      sum += p;
      size += abs(p);
    }
    // b: the sum rounded, so that b − Σ a·x is a tiny rest.
    const Extended b = trial % 2 ? NearestExtended(sum) : static_cast<Extended>(unit(gen));
    const cpp_rational exact = ExactOf(b) - sum;
    const Extended r = RefinementResidual(b, a.data(), x.data(), n);
    const cpp_rational error = abs(ExactOf(r) - exact);
    const cpp_rational bound =
        abs(ExactOf(r)) * ExactOf(std::ldexp(1.0L, -63)) + ExactOf(ResidualRounding) * (size + abs(ExactOf(b)));
    ASSERT_LE(error, bound) << trial;
    if (exact != 0) worst = std::max(worst, static_cast<double>(error / abs(exact)));
  }
  std::printf("residual: worst relative error %.3g\n", worst);
}

}  // namespace
}  // namespace zw
