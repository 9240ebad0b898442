// Linear algebra and combinatorics topics against Eigen (long double, the
// kernel's precision) and Boost.Math: equation systems of 10 and 25
// equations (dense and rank-deficient), the rank-and-determinant decision
// and the inverse at order 30, a whole page change of the equation window
// (cells read, solved, memo lines with ref and rref), and the combinatorics
// counts including k = 10^15 and a fractional n. The exact paths (fraction-
// free elimination in integers) against the extended reals and Eigen at
// orders 5, 10 and 25, and the estimate that decides between them against
// the time it estimates; matrices with terms in their cells (the exact path
// on their rationals with its perturbation bound, and the verified float
// path); the largest exact values a cell reads, and the pseudo-inverse
// window's fractions past the exact path's budget. The ratios are printed
// after the table; double-precision Eigen figures are for context only.
//
// Exit status 1 when the exact path's estimate parts from its time by more
// than the stated factors (see the end of main): CI runs it once with
// --benchmark_min_time=0.001 (about a second and a half).
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/binomial.hpp>
#include <boost/math/special_functions/factorials.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/TimeReporter.h"
#include "kernel/CheckedInput.h"
#include "kernel/ExactMatrix.h"
#include "kernel/Format.h"
#include "kernel/Matrix.h"
#include "topics/linalg-stat/Kombi.h"
#include "topics/linalg-stat/LGS.h"
#include "topics/linalg-stat/MatInv.h"
#include "topics/linalg-stat/MatrixKit.h"
#include "topics/linalg-stat/Pseudo.h"

namespace {

using zw::Extended;
using zw::Matrix;
template <typename T>
using EMat = Eigen::Matrix<T, Eigen::Dynamic, Eigen::Dynamic>;

// An augmented n × (n + 1) system: random entries, or (rank < n) a product of
// random factors with the right side in the column space. For n = 30 the
// matrix has no room for a right side: the square matrix alone.
Matrix system(int n, int rank, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> d(-9, 9);
  Matrix m{};
  if (rank >= n) {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= std::min(n + 1, zw::VektorSize); ++j) m[i][j] = d(gen) + d(gen) / 10.0L;
    return m;
  }
  EMat<long double> a(n, rank), b(rank, n + 1);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < rank; ++k) a(i, k) = d(gen);
  for (int k = 0; k < rank; ++k)
    for (int j = 0; j <= n; ++j) b(k, j) = d(gen);
  const EMat<long double> p = a * b;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n + 1; ++j) m[i][j] = p(i - 1, j - 1);
  return m;
}

template <typename T>
EMat<T> toEigen(const Matrix& m, int rows, int cols) {
  EMat<T> e(rows, cols);
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < cols; ++j) e(i, j) = static_cast<T>(m[i + 1][j + 1]);
  return e;
}

// The float path (budget 0): an inverse verified by its residual, the
// solution refined and bounded; a rank it cannot prove is left open.
void BM_SolveLGS(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), rank = static_cast<int>(state.range(1));
  const zw::MatrixReading a = zw::MatrixReading::Of(system(n, rank, 7));
  for (auto _ : state) {
    zw::LgsSolution s = zw::SolveLGS(a, n, 0);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SolveLGS)->Args({10, 10})->Args({25, 25})->Args({25, 20})->Unit(benchmark::kMicrosecond);

// What SolveLGS tells: a solution, the rank and a basis of the kernel.
template <typename T>
void BM_FullPivLU(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), rank = static_cast<int>(state.range(1));
  const Matrix m = system(n, rank, 7);
  const EMat<T> a = toEigen<T>(m, n, n);
  Eigen::Matrix<T, Eigen::Dynamic, 1> b(n);
  for (int i = 0; i < n; ++i) b(i) = static_cast<T>(m[i + 1][n + 1]);
  for (auto _ : state) {
    Eigen::FullPivLU<EMat<T>> lu(a);
    auto x = lu.solve(b).eval();
    auto k = lu.kernel().eval();
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(k);
    benchmark::DoNotOptimize(lu.rank());
  }
}
BENCHMARK_TEMPLATE(BM_FullPivLU, long double)->Args({10, 10})->Args({25, 25})->Args({25, 20})->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_FullPivLU, double)->Args({25, 25})->Unit(benchmark::kMicrosecond);

// Cell texts read as the matrix windows read their grids.
zw::MatrixReading readCells(const std::vector<std::u16string>& cells, int rows, int cols) {
  return zw::ReadCells([&](int r, int c) { return cells[static_cast<std::size_t>((r - 1) * cols + c - 1)]; }, rows, cols);
}

// The cells of a system of rows × cols: the one-decimal numbers of system(),
// or (terms) every third cell written k·√2 instead, k that number.
std::vector<std::u16string> cellTexts(int n, int cols, bool terms) {
  const Matrix a = system(n, n, 3);
  std::vector<std::u16string> cells;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= cols; ++j) {
      std::u16string t = zw::FormatGeneral(15, a[i][j]);
      if (terms && (i + 2 * j) % 3 == 0) t += u"*sqrt(2)";
      cells.push_back(t);
    }
  return cells;
}

// The equation window's page change at its largest: 650 cell texts read,
// the system solved, the memo lines with ref and rref written; with a third
// of the cells terms √2·k.
void BM_LgsPageChange(benchmark::State& state, bool terms) {
  const int n = 25;
  const std::vector<std::u16string> cells = cellTexts(n, n + 1, terms);
  for (auto _ : state) {
    const zw::MatrixReading read = readCells(cells, n, n + 1);
    const QStringList lines = zw::LgsMemoLines(read, n, zw::SolveLGS(read, n), true, true);
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK_CAPTURE(BM_LgsPageChange, decimals, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LgsPageChange, roots, true)->Unit(benchmark::kMillisecond);

// Matrices with terms in their cells: the exact elimination of the cells'
// rationals with the perturbation bound (budget as the windows have it), and
// past the budget the verified float path (budget 0). Hilbert-type:
// 1/(i + j − 1) with the first cell 1*pi/pi.
enum class Terms { Roots, Hilbert };
zw::MatrixReading termReading(Terms kind, int n, int cols) {
  if (kind == Terms::Roots) return readCells(cellTexts(n, cols, true), n, cols);
  std::vector<std::u16string> cells;
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= cols; ++j) {
      const std::string t = j > n ? "1" : (i == 1 && j == 1 ? "1*pi/pi" : "1/" + std::to_string(i + j - 1));
      cells.emplace_back(t.begin(), t.end());
    }
  return readCells(cells, n, cols);
}

void BM_BoundedSystem(benchmark::State& state, Terms kind, bool verified) {
  const int n = static_cast<int>(state.range(0));
  const zw::MatrixReading a = termReading(kind, n, n + 1);
  for (auto _ : state) benchmark::DoNotOptimize(zw::SolveLGS(a, n, verified ? 0 : zw::ExactBudgetNs));
}
BENCHMARK_CAPTURE(BM_BoundedSystem, roots, Terms::Roots, false)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoundedSystem, hilbert, Terms::Hilbert, false)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoundedSystem, roots_verified, Terms::Roots, true)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond);

void BM_BoundedInverse(benchmark::State& state, Terms kind, bool verified) {
  const int n = static_cast<int>(state.range(0));
  const zw::MatrixReading a = termReading(kind, n, n);
  for (auto _ : state) benchmark::DoNotOptimize(zw::ComputeMatInv(a, n, verified ? 0 : zw::ExactBudgetNs));
}
BENCHMARK_CAPTURE(BM_BoundedInverse, roots, Terms::Roots, false)->Arg(10)->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoundedInverse, hilbert, Terms::Hilbert, false)->Arg(12)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BoundedInverse, roots_verified, Terms::Roots, true)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// The pseudo-inverse window at its largest, 30 × 25, a third of the cells k·√2.
void BM_BoundedPseudo(benchmark::State& state) {
  const zw::MatrixReading a = termReading(Terms::Roots, 30, 25);
  for (auto _ : state) benchmark::DoNotOptimize(zw::ComputePseudo(a, 30, 25));
}
BENCHMARK(BM_BoundedPseudo)->Unit(benchmark::kMillisecond);

void BM_MatrixRankDet(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Matrix a = system(n, n, 11);
  for (auto _ : state) {
    int rank = 0;
    Extended det = 0;
    zw::MatrixRankDet(a, n, rank, det);
    benchmark::DoNotOptimize(det);
  }
}
BENCHMARK(BM_MatrixRankDet)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_EigenDeterminant(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const EMat<long double> a = toEigen<long double>(system(n, n, 11), n, n);
  for (auto _ : state) benchmark::DoNotOptimize(Eigen::PartialPivLU<EMat<long double>>(a).determinant());
}
BENCHMARK(BM_EigenDeterminant)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_EigenRank(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const EMat<long double> a = toEigen<long double>(system(n, n, 11), n, n);
  for (auto _ : state) benchmark::DoNotOptimize(Eigen::FullPivLU<EMat<long double>>(a).rank());
}
BENCHMARK(BM_EigenRank)->Arg(30)->Unit(benchmark::kMicrosecond);

void BM_MatrixInverse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Matrix a = system(n, n, 13);
  for (auto _ : state) {
    Matrix b{};
    zw::MatrixInverse(a, n, b);
    benchmark::DoNotOptimize(b);
  }
}
BENCHMARK(BM_MatrixInverse)->Arg(30)->Unit(benchmark::kMicrosecond);

template <typename T>
void BM_EigenInverse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const EMat<T> a = toEigen<T>(system(n, n, 13), n, n);
  for (auto _ : state) benchmark::DoNotOptimize(Eigen::PartialPivLU<EMat<T>>(a).inverse().eval());
}
BENCHMARK_TEMPLATE(BM_EigenInverse, long double)->Arg(30)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_EigenInverse, double)->Arg(30)->Unit(benchmark::kMicrosecond);

// ----- the exact paths ----------------------------------------------------

// Typed matrices of rows × cols cells, read as the windows read them: "d,dd"
// decimals from −9,99 to 9,99 (the students' usual), 15-digit decimals, the
// Hilbert-type fractions 1/(i + j − 1), 15-digit decimals whose
// denominators all differ (the longest numbers a cell takes without a term),
// or powers (1 + 1/K)^30, K another in every cell (parts of 200–230 bits).
enum class Cells { Decimals, LongDecimals, Hilbert, DistinctDenominators, Powers };

// (1 + 1/k)^e exactly.
zw::Rational powerOf(int k, unsigned e) {
  return zw::Rational(boost::multiprecision::pow(zw::BigInteger(k + 1), e), boost::multiprecision::pow(zw::BigInteger(k), e));
}

zw::MatrixReading typed(Cells kind, int rows, int cols, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> small(-999, 999);
  std::uniform_int_distribution<long long> digits(-999999999999999LL, 999999999999999LL);
  zw::MatrixReading m;
  zw::RationalMatrix exact(rows, cols);
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      zw::Rational v;
      switch (kind) {
        case Cells::Decimals: v = zw::Rational(small(gen), 100); break;
        case Cells::LongDecimals: v = zw::Rational(digits(gen), 1000000000000000LL); break;
        case Cells::Hilbert: v = j <= rows ? zw::Rational(1, i + j - 1) : zw::Rational(1); break;
        case Cells::DistinctDenominators: v = zw::Rational(digits(gen), 1000000000000000LL + 37 * (i * 64 + j)); break;
        case Cells::Powers: v = powerOf(100 + (i - 1) * cols + j - 1, 30); break;
      }
      m.x[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = zw::NearestExtended(v);
      exact.set(i, j, v);
    }
  m.exact = std::move(exact);
  return m;
}

// The equation window's computation of a typed system; the exact path when
// it fits (checked before anything is timed).
void BM_ExactSystem(benchmark::State& state, Cells kind) {
  const int n = static_cast<int>(state.range(0));
  const zw::MatrixReading a = typed(kind, n, n + 1, 17);
  for (auto _ : state) benchmark::DoNotOptimize(zw::SolveLGS(a, n));
}
BENCHMARK_CAPTURE(BM_ExactSystem, decimals, Cells::Decimals)->Arg(5)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExactSystem, long_decimals, Cells::LongDecimals)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExactSystem, hilbert, Cells::Hilbert)->Arg(10)->Arg(25)->Unit(benchmark::kMillisecond);

// The same systems on the float path (their nearest values, the verified
// inverse: budget 0).
void BM_FloatSystem(benchmark::State& state, Cells kind) {
  const int n = static_cast<int>(state.range(0));
  const zw::MatrixReading a = zw::MatrixReading::Of(typed(kind, n, n + 1, 17).x);
  for (auto _ : state) benchmark::DoNotOptimize(zw::SolveLGS(a, n, 0));
}
BENCHMARK_CAPTURE(BM_FloatSystem, decimals, Cells::Decimals)->Arg(5)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

template <typename T>
void BM_EigenSolve(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Matrix m = typed(Cells::Decimals, n, n + 1, 17).x;
  const EMat<T> a = toEigen<T>(m, n, n);
  Eigen::Matrix<T, Eigen::Dynamic, 1> b(n);
  for (int i = 0; i < n; ++i) b(i) = static_cast<T>(m[i + 1][n + 1]);
  for (auto _ : state) benchmark::DoNotOptimize(Eigen::FullPivLU<EMat<T>>(a).solve(b).eval());
}
BENCHMARK_TEMPLATE(BM_EigenSolve, long double)->Arg(5)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_ExactInverse(benchmark::State& state, Cells kind) {
  const int n = static_cast<int>(state.range(0));
  const zw::MatrixReading a = typed(kind, n, n, 19);
  for (auto _ : state) benchmark::DoNotOptimize(zw::ComputeMatInv(a, n));
}
BENCHMARK_CAPTURE(BM_ExactInverse, decimals, Cells::Decimals)->Arg(5)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ExactInverse, long_decimals, Cells::LongDecimals)->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExactInverse, hilbert, Cells::Hilbert)->Arg(30)->Unit(benchmark::kMillisecond);
// Beyond the budget: the estimate and the float path.
BENCHMARK_CAPTURE(BM_ExactInverse, distinct_denominators, Cells::DistinctDenominators)->Arg(30)->Unit(benchmark::kMillisecond);

void BM_FloatInverse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const zw::MatrixReading a = zw::MatrixReading::Of(typed(Cells::Decimals, n, n, 19).x);
  for (auto _ : state) benchmark::DoNotOptimize(zw::ComputeMatInv(a, n, 0));
}
BENCHMARK(BM_FloatInverse)->Arg(5)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

void BM_EigenInverseOf(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const EMat<long double> a = toEigen<long double>(typed(Cells::Decimals, n, n, 19).x, n, n);
  for (auto _ : state) benchmark::DoNotOptimize(Eigen::FullPivLU<EMat<long double>>(a).inverse().eval());
}
BENCHMARK(BM_EigenInverseOf)->Arg(5)->Arg(10)->Arg(25)->Unit(benchmark::kMicrosecond);

// The cost model: the exact inverse (FractionFree on [A | I], the results
// made rationals) timed without a budget, for the estimate's table.
void BM_FractionFreeInverse(benchmark::State& state, Cells kind) {
  const int n = static_cast<int>(state.range(0));
  const zw::RationalMatrix a = *typed(kind, n, n, 23).exact;
  for (auto _ : state) benchmark::DoNotOptimize(zw::InvertExactly(a, 1e15));
}
// (At least 0.2 s each, also in a short run with --benchmark_min_time: the
// check of the estimates below judges these times.)
BENCHMARK_CAPTURE(BM_FractionFreeInverse, decimals, Cells::Decimals)->Arg(10)->Arg(30)->MinTime(0.2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FractionFreeInverse, long_decimals, Cells::LongDecimals)->Arg(10)->Arg(30)->MinTime(0.2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FractionFreeInverse, hilbert, Cells::Hilbert)->Arg(30)->MinTime(0.2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FractionFreeInverse, distinct_denominators, Cells::DistinctDenominators)->Arg(5)->Arg(10)->MinTime(0.2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FractionFreeInverse, powers, Cells::Powers)->Arg(4)->MinTime(0.2)->Unit(benchmark::kMillisecond);

// The equation systems' exact path without a budget, for the estimate's table.
void BM_ExactSystemUnbounded(benchmark::State& state, Cells kind) {
  const int n = static_cast<int>(state.range(0));
  const zw::RationalMatrix a = *typed(kind, n, n + 1, 17).exact;
  for (auto _ : state) {
    // The engine's steps as the equation window takes them, its results made rationals.
    auto r = zw::FractionFree(a, n, 1e15);
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n + 1; ++j) benchmark::DoNotOptimize(r->entry(i, j));
  }
}
BENCHMARK_CAPTURE(BM_ExactSystemUnbounded, long_decimals, Cells::LongDecimals)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExactSystemUnbounded, distinct_denominators, Cells::DistinctDenominators)->Arg(10)->Unit(benchmark::kMillisecond);

// The largest exact values a cell reads, as typed: (1 + 1/K)^E with K
// another in every cell and numerator and denominator of about 4,090 bits
// (the exact reading's cap is 4,096). An OK as the windows take it: the
// cells read, the estimate (far past the budget), the bounded path on the
// cells' nearest extended reals within their rounding, the memo lines.
std::vector<std::u16string> largestCells(int rows, int cols) {
  std::vector<std::u16string> cells;
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= cols; ++j) {
      const int k = 100 + (i - 1) * cols + j - 1;
      const std::string t = "(1+1/" + std::to_string(k) + ")^" + std::to_string(static_cast<int>(4090 / std::log2(k + 1.0)));
      cells.emplace_back(t.begin(), t.end());
    }
  return cells;
}

void BM_LargestCells(benchmark::State& state, bool inverse) {
  const int n = static_cast<int>(state.range(0));
  const std::vector<std::u16string> cells = largestCells(n, inverse ? n : n + 1);
  for (auto _ : state) {
    const zw::MatrixReading read = readCells(cells, n, inverse ? n : n + 1);
    const QStringList lines = inverse ? zw::MatInvMemoLines(read, n, zw::ComputeMatInv(read, n))
                                      : zw::LgsMemoLines(read, n, zw::SolveLGS(read, n), true, true);
    benchmark::DoNotOptimize(lines);
  }
}
BENCHMARK_CAPTURE(BM_LargestCells, system, false)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LargestCells, inverse, true)->Arg(25)->Arg(30)->Unit(benchmark::kMillisecond);

// The pseudo-inverse window at its largest, 30 × 25, of fractions p/q of
// two-digit parts: past the exact path's budget, the bounded path with what
// the exact one left.
void BM_PseudoOfFractions(benchmark::State& state) {
  std::vector<std::u16string> cells;
  for (int i = 1; i <= 30; ++i)
    for (int j = 1; j <= 25; ++j) {
      const std::string t = std::to_string((i * 37 + j * 11) % 97 + 1) + "/" + std::to_string((i * 13 + j * 7) % 89 + 2);
      cells.emplace_back(t.begin(), t.end());
    }
  for (auto _ : state) {
    const zw::MatrixReading read = readCells(cells, 30, 25);
    benchmark::DoNotOptimize(zw::ComputePseudo(read, 30, 25));
  }
}
BENCHMARK(BM_PseudoOfFractions)->Unit(benchmark::kMillisecond);

// ----- combinatorics ------------------------------------------------------

// n, k as the window reads them; all five counts.
void BM_Kombi(benchmark::State& state, Extended n, Extended k) {
  for (auto _ : state) benchmark::DoNotOptimize(zw::ComputeKombi(n, k));
}
BENCHMARK_CAPTURE(BM_Kombi, n60_k30, 60.0L, 30.0L);
BENCHMARK_CAPTURE(BM_Kombi, n49_k20, 49.0L, 20.0L);
BENCHMARK_CAPTURE(BM_Kombi, n1e15_k1e15, 1e15L, 1e15L);
BENCHMARK_CAPTURE(BM_Kombi, nhalf_k1e15, 0.5L, 1e15L);
BENCHMARK_CAPTURE(BM_Kombi, n1e15half_k1e15, 1e15L + 0.5L, 1e15L - 1);

// The same five counts from Boost.Math (whole n and k, where it applies).
void BM_BoostKombi(benchmark::State& state) {
  const unsigned n = static_cast<unsigned>(state.range(0)), k = static_cast<unsigned>(state.range(1));
  for (auto _ : state) {
    benchmark::DoNotOptimize(boost::math::falling_factorial(static_cast<long double>(n), k));
    benchmark::DoNotOptimize(std::pow(static_cast<long double>(n), static_cast<long double>(k)));
    benchmark::DoNotOptimize(boost::math::binomial_coefficient<long double>(n, k));
    benchmark::DoNotOptimize(boost::math::binomial_coefficient<long double>(n + k - 1, k));
    benchmark::DoNotOptimize(boost::math::factorial<long double>(k));
  }
}
BENCHMARK(BM_BoostKombi)->Args({49, 20})->Args({60, 30});

// Boost.Math's factorial and binomial functions take unsigned n and k and no
// fractional n; for any real n and k = 10^15 the same five counts come from
// the gamma functions they are built on: the falling factorial from
// tgamma_delta_ratio, both binomials from beta (C(m, K) = 1 / (K·B(K, m − K + 1))),
// k! from tgamma, with K = ⌊k⌋ rounds as the window counts them, in long
// double. A count beyond its range comes out infinite; the two counts
// without repetition have none where n < k.
struct BoostCounts {
  bool nBelowK = false;
  long double orderedWithout = 0, orderedWith = 0, unorderedWithout = 0, unorderedWith = 0, permutations = 0;
};
BoostCounts boostCounts(long double n, long double k) {
  namespace bp = boost::math::policies;
  const bp::policy<bp::overflow_error<bp::ignore_error>> pol;
  const long double K = k >= 1 ? std::floor(k) : 0;
  BoostCounts c;
  c.nBelowK = n < k;
  if (!c.nBelowK) {
    c.orderedWithout = boost::math::tgamma_delta_ratio(n + 1, -K, pol);
    c.unorderedWithout = 1 / (K * boost::math::beta(K, n - K + 1, pol));
  }
  c.orderedWith = std::pow(n, K);
  c.unorderedWith = 1 / (K * boost::math::beta(K, n, pol));
  c.permutations = boost::math::tgamma(K + 1, pol);
  return c;
}

void BM_BoostKombiReal(benchmark::State& state, long double n, long double k) {
  for (auto _ : state) benchmark::DoNotOptimize(boostCounts(n, k));
}
BENCHMARK_CAPTURE(BM_BoostKombiReal, n1e15_k1e15, 1e15L, 1e15L);
BENCHMARK_CAPTURE(BM_BoostKombiReal, nhalf_k1e15, 0.5L, 1e15L);
BENCHMARK_CAPTURE(BM_BoostKombiReal, n1e15half_k1e15, 1e15L + 0.5L, 1e15L - 1);

// Ours and Boost's counts at k = 10^15 say the same: not defined, beyond the
// extended range, "overflow" from 10^18, or the same value.
void checkLargeCounts() {
  using Kind = zw::KombiCount::Kind;
  const auto same = [](const zw::KombiCount& ours, bool undefined, long double v) {
    if (undefined) return ours.kind == Kind::Undefined;
    if (!std::isfinite(v)) return ours.kind == Kind::OutOfRange;
    if (std::fabs(v) >= 1e18L) return ours.kind == Kind::Overflow;
    return ours.kind == Kind::Value && std::fabs(ours.value - v) <= 1e-12L * std::fabs(v);
  };
  for (auto [n, k] : {std::pair{1e15L, 1e15L}, {0.5L, 1e15L}, {1e15L + 0.5L, 1e15L - 1}}) {
    const zw::KombiResult r = zw::ComputeKombi(n, k);
    const BoostCounts b = boostCounts(n, k);
    zw::bench::RequireSame(same(r.orderedWithout, b.nBelowK, b.orderedWithout), "n!/(n - k)! at k = 10^15");
    zw::bench::RequireSame(same(r.orderedWith, false, b.orderedWith), "n^k at k = 10^15");
    zw::bench::RequireSame(same(r.unorderedWithout, b.nBelowK, b.unorderedWithout), "C(n, k) at k = 10^15");
    zw::bench::RequireSame(same(r.unorderedWith, false, b.unorderedWith), "C(n + k - 1, k) at k = 10^15");
    zw::bench::RequireSame(same(r.permutations, false, b.permutations), "k! at k = 10^15");
  }
}

// Both sides must agree before anything is timed.
void checkResults() {
  using zw::bench::RequireSame;
  for (auto [n, rank] : {std::pair{10, 10}, {25, 25}, {25, 20}}) {
    const Matrix m = system(n, rank, 7);
    const zw::LgsSolution s = zw::SolveLGS(m, n);
    Eigen::FullPivLU<EMat<long double>> lu(toEigen<long double>(m, n, n));
    int rows = 0;  // rows of ref with a coefficient: the rank
    for (int i = 1; i <= n; ++i) {
      bool any = false;
      for (int j = 1; j <= n; ++j) any = any || s.ref[i][j] != 0;
      rows += any;
    }
    RequireSame(rows == lu.rank(), "rank of the equation system");
    if (rank == n) {
      Eigen::Matrix<long double, Eigen::Dynamic, 1> b(n);
      for (int i = 0; i < n; ++i) b(i) = m[i + 1][n + 1];
      const auto x = lu.solve(b).eval();
      for (int i = 0; i < n; ++i)
        RequireSame(std::fabs(s.rref[i + 1][n + 1] - x(i)) <= 1e-9L * (1 + std::fabs(x(i))), "solution of the system");
    }
  }
  const Matrix a = system(30, 30, 11);
  int rank = 0;
  Extended det = 0;
  zw::MatrixRankDet(a, 30, rank, det);
  const long double expected = Eigen::PartialPivLU<EMat<long double>>(toEigen<long double>(a, 30, 30)).determinant();
  RequireSame(rank == 30 && std::fabs(det - expected) <= 1e-12L * std::fabs(expected), "rank and determinant");
  Matrix inv{};
  zw::MatrixInverse(system(30, 30, 13), 30, inv);
  const EMat<long double> e = toEigen<long double>(system(30, 30, 13), 30, 30).inverse();
  for (int i = 0; i < 30; ++i)
    for (int j = 0; j < 30; ++j)
      RequireSame(std::fabs(inv[i + 1][j + 1] - e(i, j)) <= 1e-12L * (1 + std::fabs(e(i, j))), "inverse");
  // The exact paths run where they should, and agree with the float path.
  for (int n : {5, 10, 25}) {
    const zw::LgsSolution s = zw::SolveLGS(typed(Cells::Decimals, n, n + 1, 17), n);
    RequireSame(s.exact && s.outcome == zw::LgsOutcome::Unique, "exact path of a typed system");
    const zw::LgsSolution f = zw::SolveLGS(typed(Cells::Decimals, n, n + 1, 17).x, n);
    for (int i = 1; i <= n; ++i)
      RequireSame(std::fabs(s.rref[i][n + 1] - f.rref[i][n + 1]) <= 1e-9L * (1 + std::fabs(s.rref[i][n + 1])),
                  "exact and float solutions");
    RequireSame(zw::ComputeMatInv(typed(Cells::Decimals, n, n, 19), n).exact, "exact path of an inverse");
  }
  std::printf("paths: system of 15-digit decimals n = 25 %s, Hilbert-type n = 25 %s; inverse of 15-digit decimals "
              "n = 30 %s, Hilbert n = 30 %s, distinct denominators n = 30 %s\n",
              zw::SolveLGS(typed(Cells::LongDecimals, 25, 26, 17), 25).exact ? "exact" : "float",
              zw::SolveLGS(typed(Cells::Hilbert, 25, 26, 17), 25).exact ? "exact" : "float",
              zw::ComputeMatInv(typed(Cells::LongDecimals, 30, 30, 19), 30).exact ? "exact" : "float",
              zw::ComputeMatInv(typed(Cells::Hilbert, 30, 30, 19), 30).exact ? "exact" : "float",
              zw::ComputeMatInv(typed(Cells::DistinctDenominators, 30, 30, 19), 30).exact ? "exact" : "float");
  for (auto [n, k] : {std::pair{49u, 20u}, {60u, 30u}}) {
    const zw::KombiResult r = zw::ComputeKombi(n, k);
    const auto same = [](const zw::KombiCount& c, long double v) {
      return v >= 1e18L ? c.kind == zw::KombiCount::Kind::Overflow : c.value == std::nearbyint(v);
    };
    RequireSame(same(r.unorderedWithout, boost::math::binomial_coefficient<long double>(n, k)), "C(n, k)");
    RequireSame(same(r.unorderedWith, boost::math::binomial_coefficient<long double>(n + k - 1, k)), "C(n + k - 1, k)");
    RequireSame(same(r.orderedWithout, boost::math::falling_factorial(static_cast<long double>(n), k)), "n!/(n - k)!");
    RequireSame(same(r.permutations, boost::math::factorial<long double>(k)), "k!");
  }
}

// Reading 2,000 cells as a number field does: plain decimals (the float
// reading alone), terms with roots (their bound at 128 bits settles them),
// and cancelling terms that need 512 to 2,048 bits.
enum class CellTexts { Decimals, Roots, Cancelling };
void BM_ReadCells(benchmark::State& state, CellTexts kind) {
  std::vector<std::u16string> texts;
  for (int i = 0; i < 2000; ++i) {
    const std::string k = std::to_string(i % 97 + 1);
    const std::string t = kind == CellTexts::Decimals ? k + ".25"
                          : kind == CellTexts::Roots  ? k + "*sqrt(2)"
                                                      : "((pi+1E-300)-pi)*1E300+" + k;
    texts.emplace_back(t.begin(), t.end());
  }
  for (auto _ : state) {
    Extended sum = 0;
    for (const std::u16string& t : texts) {
      Extended x = 0;
      std::int32_t ok = 0;
      zw::ReadValue(t, x, u'c', ok);
      sum += x;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK_CAPTURE(BM_ReadCells, decimals, CellTexts::Decimals)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadCells, roots, CellTexts::Roots)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadCells, cancelling, CellTexts::Cancelling)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  checkResults();
  checkLargeCounts();
  zw::bench::TimeReporter reporter(zw::bench::Clock::Cpu);
  zw::bench::RunAll(argc, argv, reporter);
  using zw::bench::Against;
  zw::bench::PrintRatios(
      "Linear algebra: time / Eigen with long double (CPU time)", reporter.times,
      {{"equation system 25 × 25 on the verified float path, ref, rref and solution text / `FullPivLU` solve, rank and kernel",
        "BM_SolveLGS/25/25", "BM_FullPivLU<long double>/25/25", ""},
       {"the same, rank 20", "BM_SolveLGS/25/20", "BM_FullPivLU<long double>/25/20", ""},
       {"the same, 10 × 10", "BM_SolveLGS/10/10", "BM_FullPivLU<long double>/10/10", ""},
       {"rank and determinant of order 30 (`MatrixRankDet`) / `PartialPivLU` determinant", "BM_MatrixRankDet/30",
        "BM_EigenDeterminant/30", "≤ 2"},
       {"the same / `FullPivLU` rank", "BM_MatrixRankDet/30", "BM_EigenRank/30", "≤ 2"},
       {"inverse of order 30 (`MatrixInverse`) / `PartialPivLU` inverse", "BM_MatrixInverse/30",
        "BM_EigenInverse<long double>/30", "≤ 2"}},
      reporter.repetitions);
  zw::bench::PrintRatios(
      "Exact linear algebra: time / the float path and Eigen (CPU time; typed two-decimal cells)", reporter.times,
      {{"equation system 5 × 5, exact / float path", "BM_ExactSystem/decimals/5", "BM_FloatSystem/decimals/5", ""},
       {"equation system 10 × 10, exact / float path", "BM_ExactSystem/decimals/10", "BM_FloatSystem/decimals/10", ""},
       {"equation system 25 × 25, exact / float path", "BM_ExactSystem/decimals/25", "BM_FloatSystem/decimals/25", ""},
       {"equation system 5 × 5, exact / Eigen `FullPivLU` solve", "BM_ExactSystem/decimals/5",
        "BM_EigenSolve<long double>/5", ""},
       {"equation system 10 × 10, exact / Eigen", "BM_ExactSystem/decimals/10", "BM_EigenSolve<long double>/10", ""},
       {"equation system 25 × 25, exact / Eigen", "BM_ExactSystem/decimals/25", "BM_EigenSolve<long double>/25", ""},
       {"inverse of order 5, exact / float path", "BM_ExactInverse/decimals/5", "BM_FloatInverse/5", ""},
       {"inverse of order 10, exact / float path", "BM_ExactInverse/decimals/10", "BM_FloatInverse/10", ""},
       {"inverse of order 25, exact / float path", "BM_ExactInverse/decimals/25", "BM_FloatInverse/25", ""},
       {"inverse of order 25, exact / Eigen `FullPivLU` inverse", "BM_ExactInverse/decimals/25",
        "BM_EigenInverseOf/25", ""}},
      reporter.repetitions);
  zw::bench::PrintFigures("Exact linear algebra at its limits (CPU time)", reporter.times,
                          {{"equation system of 25 15-digit decimals per row", "BM_ExactSystem/long_decimals/25",
                            "< 100 ms"},
                           {"Hilbert-type system 1/(i + j − 1), n = 25", "BM_ExactSystem/hilbert/25", "< 100 ms"},
                           {"inverse of order 30, 15-digit decimals", "BM_ExactInverse/long_decimals/30", "< 200 ms"},
                           {"Hilbert inverse of order 30", "BM_ExactInverse/hilbert/30", "< 200 ms"},
                           {"order 30, every denominator another 15-digit one: the estimate, then the float path",
                            "BM_ExactInverse/distinct_denominators/30", "< 100 ms"},
                           {"equation system 25 × 25 of cells (1 + 1/K)^E of about 4,090 bits: read, the estimate, "
                            "the bounded path, memo lines with ref and rref",
                            "BM_LargestCells/system/25", "< 100 ms"},
                           {"the same cells, inverse of order 25", "BM_LargestCells/inverse/25", "< 100 ms"},
                           {"the same cells, inverse of order 30", "BM_LargestCells/inverse/30", "< 100 ms"},
                           {"pseudo-inverses of 30 × 25 fractions p/q of two-digit parts: read, exact path to its "
                            "budget, then the bounded path",
                            "BM_PseudoOfFractions", "< 100 ms"}},
                          reporter.repetitions);
  // The estimates against the time they estimate (the exact inverse, its
  // results made rationals): the one before starting, from the Hadamard
  // bound (far above the time where the minors stay small, as Hilbert's
  // do), and the one the run charges against its budget step by step, from
  // the numbers it meets. The budget holds as long as the run's estimate
  // is not below the time, so the measured time may reach the estimate
  // (kMostRatio) and no more: the model is calibrated to about a third of
  // it on the machine it was written on, which leaves room for a processor
  // twice as slow per limb. Below kLeastRatio (an estimate 20 times the
  // time) it would send matrices the exact path takes in time to the float
  // path. A row outside fails the program, on any machine.
  // Only an optimised build without sanitizers has the times the model
  // stands for (a sanitized one runs 3–10 times slower); others print the
  // table without judging it.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
  constexpr bool kJudged = true;
#else
  constexpr bool kJudged = false;
#endif
  constexpr double kMostRatio = 1.0, kLeastRatio = 0.05;
  std::printf("\n### The exact path's estimates against its time\n\n"
              "| matrix | estimated before | estimated in the run | measured | measured / run's estimate |\n"
              "|---|---|---|---|---|\n");
  const struct {
    const char* what;
    Cells kind;
    int n;
    const char* name;
  } model[] = {{"A beside I, two-decimal cells, n = 10", Cells::Decimals, 10, "BM_FractionFreeInverse/decimals/10"},
               {"the same, n = 30", Cells::Decimals, 30, "BM_FractionFreeInverse/decimals/30"},
               {"15-digit decimals, n = 10", Cells::LongDecimals, 10, "BM_FractionFreeInverse/long_decimals/10"},
               {"15-digit decimals, n = 30", Cells::LongDecimals, 30, "BM_FractionFreeInverse/long_decimals/30"},
               {"Hilbert 1/(i + j − 1), n = 30", Cells::Hilbert, 30, "BM_FractionFreeInverse/hilbert/30"},
               {"distinct 15-digit denominators, n = 5", Cells::DistinctDenominators, 5,
                "BM_FractionFreeInverse/distinct_denominators/5"},
               {"distinct 15-digit denominators, n = 10", Cells::DistinctDenominators, 10,
                "BM_FractionFreeInverse/distinct_denominators/10"},
               {"powers (1 + 1/K)^30 of 200–230 bits, K distinct, n = 4", Cells::Powers, 4,
                "BM_FractionFreeInverse/powers/4"}};
  int outside = 0;
  for (const auto& m : model) {
    // (The name carries the minimum time: "…/10/min_time:0.200".)
    auto t = reporter.times.lower_bound(m.name);
    if (t == reporter.times.end() || t->first.rfind(m.name, 0) != 0) continue;
    const zw::RationalMatrix a = *typed(m.kind, m.n, m.n, 23).exact;
    const double before = zw::FractionFreeCost(zw::WithIdentity(a), m.n);
    const double run = zw::InvertExactly(a, 1e15)->cost;
    const double ratio = t->second / run;
    const bool within = !kJudged || (ratio >= kLeastRatio && ratio <= kMostRatio);
    outside += !within;
    std::printf("| %s | %s | %s | %s | %s%s |\n", m.what, zw::bench::FormatTime(before).c_str(),
                zw::bench::FormatTime(run).c_str(), zw::bench::FormatTime(t->second).c_str(),
                zw::bench::FormatRatio(ratio).c_str(), within ? "" : " **outside**");
  }
  if (!kJudged) std::printf("\n(not judged: a sanitized or unoptimised build)\n");
  if (outside > 0)
    std::fprintf(stderr,
                 "\n%d estimate(s) outside %.2g … %.2g of the time: recalibrate the cost model "
                 "(kernel/ExactMatrix.cpp)\n",
                 outside, kLeastRatio, kMostRatio);
  zw::bench::PrintRatios(
      "Combinatorics: the five counts / Boost.Math (CPU time)", reporter.times,
      {{"n = 49, k = 20 / falling factorial, power, two binomials, factorial", "BM_Kombi/n49_k20",
        "BM_BoostKombi/49/20", "≤ 2"},
       {"n = 60, k = 30 / the same", "BM_Kombi/n60_k30", "BM_BoostKombi/60/30", "≤ 2"},
       {"n = k = 10^15 / `tgamma_delta_ratio`, power, two `beta`, `tgamma` at the same n, k",
        "BM_Kombi/n1e15_k1e15", "BM_BoostKombiReal/n1e15_k1e15", "≤ 2"},
       {"n = 0.5, k = 10^15 / the same", "BM_Kombi/nhalf_k1e15", "BM_BoostKombiReal/nhalf_k1e15", "≤ 2"},
       {"n = 10^15 + 0.5, k = 10^15 − 1 / the same", "BM_Kombi/n1e15half_k1e15",
        "BM_BoostKombiReal/n1e15half_k1e15", "≤ 2"}},
      reporter.repetitions);
  // What a peer cannot show: that no count loops over k, so a k of 10^15
  // costs no more than k = 20.
  zw::bench::PrintRatios(
      "Combinatorics at k = 10^15: the five counts / our own at n = 49, k = 20 (CPU time)", reporter.times,
      {{"n = k = 10^15", "BM_Kombi/n1e15_k1e15", "BM_Kombi/n49_k20", "≤ 1"},
       {"n = 0.5, k = 10^15", "BM_Kombi/nhalf_k1e15", "BM_Kombi/n49_k20", "≤ 1"},
       {"n = 10^15 + 0.5, k = 10^15 − 1", "BM_Kombi/n1e15half_k1e15", "BM_Kombi/n49_k20", "≤ 1"}},
      reporter.repetitions);
  zw::bench::PrintFigures("Matrices with terms in their cells (CPU time)", reporter.times,
                          {{"system n = 10, a third of the cells k·√2: exact on the cells' rationals, bounded",
                            "BM_BoundedSystem/roots/10", "< 100 ms"},
                           {"the same, n = 25", "BM_BoundedSystem/roots/25", "< 100 ms"},
                           {"Hilbert-type system n = 12 with a π/π cell", "BM_BoundedSystem/hilbert/12", "< 100 ms"},
                           {"system n = 10, verified float path (past the budget)", "BM_BoundedSystem/roots_verified/10",
                            "< 100 ms"},
                           {"the same, n = 25", "BM_BoundedSystem/roots_verified/25", "< 100 ms"},
                           {"inverse n = 10, a third of the cells k·√2", "BM_BoundedInverse/roots/10", "< 100 ms"},
                           {"the same, n = 25", "BM_BoundedInverse/roots/25", "< 100 ms"},
                           {"the same, n = 30", "BM_BoundedInverse/roots/30", "< 100 ms"},
                           {"Hilbert inverse n = 12 with a π/π cell", "BM_BoundedInverse/hilbert/12", "< 100 ms"},
                           {"inverse n = 10, verified float path", "BM_BoundedInverse/roots_verified/10", "< 100 ms"},
                           {"the same, n = 30", "BM_BoundedInverse/roots_verified/30", "< 100 ms"},
                           {"pseudo-inverses of 30 × 25, a third of the cells k·√2", "BM_BoundedPseudo", "< 100 ms"}},
                          reporter.repetitions);
  zw::bench::PrintFigures("Equation window", reporter.times,
                          {{"a page change at 25 equations: 650 cells read, solved, memo lines with ref and rref",
                            "BM_LgsPageChange/decimals", "< 50 ms"},
                           {"the same with a third of the cells k·√2", "BM_LgsPageChange/roots", "< 100 ms"},
                           {"`double` Eigen `FullPivLU` 25 × 25 (context)", "BM_FullPivLU<double>/25/25", ""},
                           {"`double` Eigen inverse of order 30 (context)", "BM_EigenInverse<double>/30", ""},
                           {"2,000 cells read: plain decimals", "BM_ReadCells/decimals", ""},
                           {"2,000 cells read: k·√2", "BM_ReadCells/roots", ""},
                           {"2,000 cells read: cancelling terms bounded at 2,048 bits", "BM_ReadCells/cancelling", ""}},
                          reporter.repetitions);
  return outside > 0 ? 1 : 0;
}
