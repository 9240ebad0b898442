// Exact texts of terms, the decimals of extended reals, and the one rounding
// of an exact value to shown digits (against integer division).
#include "kernel/ExactTerm.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <random>
#include <string>

#include "tests/common/ExactOracle.h"

namespace zw {
namespace {

using boost::multiprecision::cpp_int;

using exact_oracle::Pow10;

// The texts the sequences put into later terms read back exactly; the
// decimal an extended real stands for.
TEST(ExactTerm, ExactTextsAndTheDecimalsOfExtendedReals) {
  const Rational values[] = {Rational(-7, 3), Rational(cpp_int(1) << 100), Rational(0),
                             Rational(cpp_int("354224848179261915075"), cpp_int("12200160415121876738"))};
  for (const Rational& v : values) {
    EXPECT_EQ(ExactValueOfTerm(u"(" + ExactText(v) + u")*1"), v) << v.str();
    EXPECT_EQ(ExactValueOfTerm(u"(" + ExactText(v) + u")^2-(" + ExactText(v) + u")*(" + ExactText(v) + u")"), 0);
  }
  EXPECT_EQ(ExactValueOfTerm(u"(12200160415121876738)+(7540113804746346429)"),
            Rational(cpp_int("19740274219868223167")));
  EXPECT_FALSE(ExactValueOfTerm(u"(2)+(pi)"));
  EXPECT_FALSE(ExactValueOfTerm(u"1+"));
  EXPECT_EQ(ShortestDecimal(0.1L), Rational(1, 10));
  EXPECT_EQ(ShortestDecimal(-2.5E-30L), Rational(-25, Pow10(31)));
  EXPECT_EQ(ShortestDecimal(1.00000000000000123L), Rational(cpp_int("100000000000000123"), Pow10(17)));
  EXPECT_EQ(ShortestDecimal(1e4000L), ExactOf(1e4000L));  // beyond the exact reading: the binary value
  EXPECT_EQ(ShortestDecimal(0), 0);
}

// Quotients near ties, near 10^k, past 2^64 and at scales 1e-15 … 1e15:
// the rounded decimal the texts show is the exact value rounded once, and
// the extended real nearest to it shows those digits when written with them.
TEST(ExactTerm, RoundedDecimalIsTheExactRounding) {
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
    const Rational want = exact_oracle::RoundedTo(x, digits), got = RoundedDecimal(x, digits);
    char buf[80];
    const auto end = std::to_chars(buf, buf + sizeof buf, NearestExtended(got), std::chars_format::scientific, digits - 1).ptr;
    if (want != got || exact_oracle::DecimalValue(std::string(buf, end)) != want) {
      ++wrong;
      ADD_FAILURE() << x.str() << " at " << digits << " digits: " << got.str() << " (" << std::string(buf, end)
                    << "), not " << want.str();
    }
  }
  std::printf("rounded decimals: %d of %d cases show a wrong digit\n", wrong, cases);
}

}  // namespace
}  // namespace zw
