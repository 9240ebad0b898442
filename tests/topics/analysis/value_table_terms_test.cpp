// Value tables whose bounds and step are typed as terms (π/4, √2, 1/3 + π):
// each row's x is from + i·step itself, the end row is there where that sum
// is the end, and every value is taken at that x with its bound: a pole or
// a domain's edge shows what the table shows where the term has no value,
// a value 0 shows 0, and a value that only cancels shows its digits. The
// oracles are 50-digit floats of the closed forms and their derivatives
// (a jet of value, first and second derivative), built here; a shown number
// is right when it is the oracle rounded at its own last digit.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <functional>
#include <random>
#include <string>

#include "common/TextMeasurer.h"
#include "kernel/TableGrid.h"
#include "tests/kernel/poly_helpers.h"
#include "tests/topics/analysis/DiscussionTexts.h"
#include "tests/topics/analysis/FiftyDigits.h"
#include "tests/topics/analysis/PointTexts.h"
#include "tests/topics/analysis/TableCells.h"
#include "topics/analysis/CurveDiscussion.h"
#include "topics/analysis/PolFkt.h"
#include "topics/analysis/RatFkt.h"

namespace zw {
namespace {

using fifty_digits::Chain;
using fifty_digits::Constant;
using fifty_digits::F;
using fifty_digits::Jet;
using fifty_digits::RoundsTo;
using JetFn = std::function<Jet(const Jet&)>;

const F kPi = boost::math::constants::pi<F>();

TableNumber TermTyped(const char* text) {
  const std::optional<TableNumber> n = ReadTableNumber(QString::fromUtf8(text).toStdU16String());
  EXPECT_TRUE(n) << text;
  return n.value_or(TableNumber{});
}

using table_cells::Rows;

// The text is v rounded at its own last digit, 0 only where v is (within
// the oracle's own 50 digits).
::testing::AssertionResult TermCellRounds(const QString& text, const F& v) { return RoundsTo(text, v, F("1e-40")); }

Jet Tan(const Jet& a) {
  const F t = tan(a.v);
  return Chain(a, t, 1 + t * t, 2 * t * (1 + t * t));
}
Jet Sin(const Jet& a) { return Chain(a, sin(a.v), cos(a.v), -sin(a.v)); }
Jet Cos(const Jet& a) { return Chain(a, cos(a.v), -sin(a.v), -cos(a.v)); }
Jet Exp(const Jet& a) { return Chain(a, exp(a.v), exp(a.v), exp(a.v)); }
Jet Sqrt(const Jet& a) {
  const F r = sqrt(a.v);
  return Chain(a, r, 1 / (2 * r), -1 / (4 * r * a.v));
}
Jet Inverse(const Jet& a) { return Chain(a, 1 / a.v, -1 / (a.v * a.v), 2 / (a.v * a.v * a.v)); }
Jet Ln(const Jet& a) { return Chain(a, log(a.v), 1 / a.v, -1 / (a.v * a.v)); }
Jet Atan(const Jet& a) {
  const F q = 1 + a.v * a.v;
  return Chain(a, atan(a.v), 1 / q, -2 * a.v / (q * q));
}

struct TermCase {
  const char* term;
  const char *from, *to, *step;
  int angleMode;
  std::function<F(int)> x;  // the row's x
  JetFn f;
  int rows;
  std::vector<int> undefined;  // rows where the term has no value
};

void ExpectTable(const TermCase& c, bool symbolic) {
  SCOPED_TRACE(std::string(c.term) + (symbolic ? " symbolic" : " by rules") + " from " + c.from + " by " + c.step);
  const FixedWidthMeasurer memo;
  ValueTableInput in;
  in.term = DiscussionTerm(QString::fromUtf8(c.term));
  in.fromText = c.from, in.toText = c.to;
  in.from = TermTyped(c.from), in.to = TermTyped(c.to), in.step = TermTyped(c.step);
  in.symbolic1 = in.symbolic2 = symbolic;
  in.digits = 8;
  in.context.AngleMode = c.angleMode;
  const std::vector<QStringList> rows = Rows(KudisValueTable(in, "von", "bis", memo));
  ASSERT_EQ(int(rows.size()), c.rows);
  for (int i = 0; i < c.rows; ++i) {
    const QStringList& r = rows[std::size_t(i)];
    SCOPED_TRACE(r.join(u' ').toStdString());
    ASSERT_EQ(r.size(), 4);
    const F x = c.x(i);
    EXPECT_TRUE(TermCellRounds(r[0], x));
    if (std::find(c.undefined.begin(), c.undefined.end(), i) != c.undefined.end()) {
      EXPECT_EQ(r.mid(1), QStringList({"---", "---", "---"}));
      continue;
    }
    // The oracle's x in the term's angle unit.
    const F unit = c.angleMode == 0 ? kPi / 180 : 1;
    const Jet j = c.f(Jet{x * unit, unit, 0});
    EXPECT_TRUE(TermCellRounds(r[1], j.v));
    EXPECT_TRUE(TermCellRounds(r[2], j.d));
    EXPECT_TRUE(TermCellRounds(r[3], j.dd));
  }
}

TEST(ValueTableTermsTest, RowsAtBoundsTypedAsTerms) {
  const F root2 = sqrt(F(2));
  const TermCase cases[] = {
      // tan has its pole at π/2 itself, and the row of π is there.
      {"tan(x)", "0", "pi", "pi/4", 1, [](int i) { return kPi * i / 4; }, Tan, 5, {2}},
      // sin is 0 at the multiples of π, not a rounding's 1E-19.
      {"sin(x)", "0", "2*pi", "pi/2", 1, [](int i) { return kPi * i / 2; }, Sin, 5, {}},
      {"tan(x)", "0", "180", "45", 0, [](int i) { return F(45 * i); }, Tan, 5, {2}},
      {"cos(x)*exp(x)", "1/3+pi", "5", "1/3", 1, [](int i) { return F(1) / 3 + kPi + F(i) / 3; },
       [](const Jet& x) { return Cos(x) * Exp(x); }, 5, {}},
      // A pole at √2, a row that only an enclosure of √2 − √2 finds.
      {"1/(x-sqrt(2))", "0", "2*sqrt(2)", "sqrt(2)/2", 1, [root2](int i) { return root2 * i / 2; },
       [root2](const Jet& x) { return Inverse(x - Constant(root2)); }, 5, {2}},
      // A domain's edge: ln at 0 and √ of a negative number have no value.
      {"ln(x-pi/4)+sqrt(x-pi/4)", "0", "pi", "pi/4", 1, [](int i) { return kPi * i / 4; },
       [](const Jet& x) { return Ln(x - Constant(kPi / 4)) + Sqrt(x - Constant(kPi / 4)); }, 5, {0, 1}},
      {"atan(x)*x", "-sqrt(3)", "sqrt(3)", "sqrt(3)/3", 1, [](int i) { return sqrt(F(3)) * (i - 3) / 3; },
       [](const Jet& x) { return Atan(x) * x; }, 7, {}},
  };
  for (const TermCase& c : cases) {
    ExpectTable(c, true);
    ExpectTable(c, false);
  }
}

// A bound that holds 0 is refined until its digits show: √(x² + 1) − x is
// 5·10^-11 at 10^10, and its slope −5·10^-21, where 19 digits of x² leave
// nothing of either.
TEST(ValueTableTermsTest, ValuesThatCancelShowTheirDigits) {
  const TermCase c{"sqrt(x^2+1)-x", "10000000000", "10000000002", "1", 1,
                   [](int i) { return F("1e10") + i; },
                   [](const Jet& x) { return Sqrt(x * x + Constant(1)) - x; }, 3, {}};
  ExpectTable(c, true);
  ExpectTable(c, false);
  const FixedWidthMeasurer memo;
  ValueTableInput in;
  in.term = u"sqrt(x^2+1)-x";
  in.from = TermTyped("10000000000"), in.to = in.from, in.step = TermTyped("1");
  const std::vector<QStringList> rows = Rows(KudisValueTable(in, "von", "bis", memo));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], QStringList({"10000000000", "5E-11", "-5E-21", "1E-30"}));
}

// The polynomial and rational tables take x itself too where it is no
// rational: the values there are enclosed, and a denominator is 0 only at
// an x that is exactly its zero.
TEST(ValueTableTermsTest, PolynomialAndRationalTablesAtTermBounds) {
  using testing_poly::P;
  const FixedWidthMeasurer memo;
  const TableNumber from = TermTyped("0"), to = TermTyped("pi"), step = TermTyped("pi/4");
  const TPoly f = P({-2, 0, 1});  // x² − 2
  const std::vector<QStringList> poly = Rows(PolynomialValueTable(f, from, to, step, 6, memo, "ed43"));
  ASSERT_EQ(poly.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const F x = kPi * i / 4;
    SCOPED_TRACE(poly[std::size_t(i)].join(u' ').toStdString());
    EXPECT_TRUE(TermCellRounds(poly[std::size_t(i)][0], x));
    EXPECT_TRUE(TermCellRounds(poly[std::size_t(i)][1], x * x - 2));
    EXPECT_TRUE(TermCellRounds(poly[std::size_t(i)][2], 2 * x));
    EXPECT_EQ(poly[std::size_t(i)][3], "2");
  }
  // 1/(x² − 2) from 0 by √2/2: a pole at √2.
  const RatFktResult r = DiscussRational(P({1}), f, discussion_texts::Rational(), memo);
  const std::vector<QStringList> rational =
      Rows(RationalValueTable(r, TermTyped("0"), TermTyped("2*sqrt(2)"), TermTyped("sqrt(2)/2"), 6, memo, "ed43"));
  ASSERT_EQ(rational.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const F x = sqrt(F(2)) * i / 2;
    SCOPED_TRACE(rational[std::size_t(i)].join(u' ').toStdString());
    EXPECT_TRUE(TermCellRounds(rational[std::size_t(i)][0], x));
    if (i == 2) {
      EXPECT_EQ(rational[std::size_t(i)].mid(1), QStringList({"---", "---", "---"}));
    } else {
      EXPECT_TRUE(TermCellRounds(rational[std::size_t(i)][1], 1 / (x * x - 2)));
    }
  }
}

// Random terms at rows of random bounds and steps typed as terms: every
// shown digit lies within the oracle's value.
TEST(ValueTableTermsTest, RandomTermsAtRandomTermRows) {
  std::mt19937 random(20240517);
  const auto pick = [&](int n) { return int(random() % unsigned(n)); };
  // A random term of depth up to 3: its text and its jet.
  struct Term {
    std::string text;
    JetFn jet;
  };
  std::function<Term(int)> term = [&](int depth) -> Term {
    if (depth == 0 || pick(3) == 0) {
      switch (pick(3)) {
        case 0: return {"x", [](const Jet& x) { return x; }};
        case 1: {
          const int k = 1 + pick(9);
          return {std::to_string(k), [k](const Jet&) { return Constant(F(k)); }};
        }
        default: {
          const int k = 2 + pick(7);
          return {"sqrt(" + std::to_string(k) + ")", [k](const Jet&) { return Constant(sqrt(F(k))); }};
        }
      }
    }
    const Term a = term(depth - 1), b = term(depth - 1);
    switch (pick(7)) {
      case 0: return {"(" + a.text + "+" + b.text + ")", [a, b](const Jet& x) { return a.jet(x) + b.jet(x); }};
      case 1: return {"(" + a.text + "-" + b.text + ")", [a, b](const Jet& x) { return a.jet(x) - b.jet(x); }};
      case 2: return {"(" + a.text + "*" + b.text + ")", [a, b](const Jet& x) { return a.jet(x) * b.jet(x); }};
      case 3: return {"sin(" + a.text + ")", [a](const Jet& x) { return Sin(a.jet(x)); }};
      case 4: return {"exp(" + a.text + "/9)", [a](const Jet& x) { return Exp(a.jet(x) * Constant(F(1) / 9)); }};
      case 5: return {"atan(" + a.text + ")", [a](const Jet& x) { return Atan(a.jet(x)); }};
      default:
        return {"sqrt(" + a.text + "^2+1)", [a](const Jet& x) {
                  const Jet u = a.jet(x);
                  return Sqrt(u * u + Constant(1));
                }};
    }
  };
  const char* const starts[] = {"pi/7", "-sqrt(5)", "1/3+pi", "-2pi/3", "sqrt(2)/3"};
  const std::function<F()> startValues[] = {
      [] { return kPi / 7; }, [] { return -sqrt(F(5)); }, [] { return F(1) / 3 + kPi; }, [] { return -2 * kPi / 3; },
      [] { return sqrt(F(2)) / 3; }};
  const char* const steps[] = {"pi/9", "sqrt(3)/4", "1/7", "pi/100"};
  const std::function<F()> stepValues[] = {[] { return kPi / 9; }, [] { return sqrt(F(3)) / 4; },
                                           [] { return F(1) / 7; }, [] { return kPi / 100; }};
  const FixedWidthMeasurer memo;
  for (int n = 0; n < 24; ++n) {
    const Term t = term(3);
    const int s = pick(5), h = pick(4);
    const bool symbolic = pick(2) == 0;
    SCOPED_TRACE(t.text + " from " + starts[s] + " by " + steps[h] + (symbolic ? " symbolic" : " by rules"));
    ValueTableInput in;
    in.term = DiscussionTerm(QString::fromStdString(t.text));
    in.from = TermTyped(starts[s]);
    in.step = TermTyped(steps[h]);
    in.to = TableNumber(in.from.x + 3.5L * in.step.x);
    in.symbolic1 = in.symbolic2 = symbolic;
    in.digits = 3 + pick(6);
    const std::vector<QStringList> rows = Rows(KudisValueTable(in, "von", "bis", memo));
    ASSERT_EQ(rows.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      const QStringList& r = rows[std::size_t(i)];
      SCOPED_TRACE(r.join(u' ').toStdString());
      const F x = startValues[s]() + i * stepValues[h]();
      const Jet j = t.jet(Jet{x, 1, 0});
      EXPECT_TRUE(TermCellRounds(r[0], x));
      EXPECT_TRUE(TermCellRounds(r[1], j.v));
      EXPECT_TRUE(TermCellRounds(r[2], j.d));
      EXPECT_TRUE(TermCellRounds(r[3], j.dd));
    }
  }
}

}  // namespace
}  // namespace zw
