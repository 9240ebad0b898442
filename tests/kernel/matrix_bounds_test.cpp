// The interval evaluation of terms (kernel/TermEnclosure.h) against their
// true values to 50 digits, and what kernel/MatrixBounds.h proves of
// matrices known within radii, on small cases whose answers are known.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/math/special_functions/erf.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <cmath>
#include <functional>
#include <string>

#include "kernel/CalcFailure.h"
#include "kernel/Evaluator.h"
#include "kernel/ExactNumber.h"
#include "kernel/FormulaTree.h"
#include "kernel/Interval.h"
#include "kernel/KernelState.h"
#include "kernel/MatrixBounds.h"
#include "kernel/TermEnclosure.h"
#include "kernel/WideInterval.h"

namespace zw {
namespace {

using F50 = boost::multiprecision::cpp_bin_float_50;

std::string str(const std::u16string& s) { return std::string(s.begin(), s.end()); }

class TermEnclosureTest : public ::testing::Test {
protected:
  void SetUp() override { kernelState().reset(); }
  void TearDown() override { kernelState().reset(); }
};

// The interval holds the true value; it is a point where the evaluation is
// exact, and otherwise no wider than `units` units of 2^-64 of the larger
// of the value and `scale` (the size of the term's parts where they cancel).
TEST_F(TermEnclosureTest, TermsAgainstTheirTrueValues) {
  const F50 pi = boost::math::constants::pi<F50>();
  const struct {
    std::u16string text;
    F50 value;
    bool point;
    double units;
    double scale;
  } cases[] = {
      {u"2*sqrt(4)/2", F50(2), true, 0, 0},
      {u"sqrt(0,25)", F50(0.5), true, 0, 0},
      {u"int(2,5)+abs(-3)+sgn(-1)+fak(5)", F50(124), true, 0, 0},
      {u"pi", pi, false, 4, 0},
      {u"4*pi/pi", F50(4), false, 8, 0},
      {u"sqrt(2)", sqrt(F50(2)), false, 4, 0},
      {u"2^0,5", sqrt(F50(2)), false, 200, 0},
      {u"e", exp(F50(1)), false, 300, 0},
      {u"sin(1)", sin(F50(1)), false, 300, 0},
      {u"cos(1E10)", cos(F50(10000000000LL)), false, 3e12, 0},
      {u"tan(1,5)", tan(F50(1.5)), false, 1e4, 0},
      {u"ln(3)+log(7)", log(F50(3)) + log10(F50(7)), false, 1000, 0},
      {u"exp(1,5)*atan(1)*4", exp(F50(1.5)) * pi, false, 1000, 0},
      {u"asin(0,5)+acos(0,5)", pi / 2, false, 1000, 0},
      {u"1,0000001^100000", pow(F50(10000001) / 10000000, 100000), false, 1e6, 0},
      {u"erf(0,5)", boost::math::erf(F50(0.5)), false, 3e5, 0},
      {u"sinh(2)-cosh(2)+tanh(1)", sinh(F50(2)) - cosh(F50(2)) + tanh(F50(1)), false, 3000, 4},
      // The evaluation cancels 18 digits: a wide interval, still holding π·1E-18.
      {u"(1+pi*1E-18)-1", pi / F50(1e18), false, 8, 1},
  };
  for (const auto& c : cases) {
    FormulaTree tree;
    ASSERT_TRUE(ParseFormulaTree(c.text, tree)) << str(c.text);
    Extended lo = 0, hi = 0;
    ASSERT_TRUE(EncloseTerm(tree, lo, hi)) << str(c.text);
    EXPECT_LE(F50(lo), c.value) << str(c.text);
    EXPECT_GE(F50(hi), c.value) << str(c.text);
    if (c.point) {
      EXPECT_EQ(lo, hi) << str(c.text);
    } else {
      const double width = static_cast<double>(hi - lo);
      const double size = std::max(std::fabs(static_cast<double>(c.value)), c.scale);
      EXPECT_LE(width, c.units * size * 0x1p-64) << str(c.text);
    }
    // The radius around the evaluation's value holds the true value too.
    Extended x = 0;
    std::int32_t err = 0;
    EvaluateFormula(c.text, x, err, 0);
    ASSERT_EQ(err, 0) << str(c.text);
    const Extended r = TermRadius(tree, x);
    EXPECT_LE(abs(F50(x) - c.value), F50(r)) << str(c.text);
  }
}

// Degrees: sin 30° is ½ within the rounding of π/180.
TEST_F(TermEnclosureTest, AngleUnitOfTheSettings) {
  kernelState().AngleMode = 0;
  FormulaTree tree;
  ASSERT_TRUE(ParseFormulaTree(u"sin(30)", tree));
  Extended lo = 0, hi = 0;
  ASSERT_TRUE(EncloseTerm(tree, lo, hi));
  EXPECT_LE(lo, 0.5L);
  EXPECT_GE(hi, 0.5L);
  EXPECT_LT(hi - lo, 1e-17L);
}

// A power far beyond the extended range's digits takes the evaluator's
// rounding, not an exact power of megabits: (10^-4000)^64 underflows to
// about 0, enclosed around it.
TEST_F(TermEnclosureTest, PowersOfExtremeBasesStayCheap) {
  FormulaTree tree;
  ASSERT_TRUE(ParseFormulaTree(u"(1E-4000)^64+(1E4000)^-64", tree));
  Extended lo = 1, hi = -1;
  ASSERT_TRUE(EncloseTerm(tree, lo, hi));
  EXPECT_LE(lo, 0);
  EXPECT_GE(hi, 0);
  EXPECT_LT(hi - lo, 1e-4000L);
}

// What cannot be enclosed: a division by an interval around 0, a pole, a
// square root of what may be negative, a variable.
TEST_F(TermEnclosureTest, TermsWithoutAnEnclosure) {
  for (const char16_t* text : {u"1/(pi-pi)", u"tan(pi/2)", u"sqrt(2-sqrt(2)^2)", u"x+1", u"ln(pi-pi)"}) {
    FormulaTree tree;
    ASSERT_TRUE(ParseFormulaTree(text, tree)) << str(text);
    Extended lo = 0, hi = 0;
    EXPECT_FALSE(EncloseTerm(tree, lo, hi)) << str(text);
    EXPECT_TRUE(std::isinf(TermRadius(tree, 1))) << str(text);
  }
}

// ----- MatrixBounds --------------------------------------------------------

RationalMatrix matrixOf(std::initializer_list<std::initializer_list<Extended>> rows) {
  const int n = static_cast<int>(rows.size()), m = static_cast<int>(rows.begin()->size());
  RationalMatrix a(n, m);
  int i = 1;
  for (const auto& row : rows) {
    int j = 1;
    for (Extended v : row) a.set(i, j++, ExactOf(v));
    ++i;
  }
  return a;
}

// Digits within a radius: the longest rounding both ends share.
TEST(MatrixBoundsTest, CertainDigits) {
  const struct {
    Rational centre;
    Extended radius;
    int digits;
    const char16_t* text;
  } cases[] = {
      {Rational(1), 1e-20L, 15, u"1"},
      {Rational(1, 3), 0, 15, u"0,333333333333333"},
      {Rational(1, 3), 1e-10L, 15, u"0,333333333"},
      // 0,1445 ± 0,0001: 0,144 … 0,145 at three digits, 0,14 at two.
      {Rational(1445, 10000), 1e-4L, 8, u"0,14"},
      {Rational(-2), 0.4L, 8, u"-2"},
      {Rational(2), 0.6L, 8, u""},          // 1,4 … 2,6: not one digit
      {Rational(1, 1000000), 2e-6L, 8, u""},  // holds 0
  };
  kernelState().RegionalDecimalSeparator = u',';
  for (const auto& c : cases) {
    const CertainText t = CertainDigits(c.centre, c.radius, c.digits, GeneralFormat);
    EXPECT_EQ(str(t.text), str(c.text)) << c.centre.str() << " ± " << static_cast<double>(c.radius);
  }
  // In a result: an entry around 0 is 0 at the precision of its largest
  // entry, and nothing can be shown where it is larger than that.
  const auto texts = CertainTexts({Rational(5), Rational(0)}, {1e-16L, 1e-18L}, 8, GeneralFormat);
  ASSERT_TRUE(texts.has_value());
  EXPECT_EQ(str((*texts)[0]), "5");
  EXPECT_EQ(str((*texts)[1]), "0");
  EXPECT_FALSE(CertainTexts({Rational(5), Rational(0)}, {1e-16L, 1e-3L}, 8, GeneralFormat).has_value());
  kernelState().reset();
}

// A bounded number far outside the range of bounded numbers (2^±65536; MPFR's
// own reaches 2^(2^30)): wholly beyond it, the range message at once (its
// ends' exact values would take up to a gigabit); partly beyond, no digit;
// on its edges, the digits as anywhere.
TEST(MatrixBoundsTest, CertainDigitsOfNumbersBeyondTheBoundedRange) {
  enum class Shown { Digits, None, OutOfRange };
  const struct {
    long loExponent, hiExponent;  // ±2^e; `negative` mirrors both
    bool loZero, negative;
    Shown shown;
    const char* text;
  } cases[] = {
      {70000, 70000, false, false, Shown::OutOfRange, ""},
      {1L << 29, (1L << 29) + 1, false, false, Shown::OutOfRange, ""},
      {70000, 70001, false, true, Shown::OutOfRange, ""},
      {-70001, -70000, false, false, Shown::OutOfRange, ""},
      {-(1L << 29) - 1, -(1L << 29), false, true, Shown::OutOfRange, ""},
      {0, 70000, false, false, Shown::None, ""},
      {-70000, 0, false, false, Shown::None, ""},
      {0, 1L << 29, true, false, Shown::None, ""},  // [0, 2^(2^29)] holds 0
      {0, 0, false, false, Shown::Digits, "1"},
      {65535, 65535, false, false, Shown::Digits, "1,001765E19728"},
      {-65536, -65536, false, true, Shown::Digits, "-4,9911907E-19729"},
  };
  kernelState().RegionalDecimalSeparator = u',';
  for (const auto& c : cases) {
    WideInterval v(128);
    mpfr_set_ui_2exp(v.lo.get(), 1, c.loExponent, MPFR_RNDN);
    mpfr_set_ui_2exp(v.hi.get(), 1, c.hiExponent, MPFR_RNDN);
    if (c.loZero) mpfr_set_zero(v.lo.get(), 1);
    if (c.negative) {
      mpfr_swap(v.lo.get(), v.hi.get());
      mpfr_neg(v.lo.get(), v.lo.get(), MPFR_RNDN);
      mpfr_neg(v.hi.get(), v.hi.get(), MPFR_RNDN);
    }
    const std::string what = "2^" + std::to_string(c.loExponent) + " … 2^" + std::to_string(c.hiExponent);
    if (c.shown == Shown::OutOfRange) {
      try {
        CertainDigitsOf(v, 8, RealFormat);
        ADD_FAILURE() << what << ": no range message";
      } catch (const CalcFailure& f) {
        EXPECT_EQ(f.message(), msg::OutOfRange) << what;
      }
      continue;
    }
    const CertainText t = CertainDigitsOf(v, 8, RealFormat);
    EXPECT_EQ(t.digits > 0, c.shown == Shown::Digits) << what;
    EXPECT_EQ(str(t.text), c.text) << what;
  }
  kernelState().reset();
}

// Two bounds of one value narrowed together: their intersection where they
// meet; where a quick one lies apart from the sound one it is wrong, and the
// sound one stands whole.
TEST(MatrixBoundsTest, TheSoundBoundStandsWhereAQuickOneMissesIt) {
  const struct {
    double soundLo, soundHi, fastLo, fastHi, lo, hi;
  } cases[] = {
      {1, 2, 1.5, 3, 1.5, 2},
      {1, 2, 0, 1.25, 1, 1.25},
      {1, 2, 1.25, 1.5, 1.25, 1.5},
      {1, 2, 2, 3, 2, 2},        // touching: the one value both hold
      {1, 2, 2.5, 3, 1, 2},      // apart above
      {1, 2, -3, 0.5, 1, 2},     // apart below
      {1.1283791670955126, 1.1283791670955127, 1.1284459, 1.1284460, 1.1283791670955126, 1.1283791670955127},
  };
  for (const auto& c : cases) {
    WideInterval sound(64), fast(64);
    mpfr_set_d(sound.lo.get(), c.soundLo, MPFR_RNDN);
    mpfr_set_d(sound.hi.get(), c.soundHi, MPFR_RNDN);
    mpfr_set_d(fast.lo.get(), c.fastLo, MPFR_RNDN);
    mpfr_set_d(fast.hi.get(), c.fastHi, MPFR_RNDN);
    NarrowSoundBy(sound, fast);
    EXPECT_EQ(mpfr_get_d(sound.lo.get(), MPFR_RNDN), c.lo) << c.fastLo << " … " << c.fastHi;
    EXPECT_EQ(mpfr_get_d(sound.hi.get(), MPFR_RNDN), c.hi) << c.fastLo << " … " << c.fastHi;
  }
}

// Regular, singular and open matrices, exact and past the budget.
TEST(MatrixBoundsTest, InvertBoundedDecidesOnlyWhatItProves) {
  const Extended pi = boost::math::constants::pi<Extended>();
  Matrix tiny{};
  tiny[1][1] = 4e-19L;  // π's cell
  // diag(π, 1): regular; the inverse's entry 1/π within its radius.
  for (double budget : {ExactBudgetNs, 0.0}) {
    const BoundedInverse b = InvertBounded(matrixOf({{pi, 0}, {0, 1}}), tiny, budget);
    ASSERT_EQ(b.regularity, Regularity::Regular) << budget;
    EXPECT_FALSE(b.exact);
    EXPECT_EQ(b.rank, 2);
    const F50 inv = 1 / boost::math::constants::pi<F50>();
    EXPECT_LE(abs(F50(b.inverse(1, 1)) - inv), F50(b.inverseRadius[1][1])) << budget;
    EXPECT_LT(b.inverseRadius[1][1], 1e-18L);
    EXPECT_EQ(b.inverse(1, 2), 0);
    EXPECT_LE(abs(F50(b.det) - boost::math::constants::pi<F50>()), F50(b.det) * F50(b.detSpread)) << budget;
  }
  // (π, 2π; 1, 2): its rounded cells are singular, but π's last digits may
  // not be: open.
  Matrix two{};
  two[1][1] = two[1][2] = 8e-19L;
  EXPECT_EQ(InvertBounded(matrixOf({{pi, 2 * pi}, {1, 2}}), two).regularity, Regularity::Open);
  // A zero column of exact cells: singular whatever π is.
  EXPECT_EQ(InvertBounded(matrixOf({{pi, 0}, {1, 0}}), tiny).regularity, Regularity::Singular);
  // Exact cells: the exact rank.
  const BoundedInverse e = InvertBounded(matrixOf({{1, 2}, {2, 4}}), Matrix{});
  EXPECT_TRUE(e.exact);
  EXPECT_EQ(e.regularity, Regularity::Singular);
  EXPECT_EQ(e.rank, 1);
  // A radius that reaches a singular matrix: open (0,6 would not: every
  // diag(d, 1) with d in 0,4 … 1,6 is regular, and so proven).
  Matrix wide{};
  wide[1][1] = 1.2L;
  EXPECT_EQ(InvertBounded(matrixOf({{1, 0}, {0, 1}}), wide).regularity, Regularity::Open);
}

// Intervals: exact results stay points, others hold the exact value.
TEST(MatrixBoundsTest, IntervalArithmetic) {
  const Interval third = *IntervalQuotient({1, 1}, {3, 3});
  EXPECT_LT(third.lo, third.hi);
  EXPECT_LE(ExactOf(third.lo), Rational(1, 3));
  EXPECT_GE(ExactOf(third.hi), Rational(1, 3));
  EXPECT_TRUE(IntervalProduct({0.5L, 0.5L}, {6, 6})->isPoint());
  EXPECT_TRUE(IntervalSum({0.25L, 0.25L}, {1, 1})->isPoint());
  EXPECT_FALSE(IntervalQuotient({1, 1}, {-1, 1}).has_value());
  const Interval around = IntervalAround(Rational(1, 10), 1e-20L);
  EXPECT_LE(ExactOf(around.lo), Rational(1, 10) - ExactOf(1e-20L));
  EXPECT_GE(ExactOf(around.hi), Rational(1, 10) + ExactOf(1e-20L));
}

}  // namespace
}  // namespace zw
