// The points of the discussion of a typed polynomial with large coefficients
// against an exact oracle written here: every x shown is the true zero of ƒ,
// ƒ' or ƒ'' correctly rounded at the digits shown, every y is ƒ at that zero
// and every slope ƒ' there (never at the rounded x), rounded at their
// digits; an extremum's slope is 0, a zero's y is 0; an inflection point
// lies on the curve within the digits shown. One wrong digit fails.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <random>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "tests/topics/analysis/DiscussionTexts.h"
#include "tests/topics/analysis/PointTexts.h"
#include "topics/analysis/CurveDiscussion.h"

namespace zw {
namespace {

using Q = boost::multiprecision::cpp_rational;
using Z = boost::multiprecision::cpp_int;
using F50 = boost::multiprecision::cpp_bin_float_50;

using discussion_texts::kCurve;
using point_texts::Parse;
using point_texts::PointText;
using point_texts::PointTexts;
using point_texts::ShownNumber;

// Coefficients from x^0 upwards.
using Poly = std::vector<Z>;

Q ValueAt(const Poly& p, const Q& x) {
  Q v = 0;
  for (std::size_t i = p.size(); i-- > 0;) v = v * x + Q(p[i]);
  return v;
}

Poly Derivative(const Poly& p) {
  Poly d;
  for (std::size_t i = 1; i < p.size(); ++i) d.push_back(p[i] * int(i));
  return d;
}

std::string TermText(const Poly& p) {
  std::string t;
  for (std::size_t i = p.size(); i-- > 0;) {
    if (p[i] == 0) continue;
    t += (p[i] < 0 ? " - " : " + ") + Z(abs(p[i])).str() + (i > 0 ? "*x^" + std::to_string(i) : "");
  }
  return t.empty() ? "0" : t;
}


// The text is v rounded at its own last digit (a tie either way), and reads
// 0 only where v is 0.
::testing::AssertionResult RoundedAtItsDigits(const QString& text, const Q& v) {
  const ShownNumber s = Parse(text);
  const Q diff = s.value - v;
  if ((diff < 0 ? Q(-diff) : diff) * 2 > s.unit)
    return ::testing::AssertionFailure() << text.toStdString() << " is not " << F50(v).str(20);
  if (s.value == 0 && v != 0) return ::testing::AssertionFailure() << "0 shown for " << F50(v).str(20);
  return ::testing::AssertionSuccess();
}

// A zero of g lies within half a unit of the shown x (a change of sign or a
// value 0 in that interval, checked exactly).
::testing::AssertionResult ZeroWithin(const Poly& g, const QString& text) {
  const ShownNumber s = Parse(text);
  const Q lo = s.value - s.unit / 2, hi = s.value + s.unit / 2;
  const Q a = ValueAt(g, lo), b = ValueAt(g, hi);
  if (ValueAt(g, s.value) == 0 || a == 0 || b == 0 || (a < 0) != (b < 0)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no zero within half a unit of " << text.toStdString();
}

// The zero of g within half a unit of the shown x, to far more digits than
// any text shows (halvings of exact values); the shown x when there is none.
Q ZeroNear(const Poly& g, const QString& text) {
  const ShownNumber s = Parse(text);
  Q lo = s.value - s.unit / 2, hi = s.value + s.unit / 2;
  if (ValueAt(g, s.value) == 0) return s.value;
  const Q a = ValueAt(g, lo), b = ValueAt(g, hi);
  if (a == 0) return lo;
  if (b == 0) return hi;
  if ((a < 0) == (b < 0)) return s.value;
  for (int i = 0; i < 160; ++i) {
    const Q mid = (lo + hi) / 2, v = ValueAt(g, mid);
    if (v == 0) return mid;
    ((v < 0) == (a < 0) ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}

// The point (x | y) lies on the curve within the digits shown: ƒ at the
// shown x is y within a unit of y's last digit.
::testing::AssertionResult OnTheCurve(const Poly& f, const QString& x, const QString& y) {
  const ShownNumber sy = Parse(y);
  const Q diff = ValueAt(f, Parse(x).value) - sy.value;
  if ((diff < 0 ? Q(-diff) : diff) <= sy.unit) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "ƒ(" << x.toStdString() << ") = " << F50(ValueAt(f, Parse(x).value)).str(20)
                                       << " is not " << y.toStdString();
}


void CheckDiscussion(const Poly& f, Extended from, Extended to, int zeros, int extrema, int inflections) {
  DiscussionInput in;
  in.term = DiscussionTerm(QString::fromStdString(TermText(f)));
  in.from = from, in.to = to;
  in.fromText = QString::number(double(from));
  in.toText = QString::number(double(to));
  in.context.AngleMode = 1;
  SCOPED_TRACE(TermText(f));
  const FixedWidthMeasurer memo;
  const DiscussionResult r = DiscussCurve(in, kCurve, memo);
  const Poly d1 = Derivative(f), d2 = Derivative(d1);
  int n = 0, e = 0, w = 0;
  for (const PointText& p : PointTexts(r)) {
    SCOPED_TRACE(p.name.toStdString() + "(" + p.x.toStdString() + "|" + p.y.toStdString() + ") m=" + p.m.toStdString());
    if (p.name.startsWith(u'N')) {
      ++n;
      EXPECT_TRUE(ZeroWithin(f, p.x));
      EXPECT_EQ(p.y.trimmed(), QStringLiteral("0"));
      EXPECT_TRUE(RoundedAtItsDigits(p.m, ValueAt(d1, ZeroNear(f, p.x))));
    } else if (p.name.startsWith(u'H') || p.name.startsWith(u'T')) {
      ++e;
      EXPECT_TRUE(ZeroWithin(d1, p.x));
      EXPECT_TRUE(RoundedAtItsDigits(p.y, ValueAt(f, ZeroNear(d1, p.x))));
      EXPECT_EQ(p.m.trimmed(), QStringLiteral("0"));
    } else {
      ++w;
      const Q x = ZeroNear(d2, p.x);
      EXPECT_TRUE(ZeroWithin(d2, p.x));
      EXPECT_TRUE(RoundedAtItsDigits(p.y, ValueAt(f, x)));
      EXPECT_TRUE(RoundedAtItsDigits(p.m, ValueAt(d1, x)));
      EXPECT_TRUE(OnTheCurve(f, p.x, p.y));
    }
  }
  EXPECT_EQ(n, zeros);
  EXPECT_EQ(e, extrema);
  EXPECT_EQ(w, inflections);
}

// Slopes and y at irrational points are those at the zero, not at its
// 6-digit text: x³ − 2x has slope 4 at ±√2 (3,99997 at −1,41421), the
// extrema y = ∓(4/3)·√(2/3).
TEST(CurvePointsExactTest, ValuesAtIrrationalPointsAreThoseAtTheZero) {
  const FixedWidthMeasurer memo;
  DiscussionInput in;
  in.term = DiscussionTerm(QStringLiteral("x^3-2x"));
  in.from = -3, in.to = 3;
  in.context.AngleMode = 1;
  std::vector<QString> lines;
  for (const PointText& p : PointTexts(DiscussCurve(in, kCurve, memo)))
    lines.push_back(p.name + "(" + p.x.trimmed() + "|" + p.y.trimmed() + ")" + p.m.trimmed());
  const std::vector<QString> expected{"N₁(-1,41421|0)4", "N₂(0|0)-2",          "N₃(1,41421|0)4",
                                      "H₁(-0,816497|1,08866)0", "T₁(0,816497|-1,08866)0", "W₁(0|0)-2"};
  EXPECT_EQ(lines, expected);
  CheckDiscussion({0, -2, 0, 1}, -3, 3, 3, 2, 1);
  // The inflection point at 1000/3 of x³ − 1000x², slope −333333: its x
  // takes a 7th digit, so that ƒ at the x shown is the y shown.
  in.term = DiscussionTerm(QStringLiteral("x^3-1000x^2"));
  in.from = -1, in.to = 1001;
  bool inflection = false;
  for (const PointText& p : PointTexts(DiscussCurve(in, kCurve, memo)))
    if (p.name.startsWith(u'W')) {
      inflection = true;
      EXPECT_EQ(p.x.trimmed(), "333,3333");
      EXPECT_TRUE(OnTheCurve({0, 0, -1000, 1}, p.x, p.y)) << p.y.toStdString();
    }
  EXPECT_TRUE(inflection);
  CheckDiscussion({0, 0, -1000, 1}, -1, 1001, 2, 2, 1);
}

// The user's case: the inflection point at 0 has y 0, the extrema slope 0.
TEST(CurvePointsExactTest, CubicWithALargeCoefficient) {
  CheckDiscussion({0, -2000000, 0, 1}, -2000, 2000, 3, 2, 1);
  const FixedWidthMeasurer memo;
  DiscussionInput in;
  in.term = DiscussionTerm(QStringLiteral("x^3 - 2000000x"));
  in.from = -2000, in.to = 2000;
  in.context.AngleMode = 1;
  bool inflection = false;
  for (const PointText& p : PointTexts(DiscussCurve(in, kCurve, memo)))
    if (p.name.startsWith(u'W')) {
      inflection = true;
      EXPECT_EQ(p.x.trimmed(), "0");
      EXPECT_EQ(p.y.trimmed(), "0");
    }
  EXPECT_TRUE(inflection);
}

// Cubics a·(x − r₁)(x − r₂)(x − r₃) with integer zeros far from 0 and large
// coefficients: three zeros, two extrema, one inflection point each.
TEST(CurvePointsExactTest, CubicsWithLargeCoefficientsAgainstTheExactOracle) {
  std::mt19937_64 rng(20261212);
  std::uniform_int_distribution<int> lead(1, 999), centre(-5000, 5000), gap(200, 900);
  for (int round = 0; round < 24; ++round) {
    const int c = centre(rng);
    const Z r1 = c - gap(rng), r2 = c, r3 = c + gap(rng);
    const Z a = Z(lead(rng)) * (round % 2 ? -1 : 1) * (round % 3 == 0 ? Z(1000003) : Z(1));
    const Poly f{-a * r1 * r2 * r3, a * (r1 * r2 + r1 * r3 + r2 * r3), -a * (r1 + r2 + r3), a};
    const Extended lo = Extended(static_cast<long long>(r1)) - 1000, hi = Extended(static_cast<long long>(r3)) + 1000;
    CheckDiscussion(f, lo, hi, 3, 2, 1);
  }
}

// Quartics with random large coefficients: whatever they list is right.
TEST(CurvePointsExactTest, QuarticsWithRandomLargeCoefficients) {
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<long long> coeff(-1000000000LL, 1000000000LL);
  for (int round = 0; round < 12; ++round) {
    Poly f;
    for (int i = 0; i <= 4; ++i) f.push_back(Z(coeff(rng)));
    if (f[4] == 0) f[4] = 1;
    DiscussionInput in;
    const FixedWidthMeasurer memo;
    in.term = DiscussionTerm(QString::fromStdString(TermText(f)));
    in.from = -50, in.to = 50;
    in.context.AngleMode = 1;
    SCOPED_TRACE(TermText(f));
    const Poly d1 = Derivative(f), d2 = Derivative(d1);
    for (const PointText& p : PointTexts(DiscussCurve(in, kCurve, memo))) {
      SCOPED_TRACE(p.name.toStdString() + "(" + p.x.toStdString() + "|" + p.y.toStdString() + ") m=" + p.m.toStdString());
      const Poly& g = p.name.startsWith(u'N') ? f : p.name.startsWith(u'W') ? d2 : d1;
      const Q x = ZeroNear(g, p.x);
      EXPECT_TRUE(ZeroWithin(g, p.x));
      if (!p.name.startsWith(u'N')) {
        EXPECT_TRUE(RoundedAtItsDigits(p.y, ValueAt(f, x)));
      }
      if (!p.name.startsWith(u'H') && !p.name.startsWith(u'T')) {
        EXPECT_TRUE(RoundedAtItsDigits(p.m, ValueAt(d1, x)));
      }
    }
  }
}

}  // namespace
}  // namespace zw
