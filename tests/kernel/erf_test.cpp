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
    if (ref == 0) continue;
    // The error in units of the last place of the exact value (the spacing
    // below its double: erf near 1 lies below 1).
    const double r = std::fabs(static_cast<double>(ref));
    const double ulp = r - std::nextafter(r, 0.0);
    worst = std::max(worst, static_cast<double>(abs(Big(Erf(x)) - ref)) / ulp);
  }
  std::printf("erf, x = -6 ... 6: worst error %.3g units in the last place\n", worst);
  // The C library's erf is within one ulp (its table of known errors); a
  // second covers the builds of it other processors choose.
  EXPECT_LE(worst, 2);
}

TEST(Erf, IsOddAndBoundedEverywhere) {
  for (double x : {1e-9, 0.3, 1.0, 1.5, 2.0, 3.7, 5.0, 30.0, 1e300}) EXPECT_EQ(Erf(-x), -Erf(x)) << x;
  EXPECT_EQ(Erf(0), 0);
  // erf x = 2x/√π·(1 − x²/3 + …): the cubic term is 3e-19 relative here;
  // the reference rounds three times (1.5 ulp), erf within an ulp: 4 ulps
  // (DOUBLE_EQ) hold both.
  EXPECT_DOUBLE_EQ(Erf(1e-9), 2 / std::sqrt(M_PI) * 1e-9);
  EXPECT_EQ(Erf(INFINITY), 1);
  EXPECT_EQ(Erf(-INFINITY), -1);
  EXPECT_EQ(Erf(40), 1);
}

}  // namespace
}  // namespace zw
