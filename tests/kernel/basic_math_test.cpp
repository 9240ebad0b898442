/*
 * Tests the kernel's scalar routines on Extended: gcd and lcm of reals and integers, mod, powers,
 * factorials, decimal rounding, binomials, cube roots, signs, extremes, hyperbolics, arc functions
 * near ±1, trigonometry by angle mode and in degrees, and a few text helpers. The fixture resets
 * the kernel state before and after each test, because the angle-mode functions read AngleMode
 * from it. Degree results near the zeros of sine and cosine are checked against 50-digit Boost
 * values.
 */
#include <gtest/gtest.h>
#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include <chrono>
#include <cmath>
#include <numbers>
#include <random>

#include "kernel/BasicMath.h"
#include "kernel/CalcFailure.h"
#include "kernel/KernelState.h"
#include "tests/kernel/KernelTestHelpers.h"

namespace zw {
namespace {
using kernel_tests::Pi;


class BasicMath : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
  void TearDown() override { kernelState().reset(); }
};

TEST_F(BasicMath, GcdAndLcmOfReals) {
  // The table expects 2.6 with 6 to give 3, and 0.4 with 0 to give 1, the same as two zeros. For
  // 3333333333 and 1e10 the result is 1, since 1e10 = 3·3333333333 + 1.
  struct Case { Extended a, b, gcd; } cases[] = {
      {12, 18, 6}, {0, 5, 5}, {0, 0.4L, 1}, {2.6L, 6, 3}, {0, 0, 1}, {-12, 18, 6},
      {1, 1, 1}, {7, 0, 7}, {1e10L, 2.5e10L, 5e9L}, {3333333333, 1e10L, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(GcdReal(c.a, c.b), c.gcd) << c.a << ", " << c.b;
  EXPECT_EQ(LcmReal(4, 6), 12);
  // Beyond the exact integer range Euclid still ends with a positive divisor.
  EXPECT_GE(GcdReal(1.234567e25L, 7.654321e24L), 1);
  // An infinite argument gives 1.
  EXPECT_EQ(GcdReal(INFINITY, 5), 1);
}

TEST_F(BasicMath, GcdOfIntegers) {
  // Unlike GcdReal, a zero operand gives 1 here. INT32_MIN with 6 must give 2, though 2^31 has no
  // int32 form.
  struct Case { std::int32_t a, b, gcd; } cases[] = {
      {0, 7, 1}, {7, 0, 1}, {-12, 18, 6}, {12, -18, 6}, {17, 5, 1}, {INT32_MIN, 6, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(GcdInt(c.a, c.b), c.gcd) << c.a << ", " << c.b;
}

TEST_F(BasicMath, FloatModKeepsItsRulesForSmallAndNegativeValues) {
  // A negative x comes back unchanged (−7 mod 3 is −7), while FloatDivMod truncates towards zero:
  // −7 = −2·3 − 1.
  struct Case { Extended x, m, r; } cases[] = {
      {7, 3, 1}, {2, 3, 2}, {3, 3, 0}, {-7, 3, -7}, {7.5L, 2, 1.5L}, {10, 2.5L, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(FloatMod(c.x, c.m), c.r) << c.x << " mod " << c.m;
  Extended q = 0, r = 0;
  FloatDivMod(-7, 3, q, r);
  EXPECT_EQ(q, -2);
  EXPECT_EQ(r, -1);
  EXPECT_THROW(FloatDivMod(1, 0, q, r), CalcFailure);
}

TEST_F(BasicMath, RealPowerHandlesNegativeBasesAndIntegralExponents) {
  // Negative bases work with whole exponents: (−8)^3 = −512, and (−1)^1e6 = 1, since 1e6 is even.
  // 0^0 is 1.
  struct Case { Extended b, p, v; } cases[] = {
      {-8, 3, -512}, {-8, 2, 64}, {0, 0, 1}, {0, 2, 0}, {5, 0, 1}, {2, 10, 1024},
      {-2, -1, -0.5L}, {-2, -2, 0.25L}, {4, 0.5L, 2}, {-1, 1e6L, 1},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(RealPower(c.b, c.p), c.v, 1e-15L * fabsl(c.v)) << c.b << "^" << c.p;
}

TEST_F(BasicMath, RealPowerFailures) {
  // 0 to a negative power is a division by zero, not 0.
  for (Extended p : {-1.0L, -0.5L, -3.0L}) {
    try {
      // The message must be DivisionByZero, not just any failure.
      RealPower(0, p);
      ADD_FAILURE() << "0^" << p << " did not fail";
    } catch (const CalcFailure& f) {
      EXPECT_EQ(f.message(), msg::DivisionByZero);
    }
  }
  // A negative base with the exponent 1/3, which is not whole, fails.
  EXPECT_THROW(RealPower(-8, 1.0L / 3), CalcFailure);
  // 10^5000 lies beyond the extended range, whose largest value is about 1.19·10^4932.
  EXPECT_THROW(RealPower(10, 5000), CalcFailure);   // overflow
  EXPECT_THROW(RealPower(-10, 5001), CalcFailure);  // overflow, odd
}

TEST_F(BasicMath, FactorialStopsAtOverflowAndRejectsNegatives) {
  EXPECT_EQ(Factorial(0), 1);
  EXPECT_EQ(Factorial(1), 1);
  EXPECT_EQ(Factorial(5), 120);
  // 20! is about 2.4·10^18, below 2^64, so it fits the 64-bit significand and compares exactly.
  EXPECT_EQ(Factorial(20), 2432902008176640000.0L);
  // 1754! is the last factorial inside the extended range.
  EXPECT_TRUE(std::isfinite(Factorial(1754)));
  EXPECT_THROW(Factorial(1755), CalcFailure);
  EXPECT_THROW(Factorial(-3), CalcFailure);
  // A huge argument fails at the overflow instead of running the whole loop.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(Factorial(INT64_MAX), CalcFailure);
  // The call must fail within five seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

TEST_F(BasicMath, RoundingBinomialAndCubeRoot) {
  // Halves go away from 0: 0.25 to one place gives 0.3, and −2.5 to none gives −3.
  struct Case { std::int32_t d; Extended x, v; } rounds[] = {
      {1, 0.25L, 0.3L}, {0, -2.5L, -3}, {2, 1.234L, 1.23L}, {0, 2.5L, 3}, {3, -1.0005L, -1.001L},
  };
  for (const auto& c : rounds) EXPECT_NEAR(RoundDecimals(c.d, c.x), c.v, 1e-17L) << c.d << ", " << c.x;
  EXPECT_THROW(RoundDecimals(-1, 5), CalcFailure);
  // 10^4933 has no extended value, so d = 4933 fails.
  EXPECT_THROW(RoundDecimals(4933, 5), CalcFailure);  // 10^4933 overflows
  // The scale is 10^d exactly (a product of tens, exact through 10^27), on
  // both sides of every rounding step.
  std::mt19937_64 g(11);
  std::uniform_real_distribution<long double> u(-1e6L, 1e6L);
  Extended f = 1;
  for (std::int32_t d = 0; d <= 27; ++d, f *= 10) {
    for (int i = 0; i < 2000; ++i) {
      Extended x = u(g);
      // Every fourth x is made a half at the last place. For example, d = 1 and x = 12.34 give
      // (123 + 0.5)/10 = 12.35.
      if (i % 4 == 0) x = (truncl(x * f) + 0.5L) / f;  // a half at the last place
      // ASSERT_EQ demands the very same steps: scale by f, add or subtract 0.5, truncate, divide
      // by f.
      const Extended expected = x >= 0 ? truncl(x * f + 0.5L) / f : truncl(x * f - 0.5L) / f;
      ASSERT_EQ(RoundDecimals(d, x), expected) << d << ", " << static_cast<double>(x);
    }
  }

  EXPECT_EQ(Binomial(5, 2), 10);
  EXPECT_EQ(Binomial(5, 0), 1);
  // A negative k gives 1, like k = 0.
  EXPECT_EQ(Binomial(5, -1), 1);
  EXPECT_NEAR(Binomial(50, 25), 126410606437752.0L, 0.01L);
  // C(100000, 50000) overflows the extended range.
  EXPECT_THROW(Binomial(100000, 50000), CalcFailure);  // overflow

  EXPECT_NEAR(CubeRoot(-27), -3, 1e-17L);
  EXPECT_NEAR(CubeRoot(8), 2, 1e-17L);
  EXPECT_EQ(CubeRoot(0), 0);
}

TEST_F(BasicMath, SignsExtremesAndHyperbolics) {
  EXPECT_EQ(Sgn(-0.1L), -1);
  EXPECT_EQ(Sgn(0), 0);
  EXPECT_EQ(Sgn(3), 1);
  // 1 on the closed interval [−0.5, 0.5], 0 just outside it.
  EXPECT_EQ(RectFunc(0.5L), 1);
  EXPECT_EQ(RectFunc(-0.5L), 1);
  EXPECT_EQ(RectFunc(0.50001L), 0);
  EXPECT_EQ(MaxReal4(1, 7, -2, 3), 7);
  EXPECT_EQ(MinReal(1, -2), -2);
  EXPECT_EQ(MaxInt4(1, 7, -2, 9), 9);
  EXPECT_NEAR(SinhReal(1), sinhl(1), 1e-18L);
  EXPECT_NEAR(CoshReal(-2), coshl(2), 1e-17L);
  // sinh(20000) overflows.
  EXPECT_THROW(SinhReal(20000), CalcFailure);
}

TEST_F(BasicMath, ArcFunctionsClampRoundingOvershoot) {
  struct Case { Extended x, asin, acos, acosDeg; } cases[] = {
      {0, 0, Pi / 2, 90},
      {0.5L, Pi / 6, Pi / 3, 60},
      {-0.5L, -Pi / 6, 2 * Pi / 3, 120},
      {1, Pi / 2, 0, 0},
      {-1, -Pi / 2, Pi, 180},
      {1 + 1e-16L, Pi / 2, 0, 0},        // overshoot of a computed cosine
      {-1 - 1e-16L, -Pi / 2, Pi, 180},
      {2, 0, 0, 0},                      // outside: the rad versions give 0
      {-2, 0, 0, 180},                   // the degree version never fails
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(ArcSinRad(c.x), c.asin, 1e-17L) << c.x;
    EXPECT_NEAR(ArcCosRad(c.x), c.acos, 1e-17L) << c.x;
    // ArcCosDeg clamps its argument: 2 acts as 1 (0°) and −2 as −1 (180°).
    EXPECT_NEAR(ArcCosDeg(c.x), c.acosDeg, 1e-14L) << c.x;
  }
}

TEST_F(BasicMath, AngleModeFunctions) {
  struct Case { int mode; Extended angle, sin; } cases[] = {
      {0, 30, 0.5L}, {1, Pi / 6, 0.5L}, {2, 100, 1}, {0, 90, 1}, {7, 30, 0},
  };
  for (const auto& c : cases) {
    kernelState().AngleMode = c.mode;
    EXPECT_NEAR(SinAngle(c.angle), c.sin, 1e-17L) << "mode " << c.mode;
  }
  kernelState().AngleMode = 0;
  EXPECT_NEAR(CosAngle(60), 0.5L, 1e-17L);
  EXPECT_NEAR(TanAngle(45), 1, 1e-17L);
  EXPECT_NEAR(ArcSinAngle(0.5L), 30, 1e-15L);
  EXPECT_NEAR(ArcCosAngle(-1), 180, 1e-15L);
  EXPECT_NEAR(ArcTanAngle(1), 45, 1e-15L);
  kernelState().AngleMode = 2;
  EXPECT_NEAR(ArcTanAngle(1), 50, 1e-15L);
  EXPECT_NEAR(CosAngle(200), -1, 1e-17L);
  kernelState().AngleMode = 5;  // unknown: tan leaves x in radians, the rest give 0
  EXPECT_NEAR(TanAngle(Pi / 4), 1, 1e-17L);
  EXPECT_EQ(CosAngle(0), 0);
  EXPECT_EQ(ArcTanAngle(1), 0);

  EXPECT_NEAR(SinDeg(30), 0.5L, 1e-17L);
  EXPECT_NEAR(TanDeg(45), 1, 1e-17L);
  EXPECT_NEAR(ArcTanDeg(1), 45, 1e-15L);
  EXPECT_NEAR(RadToDeg(DegToRad(123)), 123, 1e-15L);
}

// Degrees are reduced in degrees before they turn into radians: the zeros
// are exact, and angles next to them keep their relative digits (against
// 50-digit values).
TEST_F(BasicMath, DegreesNextToTheZerosOfSinAndCos) {
  using Big = boost::multiprecision::cpp_bin_float_50;
  const Big pi = boost::math::constants::pi<Big>();
  for (Extended x : {0.0L, 90.0L, 180.0L, 270.0L, 360.0L, -180.0L, 720.0L}) {
    Extended s, c;
    SinCosDeg(x, s, c);
    // At each multiple of 90° one of sine and cosine is exactly 0 and the other exactly ±1.
    EXPECT_EQ(s * c, 0) << x;
    EXPECT_EQ(std::fabs(s) + std::fabs(c), 1) << x;
  }
  // tan at 90° and −270° fails rather than giving a huge value.
  EXPECT_THROW(TanDeg(90), CalcFailure);
  EXPECT_THROW(TanDeg(-270), CalcFailure);
  // Angles a hair from the zeros, plus 45° and the reduced 3600.5°, must keep a relative error of
  // at most 1e-18.
  for (Extended x : {89.9999999L, 179.999999L, 180.000001L, -90.0000001L, 359.99999999L, 1e-7L, 45.0L, 3600.5L}) {
    const Big rad = Big(x) * pi / 180;
    const Big s = sin(rad), c = cos(rad);
    EXPECT_LE((abs(Big(SinDeg(x)) - s) / abs(s)).convert_to<double>(), 1e-18) << x;
    EXPECT_LE((abs(Big(CosDeg(x)) - c) / abs(c)).convert_to<double>(), 1e-18) << x;
  }
}

TEST_F(BasicMath, TextRoutines) {
  // Gives 0 when every character is in the set or the text is empty. For "20x4" it gives 3, the
  // 1-based place of the x.
  EXPECT_EQ(LastCharPos(u"2024", u"0123456789"), 0);
  EXPECT_EQ(LastCharPos(u"20x4", u"0123456789"), 3);
  EXPECT_EQ(LastCharPos(u"", u"0123456789"), 0);
  EXPECT_EQ(LeftStrCopy(u"abcdef", 3), u"abc");
  EXPECT_EQ(LeftStrCopy(u"ab", 5), u"ab");
  // A negative count gives an empty text.
  EXPECT_EQ(LeftStrCopy(u"ab", -1), u"");
  // Every comma is replaced, not just the first.
  EXPECT_EQ(CommaToPoint(u"1,5,2"), u"1.5.2");
  EXPECT_EQ(PointToComma(u"1.5"), u"1,5");
}

}  // namespace
}  // namespace zw
