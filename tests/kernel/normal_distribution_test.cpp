// The normal distribution in extended reals against a 50-digit oracle: every
// digit a value table shows is right, and the far tails keep their relative
// precision.
#include "kernel/NormalDistribution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/special_functions/erf.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "kernel/CalcFailure.h"
#include "kernel/FormatFixed.h"
#include "kernel/KernelState.h"

using namespace zw;

namespace {

using Big = boost::multiprecision::cpp_bin_float_50;

Big Phi50(long double x, long double mu, long double sigma) {
  const Big z = (Big(x) - Big(mu)) / (Big(sigma) * boost::multiprecision::sqrt(Big(2)));
  return boost::math::erfc(-z) / 2;
}

Big Density50(long double x, long double mu, long double sigma) {
  const Big u = (Big(x) - Big(mu)) / Big(sigma);
  return boost::multiprecision::exp(-u * u / 2) / (Big(sigma) * boost::multiprecision::sqrt(2 * boost::math::constants::pi<Big>()));
}

// The oracle's value as a table shows it: rounded to `decimals` decimals in
// 50 digits first, then written as the program writes a number of that grid.
std::u16string Shown(const Big& v, int decimals) {
  const Big scale = boost::multiprecision::pow(Big(10), decimals);
  const Big r = boost::multiprecision::round(v * scale) / scale;
  return FormatFixed(decimals + 2, decimals, static_cast<long double>(r));
}

long double Phi(long double x, long double mu, long double sigma) {
  long double P = -1;
  int ok = 0;
  NormalDistribution(P, ok, x, mu, sigma);
  EXPECT_EQ(ok, 1) << static_cast<double>(x);
  return P;
}

class NormalDistributionTest : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
  void TearDown() override { kernelState().reset(); }
};

TEST_F(NormalDistributionTest, EveryDigitOfTheStandardTableAgreesWithTheOracle) {
  // x = −4 … 4 in steps of 0.005 (1,601 rows, −2.12 among them), with 3 to 8
  // decimals, and tables of other μ and σ over their default range μ ± 4σ.
  struct Table {
    long double mu, sigma;
  };
  const Table tables[] = {{0, 1}, {3, 2}, {-1000, 0.01L}, {1e6L, 250}, {0.5L, 1e-6L}};
  int wrong = 0, checked = 0;
  for (const Table& t : tables)
    // Every row of the standard table, every tenth of the others.
    for (int i = 0; i <= 1600; i += t.mu == 0 && t.sigma == 1 ? 1 : 10) {
      const long double x = t.mu + t.sigma * (-4 + 0.005L * i);
      const long double P = Phi(x, t.mu, t.sigma), phi = NormalDensity(x, t.mu, t.sigma);
      const Big P50 = Phi50(x, t.mu, t.sigma), phi50 = Density50(x, t.mu, t.sigma);
      // The errors the random test below bounds (1e-17 for Φ, 1e-14 relative
      // for φ): a value that close to a rounding step may show either way.
      const Big errP = 1e-17, errPhi = phi50 * Big(1e-14);
      for (int d = 3; d <= 8; ++d) {
        if (Shown(P50 - errP, d) != Shown(P50 + errP, d) || Shown(phi50 - errPhi, d) != Shown(phi50 + errPhi, d))
          continue;
        ++checked;
        const bool ok = FormatFixed(d + 2, d, P) == Shown(P50, d) && FormatFixed(d + 2, d, phi) == Shown(phi50, d);
        if (!ok && ++wrong <= 5)
          ADD_FAILURE() << "x = " << static_cast<double>(x) << ", " << d << " decimals: Φ "
                        << std::string(FormatFixed(d + 2, d, P).begin(), FormatFixed(d + 2, d, P).end());
      }
    }
  EXPECT_EQ(wrong, 0) << "of " << checked;
  // The row of the report: Φ(−2.12) = 0.017003 (0.0170030…).
  EXPECT_EQ(FormatFixed(8, 6, Phi(-2.12L, 0, 1)), u"0,017003");
}

TEST_F(NormalDistributionTest, RandomArgumentsKeepFullPrecisionIntoTheTails) {
  // A few hundred random points at random scales: the absolute error of Φ
  // and the relative error of the lower tail, which reaches 1e-300.
  std::mt19937_64 gen(42);
  std::uniform_real_distribution<double> zs(-37, 9), scale(-12, 12);
  long double worstAbs = 0, worstRel = 0, worstDensity = 0;
  for (int i = 0; i < 400; ++i) {
    const long double sigma = std::pow(10.0L, scale(gen)), mu = std::pow(10.0L, scale(gen)) * (i % 2 ? 1 : -1);
    const long double x = mu + sigma * static_cast<long double>(zs(gen));
    const long double P = Phi(x, mu, sigma);
    const Big P50 = Phi50(x, mu, sigma);
    worstAbs = std::max(worstAbs, static_cast<long double>(abs(Big(P) - P50)));
    if (P50 > 0) worstRel = std::max(worstRel, static_cast<long double>(abs(Big(P) - P50) / P50));
    const Big d50 = Density50(x, mu, sigma);
    if (d50 > 0)
      worstDensity = std::max(worstDensity, static_cast<long double>(abs(Big(NormalDensity(x, mu, sigma)) - d50) / d50));
  }
  std::printf("normal distribution, 400 random points: worst |ΔΦ| %.3Lg, worst relative ΔΦ %.3Lg, worst relative Δφ %.3Lg\n",
              worstAbs, worstRel, worstDensity);
  EXPECT_LT(worstAbs, 1e-17L);
  EXPECT_LT(worstRel, 1e-15L);
  EXPECT_LT(worstDensity, 1e-14L);
}

TEST_F(NormalDistributionTest, CentreSymmetryAndZeroSigma) {
  EXPECT_EQ(Phi(3, 3, 2), 0.5L);
  // A tiny distance from μ is no longer a special case: Φ moves off 0.5 by it.
  EXPECT_GT(Phi(1e-21L, 0, 1), 0.5L - 1e-18L);
  EXPECT_LE(Phi(-1e-21L, 0, 1), 0.5L);
  for (long double z : {0.3L, 1.0L, 1.96L, 5.0L})
    EXPECT_NEAR(Phi(z, 0, 1) + Phi(-z, 0, 1), 1.0L, 1e-18L) << static_cast<double>(z);
  EXPECT_GT(Phi(-10, 0, 1), 0);  // 7.6e-24, no longer cut to 0 beyond 4σ
  long double P = 0;
  int ok = 0;
  EXPECT_THROW(NormalDistribution(P, ok, 1, 0, 0), CalcFailure);
  EXPECT_THROW(NormalDensity(1, 0, 0), CalcFailure);
}

// The enclosures of φ and Φ hold the oracle's value, and stay narrow
// relative to it far into the lower tail (Φ(−40σ) ≈ 3.7·10^-350, where
// 1 − erf keeps no digit at any precision of the extended reals).
TEST_F(NormalDistributionTest, EnclosuresHoldTheOracleIntoTheLowerTail) {
  const struct {
    long double x, mu, sigma;
  } cases[] = {{-40, 0, 1}, {-38.5L, 0, 1}, {-5, 0, 1}, {0, 0, 1}, {1.96L, 0, 1}, {3, 1.5L, 0.25L},
               {-7e4000L, 1e4000L, 2e3999L}, {1e-30L, 3e-30L, 1e-31L}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<double>(c.x));
    const WideInterval X = WideIntervalOf(c.x, c.x, 128);
    const std::optional<WideInterval> density = NormalDensityEnclosure(X, c.mu, c.sigma, 128);
    const std::optional<WideInterval> phi = NormalDistributionEnclosure(X, c.mu, c.sigma, 128);
    ASSERT_TRUE(density && phi);
    const Big truths[2] = {Density50(c.x, c.mu, c.sigma), Phi50(c.x, c.mu, c.sigma)};
    const WideInterval* bounds[2] = {&*density, &*phi};
    for (int k = 0; k < 2; ++k) {
      // The ends as 50-digit numbers: the oracle lies between them (within
      // its own rounding), and they are within 2^-100 of it.
      char lo[128], hi[128];
      mpfr_snprintf(lo, sizeof lo, "%.60Re", bounds[k]->lo.get());
      mpfr_snprintf(hi, sizeof hi, "%.60Re", bounds[k]->hi.get());
      const Big l(lo), h(hi), t = truths[k], slack = abs(t) * Big("1e-45");
      EXPECT_GT(t, 0) << k;
      EXPECT_LE(l, t + slack) << k;
      EXPECT_GE(h, t - slack) << k;
      EXPECT_LT((h - l) / t, Big("1e-30")) << k;
    }
  }
  // σ ≤ 0 has none.
  EXPECT_FALSE(NormalDensityEnclosure(WideIntervalOf(1.0L, 1.0L, 128), 0, 0, 128));
  EXPECT_FALSE(NormalDistributionEnclosure(WideIntervalOf(1.0L, 1.0L, 128), 0, -1, 128));
}

}  // namespace
