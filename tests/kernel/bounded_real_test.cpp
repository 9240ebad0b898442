// Bounded reals: exact where every step is, enclosures that hold the true
// value elsewhere, angles that keep a small value's digits, and the texts
// that show only certain digits.
#include "kernel/BoundedReal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "kernel/BoundedGeometry.h"
#include "kernel/KernelState.h"

namespace zw {
namespace {

using Big = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<200>>;

Big InBig(const Rational& q) { return Big(numerator(q).str()) / Big(denominator(q).str()); }

// Whether the enclosure of x holds `truth`.
bool Holds(const BoundedReal& x, const Big& truth) {
  if (x.exact()) return InBig(*x.exact()) == truth;
  const WideInterval& v = x.interval();
  return InBig(ExactOfWide(v.lo)) <= truth && truth <= InBig(ExactOfWide(v.hi));
}

class BoundedRealTest : public ::testing::Test {
protected:
  void SetUp() override {
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
  }
  void TearDown() override { kernelState().reset(); }
};

TEST_F(BoundedRealTest, ExactWhereEveryStepIs) {
  struct Case {
    const char* what;
    BoundedReal value;
    Rational exact;
  };
  const Case cases[] = {
      {"sum of tenths", BoundedReal(Rational(1, 10)) + Rational(2, 10), Rational(3, 10)},
      {"root of a square", Sqrt(BoundedReal(Rational(25, 4))), Rational(5, 2)},
      {"cube root of a cube", Cbrt(BoundedReal(Rational(-27, 8))), Rational(-3, 2)},
      {"45° from a diagonal", Atan2(BoundedReal(3), BoundedReal(3), 360), Rational(45)},
      {"135° from a diagonal", Atan2(BoundedReal(3), BoundedReal(-3), 360), Rational(135)},
      {"a quarter turn in gon", Atan2(BoundedReal(2), BoundedReal(0), 400), Rational(100)},
      {"below the axis, in [0, 360)", PolarAngle(BoundedReal(-1), BoundedReal(0), 360), Rational(270)},
      {"sin 30°", SinTurn(BoundedReal(30), 360), Rational(1, 2)},
      {"cos 120°", CosTurn(BoundedReal(120), 360), Rational(-1, 2)},
      {"sin of 100/3 gon", SinTurn(BoundedReal(Rational(100, 3)), 400), Rational(1, 2)},
      {"cos 90°", CosTurn(BoundedReal(90), 360), Rational(0)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(c.value.exact()) << c.what;
    EXPECT_EQ(*c.value.exact(), c.exact) << c.what;
  }
}

TEST_F(BoundedRealTest, EnclosuresHoldTheTruth) {
  const Big pi = boost::math::constants::pi<Big>();
  struct Case {
    const char* what;
    BoundedReal value;
    Big truth;
  };
  const Case cases[] = {
      {"√2", Sqrt(BoundedReal(2)), sqrt(Big(2))},
      {"∛10", Cbrt(BoundedReal(10)), cbrt(Big(10))},
      {"sin 1°", SinTurn(BoundedReal(1), 360), sin(pi / 180)},
      {"cos 1 rad", CosTurn(BoundedReal(1), 0), cos(Big(1))},
      {"tiny angle in radians", PolarAngle(BoundedReal(Rational(866, 1000)), BoundedReal(Rational(66139848447325739, 100)), 0),
       atan2(Big("0.866"), Big("661398484473257.39"))},
      {"a hair below the axis, in [0, 2π)", PolarAngle(BoundedReal(Rational(-1, 1000000000)), BoundedReal(1), 0),
       2 * pi - atan(Big("1e-9"))},
      {"about the negative axis", PolarAngle(BoundedReal::Within(Rational(0), 1e-30L), BoundedReal(-1), 360), Big(180)},
      {"sin of an enclosure", SinTurn(BoundedReal::Within(Rational(1), 1e-25L), 0), sin(Big(1))},
  };
  for (const Case& c : cases) EXPECT_TRUE(Holds(c.value, c.truth)) << c.what;
  // A small angle keeps its digits: 1,3093468E-15 rad, not 1,30928E-15.
  EXPECT_EQ(FormatReal(8, cases[4].value), u"1,3093468E-15");
}

TEST_F(BoundedRealTest, TextsShowOnlyCertainDigits) {
  // 2,5 ± 10^-12: eight digits agree at both ends (2,5000000).
  const BoundedReal a = BoundedReal::Within(Rational(5, 2), 1e-12L);
  EXPECT_EQ(FormatReal(8, a), u"2,5");
  // 0,12341 ± 0,00001: four digits agree at both ends, five do not.
  const BoundedReal b = BoundedReal::Within(Rational(12341, 100000), 1e-5L);
  EXPECT_EQ(FormatReal(8, b), u"0,1234");
  // An exact value rounds once, half up: 0,125 to two digits.
  EXPECT_EQ(FormatReal(2, BoundedReal(Rational(1, 8))), u"0,13");
  // An enclosure of 0 within the unit given is 0.
  EXPECT_EQ(FormatReal(8, BoundedReal::Within(Rational(0), 1e-30L), 1e-6L), u"0");
}

// A bound that proves not one digit has no text: no digit is guessed from
// its midpoint.
TEST_F(BoundedRealTest, NoDigitIsGuessedWhereTheBoundProvesNone) {
  struct Case {
    const char* what;
    BoundedReal value;
  };
  const Case cases[] = {
      {"5 ± 3", BoundedReal::Within(Rational(5), 3)},
      {"9,5 ± 0,1 (on the edge of 9 and 1E1)", BoundedReal::Within(Rational(95, 10), 0.1L)},
      {"10^9 ± 10^9", BoundedReal::Within(Rational(1000000000), 1e9L)},
      {"-3·10^-8 ± 10^-7", BoundedReal::Within(Rational(-3, 100000000), 1e-7L)},
  };
  for (const Case& c : cases) {
    try {
      const std::u16string text = FormatReal(8, c.value);
      ADD_FAILURE() << c.what << ": printed " << std::string(text.begin(), text.end());
    } catch (const CalcFailure& e) {
      EXPECT_EQ(e.message(), msg::NoCertainDigit) << c.what;
    }
  }
  // A bound about 0 within the unit given stays 0.
  EXPECT_EQ(FormatReal(8, BoundedReal::Within(Rational(0), 1e-9L), 1e-6L), u"0");
}

// A typed term is enclosed again at the precision a road runs at, not kept
// at its reading's bound: a term whose float evaluation cancelled its
// digits, and a far term whose last place a flat figure would divide by a
// small value, keep every digit the precision gives.
TEST_F(BoundedRealTest, ATermIsEnclosedAgainAtThePrecisionInForce) {
  const auto typed = [](const char16_t* text) {
    TypedNumber t;
    std::int32_t ok = 0;
    ReadValueExact(text, t, u'e', ok);
    return t;
  };
  const Big pi = boost::math::constants::pi<Big>();
  struct Case {
    const char16_t* text;
    Big truth;
    long bits;
    int provenDigits;  // at least, relative to the value
  };
  const Case cases[] = {
      {u"(1E15+pi*1E-6)-1E15", pi / Big(1000000), 256, 50},
      {u"pi*1E12", pi * Big(1000000000000LL), 256, 70},
      {u"pi*1E12", pi * Big(1000000000000LL), 512, 140},
      {u"sqrt(2)-1,414213562373095", sqrt(Big(2)) - Big("1.414213562373095"), 256, 50},
  };
  for (const Case& c : cases) {
    const TypedNumber t = typed(c.text);
    const std::string what(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    ASSERT_FALSE(t.exact) << what;
    BoundedPrecisionScope scope(c.bits);
    const BoundedReal b = BoundedReal::Of(t);
    EXPECT_TRUE(Holds(b, c.truth)) << what << " at " << c.bits << " bits";
    const WideInterval& v = b.interval();
    const Big width = InBig(ExactOfWide(v.hi)) - InBig(ExactOfWide(v.lo));
    EXPECT_LT(width, abs(c.truth) * pow(Big(10), -c.provenDigits)) << what << " at " << c.bits << " bits";
    // Its text shows the value's digits.
    EXPECT_NO_THROW(FormatReal(8, b)) << what;
  }
  // A value typed exactly stays exact.
  EXPECT_TRUE(BoundedReal::Of(typed(u"1/3")).isExact());
}

TEST_F(BoundedRealTest, AnUndecidedStepRunsAgainAtAHigherPrecision) {
  // √2·√2 − 2 + 2^-300 is 2^-300, but at 256 bits its enclosure holds 0:
  // the division cannot be decided there, and is at 1024 bits.
  const Rational tiny(BigInteger(1), BigInteger(1) << 300);
  int runs = 0;
  const BoundedReal q = ComputeBounded([&] {
    ++runs;
    const BoundedReal d = Sqrt(BoundedReal(2)) * Sqrt(BoundedReal(2)) - 2 + tiny;
    return BoundedReal(1) / d;
  });
  EXPECT_EQ(runs, 2);
  EXPECT_TRUE(Holds(q, pow(Big(2), 300)));
  EXPECT_EQ(FormatReal(8, q), u"2,037036E90");
  // A division by an exact 0 fails at once; so does the root of an exact
  // negative.
  EXPECT_THROW(BoundedReal(1) / BoundedReal(0), CalcFailure);
  EXPECT_THROW(Sqrt(BoundedReal(-1)), CalcFailure);
}

// A value whose bound proves no digit at the precision that decided every
// step is computed again with the floor raised, until a precision proves
// its digits or none is left; a road that left no value below the last
// precision (floats only, or undecided up to it) and a failure of another
// kind are not run again.
TEST_F(BoundedRealTest, AValueShortOfDigitsIsComputedAgainWithMoreBits) {
  const auto typed = [](const char16_t* text) {
    TypedNumber t;
    std::int32_t ok = 0;
    ReadValueExact(text, t, u'e', ok);
    EXPECT_TRUE(ok);
    return t;
  };
  const Big pi = boost::math::constants::pi<Big>();
  // π cancelled out of terms far out: 10^100 takes more than 256 bits, 10^400 more than 1024.
  const TypedNumber near = typed(u"10^100+pi-10^100"), far = typed(u"10^400+pi-10^400");
  // The sign of an enclosure about 0: no precision proves a digit.
  const TypedNumber open = typed(u"sgn(pi-pi)+2");
  const auto printed = [](const TypedNumber& t) {
    return [&t] { return FormatReal(8, ComputeBounded([&] { return BoundedReal::Of(t); })); };
  };
  struct Case {
    const char* what;
    std::function<std::u16string()> road;
    bool againAllowed;
    std::vector<long> precisions;  // in force at each attempt
    std::optional<Big> truth;      // the value shown, or none
    int message;                   // of the failure where none is shown
  };
  const Case cases[] = {
      {"10^100", printed(near), true, {256, 1024}, pi, 0},
      {"10^400", printed(far), true, {256, 1024, 8192}, pi, 0},
      {"sign about 0", printed(open), true, {256, 1024, 8192}, std::nullopt, msg::NoCertainDigit},
      {"the window keeps its failure", printed(near), false, {256}, std::nullopt, msg::NoCertainDigit},
      {"floats only", [] { return FormatReal(8, BoundedReal::Within(Rational(1), 1e30L)); }, true, {256},
       std::nullopt, msg::NoCertainDigit},
      {"undecided up to the last precision",
       [&open] {
         return FormatReal(8, ComputeBounded([&] {
           if (BoundedPrecision() < BoundedLastPrecision) throw BoundedUndecided();
           return BoundedReal::Of(open);
         }));
       },
       true, {256}, std::nullopt, msg::NoCertainDigit},
      // A road of many intervals (a large figure): at the last precision
      // it would hold the window for seconds, so it stops before it.
      {"too much work for the last precision",
       [&far] {
         for (unsigned long k = 0; k <= ShowingDigitsWork(BoundedLastPrecision); ++k) (void)WideInterval{BoundedPrecision()};
         return FormatReal(8, ComputeBounded([&] { return BoundedReal::Of(far); }));
       },
       true, {256, 1024}, std::nullopt, msg::NoCertainDigit},
      {"another failure",
       [&near]() -> std::u16string {
         ComputeBounded([&] { return BoundedReal::Of(near); });
         throw CalcFailure(msg::DivisionByZero);
       },
       true, {256}, std::nullopt, msg::DivisionByZero},
  };
  for (const Case& c : cases) {
    std::vector<long> precisions;
    std::u16string text;
    int message = 0;
    try {
      ComputeShowingDigits(
          [&] {
            precisions.push_back(BoundedPrecision());
            text = c.road();
          },
          [&] { return c.againAllowed; });
    } catch (const CalcFailure& e) {
      message = e.message();
    }
    EXPECT_EQ(precisions, c.precisions) << c.what;
    EXPECT_EQ(message, c.message) << c.what;
    EXPECT_EQ(BoundedPrecision(), 256) << c.what;
    EXPECT_EQ(BoundedPrecisionFloor(), 0) << c.what;
    if (!c.truth) continue;
    // Eight digits, the truth rounded at the last: within half a unit of it.
    ASSERT_EQ(text.size(), 9u) << c.what;
    std::string digits(text.begin(), text.end());
    digits[1] = '.';
    EXPECT_LE(abs(Big(digits) - *c.truth), Big("0.5e-7")) << c.what << ": " << digits;
  }
}

// A figure of long exact fractions (its common denominator past the exact
// budget) is computed from their enclosures, which decide nearly every
// step at a fraction of the exact steps' cost; exactly where they leave a
// step open, so an exact 0 and a difference far below the enclosures'
// precision keep their verdict and their digits. Short exact numbers stay
// exact throughout.
TEST_F(BoundedRealTest, LongExactFiguresDecideFromEnclosuresAndExactlyWhereOpen) {
  const auto power = [](unsigned base, unsigned e) {
    BigInteger p = 1;
    for (unsigned i = 0; i < e; ++i) p *= base;
    return p;
  };
  const auto typedExactly = [](const Rational& q) {
    const Extended x = NearestExtended(q);
    return TypedNumber{x, q, std::fabs(x) * std::numeric_limits<Extended>::epsilon()};
  };
  const Rational base = 1 + Rational(BigInteger(1), power(3, 700));
  struct Case {
    const char* what;
    Rational delta;
    int sign;
    bool decidedByEnclosures;
  };
  const Case cases[] = {
      {"equal", 0, 0, false},
      {"a hair apart", Rational(BigInteger(1), BigInteger(1) << 5000), 1, false},
      {"a hair below", -Rational(BigInteger(1), power(3, 1500)), -1, false},
      {"far apart", Rational(-3, 7), -1, true},
  };
  for (const Case& c : cases) {
    const std::vector<TypedNumber> typed{typedExactly(base), typedExactly(base + c.delta),
                                         typedExactly(Rational(BigInteger(1), power(7, 800))),
                                         typedExactly(Rational(BigInteger(1), power(11, 700))), typedExactly(Rational(5, 2))};
    std::vector<Extended> floats;
    for (const TypedNumber& t : typed) floats.push_back(t.x);
    const FigureValues values = FigureValuesOf(typed, floats);
    ASSERT_EQ(values.typed, Exactness::Rounded) << c.what;
    int runs = 0;
    bool firstRunEnclosed = false, shortStayedExact = true;
    const auto [sign, difference] = ComputeFromTyped(values, typed, [&](const std::vector<BoundedReal>& b) {
      if (runs++ == 0) firstRunEnclosed = !b[0].isExact() && !b[1].isExact();
      shortStayedExact = shortStayedExact && b[4].isExact();
      const BoundedReal d = b[1] - b[0];
      return std::pair{d.sign(), d};
    });
    EXPECT_EQ(sign, c.sign) << c.what;
    EXPECT_EQ(FormatReal(8, difference), FormatReal(8, BoundedReal(c.delta))) << c.what;
    EXPECT_TRUE(firstRunEnclosed) << c.what;
    EXPECT_TRUE(shortStayedExact) << c.what;
    // Decided by the enclosures in one run; else they ran at each
    // precision and the exact values settled it.
    EXPECT_EQ(runs == 1, c.decidedByEnclosures) << c.what << ": " << runs << " runs";
  }
}

}  // namespace
}  // namespace zw
