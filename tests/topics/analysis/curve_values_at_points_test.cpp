// Every value the discussion of an arbitrary term prints at a point is the
// value at the point it names: the zero of ƒ, ƒ' or ƒ'' that the x shown
// rounds, found here again to 50 digits, with ƒ and its derivatives
// evaluated to 50 digits by jets (value, first and second derivative) of
// terms built here beside their texts. A value is right when it is the
// oracle's value rounded at its own last digit (a tie either way); an
// inflection point lies on the curve within the digits shown.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "tests/topics/analysis/DiscussionTexts.h"
#include "tests/topics/analysis/FiftyDigits.h"
#include "tests/topics/analysis/PointTexts.h"
#include "topics/analysis/CurveDiscussion.h"

namespace zw {
namespace {

using Z = boost::multiprecision::cpp_int;
using namespace fifty_digits;

using discussion_texts::kCurve;
using point_texts::Parse;
using point_texts::PointText;
using point_texts::PointTexts;
using point_texts::ShownNumber;

Jet Sin(const Jet& a) { return Chain(a, sin(a.v), cos(a.v), -sin(a.v)); }
Jet Cos(const Jet& a) { return Chain(a, cos(a.v), -sin(a.v), -cos(a.v)); }
Jet Exp(const Jet& a) { return Chain(a, exp(a.v), exp(a.v), exp(a.v)); }
Jet Atan(const Jet& a) {
  const F q = 1 + a.v * a.v;
  return Chain(a, atan(a.v), 1 / q, -2 * a.v / (q * q));
}
Jet Ln1p2(const Jet& a) {  // ln(1 + a²)
  const Jet s = Constant(1) + a * a;
  return Chain(s, log(s.v), 1 / s.v, -1 / (s.v * s.v));
}

// A term: its text for the program and its jet at x.
struct Term {
  std::string text;
  std::function<Jet(const Jet&)> at;
};

// Random terms of sums and products of sin, cos, exp, atan, ln and powers
// with small whole coefficients, as a user types them.
Term RandomTerm(std::mt19937_64& rng, int depth) {
  std::uniform_int_distribution<int> pick(0, depth > 0 ? 9 : 3), coeff(1, 5), sign(0, 1);
  const int c = coeff(rng) * (sign(rng) ? -1 : 1);
  const std::string cs = std::to_string(c);
  switch (pick(rng)) {
    case 0: return {"x", [](const Jet& x) { return x; }};
    case 1: return {cs, [c](const Jet&) { return Constant(c); }};
    case 2: return {"x^2", [](const Jet& x) { return x * x; }};
    case 3: return {cs + "*x", [c](const Jet& x) { return Constant(c) * x; }};
    case 4: {
      const Term a = RandomTerm(rng, depth - 1);
      return {"sin(" + a.text + ")", [a](const Jet& x) { return Sin(a.at(x)); }};
    }
    case 5: {
      const Term a = RandomTerm(rng, depth - 1);
      return {"cos(" + a.text + ")", [a](const Jet& x) { return Cos(a.at(x)); }};
    }
    case 6: return {"exp(x/" + std::to_string(std::abs(c)) + ")", [c](const Jet& x) {
                      return Exp(x * Constant(F(1) / std::abs(c)));
                    }};
    case 7: {
      const Term a = RandomTerm(rng, depth - 1);
      return {"atan(" + a.text + ")", [a](const Jet& x) { return Atan(a.at(x)); }};
    }
    case 8: {
      const Term a = RandomTerm(rng, depth - 1), b = RandomTerm(rng, depth - 1);
      return {"(" + a.text + ")*(" + b.text + ")", [a, b](const Jet& x) { return a.at(x) * b.at(x); }};
    }
    default: {
      const Term a = RandomTerm(rng, depth - 1), b = RandomTerm(rng, depth - 1);
      return {"(" + a.text + ")-(" + b.text + ")", [a, b](const Jet& x) { return a.at(x) - b.at(x); }};
    }
  }
}

// The text is v rounded at its own last digit: within half a unit, and a
// little more for v's own 50 digits and a tie; 0 where v is within the
// enclosure's width of 0.
::testing::AssertionResult MatchesItsDigits(const QString& text, const F& v) {
  const ShownNumber s = Parse(text);
  const F shown = ToF(s.value), unit = ToF(s.unit);
  if (s.value == 0) {
    if (abs(v) <= F("1e-15") * 1) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "0 shown for " << v.str(20);
  }
  if (abs(shown - v) <= unit / 2 + abs(v) * F("1e-17")) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << text.toStdString() << " is not " << v.str(20);
}

// The zero of g's component (0: ƒ, 1: ƒ', 2: ƒ'') that the shown x rounds:
// a change of sign within half a unit of it (a little more for the float
// bracket's last bits), narrowed to 50 digits.
std::optional<F> ComponentZeroNear(const Term& t, int order, const QString& text) {
  const auto g = [&](const F& x) {
    const Jet j = t.at(Jet{x, 1, 0});
    return order == 0 ? j.v : order == 1 ? j.d : j.dd;
  };
  const ShownNumber s = Parse(text);
  const F c = ToF(s.value), half = ToF(s.unit) / 2 * (1 + F("1e-6")) + abs(c) * F("1e-18");
  F lo = c - half, hi = c + half;
  F a = g(lo);
  if (g(c) == 0) return c;
  if ((a < 0) == (g(hi) < 0)) return std::nullopt;
  for (int i = 0; i < 200; ++i) {
    const F mid = (lo + hi) / 2, v = g(mid);
    if (v == 0) return mid;
    ((v < 0) == (a < 0) ? lo : hi) = mid;
  }
  return (lo + hi) / 2;
}


// The discussion of t on [from; to] with symbolic derivatives: every value
// printed at a point against the oracle at the zero the x names. Returns
// the number of points checked.
int CheckValuesAtPoints(const Term& t, int from, int to) {
  DiscussionInput in;
  in.term = DiscussionTerm(QString::fromStdString(t.text));
  in.from = from, in.to = to;
  in.fromText = QString::number(from), in.toText = QString::number(to);
  in.context.AngleMode = 1;
  SCOPED_TRACE(t.text);
  const FixedWidthMeasurer memo;
  const DiscussionResult r = DiscussCurve(in, kCurve, memo);
  int checked = 0;
  for (const PointText& p : PointTexts(r)) {
    SCOPED_TRACE(p.name.toStdString() + "(" + p.x.toStdString() + "|" + p.y.toStdString() + ") m=" + p.m.toStdString());
    const bool zero = p.name.startsWith(u'N'), extremum = p.name.startsWith(u'H') || p.name.startsWith(u'T');
    const std::optional<F> x = ComponentZeroNear(t, zero ? 0 : extremum ? 1 : 2, p.x);
    // A zero that the sign change within the shown digits does not show (a
    // touching zero, a zero of an even order) is not a value's fault.
    if (!x) continue;
    ++checked;
    const Jet j = t.at(Jet{*x, 1, 0});
    EXPECT_TRUE(MatchesItsDigits(p.y, zero ? F(0) : j.v));
    EXPECT_TRUE(MatchesItsDigits(p.m, extremum ? F(0) : j.d));
    if (!zero && !extremum) {
      // On the curve: ƒ at the shown x is y within a unit of its last digit.
      const ShownNumber sy = Parse(p.y);
      const F at = t.at(Jet{ToF(Parse(p.x).value), 1, 0}).v;
      EXPECT_LE(abs(at - ToF(sy.value)), ToF(sy.unit) * (1 + F("1e-6")) + abs(at) * F("1e-17"))
          << "ƒ(" << p.x.toStdString() << ") = " << at.str(20);
    }
  }
  return checked;
}

// Worked cases whose values at irrational points were taken at the 6-digit
// x: slopes and y at the zero itself.
TEST(CurveValuesAtPointsTest, WorkedTermsOfFunctions) {
  const struct {
    Term term;
    int from, to;
  } cases[] = {
      {{"sin(x)-x/2", [](const Jet& x) { return Sin(x) - x * Constant(F(1) / 2); }}, -3, 3},
      {{"exp(x/2)-3*x", [](const Jet& x) { return Exp(x * Constant(F(1) / 2)) - Constant(3) * x; }}, -4, 8},
      {{"atan(x^2-3)*x", [](const Jet& x) { return Atan(x * x - Constant(3)) * x; }}, -3, 3},
      {{"x*cos(x)+ln(1+x^2)-1", [](const Jet& x) { return x * Cos(x) + Ln1p2(x) - Constant(1); }}, -6, 6},
  };
  for (const auto& c : cases) EXPECT_GT(CheckValuesAtPoints(c.term, c.from, c.to), 2) << c.term.text;
}

// Random terms: whatever they list is the value at the point named.
TEST(CurveValuesAtPointsTest, RandomTermsOfFunctions) {
  std::mt19937_64 rng(31337);
  int checked = 0;
  for (int round = 0; round < 30; ++round) {
    const Term t = RandomTerm(rng, 3);
    checked += CheckValuesAtPoints(t, -4, 4);
  }
  EXPECT_GT(checked, 30);
}

}  // namespace
}  // namespace zw
