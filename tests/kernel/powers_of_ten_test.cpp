// Powers of ten as extended reals against the exact ones, and the decades
// they bound.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "kernel/ExactNumber.h"
#include "kernel/PowersOfTen.h"

namespace zw {
namespace {

// Each nearer to the exact 10^k than both its neighbours (exact through
// 10^27); a decade from its power to just below the next.
TEST(PowersOfTen, RoundedOnceAndBoundingTheDecades) {
  for (int k : {-4931, -400, -41, -30, -28, -27, -20, -3, -2, -1, 0, 1, 19, 20, 27, 28, 30, 43, 400, 4932}) {
    const BigInteger ten = boost::multiprecision::pow(BigInteger(10), unsigned(std::abs(k)));
    const Rational exact = k >= 0 ? Rational(ten) : Rational(BigInteger(1), ten);
    const Extended p = NearestPowerOfTen(k);
    const Rational error = abs(ExactOf(p) - exact);
    EXPECT_LE(error, abs(ExactOf(nextafterl(p, 0)) - exact)) << k;
    EXPECT_LE(error, abs(ExactOf(nextafterl(p, HUGE_VALL)) - exact)) << k;
    if (k >= 0 && k <= 27) {
      EXPECT_EQ(error, 0) << k;
    }
    EXPECT_EQ(DecadeOf(p), k);
    EXPECT_EQ(DecadeOf(nextafterl(p, 0)), k - 1);
    EXPECT_EQ(DecadeOf(nextafterl(p, HUGE_VALL)), k);
    if (k < 4932) {
      EXPECT_EQ(DecadeOf(9.5L * p), k);
    }
  }
  EXPECT_EQ(NearestPowerOfTen(4933), HUGE_VALL);
  EXPECT_EQ(NearestPowerOfTen(-5000), 0);
  // A typed 0,01 or 0,001 is of its own decade.
  EXPECT_EQ(DecadeOf(0.01L), -2);
  EXPECT_EQ(DecadeOf(0.001L), -3);
  EXPECT_EQ(DecadeOf(HUGE_VALL), 4933);
}

}  // namespace
}  // namespace zw
