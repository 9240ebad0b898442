// The discussion of any function finds every zero at every multiplicity:
// powers (x − a)^k, k = 1 … 5, typed expanded and as powers, with a whole a
// on a scan grid point, a fraction a and a root a (sqrt(2), no exact
// coefficient); products of such factors; near-multiple clusters; on both
// derivative roads. The oracle is the function built here from its factors
// and evaluated to 50 digits with its first two derivatives; the points
// expected (zeros, extrema, inflection points) are worked out by hand. A
// point is right when its x is the expected one rounded at its own last
// digit, and its y and slope are ƒ and ƒ' there rounded at theirs (0 only
// where they are 0).
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <algorithm>
#include <functional>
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
using point_texts::PointText;
using point_texts::PointTexts;

// c · Π (x − a)^k.
struct Factor {
  F a;
  int k;
};
Jet At(const F& c, const std::vector<Factor>& factors, const F& x) {
  Jet j{c, 0, 0};
  for (const Factor& f : factors)
    for (int i = 0; i < f.k; ++i) j = j * Jet{x - f.a, 1, 0};
  return j;
}

// A point expected: 'N' a zero, 'T' a minimum, 'H' a maximum, 'W' an
// inflection point.
struct Expected {
  char kind;
  F x;
};

// The text is v rounded at its own last digit, 0 only where v is 0 (to far
// more digits than any text shows).
::testing::AssertionResult PointRounds(const QString& text, const F& v) { return RoundsTo(text, v, F("1e-40")); }

struct Case;
::testing::AssertionResult SlopeWithin(const QString& m, const Case& c, const QString& x, const F& expected);

struct Case {
  std::string term;
  F c;
  std::vector<Factor> factors;
  std::vector<Expected> points;
  int from = -5, to = 5;
};

// The slope text is ƒ' at some point within half a unit of the shown x,
// rounded at its own last digit: ƒ' there runs through every value between
// its values at the points tried (ƒ' is continuous), the point expected
// among them.
::testing::AssertionResult SlopeWithin(const QString& m, const Case& c, const QString& x, const F& expected) {
  const point_texts::ShownNumber sx = point_texts::Parse(x), sm = point_texts::Parse(m);
  const F lo = ToF(sx.value - sx.unit / 2), width = ToF(sx.unit);
  // The point expected is one of those tried (ƒ' is 0 at a multiple zero).
  F least = At(c.c, c.factors, expected).d, most = least;
  for (int i = 0; i <= 1000; ++i) {
    const F d = At(c.c, c.factors, lo + width * i / 1000).d;
    least = std::min(least, d), most = std::max(most, d);
  }
  const F half = ToF(sm.unit) / 2, shown = ToF(sm.value);
  if (sm.value == 0 ? least <= 0 && most >= 0 : shown + half >= least && shown - half <= most)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "m = " << m.toStdString() << " is not ƒ' within " << x.toStdString()
                                       << ": " << least.str(10) << " … " << most.str(10);
}

void Check(const Case& c, bool symbolic) {
  SCOPED_TRACE(c.term + (symbolic ? " (symbolic)" : " (numeric)"));
  DiscussionInput in;
  in.term = DiscussionTerm(QString::fromStdString(c.term));
  in.from = c.from, in.to = c.to;
  in.fromText = QString::number(c.from), in.toText = QString::number(c.to);
  in.symbolic1 = in.symbolic2 = symbolic;
  in.context.AngleMode = 1;
  const FixedWidthMeasurer memo;
  const std::vector<PointText> shown = PointTexts(DiscussCurve(in, kCurve, memo));
  std::string got;
  for (const PointText& p : shown) got += " " + p.name.toStdString() + "(" + p.x.toStdString() + "|" + p.y.toStdString() + ")";
  ASSERT_EQ(shown.size(), c.points.size()) << got;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const PointText& p = shown[i];
    const Expected& e = c.points[i];
    SCOPED_TRACE(p.name.toStdString() + "(" + p.x.toStdString() + "|" + p.y.toStdString() + ") m=" + p.m.toStdString());
    EXPECT_EQ(p.name.at(0).toLatin1(), e.kind);
    const Jet j = At(c.c, c.factors, e.x);
    EXPECT_TRUE(PointRounds(p.x, e.x));
    EXPECT_TRUE(PointRounds(p.y, e.kind == 'N' ? F(0) : j.v));
    if (e.kind == 'T' || e.kind == 'H')
      EXPECT_TRUE(PointRounds(p.m, 0));
    else if (symbolic)
      EXPECT_TRUE(PointRounds(p.m, j.d));
    else
      // A numeric slope is ƒ' at the point found: at a point the x names.
      EXPECT_TRUE(SlopeWithin(p.m, c, p.x, e.x));
  }
}

// (x − a)^k typed expanded: the binomial sum, each coefficient as `power`
// writes a^j (exactly, or with sqrt(2)).
std::string Expanded(int k, const std::function<std::string(int)>& power) {
  std::string t;
  for (int j = 0; j <= k; ++j) {
    const Z binomial = [&] {
      Z b = 1;
      for (int i = 0; i < j; ++i) b = b * (k - i) / (i + 1);
      return b;
    }();
    t += (j % 2 ? "-" : (j ? "+" : "")) + binomial.str() + "*" + power(j);
    if (k - j > 0) t += "*x^" + std::to_string(k - j);
  }
  return t;
}

// The points of (x − a)^k: the zero a (slope 0 where k ≥ 2), a minimum at a
// for even k, an inflection point at a for odd k ≥ 3.
std::vector<Expected> PowerPoints(const F& a, int k) {
  std::vector<Expected> p{{'N', a}};
  if (k % 2 == 0) p.push_back({'T', a});
  if (k % 2 == 1 && k >= 3) p.push_back({'W', a});
  return p;
}

std::vector<Case> PowerCases() {
  const F root2 = sqrt(F(2));
  std::vector<Case> cases;
  for (int k = 1; k <= 5; ++k) {
    const std::string ks = std::to_string(k);
    // 2 is a point of the scan's grid on −5 … 5.
    const auto whole = [](int j) { return Z(pow(Z(2), unsigned(j))).str(); };
    const auto fraction = [](int j) { return "(" + Z(pow(Z(2), unsigned(j))).str() + "/" + Z(pow(Z(3), unsigned(j))).str() + ")"; };
    const auto root = [](int j) {
      const std::string r = Z(pow(Z(2), unsigned(j / 2))).str();
      return j % 2 ? r + "*sqrt(2)" : r;
    };
    cases.push_back({Expanded(k, whole), 1, {{2, k}}, PowerPoints(2, k)});
    cases.push_back({"(x-2)^" + ks, 1, {{2, k}}, PowerPoints(2, k)});
    cases.push_back({Expanded(k, fraction), 1, {{F(2) / 3, k}}, PowerPoints(F(2) / 3, k)});
    cases.push_back({"(x-2/3)^" + ks, 1, {{F(2) / 3, k}}, PowerPoints(F(2) / 3, k)});
    cases.push_back({Expanded(k, root), 1, {{root2, k}}, PowerPoints(root2, k)});
    cases.push_back({"(x-sqrt(2))^" + ks, 1, {{root2, k}}, PowerPoints(root2, k)});
  }
  return cases;
}

TEST(CurveMultipleZerosTest, PowersOfEveryMultiplicityTypedEitherWay) {
  for (const Case& c : PowerCases()) Check(c, true);
}

TEST(CurveMultipleZerosTest, PowersOnTheNumericDerivativeRoad) {
  for (const Case& c : PowerCases()) Check(c, false);
}

// A flat zero on a grid point of the scan in a term that has no exact
// coefficients (π): its sign is decided by bounds, not by rounding noise.
TEST(CurveMultipleZerosTest, FlatZerosOnAGridPointOfTermsWithoutExactCoefficients) {
  const F pi = boost::math::constants::pi<F>();
  for (bool symbolic : {true, false})
    for (int k = 1; k <= 5; ++k) {
      Case c{"(" + Expanded(k, [](int j) { return Z(pow(Z(2), unsigned(j))).str(); }) + ")*pi", pi, {{2, k}},
             PowerPoints(2, k)};
      Check(c, symbolic);
    }
}

TEST(CurveMultipleZerosTest, ProductsOfFactors) {
  const F root6 = sqrt(F(6)), root2 = sqrt(F(2));
  const std::vector<Case> cases = {
      // (x − 1)²(x + 2)³: ƒ' = (x − 1)(x + 2)²(5x + 1), ƒ'' = (x + 2)(20x² + 8x − 10).
      {"(x-1)^2*(x+2)^3", 1, {{1, 2}, {-2, 3}},
       {{'N', -2}, {'N', 1}, {'H', F(-1) / 5}, {'T', 1}, {'W', -2}, {'W', (-2 - 3 * root6) / 10},
        {'W', (-2 + 3 * root6) / 10}}},
      {"x^5+4*x^4+x^3-10*x^2-4*x+8", 1, {{1, 2}, {-2, 3}},
       {{'N', -2}, {'N', 1}, {'H', F(-1) / 5}, {'T', 1}, {'W', -2}, {'W', (-2 - 3 * root6) / 10},
        {'W', (-2 + 3 * root6) / 10}}},
      // (2x − 1)²(x + 3)/7 = (4/7)(x − 1/2)²(x + 3): ƒ' ∝ (x − 1/2)(3x + 11/2), ƒ'' ∝ 6x + 4.
      {"(2x-1)^2*(x+3)/7", F(4) / 7, {{F(1) / 2, 2}, {-3, 1}},
       {{'N', -3}, {'N', F(1) / 2}, {'H', F(-11) / 6}, {'T', F(1) / 2}, {'W', F(-2) / 3}}},
      // x(x − √2)²: ƒ' = (x − √2)(3x − √2), ƒ'' = 6x − 4√2.
      {"x*(x-sqrt(2))^2", 1, {{0, 1}, {root2, 2}},
       {{'N', 0}, {'N', root2}, {'H', root2 / 3}, {'T', root2}, {'W', 2 * root2 / 3}}},
  };
  for (bool symbolic : {true, false})
    for (const Case& c : cases) Check(c, symbolic);
}

// Zeros 1E-8 apart stay apart: each is listed with its own x and slope.
TEST(CurveMultipleZerosTest, NearMultipleClusters) {
  const F e = F("1e-8");
  const std::vector<Case> cases = {
      // (x − 1)(x − 1 − 10⁻⁸): the minimum halfway.
      {"(x-1)*(x-1-1E-8)", 1, {{1, 1}, {1 + e, 1}}, {{'N', 1}, {'N', 1 + e}, {'T', 1 + e / 2}}},
      {"x^2-2,00000001*x+1,00000001", 1, {{1, 1}, {1 + e, 1}}, {{'N', 1}, {'N', 1 + e}, {'T', 1 + e / 2}}},
      // (x − 1)((x − 1)² − 10⁻¹⁶): extrema at 1 ± 10⁻⁸/√3, the inflection point at 1.
      {"(x-1)*(x-1-1E-8)*(x-1+1E-8)", 1, {{1 - e, 1}, {1, 1}, {1 + e, 1}},
       {{'N', 1 - e}, {'N', 1}, {'N', 1 + e}, {'H', 1 - e / sqrt(F(3))}, {'T', 1 + e / sqrt(F(3))}, {'W', 1}}},
  };
  for (bool symbolic : {true, false})
    for (const Case& c : cases) Check(c, symbolic);
}

// A term read exactly is discussed where it has a value: not where a
// divisor is 0, also where the quotient would cancel, and only within the
// range, both ends included.
TEST(CurveMultipleZerosTest, TermsReadExactlyListPointsOnlyWhereTheyHaveAValue) {
  const struct {
    const char* term;
    int from, to;
    std::vector<std::string> points;
  } cases[] = {
      {"x^2/x", -1, 1, {}},
      {"(x^2-1)/(x-1)", -3, 3, {"N₁(-1|0)m=1"}},
      {"1/(x^2-2)", -3, 3, {"H₁(0|-0,5)m=0"}},
      {"x*(x-1)^2", 0, 1, {"N₁(0|0)m=1", "N₂(1|0)m=0", "H₁(0,333333|0,148148)m=0", "T₁(1|0)m=0",
                           "W₁(0,6666667|0,0740741)m=-0,333333"}},
      {"x*(x-1)^2", 1, 3, {"N₁(1|0)m=0", "T₁(1|0)m=0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    DiscussionInput in;
    in.term = DiscussionTerm(QString::fromUtf8(c.term));
    in.from = c.from, in.to = c.to;
    in.fromText = QString::number(c.from), in.toText = QString::number(c.to);
    in.context.AngleMode = 1;
    const FixedWidthMeasurer memo;
    std::vector<std::string> points;
    for (const PointText& p : PointTexts(DiscussCurve(in, kCurve, memo)))
      points.push_back((p.name + "(" + p.x.trimmed() + "|" + p.y.trimmed() + ")m=" + p.m.trimmed()).toStdString());
    EXPECT_EQ(points, c.points);
  }
}

}  // namespace
}  // namespace zw
