/*
 * Checks TCurveFit's regression models against data built from known parameters. Each test enters
 * (x, y) pairs, calls one Calc...Fit method and compares the returned coefficients and FitQual
 * with the generating values. Pairs go in through EnterStatValue or the shared Enter helper, and
 * Init clears the store between data sets within one test. Failures are read as EZwMath2Error
 * messages through ErrorOf, and the error test also checks that a failing fit sets its outputs to
 * 0 before it throws. Polynomial fits are compared with an Eigen SVD least-squares solution, and
 * CalcAnovaReg's sums of squares with hand-worked values.
 */
#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "numerics/CurveFit.h"
#include "tests/numerics/CurveFitInput.h"
#include "numerics/NumComponent.h"

namespace zw {
namespace {

using Pairs = std::vector<std::pair<double, double>>;

using curve_fit_tests::Enter;

// The message of the error a call raises, "" when it raises none.
std::string ErrorOf(const std::function<void()>& call) {
  // Only EZwMath2Error is caught. Any other exception type leaves through gtest's own handler and
  // fails the test, so it is never mistaken for a call that raised nothing.
  try {
    call();
  } catch (const EZwMath2Error& e) {
    return e.what();
  }
  return "";
}

// Exact data of each model: parameters and FitQual 1 come back.
TEST(CurveFitModels, TwoParameterModelsRecoverExactData) {
  // Each case pairs a generating function with a fit method and the two coefficients the data was
  // built from. The fit is a lambda so that methods with the same signature can share one loop.
  struct Case {
    const char* name;
    std::function<double(double)> model;
    std::function<void(TCurveFit&, double&, double&, double&)> fit;
    double k0, k1;
  };
  using F = TCurveFit;
  const Case cases[] = {
      {"reci lin", [](double x) { return 1 / (0.5 + 0.25 * x); },
       [](F& f, double& a, double& b, double& q) { f.CalcReciLinFit(a, b, q); }, 0.5, 0.25},
      {"hyperbol", [](double x) { return 3 - 2 / x; },
       [](F& f, double& a, double& b, double& q) { f.CalcHyperbolFit(a, b, q); }, 3, -2},
      {"reci hyperbol", [](double x) { return 1 / (1 + 2 / x); },
       [](F& f, double& a, double& b, double& q) { f.CalcReciHyperbolFit(a, b, q); }, 1, 2},
      {"log", [](double x) { return 1.5 + 2 * std::log(x); },
       [](F& f, double& a, double& b, double& q) { f.CalcLogFit(a, b, q); }, 1.5, 2},
      {"reci log", [](double x) { return 1 / (2 + 0.5 * std::log(x)); },
       [](F& f, double& a, double& b, double& q) { f.CalcReciLogFit(a, b, q); }, 2, 0.5},
      {"power", [](double x) { return 2.5 * std::pow(x, 1.5); },
       [](F& f, double& a, double& b, double& q) { f.CalcPowerFit(a, b, q); }, 2.5, 1.5},
      {"exponential", [](double x) { return 0.5 * std::exp(-0.3 * x); },
       [](F& f, double& a, double& b, double& q) { f.CalcExponentialFit(a, b, q); }, 0.5, -0.3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TCurveFit f;
    // The six x values are all positive, so the log and power models accept them. No model gives y
    // = 0 on this grid, so the reciprocal models accept them too.
    for (double x : {0.5, 1.0, 2.0, 3.5, 5.0, 8.0}) f.EnterStatValue(x, c.model(x));
    double k0, k1, q;
    c.fit(f, k0, k1, q);
    EXPECT_NEAR(k0, c.k0, 1e-9);
    EXPECT_NEAR(k1, c.k1, 1e-9);
    EXPECT_NEAR(q, 1, 1e-9);
  }
}

TEST(CurveFitModels, LineParabolaExponentialAndCircleOfTheSimpleCases) {
  TCurveFit f;
  double k, d, q, k2;
  // The points lie on y = 2x + 1, which gives slope k = 2 and intercept d = 1.
  Enter(f, {{1, 3}, {2, 5}, {3, 7}});
  f.CalcLinFit(k, d, q);
  EXPECT_NEAR(k, 2, 1e-12);
  EXPECT_NEAR(d, 1, 1e-12);
  EXPECT_NEAR(q, 1, 1e-12);

  f.Init();
  Enter(f, {{-1, 6}, {0, 1}, {1, 0}, {2, 3}, {4, 21}});  // 1 - 3x + 2x^2
  f.CalcParabolFit(k, d, k2, q);
  EXPECT_NEAR(k, 1, 1e-12);
  EXPECT_NEAR(d, -3, 1e-12);
  EXPECT_NEAR(k2, 2, 1e-12);
  EXPECT_NEAR(q, 1, 1e-12);

  f.Init();
  const double e = std::numbers::e;
  // y = e^x at x = 1, 2, 3. In the model k·e^(d·x), as the exponential case above shows, this
  // gives k = 1 and d = 1.
  Enter(f, {{1, e}, {2, e * e}, {3, e * e * e}});
  f.CalcExponentialFit(k, d, q);
  EXPECT_NEAR(k, 1, 1e-12);
  EXPECT_NEAR(d, 1, 1e-12);
  EXPECT_NEAR(q, 1, 1e-12);
  // x <= 0 is valid data for the exponential model.
  f.EnterStatValue(-1, std::exp(-1.0));
  // The pair (-1, e^-1) keeps the data on y = e^x, so d must stay 1 with a negative x in the sums.
  f.CalcExponentialFit(k, d, q);
  EXPECT_NEAR(d, 1, 1e-12);

  f.Init();
  // Twelve points 30 degrees apart on the circle of radius 1 around (2, 3).
  for (int i = 0; i < 12; ++i) {
    const double t = i * std::numbers::pi / 6;
    f.EnterStatValue(2 + std::cos(t), 3 + std::sin(t));
  }
  double r, dx, dy;
  f.CalcCircleFit(r, dx, dy);
  EXPECT_NEAR(r, 1, 1e-12);
  EXPECT_NEAR(dx, 2, 1e-12);
  EXPECT_NEAR(dy, 3, 1e-12);
}

TEST(CurveFitModels, HoerlAndGaussRecoverExactData) {
  TCurveFit f;
  // Hoerl data k0·k1^x·x^k2 with k0 = 2, k1 = 0.8, k2 = 1.7. All x are positive because the Hoerl
  // fit refuses x ≤ 0.
  for (double x : {0.5, 1.0, 2.0, 3.0, 4.5, 6.0}) f.EnterStatValue(x, 2 * std::pow(0.8, x) * std::pow(x, 1.7));
  double k0, k1, k2, q;
  f.CalcHoerlFit(k0, k1, k2, q);
  EXPECT_NEAR(k0, 2, 1e-9);
  EXPECT_NEAR(k1, 0.8, 1e-9);
  EXPECT_NEAR(k2, 1.7, 1e-9);
  EXPECT_NEAR(q, 1, 1e-9);

  f.Init();
  // A Gauss curve k0·exp(-(x - k1)²/k2) sampled at 17 points from -3 to 5 in steps of 0.5. Every y
  // is positive, and 0.5 steps add up exactly in double.
  for (double x = -3; x <= 5; x += 0.5) f.EnterStatValue(x, 4 * std::exp(-(x - 1.2) * (x - 1.2) / 2.5));
  f.CalcGaussFit(k0, k1, k2, q);
  EXPECT_NEAR(k0, 4, 1e-9);
  EXPECT_NEAR(k1, 1.2, 1e-9);
  EXPECT_NEAR(k2, 2.5, 1e-9);
  EXPECT_NEAR(q, 1, 1e-9);
}

// Constant y leaves no variation to explain. The test expects FitQual to be exactly 1 for every
// model tried, not just close to 1.
TEST(CurveFitModels, ConstantYGivesFitQualOne) {
  TCurveFit f;
  Enter(f, {{1, 2}, {2, 2}, {3, 2}, {5, 2}});
  double k0, k1, k2, q;
  f.CalcLinFit(k0, k1, q);
  EXPECT_EQ(q, 1);
  f.CalcHyperbolFit(k0, k1, q);
  EXPECT_EQ(q, 1);
  f.CalcPowerFit(k0, k1, q);
  EXPECT_EQ(q, 1);
  EXPECT_NEAR(k0, 2, 1e-12);
  f.CalcHoerlFit(k0, k1, k2, q);
  EXPECT_EQ(q, 1);
  f.CalcGaussFit(k0, k1, k2, q);
  EXPECT_EQ(q, 1);
}

// Each error with its message; the flags are tested in the documented order
// and the outputs stay 0.
TEST(CurveFitModels, ErrorsAndTheirOrder) {
  using F = TCurveFit;
  // Wraps a three-output fit. The outputs are preset to 9, and when the fit throws they must all
  // read 0; the exception is then rethrown so ErrorOf can read its message. f is captured by
  // reference, which holds because the lambda runs within the same loop iteration.
  auto two = [](F& f, void (F::*fit)(double&, double&, double&) const) {
    return [&f, fit] {
      double a = 9, b = 9, q = 9;
      try {
        (f.*fit)(a, b, q);
      } catch (...) {
        EXPECT_EQ(a, 0);
        EXPECT_EQ(b, 0);
        EXPECT_EQ(q, 0);
        throw;
      }
    };
  };
  struct Case {
    Pairs data;
    void (F::*fit)(double&, double&, double&) const;
    const char* message;
  };
  // The count of pairs is checked before the values: two pairs for CalcReciLinFit report too few
  // points, although one y is 0. Where both x and y break a rule, the y message wins, as (0, 0)
  // for CalcPowerFit and (-1, -1) for CalcReciLogFit show.
  const Case cases[] = {
      {{{1, 1}}, &F::CalcLinFit, "CalcLinFit: not enough data points"},
      {{{1, 1}, {2, 0}}, &F::CalcReciLinFit, "CalcReciLinFit: not enough data points"},
      {{{1, 1}, {2, 0}, {3, 1}}, &F::CalcReciLinFit, "CalcReciLinFit: y values must not be zero"},
      {{{0, 1}, {2, 2}, {3, 1}}, &F::CalcHyperbolFit, "CalcHyperbolFit: x values must not be zero"},
      {{{0, 0}, {2, 2}, {3, 1}}, &F::CalcReciHyperbolFit, "CalcReciHyperbolFit: y values must not be zero"},
      {{{0, 1}, {2, 2}, {3, 1}}, &F::CalcReciHyperbolFit, "CalcReciHyperbolFit: x values must not be zero"},
      {{{-1, 1}, {2, 2}, {3, 1}}, &F::CalcLogFit, "CalcLogFit: x values must not be negative or zero"},
      {{{-1, -1}, {2, 2}, {3, 1}}, &F::CalcReciLogFit, "CalcReciLogFit: y values must not be negative or zero"},
      {{{-1, 1}, {2, 2}, {3, 1}}, &F::CalcReciLogFit, "CalcReciLogFit: x values must not be negative or zero"},
      {{{0, 1}, {2, 2}, {3, 1}}, &F::CalcPowerFit, "CalcPowerFit: x values must not be negative or zero"},
      {{{0, 0}, {2, 2}, {3, 1}}, &F::CalcPowerFit, "CalcPowerFit: y values must not be negative or zero"},
      {{{1, 0}, {2, 2}, {3, 1}}, &F::CalcExponentialFit, "CalcExponentialFit: y values must not be negative or zero"},
      // All x equal: no slope can be fitted.
      {{{2, 1}, {2, 2}, {2, 3}}, &F::CalcHyperbolFit, "CalcHyperbolFit: cannot fit function"},
      {{{2, 1}, {2, 2}, {2, 3}}, &F::CalcExponentialFit, "CalcExponentialFit: cannot fit function"},
      // e^c below the smallest double and above the largest.
      {{{-100, std::exp(-700.0)}, {-99, std::exp(-701.0)}, {-98, std::exp(-702.0)}}, &F::CalcExponentialFit, "CalcExponentialFit: cannot fit function"},
      {{{100, std::exp(700.0)}, {101, std::exp(699.0)}, {102, std::exp(698.0)}}, &F::CalcExponentialFit, "CalcExponentialFit: cannot fit function"},
  };
  // Each case gets a fresh TCurveFit, so error flags from one case's pairs never carry into the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    TCurveFit f;
    Enter(f, c.data);
    EXPECT_EQ(ErrorOf(two(f, c.fit)), c.message);
  }

  TCurveFit f;
  double a, b, c, q;
  // Two pairs are too few for the three-coefficient parabola and Gauss fits and for the circle.
  Enter(f, {{1, 1}, {2, 2}});
  EXPECT_EQ(ErrorOf([&] { f.CalcParabolFit(a, b, c, q); }), "CalcParabolFit: not enough data points");
  EXPECT_EQ(ErrorOf([&] { f.CalcGaussFit(a, b, c, q); }), "CalcGaussFit: not enough data points");
  // After the Gauss refusal, the test expects c to hold 1.7e38.
  EXPECT_EQ(c, 1.7e38);
  EXPECT_EQ(ErrorOf([&] { f.CalcCircleFit(a, b, c); }), "CalcCircleFit: not enough data points");
  f.EnterStatValue(3, 3);  // collinear: no finite circle
  EXPECT_EQ(ErrorOf([&] { f.CalcCircleFit(a, b, c); }), "CalcCircleFit: radius is infinite");
  // The pair (-1, 0) adds a zero y and a negative x. Hoerl reports y first, and Gauss rejects y =
  // 0 under its "must not be negative" message.
  f.EnterStatValue(-1, 0);
  EXPECT_EQ(ErrorOf([&] { f.CalcHoerlFit(a, b, c, q); }), "CalcHoerlFit: y values must not be negative or zero");
  EXPECT_EQ(ErrorOf([&] { f.CalcGaussFit(a, b, c, q); }), "CalcGaussFit: y values must not be negative");
  f.Init();
  // Only x = -1 breaks a rule here, so Hoerl's x check is the one reached.
  Enter(f, {{-1, 1}, {2, 2}, {3, 3}});
  EXPECT_EQ(ErrorOf([&] { f.CalcHoerlFit(a, b, c, q); }), "CalcHoerlFit: x values must not be negative or zero");
  f.Init();
  // With all x equal, Gauss fails, but CalcLinFit raises nothing.
  Enter(f, {{2, 1}, {2, 2}, {2, 3}});
  EXPECT_EQ(ErrorOf([&] { f.CalcGaussFit(a, b, c, q); }), "CalcGaussFit: cannot fit function");
  EXPECT_EQ(ErrorOf([&] { f.CalcLinFit(a, b, q); }), "");  // the line keeps its zeros
  EXPECT_EQ(a, 0);
  EXPECT_EQ(q, 0);
}

// Polynomial fits against Eigen's SVD on the same design.
TEST(CurveFitModels, PolynomialFitsAgreeWithEigen) {
  TCurveFit f;
  // Forty pairs at x from 10 to 19.75, fitted with degree 4. The reference solves the same
  // power-basis system A·p = b by Jacobi SVD.
  const int n = 40, deg = 4;
  Eigen::MatrixXd A(n, deg + 1);
  Eigen::VectorXd b(n);
  for (int i = 0; i < n; ++i) {
    const double x = 10 + 0.25 * i, y = std::sin(x) + 0.01 * x * x;
    f.EnterStatValue(x, y);
    for (int k = 0; k <= deg; ++k) A(i, k) = std::pow(x, k);
    b(i) = y;
  }
  const Eigen::VectorXd want = A.jacobiSvd(Eigen::ComputeThinU | Eigen::ComputeThinV).solve(b);
  std::vector<double> p, pc;
  double q, qc, m = 0;
  bool deficient = true, deficientC = true;
  ASSERT_TRUE(f.CalcPolyFit(deg, p, q, deficient));
  ASSERT_TRUE(f.CalcCenteredPolyFit(deg, pc, m, qc, deficientC));
  EXPECT_FALSE(deficient);
  EXPECT_FALSE(deficientC);
  // The centre is expected at the mean of x: 10 + 0.25·39/2 = 14.875.
  EXPECT_NEAR(m, 10 + 0.25 * (n - 1) / 2, 1e-12);
  ASSERT_EQ(p.size(), deg + 1u);
  // The tolerance is relative 1e-6 plus absolute 1e-9, because plain powers of x between 10 and 20
  // make large coefficients that partly cancel.
  for (int k = 0; k <= deg; ++k) EXPECT_NEAR(p[k], want(k), 1e-6 * std::fabs(want(k)) + 1e-9) << k;
  // The centred polynomial is the same curve.
  for (double x : {10.0, 12.3, 19.75}) {
    double plain = 0, centred = 0;
    // Horner evaluation of both forms, one in x and one in x − m.
    for (int k = deg; k >= 0; --k) {
      plain = plain * x + p[k];
      centred = centred * (x - m) + pc[k];
    }
    EXPECT_NEAR(plain, centred, 1e-7);  // the plain powers of x near 20 cancel
  }
  EXPECT_GT(q, 0.9);
  // Both forms describe one curve, so their FitQual must agree.
  EXPECT_NEAR(q, qc, 1e-9);

  // Fewer pairs than coefficients: a deficient, exact fit; a given centre is kept.
  f.Init();
  // Two pairs on y = x + 1 for four coefficients. m is preset to 5, and the fit must pass through
  // both points around that centre.
  Enter(f, {{1, 2}, {2, 3}});
  m = 5;
  ASSERT_TRUE(f.CalcCenteredPolyFit(3, pc, m, qc, deficientC));
  EXPECT_TRUE(deficientC);
  EXPECT_EQ(m, 5);
  for (double x : {1.0, 2.0}) {
    double v = 0;
    for (int k = 3; k >= 0; --k) v = v * (x - m) + pc[k];
    EXPECT_NEAR(v, x + 1, 1e-9);
  }
  EXPECT_NEAR(qc, 1, 1e-12);
}

TEST(CurveFitModels, AnovaTable) {
  TCurveFit f;
  // Points on y = x fitted with one variable and the flag true. SSE is 0, and SSR = SST = Σ(y −
  // 3)² = 4 + 1 + 1 + 4 = 10. dftotal is n − 1 = 3, and with MSE 0 the F value is expected to be
  // 1e10.
  Enter(f, {{1, 1}, {2, 2}, {4, 4}, {5, 5}});  // fitted values equal the observed ones
  std::int32_t dfreg, dfres, dftotal;
  double sse, ssr, sst, mse, msr, F;
  f.CalcAnovaReg(1, true, dfreg, dfres, dftotal, sse, ssr, sst, mse, msr, F);
  EXPECT_EQ(dfreg, 1);
  EXPECT_EQ(dftotal, 3);
  EXPECT_EQ(dfres, 2);
  EXPECT_EQ(sse, 0);
  EXPECT_DOUBLE_EQ(ssr, 10);
  EXPECT_DOUBLE_EQ(sst, 10);
  EXPECT_EQ(mse, 0);
  EXPECT_DOUBLE_EQ(msr, 10);
  EXPECT_EQ(F, 1e10);

  f.Init();
  Enter(f, {{1, 1.5}, {2, 1.5}, {4, 4.5}, {5, 4.5}});
  // With the flag false, dftotal is n = 4 and dfres is 3. So MSE = 1/3, MSR = 45/1, and F = 45·3.
  f.CalcAnovaReg(1, false, dfreg, dfres, dftotal, sse, ssr, sst, mse, msr, F);
  EXPECT_EQ(dftotal, 4);
  EXPECT_DOUBLE_EQ(sse, 1);
  EXPECT_DOUBLE_EQ(ssr, 2 * 2.25 + 2 * 20.25);
  EXPECT_DOUBLE_EQ(sst, 46);
  EXPECT_DOUBLE_EQ(mse, 1.0 / 3);
  EXPECT_DOUBLE_EQ(F, 45 * 3);

  // No residual degrees of freedom: refused instead of dividing by zero.
  for (std::int32_t vars : {0, 3, 4}) {
    // With four pairs and the flag true, variable counts 0, 3 and 4 are all refused, and F reads 0
    // afterwards.
    EXPECT_EQ(ErrorOf([&] { f.CalcAnovaReg(vars, true, dfreg, dfres, dftotal, sse, ssr, sst, mse, msr, F); }),
              "CalcAnovaReg: not enough data points");
    EXPECT_EQ(F, 0);
  }
  f.Init();
  // An empty store is refused the same way.
  EXPECT_EQ(ErrorOf([&] { f.CalcAnovaReg(1, false, dfreg, dfres, dftotal, sse, ssr, sst, mse, msr, F); }),
            "CalcAnovaReg: not enough data points");
}

}  // namespace
}  // namespace zw
