// The polynomial topics' computations without a window: memo lines compared
// exactly with a fixed-width measurer, the clipboard row, and the decided
// cases (division by the zero polynomial, overflow, constants).
#include <gtest/gtest.h>

#include "kernel/Fraction.h"
#include "kernel/PolyText.h"
#include "common/TextMeasurer.h"
#include "tests/kernel/poly_helpers.h"
#include "topics/analysis/PolyTopics.h"

namespace zw {
namespace {

// Coefficients from the constant up: P({-1, 0, 1}) is x² − 1.
using testing_poly::P;
QString T(const TPoly& p) { return QString::fromStdU16String(PolyToTextFrac(p)); }

const FixedWidthMeasurer kTopicMemo(10);
const PolyDivLabels kDiv{"Polynom", "Produkt", "Quotient", "Rest", "Division durch Null"};

TEST(PolyDivision, ProductQuotientRemainderAndClipboard) {
  // (x² − 1)/(x − 1) divides evenly: the product (x² − 1)(x − 1) is x³ − x² − x + 1, the quotient
  // x + 1 and the remainder 0. The false flag keeps the results as fractions.
  const PolyComputation r = PolyDivision(P({-1, 0, 1}), P({-1, 1}), false, kTopicMemo, kDiv);
  ASSERT_EQ(r.lines.size(), 6);
  // Every label is right-aligned to the width of "Polynom" and eight blanks.
  for (int i : {0, 1, 3, 4, 5}) EXPECT_EQ(r.lines[i].indexOf(u':'), 13) << r.lines[i].toStdString();
  EXPECT_TRUE(r.lines[3].endsWith(T(P({1, -1, -1, 1}))));
  EXPECT_TRUE(r.lines[4].endsWith(T(P({1, 1}))));
  EXPECT_TRUE(r.lines[5].endsWith(u"Rest: 0"));
  // The clipboard holds the quotient, here x + 1.
  ASSERT_TRUE(r.clipboard);
  EXPECT_EQ(T(*r.clipboard), T(P({1, 1})));
}

TEST(PolyDivision, HigherDivisorGivesZeroQuotient) {
  // x divided by x² + 1: the divisor's degree is higher, so the quotient is 0 and the whole
  // dividend x is the remainder.
  const PolyComputation r = PolyDivision(P({0, 1}), P({1, 0, 1}), false, kTopicMemo, kDiv);
  EXPECT_TRUE(r.lines[4].endsWith(u"Quotient: 0"));
  EXPECT_TRUE(r.lines[5].endsWith(u"Rest: x"));
}

TEST(PolyDivision, ZeroDivisorIsReportedNotDivided) {
  // P({}) is the zero polynomial: the quotient and remainder lines show the last label of kDiv
  // instead of a result, and nothing goes to the clipboard.
  const PolyComputation r = PolyDivision(P({1, 1}), P({}), false, kTopicMemo, kDiv);
  EXPECT_TRUE(r.lines[4].endsWith(u"Division durch Null"));
  EXPECT_TRUE(r.lines[5].endsWith(u"Division durch Null"));
  EXPECT_FALSE(r.clipboard);
  // Both zero: three zero results, as for any other pair.
  const PolyComputation z = PolyDivision(P({}), P({}), false, kTopicMemo, kDiv);
  for (int i : {3, 4, 5}) EXPECT_TRUE(z.lines[i].endsWith(u": 0")) << z.lines[i].toStdString();
}

TEST(PolyDivision, DecimalCoefficients) {
  // TPoly{} starts with every coefficient zero and is indexed by the power, so this is ½x.
  TPoly half{};
  half[1] = Rational(1, 2);
  // With true the results come out as decimals; both separators are accepted because the decimal
  // mark follows the locale.
  const PolyComputation r = PolyDivision(half, P({1}), true, kTopicMemo, kDiv);
  EXPECT_TRUE(r.lines[4].endsWith(u"0,5·x") || r.lines[4].endsWith(u"0.5·x")) << r.lines[4].toStdString();
  // The input lines stay fractions.
  EXPECT_TRUE(r.lines[0].endsWith(u"1/2x"));
}

TEST(PolyDivision, ResultsBeyondThirtyTwoBitsAreExact) {
  TPoly big{};
  // 2000000000x⁹ + 1 over 3x⁹ + x/7: the product's leading 6000000000 no longer fits in 32 bits.
  big[9] = 2000000000;
  big[0] = 1;
  TPoly small{};
  small[9] = 3;
  small[1] = Rational(1, 7);
  const PolyComputation r = PolyDivision(big, small, false, kTopicMemo, kDiv);
  // Both orders of the x¹⁰ and x⁹ terms are accepted.
  EXPECT_TRUE(r.lines[3].endsWith(u"Produkt: 6000000000x¹⁸ + 3x⁹ + 2000000000/7x¹⁰ + 1/7x") ||
              r.lines[3].endsWith(u"Produkt: 6000000000x¹⁸ + 2000000000/7x¹⁰ + 3x⁹ + 1/7x"))
      << r.lines[3].toStdString();
  EXPECT_TRUE(r.lines[4].endsWith(u"Quotient: 2000000000/3")) << r.lines[4].toStdString();
  // 1 − (2000000000/3)·(x/7) leaves −2000000000/21·x + 1.
  EXPECT_TRUE(r.lines[5].endsWith(u"Rest:  - 2000000000/21x + 1")) << r.lines[5].toStdString();
}

TEST(PolyDivision, OverflowLineBeyondTheCoefficientBits) {
  TPoly huge{};
  // Squaring this coefficient in the product gives 2^(2·PolyCoefficientBits − 16), past the
  // allowed bits, so only the product line turns into the overflow line while the quotient is
  // still 1.
  huge[1] = Rational(BigInteger(1) << (PolyCoefficientBits - 8));
  const PolyComputation r = PolyDivision(huge, huge, false, kTopicMemo, kDiv);
  EXPECT_EQ(r.lines[3], PolyOverflowLine());
  EXPECT_TRUE(r.lines[4].endsWith(u"Quotient: 1")) << r.lines[4].toStdString();
}

const PolyGcdLabels kGcd{"ggT", "kgV"};

TEST(PolyGcdLcm, CasesOfTheTopic) {
  struct Case {
    TPoly a, b, gcd, lcm;
  };
  // (x² − 1) and (x + 1)² share x + 1, with lcm (x − 1)(x + 1)² = x³ + x² − x − 1; x² + 1 and x −
  // 1 are coprime, so the gcd is 1 and the lcm is their product x³ − x² + x − 1.
  const Case cases[] = {
      {P({-1, 0, 1}), P({1, 2, 1}), P({1, 1}), P({-1, -1, 1, 1})},
      {P({-1, 0, 1}), P({-1, 1}), P({-1, 1}), P({-1, 0, 1})},
      {P({1, 0, 1}), P({-1, 1}), P({1}), P({-1, 1, -1, 1})},
  };
  for (const Case& c : cases) {
    const auto r = PolyGcdLcm(c.a, c.b, false, kGcd);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->lines.size(), 8);
    // Exact format: the label, "(p₁,p₂) =" and two blanks before the polynomial.
    EXPECT_EQ(r->lines[3], "ggT(p₁,p₂) =  " + T(c.gcd));
    EXPECT_EQ(r->lines[4], "kgV(p₁,p₂) =  " + T(c.lcm));
    // The clipboard receives the gcd.
    EXPECT_EQ(T(*r->clipboard), T(c.gcd));
  }
}

TEST(PolyGcdLcm, ConstantLeavesTheMemo) {
  // A constant operand, the zero polynomial included, yields no result at all.
  EXPECT_FALSE(PolyGcdLcm(P({-1, 0, 1}), P({5}), false, kGcd));
  EXPECT_FALSE(PolyGcdLcm(P({}), P({-1, 1}), false, kGcd));
}

const PolyFactorLabels kFak{"Rationale Nullstellen", "Keine rationalen Nullstellen", "Irrationale Nullstellen"};

TEST(PolyFactorisation, RationalAndIrrationalZeros) {
  // x³ − 6x² + 11x − 6 factors into (x − 1)(x − 2)(x − 3).
  const auto a = PolyFactorisation(P({-6, 11, -6, 1}), kTopicMemo, kFak);
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->lines.join('\n').contains(u"(x - 1)·(x - 2)·(x - 3)")) << a->lines.join('\n').toStdString();
  EXPECT_TRUE(a->lines.last().endsWith(u":   1, 2, 3"));

  // x³ − 2x = x(x² − 2): 0 is the rational zero, ±√2 ≈ ±1.41421 are listed as irrational ones.
  const auto b = PolyFactorisation(P({0, -2, 0, 1}), kTopicMemo, kFak);
  ASSERT_TRUE(b);
  const QString text = b->lines.join('\n');
  EXPECT_TRUE(text.contains(u":   0")) << text.toStdString();
  EXPECT_TRUE(text.contains(u"-1,41421,  1,41421") || text.contains(u"-1.41421,  1.41421")) << text.toStdString();

  const auto c = PolyFactorisation(P({1, 0, 1}), kTopicMemo, kFak);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->lines.last(), "Keine rationalen Nullstellen");
  // A constant has nothing to factor and gives no result.
  EXPECT_FALSE(PolyFactorisation(P({7}), kTopicMemo, kFak));

  // (x − 2)(x⁶ − 3): a remaining factor of degree six has its real zeros ±3^(1/6) listed too.
  const auto d = PolyFactorisation(P({6, -3, 0, 0, 0, 0, -2, 1}), kTopicMemo, kFak);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->lines.join('\n').contains(u"(x - 2)·(x⁶ - 3)")) << d->lines.join('\n').toStdString();
  EXPECT_TRUE(d->lines[d->lines.size() - 2].endsWith(u":   -1,20094,  1,20094")) << d->lines.join('\n').toStdString();
}

TEST(PolyFactorisation, CommonFactorShownFirst) {
  TPoly p{};
  // ½x² − ½: the common factor ½ is pulled out before the linear factors.
  p[2] = Rational(1, 2);
  p[0] = Rational(-1, 2);
  const auto r = PolyFactorisation(p, kTopicMemo, kFak);
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->lines[1].endsWith(u" = 1/2·(x² - 1)")) << r->lines[1].toStdString();
  EXPECT_TRUE(r->lines[2].endsWith(u" = 1/2·(x - 1)·(x + 1)")) << r->lines[2].toStdString();
}

const PolyTransformLabels kTrans{"Verschiebung um", "Streckung um"};

TEST(PolyTransform, ShiftAndStretchLines) {
  struct Case {
    TBruch u, v;
    bool stretch;
    QString line;
  };
  // A shift by (u, v) shows ƒ(x − u) + v, e.g. (2, −3) gives x² − 4x + 4 − 3 = x² − 4x + 1. A
  // stretch by (u, v) shows v·ƒ(x/u), e.g. (3, 2) gives 2·x²/9. With v = 0 the factor is left out
  // and ƒ(x/2) stays 1/4x².
  const Case cases[] = {
      {{1, 1}, {0, 1}, false, QStringLiteral(u"ƒ(x -1) = x² - 2x + 1")},
      {{2, 1}, {-3, 1}, false, QStringLiteral(u"ƒ(x -2)-3 = x² - 4x + 1")},
      {{-2, 1}, {3, 1}, false, QStringLiteral(u"ƒ(x + 2) + 3 = x² + 4x + 7")},
      {{0, 1}, {0, 1}, false, QStringLiteral(u"ƒ(x ) = x²")},
      {{2, 1}, {0, 1}, true, QStringLiteral(u"ƒ(1/2·x) = 1/4x²")},
      {{3, 1}, {2, 1}, true, QStringLiteral(u"2·ƒ(1/3·x) = 2/9x²")},
  };
  for (const Case& c : cases) {
    // Every case transforms x²; the fifth line is the result.
    const PolyComputation r = PolyTransform(P({0, 0, 1}), c.u, c.v, c.stretch, kTrans);
    ASSERT_EQ(r.lines.size(), 5);
    EXPECT_EQ(r.lines[4], c.line);
    ASSERT_TRUE(r.clipboard);
  }
}

TEST(PolyTransform, ShiftBeyondThirtyTwoBitsIsExact) {
  // (x − 1000)⁹ ends in −10²⁷.
  TPoly p{};
  p[9] = 1;
  const PolyComputation r = PolyTransform(p, TBruch{1000, 1}, TBruch{0, 1}, false, kTrans);
  EXPECT_TRUE(r.lines.last().endsWith(u" - 1000000000000000000000000000")) << r.lines.last().toStdString();
  ASSERT_TRUE(r.clipboard);
  // The clipboard keeps the shifted polynomial with its constant coefficient exact.
  EXPECT_EQ((*r.clipboard)[0], Rational(BigInteger("-1000000000000000000000000000")));
}

}  // namespace
}  // namespace zw
