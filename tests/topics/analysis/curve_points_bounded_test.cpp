// The values a curve discussion prints at a point come with their bound
// however small they are: a y or a slope that the evaluation's own 19
// digits cancel shows its digits, 0 is shown where the value is 0 at the
// point, a point's x follows one rule whatever kind of point it is, and a
// range typed as terms (π, √2) lists the points at its ends. Oracles:
// 50-digit jets of the terms built here, and values worked out by hand.
#include <gtest/gtest.h>

#include <boost/math/constants/constants.hpp>
#include <string>
#include <vector>

#include "common/TextMeasurer.h"
#include "kernel/TableGrid.h"
#include "tests/topics/analysis/DiscussionTexts.h"
#include "tests/topics/analysis/FiftyDigits.h"
#include "tests/topics/analysis/PointTexts.h"
#include "topics/analysis/CurveDiscussion.h"

namespace zw {
namespace {

using discussion_texts::kCurve;
using fifty_digits::F;
using fifty_digits::RoundsTo;
using point_texts::PointText;
using point_texts::PointTexts;

const F kPi = boost::math::constants::pi<F>();

TableNumber Typed(const char* text) {
  const std::optional<TableNumber> n = ReadTableNumber(QString::fromUtf8(text).toStdU16String());
  EXPECT_TRUE(n) << text;
  return n.value_or(TableNumber{});
}

std::vector<PointText> Discuss(const char* term, const char* from, const char* to, bool symbolic) {
  DiscussionInput in;
  in.term = DiscussionTerm(QString::fromUtf8(term));
  const TableNumber a = Typed(from), b = Typed(to);
  in.from = a.x, in.to = b.x;
  in.fromExact = a.exact, in.toExact = b.exact;
  in.fromTyped = a.typed, in.toTyped = b.typed;
  in.fromText = from, in.toText = to;
  in.symbolic1 = in.symbolic2 = symbolic;
  in.context.AngleMode = 1;
  const FixedWidthMeasurer memo;
  return PointTexts(DiscussCurve(in, kCurve, memo));
}

std::string Listed(const std::vector<PointText>& points) {
  std::string s;
  for (const PointText& p : points)
    s += p.name.toStdString() + "(" + p.x.toStdString() + "|" + p.y.toStdString() + ") m=" + p.m.toStdString() + "  ";
  return s;
}

// The text is v rounded at its own last digit, 0 only where v is.
::testing::AssertionResult Shows(const QString& text, const F& v) { return RoundsTo(text.trimmed(), v, F("1e-40")); }

struct BoundedPoint {
  const char* name;  // the letter: N, T, H or W
  F x, y, m;
};

// Each case lists exactly these points (in the order listed), with the
// symbolic derivatives and with the derivatives by their rules.
TEST(CurvePointsBoundedTest, ValuesAtPointsShowTheirDigits) {
  const F root2 = sqrt(F(2));
  const F tiny = exp(F("1e-15")) - 1 - F("1e-15");  // 5·10^-31
  const struct {
    const char* term;
    const char *from, *to;
    std::vector<BoundedPoint> points;
  } cases[] = {
      // (x − √2)³ expanded: its triple zero and its inflection point at the
      // same x, shown alike.
      {"x^3-3*sqrt(2)*x^2+6x-2*sqrt(2)", "0", "3", {{"N", root2, 0, 0}, {"W", root2, 0, 0}}},
      // A minimum 5·10^-31 above the axis: no zero, and its y shows.
      {"(x-1)^2+exp(1E-15)-1-1E-15", "0", "2", {{"T", F(1), tiny, 0}}},
      // ... and one on it: a touching zero, where the minimum is too.
      {"(x-pi)^2", "0", "5", {{"N", kPi, 0, 0}, {"T", kPi, 0, 0}}},
      // The range's ends typed as terms: the zeros at 0 and π are listed.
      {"sin(x)", "0", "pi", {{"N", F(0), 0, 1}, {"N", kPi, 0, -1}, {"H", kPi / 2, 1, 0}, {"W", F(0), 0, 1},
                             {"W", kPi, 0, -1}}},
      // Read exactly: the zeros at ends typed as √2.
      {"x^2-2", "-sqrt(2)", "sqrt(2)", {{"N", -root2, 0, -2 * root2}, {"N", root2, 0, 2 * root2}, {"T", F(0), -2, 0}}},
  };
  for (const auto& c : cases)
    for (const bool symbolic : {true, false}) {
      SCOPED_TRACE(std::string(c.term) + " from " + c.from + " to " + c.to + (symbolic ? " symbolic" : " by rules"));
      const std::vector<PointText> points = Discuss(c.term, c.from, c.to, symbolic);
      SCOPED_TRACE(Listed(points));
      ASSERT_EQ(points.size(), c.points.size());
      for (std::size_t i = 0; i < points.size(); ++i) {
        const PointText& p = points[i];
        const BoundedPoint& e = c.points[i];
        EXPECT_TRUE(p.name.startsWith(QString::fromLatin1(e.name))) << p.name.toStdString();
        EXPECT_TRUE(Shows(p.x, e.x));
        EXPECT_TRUE(Shows(p.y, e.y));
        EXPECT_TRUE(Shows(p.m, e.m));
      }
    }
}

// One rule for a point's x: the zero and the inflection point of the
// expanded (x − √2)³ show the same digits.
TEST(CurvePointsBoundedTest, OneXForOnePoint) {
  for (const bool symbolic : {true, false}) {
    const std::vector<PointText> points = Discuss("x^3-3*sqrt(2)*x^2+6x-2*sqrt(2)", "0", "3", symbolic);
    ASSERT_EQ(points.size(), 2u) << Listed(points);
    EXPECT_EQ(points[0].x.trimmed(), points[1].x.trimmed()) << Listed(points);
    EXPECT_EQ(points[0].x.trimmed(), QStringLiteral("1,41421")) << Listed(points);
  }
}

}  // namespace
}  // namespace zw
