/*
 * Tests the kernel's long double complex arithmetic in five steps: fixed worked examples, the
 * angle and sign helpers, failures raised as CalcFailure, powers of negative reals and zero, and a
 * seeded random comparison with std::complex<long double>. Every test resets kernelState() before
 * and after, so an angle mode set in one test cannot leak into the next. failureDetail turns a
 * thrown CalcFailure into its detail text, so the exact messages can be compared as strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <numbers>
#include <random>
#include <string>

#include "kernel/CalcFailure.h"
#include "kernel/Complex.h"
#include "kernel/KernelState.h"
#include "tests/kernel/KernelTestHelpers.h"

namespace zw {
namespace {
using kernel_tests::Pi;

using StdC = std::complex<long double>;

// Keeps both parts as long double, so the std reference values are computed in the same precision
// as the kernel.
StdC toStd(TComplex z) { return {z.re, z.im}; }

// Checks the real and imaginary parts separately against one absolute tolerance, and tags any
// failure with the case name.
void expectNear(TComplex got, TComplex want, Extended tol, const std::string& what) {
  EXPECT_NEAR(got.re, want.re, tol) << what;
  EXPECT_NEAR(got.im, want.im, tol) << what;
}

// Returns the detail of the CalcFailure that f throws, or "no failure" if f returns normally; any
// other exception type propagates to gtest and fails the test.
std::string failureDetail(const std::function<void()>& f) {
  try {
    f();
  } catch (const CalcFailure& e) {
    return e.detail();
  }
  return "no failure";
}

class Complex : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
  void TearDown() override { kernelState().reset(); }
};

TEST_F(Complex, WorkedExamples) {
  struct Case { const char* what; TComplex got, want; } cases[] = {
      {"i·i", ComplexMul({0, 1}, {0, 1}), {-1, 0}},
      {"1/i", ComplexDiv({1, 0}, {0, 1}), {0, -1}},
      {"sqrt(-4)", ComplexSqrt({-4, 0}), {0, 2}},
      {"sqrt(-2i)", ComplexSqrt({0, -2}), {1, -1}},
      {"sqrt(3+4i)", ComplexSqrt({3, 4}), {2, 1}},
      {"sqrt(-3-4i)", ComplexSqrt({-3, -4}), {1, -2}},
      {"sqrt(0)", ComplexSqrt({0, 0}), {0, 0}},
      {"ln(-1) = -iπ", ComplexLn({-1, 0}), {0, -Pi}},
      {"ln(i)", ComplexLn({0, 1}), {0, Pi / 2}},
      {"exp(iπ)", ComplexExp({0, Pi}), {-1, 0}},
      {"atan 0", ComplexArcTan({0, 0}), {0, 0}},
      {"atan 1", ComplexArcTan({1, 0}), {Pi / 4, 0}},
      {"(4)^0.5", ComplexPower({4, 0}, {0.5L, 0}), {2, 0}},
      {"i^2", ComplexPower({0, 1}, {2, 0}), {-1, 0}},
      {"op +", ComplexOp({1, 2}, {3, -4}, '+'), {4, -2}},
      {"op -", ComplexOp({1, 2}, {3, -4}, '-'), {-2, 6}},
      {"op unknown", ComplexOp({1, 2}, {3, -4}, '%'), {0, 0}},
      {"times i", ComplexTimesI({2, 3}), {-3, 2}},
      {"times -i", ComplexTimesMinusI({2, 3}), {3, -2}},
  };
  // The tolerance is absolute, so every case above has parts of roughly unit size.
  for (const auto& c : cases) expectNear(c.got, c.want, 1e-15L, c.what);
  EXPECT_EQ(ComplexAbs({3, 4}), 5);
  // Parts whose squares overflow: e^6000 ≈ 1e2605.
  const TComplex huge = ComplexExp({6000, 0});
  // ln's real part must come out as 6000, which requires finding the modulus of huge without
  // squaring its real part.
  EXPECT_NEAR(ComplexLn(huge).re, 6000, 1e-12L);
  // The square root is e^3000, so it is compared as a ratio, since an absolute difference at that
  // scale says nothing.
  EXPECT_NEAR(ComplexSqrt(huge).re / std::exp(3000.0L), 1, 1e-15L);
  // The ratio should be 1 within 1e-18, close to long double precision, even though 3e3000 squared
  // is out of range.
  EXPECT_NEAR(ComplexAbs({3e3000L, 4e3000L}) / 5e3000L, 1, 1e-18L);
  EXPECT_EQ(ComplexAbsSqr({3, 4}), 25);
}

TEST_F(Complex, ArcTan2AndTransferSign) {
  EXPECT_EQ(ArcTan2(0, 1), Pi / 2);
  EXPECT_EQ(ArcTan2(0, -1), -Pi / 2);
  // The arguments are (x, y): the origin gets −π/2, the same as the negative imaginary axis,
  // whereas std::atan2 gives 0 there.
  EXPECT_EQ(ArcTan2(0, 0), -Pi / 2);
  EXPECT_EQ(ArcTan2(-1, 0), -Pi);  // the negative real axis gets −π
  EXPECT_NEAR(ArcTan2(-1, 1), 3 * Pi / 4, 1e-18L);
  EXPECT_NEAR(ArcTan2(1, -1), -Pi / 4, 1e-18L);
  EXPECT_EQ(TransferSign(2, 5), 2);
  // The sign comes from the second argument, and a zero there counts as negative.
  EXPECT_EQ(TransferSign(2, 0), -2);
  EXPECT_EQ(TransferSign(-2, -1), -2);
  EXPECT_EQ(TransferSign(-2, 1), 2);
}

TEST_F(Complex, FailuresAreRaised) {
  EXPECT_EQ(failureDetail([] { ComplexLn({0, 0}); }), "*** IMPROPER ARGUMENT ***");
  // arctan has its branch points at ±i.
  EXPECT_EQ(failureDetail([] { ComplexArcTan({0, 1}); }), "*** IMPROPER ARGUMENT ***");
  EXPECT_EQ(failureDetail([] { ComplexArcTan({0, -1}); }), "*** IMPROPER ARGUMENT ***");
  // These cases show that the checked hyperbolics fail at an argument magnitude near 88, well
  // inside long double range; sinh of a large negative value reports UNDERFLOW. The message
  // strings have different numbers of asterisks and must match exactly.
  EXPECT_EQ(failureDetail([] { ComplexCos({0, 100}); }), "********* OVERFLOW **********");
  EXPECT_EQ(failureDetail([] { ComplexSin({0, -89}); }), "********* OVERFLOW **********");
  EXPECT_EQ(failureDetail([] { SinhChecked(-88.03L); }), "********* UNDERFLOW **********");
  EXPECT_EQ(failureDetail([] { ComplexTan({0, 45}); }), "********* OVERFLOW **********");
  EXPECT_NO_THROW(CoshChecked(88.0288L));
  EXPECT_THROW(ComplexDiv({1, 0}, {0, 0}), CalcFailure);
  // 0 to a power without positive real part has no value.
  EXPECT_THROW(ComplexPower({0, 0}, {-1, 0}), CalcFailure);
  EXPECT_THROW(ComplexPower({0, 0}, {0, 1}), CalcFailure);
  EXPECT_THROW(ComplexExp({20000, 0}), CalcFailure);
  TComplex r{7, 8};
  // On a zero divisor, the safe division leaves r unchanged instead of throwing.
  ComplexDivSafe({1, 0}, {0, 0}, r);
  EXPECT_EQ(r.re, 7);
  EXPECT_EQ(r.im, 8);
  ComplexAtanQuotient({1, 0}, r);
  EXPECT_EQ(r.re, 7);
}

// A real base ≤ 0 has powers like any other base; the calculator must not
// report an overflow for (-2)^2.
TEST_F(Complex, PowersOfNegativeRealsAndZero) {
  struct Case { const char* what; TComplex z, w, want; } cases[] = {
      {"(-2)^2", {-2, 0}, {2, 0}, {4, 0}},
      {"(-2)^3", {-2, 0}, {3, 0}, {-8, 0}},
      {"(-2)^-1", {-2, 0}, {-1, 0}, {-0.5L, 0}},
      {"(-4)^0.5 = 2i, as the square root", {-4, 0}, {0.5L, 0}, {0, 2}},
      {"(-8)^(1/3), principal", {-8, 0}, {1.0L / 3, 0}, {1, std::sqrt(3.0L)}},
      {"(-1)^i = e^-π", {-1, 0}, {0, 1}, {std::exp(-Pi), 0}},
      {"0^2", {0, 0}, {2, 0}, {0, 0}},
      {"0^(1+i)", {0, 0}, {1, 1}, {0, 0}},
      {"0^0", {0, 0}, {0, 0}, {1, 0}},
  };
  for (const auto& c : cases) {
    // Degrees for the rest of the program: the power works in radians and
    // leaves the program's angle mode as it is.
    kernelState().AngleMode = 0;
    const TComplex got = ComplexPower(c.z, c.w);
    expectNear(got, c.want, 1e-17L, c.what);
    // ComplexPower must restore the mode it found, here 0.
    EXPECT_EQ(kernelState().AngleMode, 0) << c.what;
  }
  // Whole powers of negative reals are exact reals.
  EXPECT_EQ(ComplexPower({-2, 0}, {2, 0}).im, 0);
  // ComplexOp dispatches '^' to the power, and (-3)^4 comes out exactly 81.
  EXPECT_EQ(ComplexOp({-3, 0}, {4, 0}, '^').re, 81);
  // Approached from above the real axis the power is continuous.
  const TComplex near = ComplexPower({-4, 1e-30L}, {0.5L, 0});
  // A base just above the axis gives the same result as a base on it, so the negative real axis
  // takes the upper side's branch, matching sqrt(-4) = 2i.
  expectNear(near, ComplexPower({-4, 0}, {0.5L, 0}), 1e-15L, "continuity");
}

// The principal values agree with the standard library's complex functions.
TEST_F(Complex, AgreesWithStdComplex) {
  // The fixed seed makes all 400 draws repeatable, so a failing case reproduces.
  std::mt19937 rng(2024);
  std::uniform_real_distribution<double> v(-3, 3);
  for (int i = 0; i < 400; ++i) {
    const TComplex a{v(rng), v(rng)}, b{v(rng), v(rng)};
    const StdC sa = toStd(a), sb = toStd(b);
    const std::string at = std::to_string(static_cast<double>(a.re)) + "," + std::to_string(static_cast<double>(a.im));
    expectNear(ComplexMul(a, b), {(sa * sb).real(), (sa * sb).imag()}, 1e-15L, "mul " + at);
    // The divisor b can fall near zero, which amplifies rounding, hence the looser tolerance.
    expectNear(ComplexDiv(a, b), {(sa / sb).real(), (sa / sb).imag()}, 1e-12L, "div " + at);
    expectNear(ComplexExp(a), {std::exp(sa).real(), std::exp(sa).imag()}, 1e-14L, "exp " + at);
    expectNear(ComplexLn(a), {std::log(sa).real(), std::log(sa).imag()}, 1e-15L, "ln " + at);
    expectNear(ComplexSqrt(a), {std::sqrt(sa).real(), std::sqrt(sa).imag()}, 1e-15L, "sqrt " + at);
    expectNear(ComplexSin(a), {std::sin(sa).real(), std::sin(sa).imag()}, 1e-14L, "sin " + at);
    expectNear(ComplexCos(a), {std::cos(sa).real(), std::cos(sa).imag()}, 1e-14L, "cos " + at);
    expectNear(ComplexTan(a), {std::tan(sa).real(), std::tan(sa).imag()}, 1e-12L, "tan " + at);
    expectNear(ComplexArcTan(a), {std::atan(sa).real(), std::atan(sa).imag()}, 1e-12L, "atan " + at);
    const StdC p = std::pow(sa, sb);
    // The tolerance scales with |p|, since powers can grow large over this range.
    expectNear(ComplexPower(a, b), {p.real(), p.imag()}, 1e-12L * (1 + std::abs(p)), "pow " + at);
    // Real bases of either sign, including the negative real axis.
    const StdC pr = std::pow(StdC(a.re, 0), sb);
    expectNear(ComplexPower({a.re, 0}, b), {pr.real(), pr.imag()}, 1e-12L * (1 + std::abs(pr)),
               "real pow " + at);
  }
}

}  // namespace
}  // namespace zw
