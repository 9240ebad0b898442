// Difference quotients with steps relative to |x|: slopes and curvatures at
// the scales 1e-15, 1 and 1e15 against the exact derivatives, the slope of
// a line far from 0 exactly, and the rule that gives 0 at extrema and kinks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include <boost/multiprecision/cpp_bin_float.hpp>

#include "kernel/Evaluator.h"
#include "kernel/NumericDerivative.h"

namespace zw {
namespace {

RealFn TermFn(const char16_t* text) {
  return [text](Extended x, Extended& v) {
    std::int32_t err = 0;
    EvaluateFormula(text, v, err, x, FormulaContext{});
    return err == 0;
  };
}

TEST(NumericDerivativeTest, SlopesAndCurvaturesAtEveryScale) {
  const Extended none = std::nan("");  // curvature not checked
  struct Row {
    const char16_t* term;
    Extended x, slope, curvature;
  } rows[] = {
      // The line of the discussion far from 0: its slope was 0.998 with a step of 1e-6.
      {u"x-123456789012", 123456789012.0L, 1, 0},
      {u"x-123456789012", 2e11L, 1, 0},
      {u"x^2", 1e15L, 2e15L, 2},
      {u"1e-15*x^2", 2, 4e-15L, 2e-15L},
      {u"1e15*x^2", 0.5L, 1e15L, 2e15L},
      {u"1e-15*x^3", 2, 12e-15L, 12e-15L},
      // Near 0 the step is that at 1: the curvature of sin there is lost in
      // the rounding of its values.
      {u"sin(x)", 1e-15L, 1, none},
      {u"sin(x)", 1, std::cos(1.0L), -std::sin(1.0L)},
      // A step relative to |x| spans a good part of a period of sin at 1e6:
      // the slope keeps its digits, a curvature would not.
      {u"sin(x)", 1e6L, std::cos(1e6L), none},
      {u"exp(x)", 10, std::exp(10.0L), std::exp(10.0L)},
      {u"ln(x)", 1e15L, 1e-15L, -1e-30L},
      {u"1/x", 1e-3L, -1e6L, none},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.term, r.term + std::char_traits<char16_t>::length(r.term)) + " at " +
                 std::to_string(double(r.x)));
    Extended slope = 0, curvature = 0;
    ASSERT_TRUE(CentralSlope(TermFn(r.term), r.x, FirstDifferenceStep(r.x), slope));
    ASSERT_TRUE(SecondDifference(TermFn(r.term), r.x, SecondDifferenceStep(r.x), curvature));
    // Six digits shown: the slope right to 1e-7, the curvature to 1e-6 of its size.
    EXPECT_NEAR(double(slope), double(r.slope), 1e-7 * std::fabs(double(r.slope)));
    if (!std::isnan(r.curvature)) {
      EXPECT_NEAR(double(curvature), double(r.curvature), 1e-6 * std::fabs(double(r.curvature)));
    }
  }
  // The line's slope is exact wherever its values keep the step's digits.
  for (Extended x : {123456789012.0L, 2e11L, 1e12L, 1e15L, -7e14L}) {
    Extended slope = 0;
    CentralSlope(TermFn(u"x-123456789012"), x, FirstDifferenceStep(x), slope);
    EXPECT_EQ(slope, 1) << double(x);
  }
}

TEST(NumericDerivativeTest, ExtremaKinksAndFailures) {
  Extended slope = 1;
  EXPECT_TRUE(CentralSlope(TermFn(u"abs(x)"), 0, FirstDifferenceStep(0), slope));
  EXPECT_EQ(slope, 0);
  slope = 1;
  EXPECT_TRUE(CentralSlope(TermFn(u"(x-1e12)^2"), 1e12L, FirstDifferenceStep(1e12L), slope));
  EXPECT_EQ(slope, 0);
  // No value at one of the points: no slope.
  slope = 1;
  EXPECT_FALSE(CentralSlope(TermFn(u"ln(x)"), 0, FirstDifferenceStep(0), slope));
  EXPECT_EQ(slope, 0);
  Extended curvature = 1;
  EXPECT_FALSE(SecondDifference(TermFn(u"sqrt(x)"), 0, SecondDifferenceStep(0), curvature));
  EXPECT_EQ(curvature, 0);
  // The steps grow with |x| and are never below their size at 1.
  EXPECT_EQ(FirstDifferenceStep(0), FirstDifferenceStep(1));
  EXPECT_EQ(FirstDifferenceStep(-1e10L), 1e10L * FirstDifferenceStep(1));
  EXPECT_GT(SecondDifferenceStep(1), FirstDifferenceStep(1));
}

// The extrapolated derivative against 50-digit values of the exact
// derivatives at the same (binary) x, with the caller's scale from a scan
// step that fits the function, or one far too large (then smaller first
// steps are tried).
TEST(NumericDerivativeTest, ExtrapolatedDerivativesKeepTheirDigits) {
  using Big = boost::multiprecision::cpp_bin_float_50;
  using Exact = Big (*)(const Big& x, int order);
  const Exact sine = [](const Big& x, int order) { return order == 1 ? Big(cos(x)) : Big(-sin(x)); };
  const Exact sine1000 = [](const Big& x, int order) {
    return order == 1 ? Big(1000 * cos(1000 * x)) : Big(-1000000 * sin(1000 * x));
  };
  const Exact cube = [](const Big& x, int order) { return order == 1 ? Big(3 * x * x) : Big(6 * x); };
  const Exact tinySquare = [](const Big& x, int order) { return order == 1 ? Big(2e-15 * x) : Big(2e-15); };
  const Exact expo = [](const Big& x, int) { return Big(exp(x)); };
  const Exact logarithm = [](const Big& x, int order) { return order == 1 ? Big(1 / x) : Big(-1 / (x * x)); };
  const Exact reciprocal = [](const Big& x, int order) { return order == 1 ? Big(-1 / (x * x)) : Big(2 / (x * x * x)); };
  const Exact line = [](const Big&, int order) { return Big(order == 1 ? 1 : 0); };
  struct Row {
    const char16_t* term;
    Extended x, scale;
    Exact exact;
  } rows[] = {
      // sin far from 0 (zeros and extrema near 1e8): a step relative to |x|
      // (0.033 there) gave 0.999819 for a slope of 1, and its second
      // differences nothing at all.
      {u"sin(x)", 100000001.19889751908578L, 0.007L, sine},
      {u"sin(x)", 100000002.76969384588068L, 0.007L, sine},
      {u"sin(x)", 100000004.3404901726755L, 0.007L, sine},
      {u"sin(x)", 1e12L, 0.1L, sine},
      {u"sin(x)", 1, 0.02L, sine},
      {u"sin(x)", 1e-15L, 0.02L, sine},
      {u"sin(1000x)", 0.5L, 2, sine1000},
      {u"x^3", 1e5L, 1, cube},
      {u"1e-15*x^2", 2, 0.004L, tinySquare},
      {u"exp(x)", 50, 0.1L, expo},
      // Steps that leave the domain (ln) or cross a pole (1/x) at first.
      {u"ln(x)", 1e-3L, 0.01L, logarithm},
      {u"1/x", 1e-3L, 0.02L, reciprocal},
      {u"x-123456789012", 123456789012.0L, 200000000, line},
  };
  double worst = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.term, r.term + std::char_traits<char16_t>::length(r.term)) + " at " +
                 std::to_string(double(r.x)));
    const Big x(r.x);
    // Errors relative to the larger of the two derivatives: a curvature of
    // almost 0 at a zero of sin is right when it is 0 to the slope's digits.
    const Big size = std::max({abs(r.exact(x, 1)), abs(r.exact(x, 2)), Big(1e-300)});
    for (int order : {1, 2}) {
      const DerivativeEstimate e = ExtrapolatedDerivative(TermFn(r.term), r.x, order, r.scale);
      ASSERT_TRUE(e.ok);
      const double relative = static_cast<double>(abs(Big(e.value) - r.exact(x, order)) / size);
      worst = std::max(worst, relative);
      // Nine digits where the texts show six: every shown digit is true.
      EXPECT_LT(relative, 1e-9) << "order " << order << ": " << double(e.value);
    }
  }
  std::printf("extrapolated derivatives: worst relative error %.3g\n", worst);
}

TEST(NumericDerivativeTest, ExtrapolatedDerivativeAtExtremaKinksAndGaps) {
  EXPECT_NEAR(double(ExtrapolatedDerivative(TermFn(u"abs(x)"), 0, 1, 0.01L).value), 0, 1e-15);
  EXPECT_NEAR(double(ExtrapolatedDerivative(TermFn(u"(x-1e12)^2"), 1e12L, 1, 1).value), 0, 1e-6);
  // No value at x: nothing.
  EXPECT_FALSE(ExtrapolatedDerivative(TermFn(u"ln(x)"), 0, 1, 0.01L).ok);
  EXPECT_FALSE(ExtrapolatedDerivative(TermFn(u"sqrt(x)-sqrt(-x)"), 0, 2, 0.01L).ok);
}

}  // namespace
}  // namespace zw
