// One rule for a point's x in every discussion: in the curve discussion
// (with symbolic derivatives and by their rules), the polynomial discussion
// and the rational one, a point that is a zero, an extremum and an
// inflection point at once shows the same x text under each name, each
// digit that x rounded at its own last digit; its y and its slope too.
// (The curve discussion gives x more digits where the point would
// otherwise miss the curve within the digits of its y; the polynomial and
// rational discussions keep the six of their worked examples.) Oracle: the
// closed forms of the points and the polynomials' values in 50-digit
// floats.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <boost/math/constants/constants.hpp>
#include <map>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "tests/kernel/poly_helpers.h"
#include "tests/topics/analysis/DiscussionTexts.h"
#include "tests/topics/analysis/FiftyDigits.h"
#include "tests/topics/analysis/PointTexts.h"
#include "topics/analysis/CurveDiscussion.h"
#include "topics/analysis/PolFkt.h"
#include "topics/analysis/RatFkt.h"

namespace zw {
namespace {

using fifty_digits::F;
using fifty_digits::RoundsTo;
using point_texts::PointText;

// The points of a discussion's lines ("N₁( 1,41421 | 0 ) m = 0"), of
// whichever window.
std::vector<PointText> PointXLines(const QStringList& lines) {
  static const QRegularExpression line(QStringLiteral("^(\\S+?)\\((.*)\\|(.*)\\)\\s*m = (.*)$"));
  std::vector<PointText> out;
  for (const QString& l : lines) {
    const QRegularExpressionMatch m = line.match(l.simplified());
    if (m.hasMatch())
      out.push_back({m.captured(1), m.captured(2).trimmed(), m.captured(3).trimmed(), m.captured(4).trimmed()});
  }
  return out;
}

std::string PointXListed(const std::vector<PointText>& points) {
  std::string s;
  for (const PointText& p : points)
    s += p.name.toStdString() + "(" + p.x.toStdString() + "|" + p.y.toStdString() + ") m=" + p.m.toStdString() + "  ";
  return s;
}

// A polynomial by its integer coefficients from x^0 upwards.
struct PointXPoly {
  std::vector<int> c;
  F at(const F& x) const {
    F v = 0;
    for (auto it = c.rbegin(); it != c.rend(); ++it) v = v * x + *it;
    return v;
  }
  F slopeAt(const F& x) const {
    F v = 0;
    for (std::size_t i = c.size() - 1; i >= 1; --i) v = v * x + F(int(i) * c[i]);
    return v;
  }
  TPoly poly() const {
    TPoly p{};
    for (std::size_t i = 0; i < c.size(); ++i) p[i] = Rational(c[i]);
    return p;
  }
  std::string term() const {
    std::string t;
    for (std::size_t i = c.size(); i-- > 0;) {
      if (c[i] == 0) continue;
      t += (c[i] < 0 ? "-" : t.empty() ? "" : "+") + std::to_string(std::abs(c[i]));
      if (i > 0) t += "*x^" + std::to_string(i);
    }
    return t;
  }
};

std::vector<PointText> CurvePointsOf(const PointXPoly& f, bool symbolic) {
  DiscussionInput in;
  in.term = DiscussionTerm(QString::fromStdString(f.term()));
  in.from = -3, in.to = 3;
  in.fromExact = Rational(-3), in.toExact = Rational(3);
  in.fromText = QStringLiteral("-3"), in.toText = QStringLiteral("3");
  in.symbolic1 = in.symbolic2 = symbolic;
  in.context.AngleMode = 1;
  const FixedWidthMeasurer memo;
  return PointXLines(DiscussCurve(in, discussion_texts::kCurve, memo).lines);
}

std::vector<PointText> PolynomialPointsOf(const PointXPoly& f) {
  const FixedWidthMeasurer memo;
  PolFktInput in;
  in.f = f.poly();
  return PointXLines(DiscussPolynomial(in, discussion_texts::kPolynomial, memo).lines);
}

std::vector<PointText> RationalPointsOf(const PointXPoly& z, const PointXPoly& n) {
  const FixedWidthMeasurer memo;
  return PointXLines(DiscussRational(z.poly(), n.poly(), discussion_texts::Rational(), memo).lines);
}

struct PointXExpected {
  char letter;  // N, T, H or W
  F x;
};

TEST(DiscussionPointXTest, OnePointOneTextInEveryDiscussion) {
  const F r2 = sqrt(F(2)), pi = boost::math::constants::pi<F>();
  const struct {
    const char* what;
    PointXPoly z, n;  // the function z/n; the polynomial and curve discussions
                      // only where n = 1
    std::vector<PointXExpected> points;
  } cases[] = {
      {"(x²−2)²: double zeros that are minima",
       {{4, 0, -4, 0, 1}},
       {{1}},
       {{'N', -r2}, {'N', r2}, {'T', -r2}, {'T', r2}, {'H', F(0)}, {'W', -sqrt(F(2) / 3)}, {'W', sqrt(F(2) / 3)}}},
      {"(x²−2)³: triple zeros that are inflection points",
       {{-8, 0, 12, 0, -6, 0, 1}},
       {{1}},
       {{'N', -r2}, {'N', r2}, {'T', F(0)}, {'W', -r2}, {'W', -sqrt(F(2) / 5)}, {'W', sqrt(F(2) / 5)}, {'W', r2}}},
      {"x³−3x+1: three simple irrational zeros",
       {{1, -3, 0, 1}},
       {{1}},
       {{'N', 2 * cos(8 * pi / 9)},
        {'N', 2 * cos(4 * pi / 9)},
        {'N', 2 * cos(2 * pi / 9)},
        {'H', F(-1)},
        {'T', F(1)},
        {'W', F(0)}}},
      // f' = 2x(x² − 2)(x² + 4)/(x² + 1)²: its inflection points are left
      // out (no closed form here), the rest is checked.
      {"(x²−2)²/(x²+1): a rational function's double zeros",
       {{4, 0, -4, 0, 1}},
       {{1, 0, 1}},
       {{'N', -r2}, {'N', r2}, {'T', -r2}, {'T', r2}, {'H', F(0)}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool polynomial = c.n.c.size() == 1;
    const auto value = [&](const F& x) -> F { return c.z.at(x) / c.n.at(x); };
    const auto slope = [&](const F& x) -> F {
      const F n = c.n.at(x);
      return (c.z.slopeAt(x) * n - c.z.at(x) * c.n.slopeAt(x)) / (n * n);
    };
    std::vector<std::pair<std::string, std::vector<PointText>>> discussions;
    if (polynomial) {
      discussions.push_back({"curve, symbolic", CurvePointsOf(c.z, true)});
      discussions.push_back({"curve, by rules", CurvePointsOf(c.z, false)});
      discussions.push_back({"polynomial", PolynomialPointsOf(c.z)});
    }
    discussions.push_back({"rational", RationalPointsOf(c.z, c.n)});
    for (const auto& [name, points] : discussions) {
      SCOPED_TRACE(name + ": " + PointXListed(points));
      // The x text of each expected point's x, as the discussion first shows it.
      std::map<std::size_t, QString> xText;
      std::vector<bool> seen(c.points.size(), false);
      for (const PointText& p : points) {
        const char letter = char(p.name.at(0).unicode());
        if (!polynomial && letter == 'W') continue;
        const F shown = fifty_digits::ToF(point_texts::Parse(p.x).value);
        std::size_t k = 0;
        while (k < c.points.size() &&
               !(c.points[k].letter == letter && !seen[k] && abs(c.points[k].x - shown) < F("1e-4")))
          ++k;
        ASSERT_LT(k, c.points.size()) << "a point not expected: " << p.name.toStdString() << " " << p.x.toStdString();
        seen[k] = true;
        const F& x = c.points[k].x;
        EXPECT_TRUE(RoundsTo(p.x, x, F("1e-40")));
        EXPECT_TRUE(RoundsTo(p.y, value(x), F("1e-40")));
        EXPECT_TRUE(RoundsTo(p.m, slope(x), F("1e-40")));
        // One x, one text, whatever the point's kind.
        std::size_t same = 0;
        while (abs(c.points[same].x - x) > F("1e-40")) ++same;
        const auto [at, first] = xText.emplace(same, p.x);
        if (!first) {
          EXPECT_EQ(at->second.toStdString(), p.x.toStdString()) << p.name.toStdString();
        }
      }
      for (std::size_t k = 0; k < c.points.size(); ++k)
        EXPECT_TRUE(seen[k]) << "missing: " << c.points[k].letter << " at " << c.points[k].x.str(10);
    }
  }
}

}  // namespace
}  // namespace zw
