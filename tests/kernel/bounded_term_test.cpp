// The bounded evaluation of a term's tree in binary floats of any
// precision: every enclosure holds the true value (60-digit values of
// Boost.Math, computed here) and is as narrow as its precision; a term that
// is not defined, or whose enclosure reaches a pole, says which; a tree read
// with slots takes the values given for them, exactly and bounded.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "kernel/ExactNumber.h"
#include "kernel/FormulaContext.h"
#include "kernel/FormulaTree.h"
#include "kernel/Interval.h"
#include "kernel/KernelState.h"
#include "kernel/TermEnclosure.h"
#include "kernel/WideTerm.h"

namespace zw {
namespace {

using F60 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<60>>;

FormulaTree Tree(const std::u16string& text) {
  FormulaTree tree;
  EXPECT_TRUE(ParseFormulaTree(text, tree)) << std::string(text.begin(), text.end());
  return tree;
}

// The enclosure's ends exactly.
struct Ends {
  Rational lo, hi;
};
std::optional<Ends> Enclose(const FormulaTree& tree, long bits, BoundFailure& failure, int angleMode = 1) {
  WideTermInput in;
  in.precision = bits;
  in.context.AngleMode = angleMode;
  const std::optional<WideInterval> v = EncloseTermWide(tree, in, failure);
  if (!v) return std::nullopt;
  return Ends{ExactOfWide(v->lo), ExactOfWide(v->hi)};
}

using F200 = boost::multiprecision::number<boost::multiprecision::cpp_bin_float<200>>;

// The width of an enclosure, exactly.
Rational Width(const WideInterval& v) { return ExactOfWide(v.hi) - ExactOfWide(v.lo); }
// An enclosure of [lo, hi] at the precision.
WideInterval Box(const Rational& lo, const Rational& hi, long bits) {
  WideInterval v = WideIntervalOf(lo, bits);
  v.hi = WideIntervalOf(hi, bits).hi;
  return v;
}

class BoundedTermTest : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
};

TEST_F(BoundedTermTest, EnclosuresHoldTheTrueValueWithinTheirPrecision) {
  const F60 pi = boost::math::constants::pi<F60>();
  const struct {
    const char16_t* term;
    F60 value;
    int angleMode;
  } cases[] = {
      {u"pi", pi, 1},
      {u"sqrt(2)", sqrt(F60(2)), 1},
      {u"sin(1)", sin(F60(1)), 1},
      {u"cos(1E6)", cos(F60(1000000)), 1},
      {u"tan(1)", tan(F60(1)), 1},
      {u"exp(-3,5)", exp(F60("-3.5")), 1},
      {u"ln(10)", log(F60(10)), 1},
      {u"log(7)", log10(F60(7)), 1},
      {u"atan(0,5)", atan(F60("0.5")), 1},
      {u"asin(0,3)", asin(F60("0.3")), 1},
      {u"2^0,5", sqrt(F60(2)), 1},
      {u"cosh(2)-sinh(2)", exp(F60(-2)), 1},
      {u"tanh(0,25)", tanh(F60("0.25")), 1},
      {u"erf(0,5)", boost::math::erf(F60("0.5")), 1},
      {u"fak(20)/3", F60(2432902008176640000LL) / 3, 1},
      // Cancellation: known to the digits the precision leaves.
      {u"(1+pi*1E-18)-1", pi * F60("1e-18"), 1},
      // The angle units: 30° and 50 gon.
      {u"sin(30)", F60("0.5"), 0},
      {u"tan(50)", F60(1), 2},
      {u"(1/pi)^9958", pow(1 / pi, 9958), 1},
      // Products and quotients of every sign, and of an enclosure of 0.
      {u"(1-pi)*sqrt(2)", (1 - pi) * sqrt(F60(2)), 1},
      {u"sqrt(2)*(1-pi)", (1 - pi) * sqrt(F60(2)), 1},
      {u"(1-pi)*(2-pi)", (1 - pi) * (2 - pi), 1},
      {u"sqrt(3)/(1-pi)", sqrt(F60(3)) / (1 - pi), 1},
      {u"(1-pi)/sqrt(3)", (1 - pi) / sqrt(F60(3)), 1},
      {u"(1-pi)/(2-pi)", (1 - pi) / (2 - pi), 1},
      {u"sin(pi)*(1-pi)", F60(0), 1},
      {u"sin(pi)/(1-pi)", F60(0), 1},
      {u"sin(pi)/sqrt(2)", F60(0), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term, c.term + std::char_traits<char16_t>::length(c.term)));
    BoundFailure failure = BoundFailure::None;
    const std::optional<Ends> e = Enclose(Tree(c.term), 168, failure, c.angleMode);
    ASSERT_TRUE(e.has_value());
    const Rational truth = c.value.convert_to<Rational>();
    // Within: the oracle's own error (60 digits) is far below the ends' distance.
    const Rational slack = abs(truth) * Rational(1, BigInteger(10) << 190) ;
    EXPECT_LE(e->lo, truth + slack);
    EXPECT_GE(e->hi, truth - slack);
    // Narrow: a few units of 2^-168 of the value (the cancelling one: of 1).
    const Rational scale = abs(truth) > Rational(1, 1000) ? abs(truth) : Rational(1);
    EXPECT_LE(Rational((e->hi - e->lo) / scale), Rational(1, BigInteger(1) << 150));
  }
}

TEST_F(BoundedTermTest, FailuresSayWhy) {
  const struct {
    const char16_t* term;
    BoundFailure why;
  } cases[] = {
      {u"ln(0)", BoundFailure::Domain},        {u"sqrt(-2)", BoundFailure::Domain},
      {u"1/0", BoundFailure::Domain},          {u"0^(-1)", BoundFailure::Domain},
      {u"asin(2)", BoundFailure::Domain},      {u"1/(pi-pi)", BoundFailure::Undecided},
      {u"ln(sin(pi))", BoundFailure::Undecided}, {u"sqrt(sin(pi))", BoundFailure::Undecided},
      {u"x+1", BoundFailure::Unknown},         {u"exp(exp(30))", BoundFailure::Range},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.term, c.term + std::char_traits<char16_t>::length(c.term)));
    BoundFailure failure = BoundFailure::None;
    EXPECT_FALSE(Enclose(Tree(c.term), 128, failure).has_value());
    EXPECT_EQ(failure, c.why);
  }
  // With its variables given a value, x is that value (as a field reads it).
  WideTermInput in;
  in.variables = true;
  in.x = 0;
  BoundFailure failure = BoundFailure::None;
  const std::optional<WideInterval> one = EncloseTermWide(Tree(u"x+1"), in, failure);
  ASSERT_TRUE(one.has_value());
  EXPECT_EQ(ExactOfWide(one->lo), 1);
  EXPECT_EQ(ExactOfWide(one->hi), 1);
}

// A sequence's term reads its references as slots: the exact reading takes
// the earlier terms' exact values, the bounded one their enclosures; a
// slot's mark reads only where slots are asked for.
TEST_F(BoundedTermTest, SlotsTakeTheValuesGivenForThem) {
  const std::u16string mark(1, FormulaSlotMark);
  const std::u16string text = u"3,5*(" + mark + u"0)*(1-(" + mark + u"0))+" + mark + u"12";
  FormulaTree plain;
  EXPECT_FALSE(ParseFormulaTree(text, plain));
  FormulaTree tree;
  ASSERT_TRUE(ParseFormulaTreeWithSlots(text, tree));

  const ExactFraction half{1, 2}, twelve{12, 1};
  const std::optional<ExactFraction> exact =
      ExactFractionOf(tree, nullptr, ExactBitCap, [&](std::size_t k) -> const ExactFraction* {
        return k == 0 ? &half : k == 12 ? &twelve : nullptr;
      });
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(RationalOf(*exact), Rational(7, 8) + 12);
  // A slot without a value has no exact value, nor has the term.
  EXPECT_FALSE(ExactFractionOf(tree, nullptr, ExactBitCap, [](std::size_t) { return nullptr; }).has_value());
  EXPECT_FALSE(ExactFractionOf(tree, nullptr, ExactBitCap).has_value());

  // Bounded: slot 0 an interval about 1/3, slot 12 the point 12.
  WideTermInput in;
  in.precision = 200;
  in.slot = [](std::size_t k) -> std::optional<WideInterval> {
    if (k == 0) return WideIntervalOf(Rational(1, 3), 200);
    if (k == 12) return WideIntervalOf(Rational(12), 200);
    return std::nullopt;
  };
  BoundFailure failure = BoundFailure::None;
  const std::optional<WideInterval> v = EncloseTermWide(tree, in, failure);
  ASSERT_TRUE(v.has_value());
  const Rational truth = Rational(7, 2) * Rational(1, 3) * Rational(2, 3) + 12;
  EXPECT_LE(ExactOfWide(v->lo), truth);
  EXPECT_GE(ExactOfWide(v->hi), truth);
  EXPECT_LE(ExactOfWide(v->hi) - ExactOfWide(v->lo), Rational(1, BigInteger(1) << 190));
}

// A tree read with slots keeps a number beyond the extended range (a
// sequence's 1E5000) or past what the exact reading takes (2,5E-30000, a
// number of 2,000 digits), and the bounded evaluation reads it from its
// digits, rounded each way: narrow, and holding the exact value (once
// 1E-30000 read as its extended value 0). A plain reading refuses 1E5000.
TEST_F(BoundedTermTest, NumbersBeyondTheExtendedRangeAreReadFromTheirDigits) {
  const std::string ones(2000, '1');
  const struct {
    std::string text;
    Rational value;
  } cases[] = {
      {"1E5000", Rational(boost::multiprecision::pow(BigInteger(10), 5000))},
      {"2.5E-30000*3", Rational(15, 2) / Rational(boost::multiprecision::pow(BigInteger(10), 30000))},
      {"-" + ones + "E-1990", -Rational(BigInteger(ones)) / Rational(boost::multiprecision::pow(BigInteger(10), 1990))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::u16string text(c.text.begin(), c.text.end());
    std::replace(text.begin(), text.end(), u'.', u',');
    FormulaTree tree;
    ASSERT_TRUE(ParseFormulaTreeWithSlots(text, tree));
    WideTermInput in;
    in.precision = 256;
    BoundFailure failure = BoundFailure::None;
    const std::optional<WideInterval> v = EncloseTermWide(tree, in, failure);
    ASSERT_TRUE(v.has_value());
    EXPECT_LE(ExactOfWide(v->lo), c.value);
    EXPECT_GE(ExactOfWide(v->hi), c.value);
    EXPECT_LE(Width(*v), abs(c.value) / Rational(BigInteger(1) << 250));
  }
  FormulaTree plain;
  EXPECT_FALSE(ParseFormulaTree(u"1E5000", plain));
}

// A whole power of x at a point, as a discussion takes thousands of them:
// the exact power lies within the enclosure, which is that point where the
// power is an extended real and a few units of its last place wide where it
// is not (its last place times about the number of products), for bases
// of every size and sign and every exponent up to 64
// (oracle: the exact rational power of the extended real).
TEST_F(BoundedTermTest, WholePowersAtAPointHoldTheExactPowerNarrowly) {
  const Extended bases[] = {3.0L, -1.5L, 0.1L, -1.1L, 1 + 0x1p-63L, 0x1p-200L, 7e240L, -2.7e-250L};
  FormulaContext context;
  for (const Extended b : bases)
    for (int k = 1; k <= 64; ++k) {
      SCOPED_TRACE(testing::Message() << double(b) << "^" << k);
      const std::string digits = std::to_string(k);
      const std::u16string text = u"x^" + std::u16string(digits.begin(), digits.end());
      Extended lo = 0, hi = 0;
      Rational truth = 1;
      for (int i = 0; i < k; ++i) truth *= ExactOf(b);
      if (!EncloseTermOver(Tree(text), Interval{b, b}, context, lo, hi)) {
        // Only beyond the extended reals' range.
        EXPECT_GT(abs(truth), Rational(1));
        continue;
      }
      EXPECT_LE(ExactOf(lo), truth);
      EXPECT_GE(ExactOf(hi), truth);
      const Extended nearest = NearestExtended(truth);
      if (ExactOf(nearest) == truth) {
        EXPECT_EQ(lo, hi);
      } else if (std::fabs(nearest) > 0x1p-16000L) {  // below, an underflow's bound
        EXPECT_LE(static_cast<double>((hi - lo) / std::fabs(NearestExtended(truth))), (2 * k + 4) * 0x1p-63);
      }
    }
}


// sin and cos near their zeros (sin(π·k), cos(π/2·(2k + 1)), in every
// angle unit) hold 0 within what the precision leaves of π·k, however many
// bits: a sequence lists such a term as 0 only below 2^-65536. Away from
// them, in every quarter and at negative arguments, each enclosure holds
// the true value (200-digit oracle) narrowly; over an interval about a
// maximum of cos, it reaches 1 and no further.
TEST_F(BoundedTermTest, SinesAndCosinesNearTheirZerosAreNarrowAbsolutely) {
  const struct {
    const char16_t* term;
    int angleMode;
    long k;  // the multiple
  } zeros[] = {
      {u"sin(pi*7)", 1, 7},          {u"sin(-pi*123456)", 1, 123456}, {u"cos(pi/2*2001)", 1, 1000},
      {u"tan(pi*12)", 1, 12},        {u"cot(pi/2*(-5))", 1, 3},       {u"sin(180*9999)", 0, 9999},
      {u"cos(100*(2*77+1))", 2, 77},
  };
  for (const long bits : {256L, 4096L, 65600L}) {
    for (const auto& c : zeros) {
      SCOPED_TRACE(std::string(c.term, c.term + std::char_traits<char16_t>::length(c.term)) + " at " +
                   std::to_string(bits));
      BoundFailure failure = BoundFailure::None;
      const std::optional<Ends> e = Enclose(Tree(c.term), bits, failure, c.angleMode);
      ASSERT_TRUE(e.has_value());
      EXPECT_LE(e->lo, 0);
      EXPECT_GE(e->hi, 0);
      // π·k to `bits` bits: a few units of 2^-bits times k.
      EXPECT_LE(e->hi - e->lo, Rational(64 * c.k, 1) / Rational(BigInteger(1) << static_cast<unsigned>(bits)));
    }
  }
  const F200 pi = boost::math::constants::pi<F200>();
  for (int i = -12; i <= 12; ++i) {
    // Arguments in every quarter (i·0,7 + 0,05), and one just past a zero.
    const int hundredths = 70 * i + 5;
    const std::string digits = (hundredths < 0 ? "-" : "") + std::to_string(std::abs(hundredths) / 100) + "." +
                               std::to_string(std::abs(hundredths) % 100 / 10) + std::to_string(std::abs(hundredths) % 10);
    const F200 past = pi * 1000 + F200("1e-30");
    for (const bool sine : {true, false})
      for (const bool near : {false, true}) {
        std::u16string arg = near ? std::u16string(u"pi*1000+1E-30") : std::u16string(digits.begin(), digits.end());
        std::replace(arg.begin(), arg.end(), u'.', u',');
        const std::u16string term = (sine ? u"sin(" : u"cos(") + arg + u")";
        SCOPED_TRACE(std::string(term.begin(), term.end()));
        const F200 at = near ? past : F200(digits);
        const F200 truth = sine ? sin(at) : cos(at);
        BoundFailure failure = BoundFailure::None;
        const std::optional<Ends> e = Enclose(Tree(term), 400, failure);
        ASSERT_TRUE(e.has_value());
        const Rational t = truth.convert_to<Rational>(), slack = Rational(1, BigInteger(1) << 600);
        EXPECT_LE(e->lo, t + slack);
        EXPECT_GE(e->hi, t - slack);
        // Within a few units of the last place of the value or, near a zero,
        // of the argument.
        EXPECT_LE(e->hi - e->lo, (abs(t) + abs(at.convert_to<Rational>())) / Rational(BigInteger(1) << 390));
      }
  }
  // cos over [6π − 0,01; 6π + 0,02]: from cos(0,02) to 1.
  const std::u16string mark(1, FormulaSlotMark);
  FormulaTree tree;
  ASSERT_TRUE(ParseFormulaTreeWithSlots(u"cos(" + mark + u"0)", tree));
  WideTermInput in;
  in.precision = 300;
  in.context.AngleMode = 1;
  const F200 six = 6 * pi;
  in.slot = [&](std::size_t) -> std::optional<WideInterval> {
    WideInterval box(300);
    mpfr_set_str(box.lo.get(), F200(six - F200("0.01")).str(80).c_str(), 10, MPFR_RNDD);
    mpfr_set_str(box.hi.get(), F200(six + F200("0.02")).str(80).c_str(), 10, MPFR_RNDU);
    return box;
  };
  BoundFailure failure = BoundFailure::None;
  const std::optional<WideInterval> v = EncloseTermWide(tree, in, failure);
  ASSERT_TRUE(v.has_value());
  EXPECT_EQ(ExactOfWide(v->hi), 1);
  const Rational low = F200(cos(F200("0.02"))).convert_to<Rational>();
  EXPECT_LE(ExactOfWide(v->lo), low);
  EXPECT_GE(ExactOfWide(v->lo), low - Rational(1, BigInteger(1) << 200));
}

// A term that takes a value more than once: the operations' own enclosure
// widens it at each use (100000·s − 99999·s: 199,999 times s's width), the
// mean-value form by the term's slope only (once s's width), and either
// holds the term's value at every point of s's enclosure (200-digit
// oracle at its ends and midpoint), and is never the wider. Where the term
// is not differentiable over the enclosure (|s| about 0, int() at a step),
// or no slot varies, it is the plain enclosure.
TEST_F(BoundedTermTest, TheMeanValueFormKeepsTheWidthOfAValueTakenTwice) {
  const std::u16string mark(1, FormulaSlotMark);
  const auto withSlots = [&](std::u16string t) {
    for (std::size_t at; (at = t.find(u'S')) != std::u16string::npos;)
      t.replace(at, 2, u"(" + mark + t.substr(at + 1, 1) + u")");
    return t;
  };
  const struct {
    const char16_t* term;        // S0, S1: the slots
    const char* s0;              // the midpoints of their enclosures
    const char* s1;
    std::function<F200(const F200&, const F200&)> f;
    double slope;                // a bound of |∂f/∂S0| + |∂f/∂S1| over the enclosures
  } cases[] = {
      {u"100000*S0-99999*S0", "3.14159", "0", [](const F200& a, const F200&) { return a; }, 1},
      {u"S0*S0/S0", "0.3", "0", [](const F200& a, const F200&) { return a; }, 1},
      {u"(S0+1)^2-S0^2-2*S0", "12.5", "0", [](const F200&, const F200&) { return F200(1); }, 0},
      {u"sin(S0)^2+cos(S0)^2", "2.5", "0", [](const F200&, const F200&) { return F200(1); }, 0},
      {u"exp(ln(S0))*2^S1/2^S1", "7", "-3", [](const F200& a, const F200&) { return a; }, 1},
      {u"sqrt(S0^2)+atan(S1)-atan(S1)+asin(S1/2)-asin(S1/2)", "2", "0.5",
       [](const F200& a, const F200&) { return a; }, 1},
      {u"3,5*S0*(1-S0)", "0.5", "0", [](const F200& a, const F200&) { return F200("3.5") * a * (1 - a); }, 0},
      {u"S0*S1-S1*S0+S1", "1e6", "-2", [](const F200&, const F200& b) { return b; }, 1},
      {u"int(S0*10)+tanh(S1)/erf(S0)", "2.55", "0.25",
       [](const F200& a, const F200& b) { return F200(25) + tanh(b) / erf(a); }, 1.5},
  };
  const long bits = 256;
  const Rational radius = Rational(1, BigInteger(1) << 200);
  for (const auto& c : cases) {
    const std::u16string text = withSlots(c.term);
    SCOPED_TRACE(std::string(c.term, c.term + std::char_traits<char16_t>::length(c.term)));
    FormulaTree tree;
    ASSERT_TRUE(ParseFormulaTreeWithSlots(text, tree));
    const F200 m[2] = {F200(c.s0), F200(c.s1)};
    WideTermInput in;
    in.precision = bits;
    in.context.AngleMode = 1;
    in.slot = [&](std::size_t k) -> std::optional<WideInterval> {
      if (k > 1) return std::nullopt;
      return Box(m[k].convert_to<Rational>() - radius, m[k].convert_to<Rational>() + radius, bits);
    };
    BoundFailure failure = BoundFailure::None;
    const std::optional<WideInterval> centred = EncloseTermWideCentred(tree, in, failure);
    ASSERT_TRUE(centred.has_value()) << int(failure);
    const std::optional<WideInterval> plain = EncloseTermWide(tree, in, failure);
    ASSERT_TRUE(plain.has_value());
    EXPECT_LE(Width(*centred), Width(*plain));
    // The term at the ends and the middle of each enclosure lies within.
    for (int i = -1; i <= 1; ++i)
      for (int j = -1; j <= 1; ++j) {
        const F200 r = F200(radius.convert_to<F200>());
        const Rational truth = c.f(m[0] + i * r, m[1] + j * r).convert_to<Rational>();
        const Rational slack = Rational(1, BigInteger(1) << 640);
        EXPECT_LE(ExactOfWide(centred->lo), truth + slack);
        EXPECT_GE(ExactOfWide(centred->hi), truth - slack);
      }
    // As wide as the slope makes the enclosures, and the rounding of 256 bits.
    const Rational scale = abs(c.f(m[0], m[1]).convert_to<Rational>()) + 1;
    EXPECT_LE(Width(*centred), Rational(2) * radius * Rational(c.slope * 1.01) + scale / Rational(BigInteger(1) << 240));
  }
  // The plain enclosure of the first: 199,999 times as wide.
  FormulaTree tree;
  ASSERT_TRUE(ParseFormulaTreeWithSlots(withSlots(u"100000*S0-99999*S0"), tree));
  WideTermInput in;
  in.precision = bits;
  in.slot = [&](std::size_t) -> std::optional<WideInterval> {
    return Box(Rational(314159, 100000) - radius, Rational(314159, 100000) + radius, bits);
  };
  BoundFailure failure = BoundFailure::None;
  const std::optional<WideInterval> plain = EncloseTermWide(tree, in, failure);
  ASSERT_TRUE(plain.has_value());
  EXPECT_GE(Width(*plain), Rational(199999 * 2 - 1) * radius);

  // Not differentiable over the enclosure (|s|, int(s), sgn(s) about their
  // steps, sqrt(s) about 0), or no slot that varies: the plain enclosure.
  const struct {
    const char16_t* term;
    Rational lo, hi;  // the slot's enclosure
  } plainCases[] = {
      {u"abs(S0)*S0/S0", -radius, radius},       {u"int(S0+1)*S0/S0", -radius, radius},
      {u"sgn(S0)+S0-S0", -radius, radius},       {u"sqrt(S0)+S0", 0, radius},
      {u"sin(S0)*S0", Rational(1, 4), Rational(1, 4)},
  };
  for (const auto& c : plainCases) {
    SCOPED_TRACE(std::string(c.term, c.term + std::char_traits<char16_t>::length(c.term)));
    ASSERT_TRUE(ParseFormulaTreeWithSlots(withSlots(c.term), tree));
    in.slot = [&](std::size_t) -> std::optional<WideInterval> { return Box(c.lo, c.hi, bits); };
    BoundFailure why = BoundFailure::None;
    const std::optional<WideInterval> centred = EncloseTermWideCentred(tree, in, why);
    const std::optional<WideInterval> same = EncloseTermWide(tree, in, failure);
    ASSERT_EQ(centred.has_value(), same.has_value());
    EXPECT_EQ(why, failure);
    if (!same) continue;
    EXPECT_EQ(ExactOfWide(centred->lo), ExactOfWide(same->lo));
    EXPECT_EQ(ExactOfWide(centred->hi), ExactOfWide(same->hi));
  }
}

}  // namespace
}  // namespace zw
