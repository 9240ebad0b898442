// Exact values of terms and their one rounding: which terms have an exact
// value, the nearest extended real (checked against its neighbours in exact
// arithmetic) and the rounding to shown digits (against integer division).
#include "kernel/ExactTerm.h"

#include "kernel/Evaluator.h"
#include "tests/common/ExactOracle.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>

namespace zw {
namespace {

using boost::multiprecision::cpp_int;

std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// The exact value of an extended real, from its binary digits.
Rational ValueOf(Extended x) {
  int e = 0;
  const Extended m = std::frexp(std::fabs(x), &e);
  const cpp_int whole(static_cast<unsigned long long>(std::ldexp(m, 64)));
  Rational r = e >= 64 ? Rational(whole << (e - 64)) : Rational(whole, cpp_int(1) << (64 - e));
  return x < 0 ? Rational(-r) : r;
}

using exact_oracle::Pow10;

TEST(ExactTerm, WhichTermsHaveAnExactValue) {
  const struct {
    std::u16string term;
    std::optional<Rational> value;
  } cases[] = {
      {u"0,1", Rational(1, 10)},
      {u"1/3", Rational(1, 3)},
      {u"2^-3", Rational(1, 8)},
      {u"(1/3)^2*9", Rational(1)},
      {u"1E-15", Rational(1, cpp_int("1000000000000000"))},
      {u"-(2,5)", Rational(-5, 2)},
      {u"-2^2", Rational(-4)},  // the evaluator reads 0-2^2
      {u"2^70", Rational(cpp_int(1) << 70)},
      {u"(12200160415121876738)+(7540113804746346429)", Rational(cpp_int("19740274219868223167"))},
      {u"(-3/4)^2", Rational(9, 16)},
      {u"0^0", Rational(1)},
      {u".5", Rational(1, 2)},
      {u"2,5E3", Rational(2500)},
      {u"pi", std::nullopt},
      {u"2^0,5", std::nullopt},
      {u"sqrt(4)", std::nullopt},
      {u"1,0000001^100000", std::nullopt},  // beyond the bit limit
      {u"3^5000", std::nullopt},
      {u"1E2000", std::nullopt},
      {u"1/0", std::nullopt},
      {u"0^-1", std::nullopt},
      {u"2x", std::nullopt},
      {u"1+", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto got = ExactValueOfTerm(c.term);
    if (c.value) {
      ASSERT_TRUE(got) << Narrow(c.term);
      EXPECT_EQ(*got, *c.value) << Narrow(c.term);
      // The same reading as the evaluator's.
      Extended v = 0;
      std::int32_t err = 0;
      EvaluateFormula(c.term, v, err, 0);
      EXPECT_EQ(err, 0) << Narrow(c.term);
      EXPECT_NEAR(static_cast<double>(v), static_cast<double>(NearestExtended(*got)), 1e-15) << Narrow(c.term);
    } else {
      EXPECT_FALSE(got) << Narrow(c.term) << " = " << got->str();
    }
  }
  // The text of an exact value reads back as that value.
  for (const Rational& v : {Rational(-7, 3), Rational(cpp_int(1) << 100), Rational(0)})
    EXPECT_EQ(ExactValueOfTerm(u"(" + ExactText(v) + u")*1"), v) << v.str();
  EXPECT_EQ(ShortestDecimal(0.1L), Rational(1, 10));
  EXPECT_EQ(ShortestDecimal(-2.5E-30L), Rational(-25, Pow10(31)));
  EXPECT_EQ(ShortestDecimal(1e4000L), ValueOf(1e4000L));  // beyond the bit limit: the binary value
}

// Random rationals at scales from 1e-15 to 1e15 and past 2^64: the nearest
// extended real is no farther than either neighbour, ties to even.
TEST(ExactTerm, NearestExtendedIsTheNearest) {
  std::mt19937_64 rng(1234);
  double worstUlps = 0;
  for (int round = 0; round < 600; ++round) {
    const cpp_int p = (cpp_int(rng()) << (rng() % 80)) + rng() % 1000;
    const cpp_int q = (cpp_int(rng() | 1) << (rng() % 3 == 0 ? rng() % 90 : 0)) + 1;
    Rational x(p, q);
    const int scale = static_cast<int>(rng() % 31) - 15;
    x *= scale >= 0 ? Rational(Pow10(scale)) : Rational(1, Pow10(-scale));
    if (rng() % 2) x = -x;
    const Extended got = NearestExtended(x);
    const Rational g = ValueOf(got);
    const Rational up = ValueOf(std::nextafter(got, HUGE_VALL)), down = ValueOf(std::nextafter(got, -HUGE_VALL));
    const Rational d = abs(x - g);
    EXPECT_LE(d, abs(x - up)) << x.str();
    EXPECT_LE(d, abs(x - down)) << x.str();
    if (d == abs(x - up) || d == abs(x - down)) {
      // A tie: the even mantissa.
      int e = 0;
      EXPECT_EQ(static_cast<unsigned long long>(std::ldexp(std::frexp(std::fabs(got), &e), 64)) & 1, 0u);
    }
    worstUlps = std::max(worstUlps, static_cast<double>(d / abs(up - g)));
  }
  // Exact ties and the carry into the next power of two.
  EXPECT_EQ(NearestExtended(Rational((cpp_int(1) << 64) + 1)), std::ldexp(1.0L, 64));
  EXPECT_EQ(NearestExtended(Rational((cpp_int(1) << 65) + 3)), std::ldexp(1.0L, 65) + 4);
  EXPECT_EQ(NearestExtended(Rational((cpp_int(1) << 64) - 1, cpp_int(1) << 64)), 1.0L - std::ldexp(1.0L, -64));
  EXPECT_EQ(NearestExtended(Rational(-1, 3)), -1.0L / 3);
  std::printf("nearest extended: worst distance %.3f ulp\n", worstUlps);
}

// The value an extended real shows with d significant digits.
Rational ShownWith(Extended v, int digits) {
  char buf[80];
  const auto end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1).ptr;
  return exact_oracle::DecimalValue(std::string(buf, end));
}

// Quotients near ties, near 10^k, past 2^64 and at scales 1e-15 … 1e15:
// written with d digits, the rounded value shows the exact rounding.
TEST(ExactTerm, RoundedToDigitsShowsTheExactRounding) {
  std::mt19937_64 rng(99);
  int wrong = 0, cases = 0;
  for (int round = 0; round < 500; ++round) {
    const int digits = 1 + static_cast<int>(rng() % 18);
    Rational x;
    switch (round % 4) {
      case 0: x = Rational(cpp_int(rng()) * rng(), cpp_int(rng() % 100000 + 1)); break;
      case 1: {  // a tie at the last digit, and its neighbours
        const cpp_int m = cpp_int(rng() % 1000000000000000000ull) * 10 + 5;
        x = Rational(m + static_cast<int>(rng() % 3) - 1, 10);
        break;
      }
      case 2: x = Rational(Pow10(static_cast<int>(rng() % 20)) - 1, 1); break;  // 99…9 rounds up to 10^k
      default: x = Rational(cpp_int(rng()), cpp_int(rng()) + 1); break;
    }
    const int scale = static_cast<int>(rng() % 31) - 15;
    x *= scale >= 0 ? Rational(Pow10(scale)) : Rational(1, Pow10(-scale));
    if (rng() % 2) x = -x;
    ++cases;
    const Rational want = exact_oracle::RoundedTo(x, digits), got = ShownWith(RoundedToDigits(x, digits), digits);
    if (want != got) {
      ++wrong;
      ADD_FAILURE() << x.str() << " at " << digits << " digits: " << got.str() << ", not " << want.str();
    }
  }
  std::printf("rounded to digits: %d of %d cases show a wrong digit\n", wrong, cases);
}

}  // namespace
}  // namespace zw
