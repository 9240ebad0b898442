// Speed of the numeric components against the libraries that do the same
// work (GSL and Eigen for LU, determinant and inverse; GSL's sort and
// quantile for the order statistics; Eigen's sparse matrix; Boost.Geometry's
// convex hull) and against the plain way of growing storage. The fits, the
// least squares and the splines are timed in bench_numerics_fits. After the runs
// the program prints each comparison as a ratio of times (peer / ours, so
// above 1 means ours is faster).
//
//   cmake -S . -B build -DZW_BUILD_BENCH=ON
//   cmake --build build --target bench_numerics && build/bin/bench_numerics
#include <benchmark/benchmark.h>
#include <gsl/gsl_linalg.h>
#include <gsl/gsl_sort.h>
#include <gsl/gsl_statistics_double.h>

#include <Eigen/Dense>
#include <Eigen/Sparse>
#include <algorithm>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/multi_point.hpp>
#include <boost/geometry/geometries/point_xy.hpp>
#include <boost/geometry/geometries/polygon.hpp>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "numerics/ConvexHull.h"
#include "numerics/CurveFit.h"
#include "numerics/IntMatrix.h"
#include "numerics/Matrix.h"
#include "bench/TimeReporter.h"

namespace {

using namespace zw;

// ---- grid fill as the surface plot does it --------------------------------

constexpr int kGrid = 99;

// The grid's range as the last notification saw it.
struct Range {
  // The defaults of 0 match the starting values FillGrid gives its own low and high, which it
  // returns if OnChange never runs.
  double low = 0, high = 0;
  // The defaulted comparison checks both bounds with exact ==, so main requires the per-cell and
  // deferred fills to end with bit-identical ranges.
  bool operator==(const Range&) const = default;
};

// OnChange rescans the whole grid with MinMax and writes the result into low and high, so the
// range returned is whatever the last notification computed. A deferred fill holds a TDeferChanges
// scope over the resize and all 99 × 99 = 9801 writes; the per-cell fill does not.
Range FillGrid(bool deferred) {
  TMatrix grid;
  double low = 0, high = 0;
  // The lambda captures grid, low and high by reference; all three are locals of this call, so no
  // notification can outlive them.
  grid.OnChange = [&](TNumComponent&) { grid.MinMax(1, 1, grid.NrOfColumns(), grid.NrOfRows(), low, high); };
  {
    // The optional lets the scope exist only when deferred is true, while still ending at the
    // closing brace, so anything the scope does when it is destroyed happens before low and high
    // are read.
    std::optional<TMatrix::TDeferChanges> scope;
    if (deferred) scope.emplace(grid);
    // SetElem takes the column first and counts from 1, so both loops run 1..kGrid; cell (1, 1)
    // gets sin 0.1 · cos 0.07 ≈ 0.0998 · 0.9976 ≈ 0.0996.
    grid.Resize(kGrid, kGrid);
    for (int c = 1; c <= kGrid; ++c)
      for (int r = 1; r <= kGrid; ++r) grid.SetElem(c, r, std::sin(c * 0.1) * std::cos(r * 0.07));
  }
  return {low, high};
}

void BM_GridFill_PerCell(benchmark::State& state) {
  // Passing the high bound to DoNotOptimize keeps the whole fill, notifications included, from
  // being dropped as unused.
  for (auto _ : state) benchmark::DoNotOptimize(FillGrid(false).high);
}
void BM_GridFill_Deferred(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FillGrid(true).high);
}
BENCHMARK(BM_GridFill_PerCell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFill_Deferred)->Unit(benchmark::kMillisecond);

// ---- LU, determinant, inverse ---------------------------------------------

std::vector<double> RandomSquare(int n) {
  // Seeding with n gives every order the same matrix in each benchmark and in SameLinearAlgebra,
  // so ours, GSL and Eigen all factor identical input.
  std::mt19937 rng(static_cast<unsigned>(n));
  std::uniform_real_distribution<double> u(-1, 1);
  // Entry (r, c) sits at r·n + c; the size_t cast makes the product be computed in size_t.
  std::vector<double> a(static_cast<std::size_t>(n) * n);  // row-major
  for (double& v : a) v = u(rng);
  return a;
}

// TMatrix's SetElem takes the column first and counts from 1, so row-major a[r·n + c] goes to (c +
// 1, r + 1); for n = 25, a[26] is row 1, column 1 and lands at (2, 2).
void LoadMatrix(TMatrix& m, const std::vector<double>& a, int n) {
  m.Resize(n, n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) m.SetElem(c + 1, r + 1, a[static_cast<std::size_t>(r) * n + c]);
}

enum Op { kLU, kDet, kInv };

// m is loaded once, untimed. LU and determinant run on that same m in every iteration, while the
// inverse reloads it first.
void BM_Ours(benchmark::State& state, Op op) {
  const int n = static_cast<int>(state.range(0));
  const auto a = RandomSquare(n);
  TMatrix m, l, u;
  LoadMatrix(m, a, n);
  for (auto _ : state) {
    if (op == kLU) {
      benchmark::DoNotOptimize(m.LUdecomposition(&l, &u));
    } else if (op == kDet) {
      benchmark::DoNotOptimize(m.Determinant());
    } else {
      // Invert puts the inverse into m itself (SameLinearAlgebra reads it back from m). Without
      // the untimed reload, iterations would alternate between A and its inverse.
      state.PauseTiming();
      LoadMatrix(m, a, n);
      state.ResumeTiming();
      benchmark::DoNotOptimize(m.Invert());
    }
  }
}

// Unlike BM_Ours, GSL's run times a copy of the input in every iteration, because
// gsl_linalg_LU_decomp overwrites m. The copy fills m->data straight from a, which relies on
// gsl_matrix_alloc laying m out as n contiguous rows of n.
void BM_Gsl(benchmark::State& state, Op op) {
  const int n = static_cast<int>(state.range(0));
  auto a = RandomSquare(n);
  gsl_matrix* m = gsl_matrix_alloc(n, n);
  gsl_matrix* inv = gsl_matrix_alloc(n, n);
  gsl_permutation* p = gsl_permutation_alloc(n);
  for (auto _ : state) {
    // The decomposition works in place: start from a fresh copy each time.
    std::copy(a.begin(), a.end(), m->data);
    int sign = 0;
    gsl_linalg_LU_decomp(m, p, &sign);
    if (op == kDet) benchmark::DoNotOptimize(gsl_linalg_LU_det(m, sign));
    if (op == kInv) gsl_linalg_LU_invert(m, p, inv);
    // For kLU nothing else reads the decomposition, so this keeps it live.
    benchmark::DoNotOptimize(m->data[0]);
  }
  gsl_permutation_free(p);
  gsl_matrix_free(inv);
  gsl_matrix_free(m);
}

// The Eigen matrix is built once; PartialPivLU copies m into its own storage, so each iteration
// factors A from scratch without a reload.
void BM_Eigen(benchmark::State& state, Op op) {
  const int n = static_cast<int>(state.range(0));
  const auto a = RandomSquare(n);
  Eigen::MatrixXd m(n, n);
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) m(r, c) = a[static_cast<std::size_t>(r) * n + c];
  for (auto _ : state) {
    Eigen::PartialPivLU<Eigen::MatrixXd> lu(m);
    if (op == kDet) benchmark::DoNotOptimize(lu.determinant());
    if (op == kInv) {
      Eigen::MatrixXd inv = lu.inverse();
      benchmark::DoNotOptimize(inv.data());
    }
    benchmark::DoNotOptimize(lu.matrixLU().data());
  }
}

// Registers ours, GSL and Eigen for one operation at orders 25, 100 and 300. The resulting names,
// such as BM_Gsl/lu/25, are the ones main rebuilds to look up the timings.
#define LINALG(name, op)                                                                   \
  BENCHMARK_CAPTURE(BM_Ours, name, op)->Arg(25)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond); \
  BENCHMARK_CAPTURE(BM_Gsl, name, op)->Arg(25)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond);  \
  BENCHMARK_CAPTURE(BM_Eigen, name, op)->Arg(25)->Arg(100)->Arg(300)->Unit(benchmark::kMicrosecond)
LINALG(lu, kLU);
LINALG(det, kDet);
LINALG(inv, kInv);

// ---- order statistics of 10^6 doubles -------------------------------------

constexpr int kSample = 1000000;

// Built on the first call and kept as a function-local static with seed 1, so the benchmarks and
// SameOrderStatistics see identical data: 10^6 normal draws with mean 10 and deviation 3.
const std::vector<double>& Sample() {
  static const std::vector<double> x = [] {
    std::mt19937 rng(1);
    std::normal_distribution<double> g(10, 3);
    std::vector<double> v(kSample);
    // For example, 10.0374 becomes round(1003.74) / 100 = 10.04.
    for (double& d : v) d = std::round(g(rng) * 100) / 100;  // repeated values for the mode
    return v;
  }();
  return x;
}

// The vector is filled once, untimed and counting from 1; the argument 0, 1 or 2 picks quartiles,
// the 90th percentile or the mode. The first branch uses the comma operator to keep both calls
// under one if.
void BM_OrderStats_Ours(benchmark::State& state) {
  TVector v;
  v.Resize(kSample);
  for (int i = 0; i < kSample; ++i) v.SetElem(i + 1, Sample()[static_cast<std::size_t>(i)]);
  const int which = static_cast<int>(state.range(0));
  for (auto _ : state) {
    double q1, q2, q3;
    if (which == 0) v.Quartiles(1, kSample, q1, q2, q3), benchmark::DoNotOptimize(q2);
    if (which == 1) benchmark::DoNotOptimize(v.Percentile(90, 1, kSample));
    if (which == 2) benchmark::DoNotOptimize(v.Mode(1, kSample));
  }
}
// The GSL timing includes copying the 10^6 values, because gsl_sort works in place, then one sort
// and a 0.5 quantile. All three of our order statistics are printed against this single timing.
void BM_OrderStats_Gsl(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<double> copy = Sample();
    gsl_sort(copy.data(), 1, copy.size());
    benchmark::DoNotOptimize(gsl_stats_quantile_from_sorted_data(copy.data(), 1, copy.size(), 0.5));
  }
}
BENCHMARK(BM_OrderStats_Ours)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderStats_Gsl)->Unit(benchmark::kMillisecond);

// ---- curve-fit data entry --------------------------------------------------

void BM_EnterStatValue(benchmark::State& state) {
  // With argument 1, each pair also goes into a shadow store grown the plain way. That run times
  // the same EnterStatValue calls plus the shadow, so the printed ratio /1 over /0 is 1 plus the
  // shadow's cost relative to the fit's.
  const bool plain = state.range(0) == 1;
  for (auto _ : state) {
    TCurveFit fit;
    // The plain way: every 1000 pairs the whole store goes to a new block.
    std::vector<double> shadow;
    for (int i = 0; i < kSample; ++i) {
      const double x = i * 0.001 + 1, y = std::sin(x) + 2;
      fit.EnterStatValue(x, y);
      // With G = RowGrowth, at i = k·G the store is replaced by one of 2·(k + 1)·G doubles and all
      // old values are copied over. That covers pairs up to (k + 1)·G − 1, so index 2i + 1 stays
      // in range until the next growth; i = 0 makes the first block.
      if (plain && i % TCurveFit::RowGrowth == 0) {
        std::vector<double> grown(2 * (static_cast<std::size_t>(i) + TCurveFit::RowGrowth));
        std::copy(shadow.begin(), shadow.end(), grown.begin());
        shadow.swap(grown);
      }
      if (plain) shadow[2 * static_cast<std::size_t>(i)] = x, shadow[2 * static_cast<std::size_t>(i) + 1] = y;
    }
    benchmark::DoNotOptimize(fit.MeanX());
    benchmark::DoNotOptimize(shadow.data());
  }
}
BENCHMARK(BM_EnterStatValue)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// ---- sparse stores ---------------------------------------------------------

constexpr int kSparseInOrder = 1000000;
constexpr int kSparseRandom = 10000;
constexpr int kSparseCols = 1000;

// Seed 9 gives the same 10^4 (column, row) pairs, each between 1 and 5000, on every call.
// Duplicates can occur; the later write takes the cell in both stores, and both write c + r.
std::vector<std::pair<int, int>> RandomCells() {
  std::mt19937 rng(9);
  std::uniform_int_distribution<int> u(1, 5000);
  std::vector<std::pair<int, int>> cells(kSparseRandom);
  for (auto& c : cells) c = {u(rng), u(rng)};
  return cells;
}

// Argument 0 stores 10^6 cells column by column: column i / 1000 + 1, row i % 1000 + 1, so i =
// 1234 goes to column 2, row 235. Argument 1 stores the random cells.
void BM_Sparse_Ours(benchmark::State& state) {
  const bool random = state.range(0) == 1;
  const auto cells = RandomCells();
  for (auto _ : state) {
    TIntMatrix m(TIntMatrix::Sparse{16});
    if (random) {
      for (const auto& [c, r] : cells) m.SetElem(c, r, c + r);
    } else {
      for (int i = 0; i < kSparseInOrder; ++i) m.SetElem(i / kSparseCols + 1, i % kSparseCols + 1, i);
    }
    benchmark::DoNotOptimize(m.SparseNumElem());
  }
}

// Eigen indexes row first, so the (column, row) cells are swapped on the way in. Sizes are 5001
// and 1001 because indices here start at 1 and index 0 stays empty. The in-order run reserves 1000
// entries for each column and inserts columns in order.
void BM_Sparse_Eigen(benchmark::State& state) {
  const bool random = state.range(0) == 1;
  const auto cells = RandomCells();
  for (auto _ : state) {
    if (random) {
      Eigen::SparseMatrix<int> m(5001, 5001);
      m.reserve(Eigen::VectorXi::Constant(5001, 8));
      for (const auto& [c, r] : cells) m.coeffRef(r, c) = c + r;
      benchmark::DoNotOptimize(m.nonZeros());
    } else {
      const int cols = kSparseInOrder / kSparseCols;
      Eigen::SparseMatrix<int> m(kSparseCols + 1, cols + 1);
      m.reserve(Eigen::VectorXi::Constant(cols + 1, kSparseCols));
      for (int i = 0; i < kSparseInOrder; ++i) m.insert(i % kSparseCols + 1, i / kSparseCols + 1) = i;
      benchmark::DoNotOptimize(m.nonZeros());
    }
  }
}

// The plain slot array: grown by AllocBy slots, copied every time.
void BM_Sparse_PlainGrowth(benchmark::State& state) {
  // Slots start at 16 and grow by 16, copying every slot each time. Reaching 10^5 takes 6249
  // growths and 16·(1 + … + 6249) = 312,450,000 slot copies.
  const int count = static_cast<int>(state.range(0));
  constexpr std::size_t allocBy = 16;
  for (auto _ : state) {
    std::vector<TSpMatElemInt> slots(allocBy);
    std::size_t used = 0;
    for (int i = 0; i < count; ++i) {
      if (used == slots.size()) {
        std::vector<TSpMatElemInt> grown(slots.size() + allocBy);
        std::copy(slots.begin(), slots.end(), grown.begin());
        slots.swap(grown);
      }
      // The slot is filled from i by the same column and row formulas that BM_Sparse_OursGrowth
      // passes to SetElem.
      slots[used++] = {i / kSparseCols + 1, i % kSparseCols + 1, i};
    }
    benchmark::DoNotOptimize(slots.data());
  }
}
// Stores the same count of cells, at the same positions, through TIntMatrix's SetElem; main prints
// the hand-grown array's time over this one.
void BM_Sparse_OursGrowth(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TIntMatrix m(TIntMatrix::Sparse{16});
    for (int i = 0; i < count; ++i) m.SetElem(i / kSparseCols + 1, i % kSparseCols + 1, i);
    benchmark::DoNotOptimize(m.SparseNumElem());
  }
}
BENCHMARK(BM_Sparse_Ours)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sparse_Eigen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sparse_PlainGrowth)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sparse_OursGrowth)->Arg(100000)->Unit(benchmark::kMillisecond);

// ---- convex hull -----------------------------------------------------------

const TPDblArray& HullPoints() {
  // 10^5 points uniform in [−1000, 1000)² with seed 4, built once. Boost's run copies them into a
  // multi_point inside the timed loop; ours reads them directly.
  static const TPDblArray pts = [] {
    std::mt19937 rng(4);
    std::uniform_real_distribution<double> u(-1000, 1000);
    TPDblArray p(100000);
    for (auto& q : p) q = {u(rng), u(rng)};
    return p;
  }();
  return pts;
}

void BM_Hull_Ours(benchmark::State& state) {
  for (auto _ : state) {
    TPDblArray hull;
    ConvexHull(HullPoints(), hull);
    benchmark::DoNotOptimize(hull.data());
  }
}
namespace bg = boost::geometry;
using BPoint = bg::model::d2::point_xy<double>;
void BM_Hull_Boost(benchmark::State& state) {
  for (auto _ : state) {
    bg::model::multi_point<BPoint> mp;
    mp.reserve(HullPoints().size());
    for (const auto& p : HullPoints()) mp.emplace_back(p.X, p.Y);
    bg::model::polygon<BPoint> hull;
    bg::convex_hull(mp, hull);
    benchmark::DoNotOptimize(hull.outer().data());
  }
}
BENCHMARK(BM_Hull_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Hull_Boost)->Unit(benchmark::kMillisecond);

// Compares the corner sets, each sorted lexicographically. std::unique drops Boost's repeated
// closing point, since its default polygon ring is closed. Ours is not deduplicated, so a repeated
// corner there makes the check fail. Exact comparison is possible because both hulls copy
// coordinates of the input points.
bool SameHullCorners() {
  TPDblArray ours;
  ConvexHull(HullPoints(), ours);
  bg::model::multi_point<BPoint> mp;
  for (const auto& p : HullPoints()) mp.emplace_back(p.X, p.Y);
  bg::model::polygon<BPoint> hull;
  bg::convex_hull(mp, hull);
  std::vector<std::pair<double, double>> a, b;
  for (const auto& p : ours) a.emplace_back(p.X, p.Y);
  for (const auto& p : hull.outer()) b.emplace_back(p.x(), p.y());
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  b.erase(std::unique(b.begin(), b.end()), b.end());
  return a == b;
}


// ---- both sides compute the same ---------------------------------------------

bool Near(double a, double b, double scale) { return std::fabs(a - b) <= 1e-8 * std::max(1.0, scale); }

// LU, determinant and inverse of each order against Eigen's: L·U is a row
// permutation of A (every row of A once), the determinants and the inverses
// agree to 1e-8 of their size.
bool SameLinearAlgebra() {
  for (int n : {25, 100, 300}) {
    const auto a = RandomSquare(n);
    const auto at = [&](int r, int c) { return a[static_cast<std::size_t>(r) * n + c]; };
    Eigen::MatrixXd e(n, n);
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c) e(r, c) = at(r, c);
    const Eigen::PartialPivLU<Eigen::MatrixXd> lu(e);
    TMatrix m, l, u;
    LoadMatrix(m, a, n);
    // Row r of L·U is built with l.Elem(k, r) as L's row r, column k, then matched greedily to the
    // first unused row of A within an absolute 1e-8. A row with no match fails the check.
    if (!m.LUdecomposition(&l, &u)) return false;
    std::vector<bool> used(static_cast<std::size_t>(n), false);
    for (int r = 1; r <= n; ++r) {
      std::vector<double> row(static_cast<std::size_t>(n), 0.0);
      for (int c = 1; c <= n; ++c)
        for (int k = 1; k <= n; ++k) row[static_cast<std::size_t>(c - 1)] += l.Elem(k, r) * u.Elem(c, k);
      int match = -1;
      for (int q = 0; q < n && match < 0; ++q) {
        if (used[static_cast<std::size_t>(q)]) continue;
        bool same = true;
        for (int c = 0; c < n && same; ++c) same = Near(row[static_cast<std::size_t>(c)], at(q, c), 1);
        if (same) match = q;
      }
      if (match < 0) return false;
      used[static_cast<std::size_t>(match)] = true;
    }
    const double det = lu.determinant();
    // The determinant is checked relative to its own magnitude.
    if (!Near(m.Determinant(), det, std::fabs(det))) return false;
    // m is reloaded from a, so Invert starts from A whatever the decomposition and determinant
    // calls left in it.
    LoadMatrix(m, a, n);
    if (!m.Invert()) return false;
    const Eigen::MatrixXd inv = lu.inverse();
    // The tolerance scales with the largest absolute entry of Eigen's inverse; m.Elem(c + 1, r +
    // 1) is row r, column c.
    const double size = inv.cwiseAbs().maxCoeff();
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c)
        if (!Near(m.Elem(c + 1, r + 1), inv(r, c), size)) return false;
  }
  return true;
}

// Quartiles, the 90th percentile and the mode of the sample against the same
// rules read off GSL's sorted copy (and its median): the value at
// t = (n + 1)·p, linear between neighbours; the smallest value of the longest
// run of equal values.
bool SameOrderStatistics() {
  TVector v;
  v.Resize(kSample);
  for (int i = 0; i < kSample; ++i) v.SetElem(i + 1, Sample()[static_cast<std::size_t>(i)]);
  std::vector<double> sorted = Sample();
  gsl_sort(sorted.data(), 1, sorted.size());
  // With n = 10^6 and p = 0.25, t = 250000.25 and k = 250000, which gives sorted[249999] +
  // 0.25·(sorted[250000] − sorted[249999]). For p = 0.9, t = 900000.9. The p used here keep k
  // between 1 and n − 1.
  const auto at = [&](double p) {
    const double t = (kSample + 1.0) * p;
    const auto k = static_cast<std::size_t>(t);
    return sorted[k - 1] + (sorted[k] - sorted[k - 1]) * (t - static_cast<double>(k));
  };
  double q1 = 0, q2 = 0, q3 = 0;
  v.Quartiles(1, kSample, q1, q2, q3);
  const auto same = [](double a, double b) { return Near(a, b, std::fabs(b)); };
  if (!same(q1, at(0.25)) || !same(q2, at(0.5)) || !same(q3, at(0.75))) return false;
  // n is even, so GSL's median is the mean of the 500000th and 500001st values, which is exactly
  // what at(0.5) gives with t = 500000.5.
  if (!same(q2, gsl_stats_median_from_sorted_data(sorted.data(), 1, sorted.size()))) return false;
  if (!same(v.Percentile(90, 1, kSample), at(0.9))) return false;
  double mode = sorted[0];
  std::size_t longest = 0, run = 0;
  // run counts equal neighbours after the first value of a run. The strict > keeps the first run
  // that reaches the longest length, and in ascending order that is the smallest such value. The
  // final test against Mode uses exact ==.
  for (std::size_t i = 1; i < sorted.size(); ++i) {
    run = sorted[i] == sorted[i - 1] ? run + 1 : 0;
    if (run > longest) longest = run, mode = sorted[i];
  }
  return v.Mode(1, kSample) == mode;
}

// Every cell stored in order and at random holds in our sparse store what it
// holds in Eigen's, and the store grown by hand holds the same cells.
bool SameSparseStores() {
  // The second call to RandomCells returns the same list, so every cell written is read back from
  // both stores. The in-order part then reads back all 10^6 cells.
  TIntMatrix random(TIntMatrix::Sparse{16});
  Eigen::SparseMatrix<int> e(5001, 5001);
  for (const auto& [c, r] : RandomCells()) {
    random.SetElem(c, r, c + r);
    e.coeffRef(r, c) = c + r;
  }
  for (const auto& [c, r] : RandomCells())
    if (random.Elem(c, r) != e.coeff(r, c)) return false;
  TIntMatrix inOrder(TIntMatrix::Sparse{16});
  const int cols = kSparseInOrder / kSparseCols;
  Eigen::SparseMatrix<int> f(kSparseCols + 1, cols + 1);
  f.reserve(Eigen::VectorXi::Constant(cols + 1, kSparseCols));
  for (int i = 0; i < kSparseInOrder; ++i) {
    inOrder.SetElem(i / kSparseCols + 1, i % kSparseCols + 1, i);
    f.insert(i % kSparseCols + 1, i / kSparseCols + 1) = i;
  }
  for (int i = 0; i < kSparseInOrder; ++i)
    if (inOrder.Elem(i / kSparseCols + 1, i % kSparseCols + 1) != f.coeff(i % kSparseCols + 1, i / kSparseCols + 1))
      return false;
  return true;
}

}  // namespace

// The five RequireSame checks run before any timing. RunAll then fills reporter.times, and each
// row names a peer and our benchmark by their registered names, with a target text that may be
// empty.
int main(int argc, char** argv) {
  using zw::bench::Against;
  zw::bench::RequireSame(FillGrid(false) == FillGrid(true), "the two grid fills end with different minimum and maximum");
  zw::bench::RequireSame(SameHullCorners(), "the convex hull's corners differ from Boost's");
  zw::bench::RequireSame(SameLinearAlgebra(), "LU, determinant or inverse differ from Eigen's");
  zw::bench::RequireSame(SameOrderStatistics(), "quartiles, percentile or mode differ from GSL's sorted data");
  zw::bench::RequireSame(SameSparseStores(), "a sparse store holds other values than Eigen's");
  zw::bench::TimeReporter reporter;
  zw::bench::RunAll(argc, argv, reporter);
  std::vector<zw::bench::Ratio> rows = {
      {"99 × 99 grid, `MinMax` rescan per notification / one deferral scope", "BM_GridFill_PerCell",
       "BM_GridFill_Deferred", "≥ 100", Against::NaiveMethod}};
  for (const char* op : {"lu", "det", "inv"})
    for (int n : {25, 100, 300}) {
      // For op "inv" and n = 300 this gives "/inv/300", so the rows refer to BM_Gsl/inv/300 and
      // BM_Ours/inv/300 as LINALG registered them.
      const std::string suffix = std::string("/") + op + "/" + std::to_string(n);
      const std::string what = std::string(op == std::string("lu") ? "`LUdecomposition`" : op == std::string("det") ? "`Determinant`" : "`Invert`") +
                               " n = " + std::to_string(n);
      // Only orders up to 100 carry a target against GSL; at 300 the text is empty.
      rows.push_back({what + ", GSL / ours", "BM_Gsl" + suffix, "BM_Ours" + suffix, n <= 100 ? "≥ 0.5" : ""});
      rows.push_back({what + ", Eigen `PartialPivLU` / ours", "BM_Eigen" + suffix, "BM_Ours" + suffix, ""});
    }
  rows.insert(rows.end(), {
      {"`Quartiles` of 10^6 doubles, GSL sort + quantile / ours", "BM_OrderStats_Gsl", "BM_OrderStats_Ours/0", "≥ 0.67"},
      {"`Percentile`, GSL sort + quantile / ours", "BM_OrderStats_Gsl", "BM_OrderStats_Ours/1", "≥ 0.67"},
      {"`Mode`, GSL sort + quantile / ours", "BM_OrderStats_Gsl", "BM_OrderStats_Ours/2", "≥ 0.67"},
      {"10^6 `EnterStatValue`, store grown by 1,000 rows with a copy / ours", "BM_EnterStatValue/1",
       "BM_EnterStatValue/0", "≥ 10", Against::NaiveMethod},
      {"10^6 sparse stores in column order, Eigen `SparseMatrix::insert` / ours", "BM_Sparse_Eigen/0",
       "BM_Sparse_Ours/0", "≥ 0.33"},
      {"10^4 sparse stores at random positions, Eigen / ours", "BM_Sparse_Eigen/1", "BM_Sparse_Ours/1", ""},
      {"10^5 sparse stores, slot array grown by `AllocBy` with a copy / ours", "BM_Sparse_PlainGrowth/100000",
       "BM_Sparse_OursGrowth/100000", "", Against::NaiveMethod},
      {"`ConvexHull` of 10^5 points, Boost.Geometry / ours (same corners)", "BM_Hull_Boost", "BM_Hull_Ours", "≥ 0.2"},
  });
  zw::bench::PrintRatios("Numeric components: other time / ours (above 1: ours faster)", reporter.times, rows,
                         reporter.repetitions);
  return 0;
}
