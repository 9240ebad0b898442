// The bounded evaluation of a term's tree in binary floats of any
// precision: every enclosure holds the true value (60-digit values of
// Boost.Math, computed here) and is as narrow as its precision; a term that
// is not defined, or whose enclosure reaches a pole, says which; a tree read
// with slots takes the values given for them, exactly and bounded.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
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

}  // namespace
}  // namespace zw
