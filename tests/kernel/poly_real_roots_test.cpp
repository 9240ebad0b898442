// Every real zero of a polynomial, against 50-digit oracles: zeros known in
// closed form or built into the polynomial from its factors, refined by
// Newton's method in cpp_bin_float_50 where no closed form exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>

#include "kernel/PolyRealRoots.h"
#include "tests/kernel/poly_helpers.h"

namespace zw {
namespace {

using Float50 = boost::multiprecision::cpp_bin_float_50;
using BigInt = BigInteger;

// Whole coefficients, lowest power first.
TPoly Whole(const std::vector<long long>& c) {
  TPoly p{};
  for (std::size_t i = 0; i < c.size(); ++i) p[i] = c[i];
  return p;
}

Float50 Value(const TPoly& p, const Float50& x, Float50* slope = nullptr) {
  Float50 v = 0, d = 0;
  for (int i = PolyMaxDegree; i >= 0; --i) {
    d = d * x + v;
    v = v * x + Float50(numerator(p[std::size_t(i)])) / Float50(denominator(p[std::size_t(i)]));
  }
  if (slope) *slope = d;
  return v;
}

// A simple zero near `start`, to 50 digits.
Float50 Newton(const TPoly& p, Float50 x) {
  for (int i = 0; i < 200; ++i) {
    Float50 d;
    const Float50 v = Value(p, x, &d);
    const Float50 step = v / d;
    x -= step;
    if (abs(step) <= abs(x) * Float50("1e-48")) break;
  }
  return x;
}

// Relative error (absolute next to 0).
Extended Error(Extended found, const Float50& exact) {
  const Float50 scale = std::max(Float50(1e-300), abs(exact));
  return static_cast<Extended>(abs(Float50(found) - exact) / scale);
}

Extended WorstError(const std::vector<Extended>& found, const std::vector<Float50>& exact) {
  Extended worst = 0;
  for (std::size_t i = 0; i < found.size() && i < exact.size(); ++i) worst = std::max(worst, Error(found[i], exact[i]));
  return worst;
}

TEST(PolyRealRootsTest, TableAgainstFiftyDigitZeros) {
  const Float50 pi = boost::math::constants::pi<Float50>();
  // 2·T₃₆(x/2), the Chebyshev polynomial stretched to whole coefficients:
  // 36 simple zeros 2·cos((2k − 1)π/72), crowded towards ±2.
  std::vector<long long> prev{2}, lucas{0, 1};
  for (int n = 1; n < 36; ++n) {
    std::vector<long long> next(lucas.size() + 1, 0);
    for (std::size_t i = 0; i < lucas.size(); ++i) next[i + 1] += lucas[i];
    for (std::size_t i = 0; i < prev.size(); ++i) next[i] -= prev[i];
    prev = lucas, lucas = next;
  }
  std::vector<Float50> lucasZeros;
  for (int k = 36; k >= 1; --k) lucasZeros.push_back(2 * cos((2 * k - 1) * pi / 72));
  // (x² − 2)¹⁸: two zeros of multiplicity 18.
  std::vector<long long> square{1};
  for (int k = 0; k < 18; ++k) {
    std::vector<long long> next(square.size() + 2, 0);
    for (std::size_t i = 0; i < square.size(); ++i) next[i + 2] += square[i], next[i] -= 2 * square[i];
    square = next;
  }
  std::vector<long long> x36(37, 0), nine(10, 0);
  x36[36] = 1, x36[0] = -2;
  nine[8] = 9, nine[0] = -1;  // ƒ' of x⁹ − x
  const Float50 root9 = pow(Float50(9), Float50(-1) / 8);
  std::vector<long long> quintic{-1, -1, 0, 0, 0, 1};
  // x⁵ − 10⁻⁹ (as 10⁹x⁵ − 1) and 10⁹x⁵ − 10¹⁸ would not fit: scales by fractions.
  TPoly tinyScale = Whole({-1, 0, 0, 0, 0, 0});
  tinyScale[5] = 1000000000;
  TPoly hugeScale = Whole({0, 0, 0, 0, 0, 1});
  hugeScale[0] = -2000000000;
  hugeScale[5] = Rational(1, 1000000000);  // x⁵/10⁹ − 2·10⁹: the zero (2·10¹⁸)^(1/5)
  // (x − 1/3)³·(x² − 2)·(x² + 1) with fractions: a triple rational zero.
  TPoly mixed{};
  {
    std::vector<Rational> c{1};
    auto times = [&](std::vector<Rational> f) {
      std::vector<Rational> r(c.size() + f.size() - 1);
      for (std::size_t i = 0; i < c.size(); ++i)
        for (std::size_t j = 0; j < f.size(); ++j) r[i + j] += c[i] * f[j];
      c = r;
    };
    for (int k = 0; k < 3; ++k) times({Rational(-1, 3), 1});
    times({-2, 0, 1});
    times({1, 0, 1});
    for (std::size_t i = 0; i < c.size(); ++i) mixed[i] = c[i];
  }
  struct Row {
    const char* what;
    TPoly p;
    std::vector<Float50> zeros;
  } rows[] = {
      {"9x⁸ − 1: the extrema of x⁹ − x", Whole(nine), {-root9, root9}},
      {"x⁵ − x − 1", Whole(quintic), {Newton(Whole(quintic), 1.17)}},
      {"2·T₃₆(x/2): 36 zeros", Whole(lucas), lucasZeros},
      {"(x² − 2)¹⁸", Whole(square), {-sqrt(Float50(2)), sqrt(Float50(2))}},
      {"x³⁶ − 2", Whole(x36), {-pow(Float50(2), Float50(1) / 36), pow(Float50(2), Float50(1) / 36)}},
      {"10⁹x⁵ − 1", tinyScale, {pow(Float50("1e-9"), Float50(1) / 5)}},
      {"x⁵/10⁹ − 2·10⁹", hugeScale, {pow(Float50("2e18"), Float50(1) / 5)}},
      {"(x − 1/3)³(x² − 2)(x² + 1)", mixed, {-sqrt(Float50(2)), Float50(1) / 3, sqrt(Float50(2))}},
      {"x⁴ + x² + 3: none", Whole({3, 0, 1, 0, 1}), {}},
      {"the zero polynomial", TPoly{}, {}},
      {"a constant", Whole({5}), {}},
      {"x⁷: zero only", Whole({0, 0, 0, 0, 0, 0, 0, 1}), {0}},
  };
  Extended worst = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const std::vector<Extended> found = PolyRealRoots(r.p);
    ASSERT_EQ(found.size(), r.zeros.size());
    worst = std::max(worst, WorstError(found, r.zeros));
    EXPECT_LE(WorstError(found, r.zeros), 1e-18L);
    EXPECT_TRUE(std::is_sorted(found.begin(), found.end()));
  }
  std::printf("[ table    ] worst relative error %.3Lg\n", worst);
}

TEST(PolyRealRootsTest, ZerosCloserThanExtendedRealsResolveAreStillCounted) {
  // x³⁶ − 2(ax − 1)² with a = 32767 (Mignotte): two zeros about 2⁻²⁸⁴ apart
  // next to 1/a, and one on each side near ±1.88. Each is listed; the close
  // pair has one nearest extended real.
  const long long a = 32767;
  std::vector<long long> c(37, 0);
  c[36] = 1, c[2] = -2 * a * a, c[1] = 4 * a, c[0] = -2;
  const TPoly p = Whole(c);
  const std::vector<Extended> found = PolyRealRoots(p);
  ASSERT_EQ(found.size(), 4u);
  // ax − 1 = ±x¹⁸/√2: both zeros agree with 1/a to about 80 digits.
  EXPECT_LE(Error(found[1], Float50(1) / a), 1e-18L);
  EXPECT_EQ(found[1], found[2]);
  EXPECT_LE(Error(found[0], Newton(p, -1.88)), 1e-18L);
  EXPECT_LE(Error(found[3], Newton(p, 1.88)), 1e-18L);
  // x³⁶ + 2(ax − 1)²: the same near pair is complex, closer to the axis than
  // extended reals resolve: no real zero at all.
  c[36] = -1;
  EXPECT_TRUE(PolyRealRoots(Whole(c)).empty());
}

// Random polynomials built from factors whose zeros are known: linear
// factors d·x − n, quadratics a·x² − b (zeros ±√(b/a)), pairs of close
// zeros, and quadratics without real zeros, each to a random power, the
// zeros at a random scale; the polynomial divided by a random whole number
// so that its coefficients are fractions. Kept when every coefficient fits
// the fraction type.
TEST(PolyRealRootsTest, PropertyRandomFactorsAtRandomScales) {
  std::mt19937_64 rng(20240542);
  auto uniform = [&](long long lo, long long hi) { return std::uniform_int_distribution<long long>(lo, hi)(rng); };
  int tested = 0, maxDegree = 0, multiple = 0;
  Extended worst = 0;
  for (int attempt = 0; tested < 400 && attempt < 100000; ++attempt) {
    const int scale = attempt % 2 == 1 ? int(uniform(-1, 1)) : int(uniform(-6, 6));
    const long long up = scale > 0 ? (long long)std::pow(10, scale) : 1, down = scale < 0 ? (long long)std::pow(10, -scale) : 1;
    std::vector<Rational> c{1};
    auto times = [&](const std::vector<Rational>& f, int power) {
      for (int k = 0; k < power; ++k) {
        std::vector<Rational> r(c.size() + f.size() - 1);
        for (std::size_t i = 0; i < c.size(); ++i)
          for (std::size_t j = 0; j < f.size(); ++j) r[i + j] += c[i] * f[j];
        c = r;
      }
    };
    // Each distinct zero once, exactly: a rational, or ±√q for a rational q.
    std::vector<Rational> rationalZeros, squares;
    // Every other polynomial has many factors with small numbers (up to
    // degree 36), the others few with larger ones.
    const bool many = attempt % 2 == 1;
    const int factors = int(many ? uniform(7, 18) : uniform(1, 6));
    const long long span = many ? 3 : 99;
    bool hasMultiple = false;
    for (int f = 0; f < factors; ++f) {
      const int power = uniform(0, 3) == 0 ? int(uniform(2, 3)) : 1;
      hasMultiple |= power > 1;
      switch (uniform(0, many ? 1 : 3)) {
        case 0: {  // d·x − n
          const Rational z(BigInt(uniform(-span, span)) * up, BigInt(uniform(1, many ? 2 : 12)) * down);
          times({-z, 1}, power);
          rationalZeros.push_back(z);
          break;
        }
        case 1: {  // x² − q, q not a square
          const Rational q(BigInt(uniform(2, many ? 5 : 50)) * up * up, BigInt(uniform(1, many ? 2 : 9)) * down * down);
          times({-q, 0, 1}, power);
          const BigInt rn = sqrt(numerator(q)), rd = sqrt(denominator(q));
          if (rn * rn == numerator(q) && rd * rd == denominator(q)) {
            rationalZeros.push_back(Rational(rn, rd));
            rationalZeros.push_back(-Rational(rn, rd));
          } else {
            squares.push_back(q);
          }
          break;
        }
        case 2: {  // two zeros a 10⁻⁶ of the scale apart
          const Rational z(BigInt(uniform(-999, 999)) * up, BigInt(1000) * down);
          const Rational w = z + Rational(BigInt(up), BigInt(1000000) * down);
          times({-z, 1}, power);
          times({-w, 1}, 1);
          rationalZeros.push_back(z);
          rationalZeros.push_back(w);
          break;
        }
        default: {  // x² + p·x + q without real zeros
          const Rational p(BigInt(uniform(-5, 5)) * up, down), q = p * p / 4 + Rational(BigInt(uniform(1, 9)) * up * up, down * down);
          times({q, p, 1}, power);
        }
      }
    }
    const Rational divisor(uniform(1, 1000));
    TPoly p{};
    bool fits = c.size() <= 37;
    for (std::size_t i = 0; fits && i < c.size(); ++i) {
      const Rational v = c[i] / divisor;
      fits = abs(numerator(v)) <= INT32_MAX && denominator(v) <= INT32_MAX;
      if (fits) p[i] = v;
    }
    if (!fits) continue;
    // The oracle: distinct zeros in 50 digits.
    std::sort(rationalZeros.begin(), rationalZeros.end());
    rationalZeros.erase(std::unique(rationalZeros.begin(), rationalZeros.end()), rationalZeros.end());
    std::sort(squares.begin(), squares.end());
    squares.erase(std::unique(squares.begin(), squares.end()), squares.end());
    std::vector<Float50> exact;
    for (const Rational& z : rationalZeros) exact.push_back(Float50(z));
    for (const Rational& q : squares) {
      const Float50 s = sqrt(Float50(q));
      exact.push_back(s), exact.push_back(-s);
    }
    std::sort(exact.begin(), exact.end());
    const std::vector<Extended> found = PolyRealRoots(p);
    ASSERT_EQ(found.size(), exact.size()) << "attempt " << attempt;
    worst = std::max(worst, WorstError(found, exact));
    maxDegree = std::max(maxDegree, int(c.size()) - 1);
    multiple += hasMultiple;
    ++tested;
  }
  std::printf("[ property ] %d polynomials up to degree %d (%d with multiple zeros); worst relative error %.3Lg\n",
              tested, maxDegree, multiple, worst);
  EXPECT_EQ(tested, 400);
  EXPECT_LE(worst, 1e-18L);
}

}  // namespace
}  // namespace zw
