#include <gtest/gtest.h>

#include <boost/math/special_functions/erf.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <cstdio>

#include "kernel/Erf.h"

namespace zw {
namespace {

TEST(Erf, FullDoublePrecisionAgainstA50DigitOracle) {
  using Big = boost::multiprecision::cpp_bin_float_50;
  double worst = 0;
  for (double x = -6; x <= 6; x += 0.01) {
    const Big ref = boost::math::erf(Big(x));
    const double e = static_cast<double>(abs(Big(Erf(x)) - ref));
    worst = std::max(worst, e / std::max(std::fabs(static_cast<double>(ref)), 1e-300));
  }
  std::printf("erf, x = -6 ... 6: worst relative error %.3g\n", worst);
  EXPECT_LT(worst, 4e-16);  // two units in the last place
}

TEST(Erf, IsOddAndBoundedEverywhere) {
  for (double x : {1e-9, 0.3, 1.0, 1.5, 2.0, 3.7, 5.0, 30.0, 1e300}) EXPECT_EQ(Erf(-x), -Erf(x)) << x;
  EXPECT_EQ(Erf(0), 0);
  EXPECT_DOUBLE_EQ(Erf(1e-9), 2 / std::sqrt(M_PI) * 1e-9);
  EXPECT_EQ(Erf(INFINITY), 1);
  EXPECT_EQ(Erf(-INFINITY), -1);
  EXPECT_EQ(Erf(40), 1);
}

}  // namespace
}  // namespace zw
