// Difference quotients with steps relative to |x|: slopes and curvatures at
// the scales 1e-15, 1 and 1e15 against the exact derivatives, the slope of
// a line far from 0 exactly, and the rule that gives 0 at extrema and kinks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "kernel/Evaluator.h"
#include "kernel/NumericDerivative.h"

namespace zw {
namespace {

RealFn Term(const char16_t* text) {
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
    ASSERT_TRUE(CentralSlope(Term(r.term), r.x, FirstDifferenceStep(r.x), slope));
    ASSERT_TRUE(SecondDifference(Term(r.term), r.x, SecondDifferenceStep(r.x), curvature));
    // Six digits shown: the slope right to 1e-7, the curvature to 1e-6 of its size.
    EXPECT_NEAR(double(slope), double(r.slope), 1e-7 * std::fabs(double(r.slope)));
    if (!std::isnan(r.curvature)) {
      EXPECT_NEAR(double(curvature), double(r.curvature), 1e-6 * std::fabs(double(r.curvature)));
    }
  }
  // The line's slope is exact wherever its values keep the step's digits.
  for (Extended x : {123456789012.0L, 2e11L, 1e12L, 1e15L, -7e14L}) {
    Extended slope = 0;
    CentralSlope(Term(u"x-123456789012"), x, FirstDifferenceStep(x), slope);
    EXPECT_EQ(slope, 1) << double(x);
  }
}

TEST(NumericDerivativeTest, ExtremaKinksAndFailures) {
  Extended slope = 1;
  EXPECT_TRUE(CentralSlope(Term(u"abs(x)"), 0, FirstDifferenceStep(0), slope));
  EXPECT_EQ(slope, 0);
  slope = 1;
  EXPECT_TRUE(CentralSlope(Term(u"(x-1e12)^2"), 1e12L, FirstDifferenceStep(1e12L), slope));
  EXPECT_EQ(slope, 0);
  // No value at one of the points: no slope.
  slope = 1;
  EXPECT_FALSE(CentralSlope(Term(u"ln(x)"), 0, FirstDifferenceStep(0), slope));
  EXPECT_EQ(slope, 0);
  Extended curvature = 1;
  EXPECT_FALSE(SecondDifference(Term(u"sqrt(x)"), 0, SecondDifferenceStep(0), curvature));
  EXPECT_EQ(curvature, 0);
  // The steps grow with |x| and are never below their size at 1.
  EXPECT_EQ(FirstDifferenceStep(0), FirstDifferenceStep(1));
  EXPECT_EQ(FirstDifferenceStep(-1e10L), 1e10L * FirstDifferenceStep(1));
  EXPECT_GT(SecondDifferenceStep(1), FirstDifferenceStep(1));
}

}  // namespace
}  // namespace zw
