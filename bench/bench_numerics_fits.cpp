// Speed of the polynomial fits, the least-squares solver and the cubic
// spline against GSL (and Eigen's SVD solve, reported), with the agreement
// of the results. Ratios are peer time / our time (above 1: ours faster).
// The regression window's fits beyond the exact path (the refined
// polynomial, the models on 50-digit logarithms, the logistic fit) are
// timed on the grid's largest input.
//
//   cmake -S . -B build -DZW_BUILD_BENCH=ON
//   cmake --build build --target bench_numerics_fits && build/bin/bench_numerics_fits
#include <benchmark/benchmark.h>
#include <gsl/gsl_multifit.h>
#include <gsl/gsl_spline.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "kernel/ExactNumber.h"
#include "numerics/CurveFit.h"
#include "topics/linalg-stat/Regr.h"
#include "topics/linalg-stat/Verhulst.h"
#include "numerics/Matrix.h"
#include "numerics/Svd.h"
#include "bench/TimeReporter.h"

namespace {

using namespace zw;

// Centred, well-conditioned data on [-1, 1].
std::vector<std::pair<double, double>> FitData(int n) {
  // The generator is seeded with 7 on every call, so FitFor, GslFit, the Eigen benchmark and
  // PolyAgreement all see the same points for a given n; x runs evenly from -1 at i = 0 to 1 at i
  // = n - 1, e.g. n = 1000, i = 500 gives x = -1 + 1000/999 ≈ 0.001.
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0, 0.01);
  std::vector<std::pair<double, double>> d(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double x = -1 + 2.0 * i / (n - 1);
    d[static_cast<std::size_t>(i)] = {x, std::sin(3 * x) + 0.5 * x * x + noise(rng)};
  }
  return d;
}

// One fit object per size is kept for the whole run, so the points are entered only once and the
// benchmark loops time the fit alone; the map holds unique_ptrs, so the returned reference stays
// valid as later sizes are added.
TCurveFit& FitFor(int n) {
  static std::map<int, std::unique_ptr<TCurveFit>> cache;
  auto& f = cache[n];
  if (!f) {
    f = std::make_unique<TCurveFit>();
    for (auto [x, y] : FitData(n)) f->EnterStatValue(x, y);
  }
  return *f;
}

// Holds the GSL side of one polynomial fit: X is the design matrix with columns x^0 … x^deg, and c
// receives the coefficients; every buffer is allocated in the constructor and freed in reverse
// order in the destructor.
struct GslFit {
  gsl_matrix* X;
  gsl_vector *y, *c;
  gsl_matrix* cov;
  gsl_multifit_linear_workspace* w;
  GslFit(int n, int deg)
      : X(gsl_matrix_alloc(n, deg + 1)), y(gsl_vector_alloc(n)), c(gsl_vector_alloc(deg + 1)),
        cov(gsl_matrix_alloc(deg + 1, deg + 1)), w(gsl_multifit_linear_alloc(n, deg + 1)) {
    const auto d = FitData(n);
    for (int i = 0; i < n; ++i) {
      double p = 1;
      // p carries the running power of x and is multiplied after each column is set, so x = 0.5
      // and deg = 2 fill the row with 1, 0.5, 0.25.
      for (int k = 0; k <= deg; ++k, p *= d[i].first) gsl_matrix_set(X, i, k, p);
      gsl_vector_set(y, i, d[i].second);
    }
  }
  ~GslFit() {
    gsl_multifit_linear_free(w);
    gsl_matrix_free(cov);
    gsl_vector_free(c);
    gsl_vector_free(y);
    gsl_matrix_free(X);
  }
  // chisq and cov are discarded; only c is read afterwards, by PolyAgreement.
  void Solve() {
    double chisq;
    gsl_multifit_linear(X, y, c, cov, &chisq, w);
  }
};

void BM_PolyFit_Ours(benchmark::State& state) {
  TCurveFit& f = FitFor(static_cast<int>(state.range(0)));
  std::vector<double> p;
  double q;
  bool deficient;
  // The degree argument is narrowed to uint8_t; the grid's degrees 5 and 9 fit.
  for (auto _ : state) benchmark::DoNotOptimize(f.CalcPolyFit(static_cast<std::uint8_t>(state.range(1)), p, q, deficient));
}
void BM_CenteredPolyFit_Ours(benchmark::State& state) {
  TCurveFit& f = FitFor(static_cast<int>(state.range(0)));
  std::vector<double> p;
  double q;
  bool deficient;
  for (auto _ : state) {
    double m = 0;
    benchmark::DoNotOptimize(f.CalcCenteredPolyFit(static_cast<std::uint8_t>(state.range(1)), p, m, q, deficient));
  }
}
void BM_PolyFit_Gsl(benchmark::State& state) {
  GslFit g(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) g.Solve();
}
// Builds the same Vandermonde design with std::pow outside the timed loop; only the thin-SVD solve
// is timed, and main reports it without a target.
void BM_PolyFit_EigenSvd(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0)), deg = static_cast<int>(state.range(1));
  const auto d = FitData(n);
  Eigen::MatrixXd A(n, deg + 1);
  Eigen::VectorXd b(n);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k <= deg; ++k) A(i, k) = std::pow(d[i].first, k);
    b(i) = d[i].second;
  }
  for (auto _ : state) {
    Eigen::VectorXd x = A.bdcSvd(Eigen::ComputeThinU | Eigen::ComputeThinV).solve(b);
    benchmark::DoNotOptimize(x.data());
  }
}
// One argument list for all four polynomial benchmarks, so their names end in the same "/n/deg"
// suffixes that main builds when pairing rows.
#define POLY_ARGS ->Args({1000, 5})->Args({1000, 9})->Args({100000, 5})->Args({100000, 9})->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_PolyFit_Ours) POLY_ARGS;
BENCHMARK(BM_CenteredPolyFit_Ours) POLY_ARGS;
BENCHMARK(BM_PolyFit_Gsl) POLY_ARGS;
BENCHMARK(BM_PolyFit_EigenSvd) POLY_ARGS;

// Largest relative difference of our coefficients from GSL's.
double PolyAgreement(int n, int deg, bool centred) {
  TCurveFit& f = FitFor(n);
  std::vector<double> p;
  double q, m = 0;
  bool deficient;
  // The centred fit also returns its centre in m; the data are already symmetric about 0, and a
  // centre further than 1e-12 from it yields 1, which fails main's 1e-9 check.
  if (centred) {
    f.CalcCenteredPolyFit(static_cast<std::uint8_t>(deg), p, m, q, deficient);
    // The data are centred at 0 already, so the coefficients are comparable.
    if (std::fabs(m) > 1e-12) return 1;
  } else {
    f.CalcPolyFit(static_cast<std::uint8_t>(deg), p, q, deficient);
  }
  GslFit g(n, deg);
  g.Solve();
  // Differences are divided by the largest GSL coefficient, so small coefficients are not judged
  // on their own scale: with GSL's largest at 2, an error of 1e-9 on any coefficient counts as
  // 5e-10.
  double worst = 0, scale = 0;
  for (int k = 0; k <= deg; ++k) scale = std::max(scale, std::fabs(gsl_vector_get(g.c, k)));
  for (int k = 0; k <= deg; ++k)
    worst = std::max(worst, std::fabs(p[static_cast<std::size_t>(k)] - gsl_vector_get(g.c, k)) / scale);
  return worst;
}

// ---- least squares on a 10^4 x 10 design ----------------------------------

constexpr int kRows = 10000, kCols = 10;

// Column c, counted from 1, gets an extra 0.5 where c equals r mod kCols, e.g. row 13 adds it to
// column 3.
double Design(int r, int c) { return std::cos(0.37 * r * (c + 1)) + (c == r % kCols ? 0.5 : 0); }

void BM_SvdLeastSquares_Ours(benchmark::State& state) {
  TMatrix A0;
  // The matrix is sized with the column count first, and SetElem below takes the column before the
  // row, both counted from 1.
  A0.Resize(kCols, kRows);
  TVector B;
  B.Resize(kRows);
  for (int r = 1; r <= kRows; ++r) {
    for (int c = 1; c <= kCols; ++c) A0.SetElem(c, r, Design(r, c));
    B.SetElem(r, std::sin(0.01 * r));
  }
  TMatrix A;
  TVector X, E;
  bool deficient;
  for (auto _ : state) {
    // A is restored from A0 before every call, outside the timed part, so each solve starts from
    // the same matrix whatever SvdLeastSquares does to A.
    state.PauseTiming();
    A.Clone(&A0);
    state.ResumeTiming();
    benchmark::DoNotOptimize(SvdLeastSquares(A, B, X, deficient, &E));
  }
}
void BM_SvdLeastSquares_Gsl(benchmark::State& state) {
  gsl_matrix* X = gsl_matrix_alloc(kRows, kCols);
  gsl_vector* y = gsl_vector_alloc(kRows);
  gsl_vector* c = gsl_vector_alloc(kCols);
  gsl_matrix* cov = gsl_matrix_alloc(kCols, kCols);
  gsl_multifit_linear_workspace* w = gsl_multifit_linear_alloc(kRows, kCols);
  // GSL indexes from 0, hence r - 1 and col - 1, while Design still gets the same 1-based r and c
  // as our matrix.
  for (int r = 1; r <= kRows; ++r) {
    for (int col = 1; col <= kCols; ++col) gsl_matrix_set(X, r - 1, col - 1, Design(r, col));
    gsl_vector_set(y, r - 1, std::sin(0.01 * r));
  }
  double chisq;
  for (auto _ : state) gsl_multifit_linear(X, y, c, cov, &chisq, w);
  gsl_multifit_linear_free(w);
  gsl_matrix_free(cov);
  gsl_vector_free(c);
  gsl_vector_free(y);
  gsl_matrix_free(X);
}
BENCHMARK(BM_SvdLeastSquares_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SvdLeastSquares_Gsl)->Unit(benchmark::kMillisecond);

// ---- cubic spline: set-up on 10^5 pairs, 10^6 evaluations -----------------

constexpr int kKnots = 100000, kEvals = 1000000;

// The knots stay strictly increasing, since the step of i + 0.3 sin i has slope at least 0.7, but
// are unevenly spaced, e.g. Knot(1) ≈ 1.252.
double Knot(int i) { return i + 0.3 * std::sin(i); }
double KnotY(int i) { return std::sin(0.01 * i) + 0.001 * i; }

// The static fit is filled only when empty, so every spline benchmark and SplineAgreement share
// one set of 10^5 points.
TCurveFit& SplineFit() {
  static TCurveFit f;
  if (f.NumData() == 0)
    for (int i = 0; i < kKnots; ++i) f.EnterStatValue(Knot(i), KnotY(i));
  return f;
}
// Seeded with 3 and drawn between the first and last knot, so ours and GSL evaluate the same
// million points, none outside the data.
std::vector<double> EvalPoints() {
  std::mt19937 rng(3);
  std::uniform_real_distribution<double> u(Knot(0), Knot(kKnots - 1));
  std::vector<double> xs(kEvals);
  for (double& x : xs) x = u(rng);
  return xs;
}

void BM_SplineSetUp_Ours(benchmark::State& state) {
  TCurveFit& f = SplineFit();
  for (auto _ : state) {
    f.SetSplineNatural1(true);  // invalidates the set-up
    // With the set-up invalidated, this evaluation rebuilds the spline, so each iteration times a
    // full set-up plus one value.
    benchmark::DoNotOptimize(f.CubicSpline(1.5));
  }
}
struct GslSpline {
  std::vector<double> x, y;
  gsl_spline* s = nullptr;
  GslSpline() : x(kKnots), y(kKnots) {
    for (int i = 0; i < kKnots; ++i) {
      x[static_cast<std::size_t>(i)] = Knot(i);
      y[static_cast<std::size_t>(i)] = KnotY(i);
    }
    // gsl_interp_cspline uses natural end conditions, which the comparison relies on to match our
    // spline.
    s = gsl_spline_alloc(gsl_interp_cspline, kKnots);
    gsl_spline_init(s, x.data(), y.data(), kKnots);
  }
  ~GslSpline() { gsl_spline_free(s); }
};
void BM_SplineSetUp_Gsl(benchmark::State& state) {
  GslSpline g;
  for (auto _ : state) gsl_spline_init(g.s, g.x.data(), g.y.data(), kKnots);
}
void BM_SplineEval_Ours(benchmark::State& state) {
  TCurveFit& f = SplineFit();
  const auto xs = EvalPoints();
  // One evaluation before the loop builds the spline, so the timed loop measures evaluations only.
  f.CubicSpline(xs[0]);
  for (auto _ : state) {
    double s = 0;
    for (double x : xs) s += f.CubicSpline(x);
    benchmark::DoNotOptimize(s);
  }
}
void BM_SplineEval_Gsl(benchmark::State& state) {
  GslSpline g;
  const auto xs = EvalPoints();
  for (auto _ : state) {
    double s = 0;
    // With no accelerator, GSL searches for the interval of every x afresh.
    for (double x : xs) s += gsl_spline_eval(g.s, x, nullptr);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_SplineSetUp_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplineSetUp_Gsl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplineEval_Ours)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SplineEval_Gsl)->Unit(benchmark::kMillisecond);

double SplineAgreement() {
  TCurveFit& f = SplineFit();
  GslSpline g;
  double worst = 0;
  for (double x : EvalPoints()) {
    const double want = gsl_spline_eval(g.s, x, nullptr);
    // The error is measured relative to |want| only where |want| exceeds 1; below that it is
    // absolute.
    worst = std::max(worst, std::fabs(f.CubicSpline(x) - want) / std::max(1.0, std::fabs(want)));
  }
  return worst;
}

// ----- the regression window's fits beyond the exact path ------------------

// 1,023 points typed with fifteen decimals of x in [offset, offset + 1000)
// and y a smooth curve with noise, read exactly as the grid reads them.
RegrInput TypedPoints(int model, int degree, long long offset, bool positiveY) {
  // The fixed seed 11 gives the same typed points to every run and argument.
  std::mt19937_64 gen(11);
  RegrInput in;
  in.model = model;
  in.degree = degree;
  for (int i = 0; i < RegrMaxPoints; ++i) {
    std::string decimals = std::to_string(gen() % 1000000000000000ULL);
    // Left-pads the decimals with zeros to fifteen digits, so 42 becomes "000000000000042".
    decimals.insert(0, 15 - decimals.size(), '0');
    const std::string x = std::to_string(offset + std::int64_t(gen() % 1000)) + "," + decimals;
    // The curve 1e6·sin(i/150) is rounded and given integer noise in [-1000, 1000].
    const long long y = std::llround(1e6 * std::sin(double(i) / 150)) + std::int64_t(gen() % 2001) - 1000;
    // positiveY maps y to |y| + 1, so every value is at least 1.125, as the exponential model's
    // logarithms need; the ",125" suffix adds 1/8.
    const std::string yText = std::to_string(positiveY ? std::llabs(y) + 1 : y) + ",125";
    TypedNumber tx, ty;
    std::int32_t ok = 0;
    ReadValueExact(std::u16string(x.begin(), x.end()), tx, u'f', ok);
    ReadValueExact(std::u16string(yText.begin(), yText.end()), ty, u'f', ok);
    in.points.push_back({tx.x, ty.x});
    in.exact.push_back({tx.exact, ty.exact});
  }
  for (int i = 0; i < 4; ++i) in.shiftExact[std::size_t(i)] = Rational(i < 2 ? 0 : 1);
  return in;
}

// Degree 20 past the exact budget: refined with exact residuals until every
// shown digit is certain; x in [0, 1000) and near 10^6 (its powers of x
// cancel by twenty more digits).
void BM_RegrPolynomialRefined(benchmark::State& state) {
  const RegrInput in = TypedPoints(RegrPolynomial, 20, state.range(0), false);
  for (auto _ : state) benchmark::DoNotOptimize(FitRegression(in));
}
BENCHMARK(BM_RegrPolynomialRefined)->Arg(0)->Arg(1000000)->Unit(benchmark::kMillisecond);

// The exponential model on 1,023 points: 1,023 logarithms in 50 digits, the
// line exact through them, the enclosures; near 0 and near 10^8.
void BM_RegrExponential(benchmark::State& state) {
  const RegrInput in = TypedPoints(RegrExponential, 3, state.range(0), true);
  for (auto _ : state) benchmark::DoNotOptimize(FitRegression(in));
}
BENCHMARK(BM_RegrExponential)->Arg(0)->Arg(100000000)->Unit(benchmark::kMillisecond);

// The logistic fit of 1,023 pairs (the grid's size) far from t = 0.
void BM_VerhulstFit(benchmark::State& state) {
  std::vector<TVec2> p;
  // y follows a rounded logistic curve of limit 1000 centred at i = 500, plus 0.5, while t starts
  // at the argument, so the second case sits 10^8 from t = 0.
  for (int i = 0; i < 1023; ++i)
    p.push_back({Extended(state.range(0) + i), std::nearbyint(1000 / (1 + std::exp(-0.01L * (i - 500)))) + 0.5L});
  for (auto _ : state) benchmark::DoNotOptimize(FitVerhulst(p, 2000, 1));
}
BENCHMARK(BM_VerhulstFit)->Arg(0)->Arg(100000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Both the plain and the centred fit are checked against GSL at all four grid sizes before
  // RunAll times anything.
  for (int n : {1000, 100000})
    for (int deg : {5, 9})
      zw::bench::RequireSame(PolyAgreement(n, deg, false) <= 1e-9 && PolyAgreement(n, deg, true) <= 1e-9,
                             "fit coefficients differ from GSL's by more than 1e-9");
  zw::bench::RequireSame(SplineAgreement() <= 1e-12, "spline values differ from GSL's by more than 1e-12");
  zw::bench::TimeReporter reporter;
  zw::bench::RunAll(argc, argv, reporter);
  std::vector<zw::bench::Ratio> rows;
  for (int n : {1000, 100000})
    for (int deg : {5, 9}) {
      // Rebuilds the "/n/deg" suffix that POLY_ARGS gives the benchmark names, so the rows find
      // their times.
      const std::string args = "/" + std::to_string(n) + "/" + std::to_string(deg);
      const std::string what = " on " + std::string(n == 1000 ? "10^3" : "10^5") + " pairs, degree " + std::to_string(deg);
      // Each row gives its label, then the peer's benchmark, then ours, then the target; the peer
      // comes first because the ratio is peer / ours.
      rows.push_back({"`CalcPolyFit`" + what + ", GSL / ours", "BM_PolyFit_Gsl" + args, "BM_PolyFit_Ours" + args, "≥ 0.33"});
      rows.push_back({"`CalcCenteredPolyFit`" + what + ", GSL / ours", "BM_PolyFit_Gsl" + args,
                      "BM_CenteredPolyFit_Ours" + args, "≥ 0.33"});
      rows.push_back({"`CalcPolyFit`" + what + ", Eigen SVD / ours", "BM_PolyFit_EigenSvd" + args,
                      "BM_PolyFit_Ours" + args, ""});
    }
  // The least-squares and spline rows take no arguments, so their names carry no suffix.
  rows.insert(rows.end(), {
      {"`SvdLeastSquares` on a 10^4 × 10 design, GSL / ours", "BM_SvdLeastSquares_Gsl", "BM_SvdLeastSquares_Ours", "≥ 0.33"},
      {"`CubicSpline` set-up on 10^5 pairs, GSL / ours", "BM_SplineSetUp_Gsl", "BM_SplineSetUp_Ours", "≥ 0.67"},
      {"`CubicSpline`, 10^6 values, GSL / ours", "BM_SplineEval_Gsl", "BM_SplineEval_Ours", "≥ 0.67"},
  });
  zw::bench::PrintRatios("Least squares, fits and splines: GSL or Eigen time / ours (above 1: ours faster)",
                         reporter.times, rows, reporter.repetitions);
  return 0;
}
