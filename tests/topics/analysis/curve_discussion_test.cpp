// The discussion of arbitrary functions and its value table, without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "common/TextMeasurer.h"
#include "tests/common/OverlongTerm.h"
#include "tests/topics/analysis/DiscussionTexts.h"
#include "topics/analysis/CurveDiscussion.h"
#include "topics/frame/InputRejected.h"

namespace zw {
namespace {

using discussion_texts::kCurve;

DiscussionInput CurveInput(const char* term, Extended from, Extended to, bool s1 = true, bool s2 = true) {
  DiscussionInput in;
  in.term = DiscussionTerm(QString::fromUtf8(term));
  in.from = from, in.to = to;
  in.fromText = QString::number(double(from));
  in.toText = QString::number(double(to));
  in.symbolic1 = s1, in.symbolic2 = s2;
  in.context.AngleMode = 1;
  return in;
}

// The point lines of the memo (those with "m = "), without padding.
std::vector<std::string> PointLines(const DiscussionResult& r) {
  std::vector<std::string> out;
  for (const QString& l : r.lines)
    if (l.contains(QStringLiteral("m = "))) out.push_back(l.simplified().toStdString());
  return out;
}

TEST(CurveDiscussionTest, CubicWithSymbolicDerivatives) {
  const FixedWidthMeasurer memo;
  const DiscussionResult r = DiscussCurve(CurveInput("x^3 - x", -2, 2), kCurve, memo);
  EXPECT_EQ(PointLines(r), std::vector<std::string>({"N₁(-1 | 0 ) m = 2", "N₂( 0 | 0 ) m = -1", "N₃( 1 | 0 ) m = 2",
                                    "H₁(-0,57735 | 0,3849 ) m = 0", "T₁( 0,57735 |-0,3849 ) m = 0",
                                    "W₁( 0 | 0 ) m = -1"}));
  EXPECT_EQ(r.lines[0], "Funktion");
  EXPECT_EQ(r.lines[2], QStringLiteral("  ƒ(x) = x^3 - x"));
  EXPECT_EQ(r.lines[3], QStringLiteral("  Untersuchung im Bereich von  -2  bis  2"));
}

// The slopes stand in one column after their points; a point wider than the
// column keeps a blank before its slope.
TEST(CurveDiscussionTest, PointLinesKeepTheirSlopesApart) {
  const FixedWidthMeasurer memo;  // every character 10 pixels: the column ends at 2 + 24 characters
  const struct {
    const char* name;
    Extended x, y;
    bool overlong;
  } rows[] = {{"N₁", 1, 0, false}, {"H₁", -816.497L, 1.08866e9L, true}, {"W₁", -123456.789L, 987654321.5L, true}};
  for (const auto& r : rows) {
    const QString line = PointLine(memo, QString::fromUtf8(r.name), r.x, r.y, 2.5L);
    SCOPED_TRACE(line.toStdString());
    const qsizetype m = line.indexOf(QStringLiteral("m = "));
    ASSERT_GT(m, 0);
    EXPECT_EQ(line[m - 1], u' ');
    EXPECT_TRUE(line.left(m).trimmed().endsWith(u')'));
    if (r.overlong)
      EXPECT_GT(m, 26);
    else
      EXPECT_EQ(m, 26);
  }
}

TEST(CurveDiscussionTest, Cases) {
  const FixedWidthMeasurer memo;
  struct Row {
    const char* what;
    DiscussionInput in;
    std::vector<std::string> points;
  } rows[] = {
      {"pole rejected", CurveInput("1/x", -1, 1), {}},
      {"numeric extrema show m = 0", CurveInput("x^3 - x", -2, 2, false, false),
       {"N₁(-1 | 0 ) m = 2", "N₂( 0 | 0 ) m = -1", "N₃( 1 | 0 ) m = 2", "H₁(-0,57735 | 0,3849 ) m = 0",
        "T₁( 0,57735 |-0,3849 ) m = 0", "W₁( 0 | 0 ) m = -1"}},
      {"touching zero", CurveInput("(x-1)^2", -3, 3), {"N₁( 1 | 0 ) m = 0", "T₁( 1 | 0 ) m = 0"}},
      {"touching zero at a pole is no zero", CurveInput("1/x^2", -1, 1), {}},
      {"minimum of x^10 found", CurveInput("x^10", -1, 1.5), {"N₁( 0 | 0 ) m = 0", "T₁( 0 | 0 ) m = 0"}},
      {"zero at a shared step end listed once", CurveInput("x", -1, 1), {"N₁( 0 | 0 ) m = 1"}},
      {"touching at a shared step end", CurveInput("x^2", -1, 1), {"N₁( 0 | 0 ) m = 0", "T₁( 0 | 0 ) m = 0"}},
      {"a constant has nothing", CurveInput("3", -1, 1), {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    EXPECT_EQ(PointLines(DiscussCurve(r.in, kCurve, memo)), r.points);
  }
}

// sin far from 0: the slopes at its zeros are 1 in size, and the numeric
// derivatives find its extrema and inflection points too (a step relative
// to |x| spanned a good part of its period there). Oracle: the zeros kπ and
// extrema (k + 1/2)π in [1e8; 1e8 + 7], k = 31830989 and 31830990. Each x
// has the digits the range needs (100000001,1989), so that the y shown is
// sin at the x shown: ±1 at the extrema, within half a unit of the x's last
// digit of 0 at the inflection points.
TEST(CurveDiscussionTest, SineFarFromZeroKeepsItsSlopesExtremaAndInflections) {
  const FixedWidthMeasurer memo;
  const std::vector<std::string> names = {"N₁", "N₂", "T₁", "H₁", "W₁", "W₂"};
  const std::vector<std::string> ys = {"0", "0", "-1", "1", "", ""}, ms = {"-1", "1", "0", "0", "-1", "1"};
  const long double pi = 3.14159265358979323846264338327950288L;
  const long double at[] = {31830989 * pi, 31830990 * pi, 31830989.5L * pi, 31830990.5L * pi, 31830989 * pi,
                            31830990 * pi};
  for (bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic ? "symbolic" : "numeric");
    const DiscussionResult r = DiscussCurve(CurveInput("sin(x)", 100000000, 100000007, symbolic, symbolic), kCurve, memo);
    const std::vector<std::string> lines = PointLines(r);
    ASSERT_EQ(lines.size(), 6u);
    ASSERT_EQ(r.points.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
      SCOPED_TRACE(lines[i]);
      EXPECT_NEAR(double(r.points[i].x - at[i]), 0, 1e-7) << i;
      const QString l = QString::fromStdString(lines[i]);
      EXPECT_TRUE(l.startsWith(QString::fromStdString(names[i]) + u'('));
      // The x with five decimals: the true one rounded there.
      const QString x = l.mid(l.indexOf(u'(') + 1, l.indexOf(u'|') - l.indexOf(u'(') - 1).trimmed();
      EXPECT_NEAR(QString(x).replace(u',', u'.').toDouble() - double(at[i]), 0, 1e-4);
      const QString y = l.mid(l.indexOf(u'|') + 1, l.indexOf(u')') - l.indexOf(u'|') - 1).trimmed();
      if (!ys[i].empty())
        EXPECT_EQ(y.toStdString(), ys[i]);
      else
        EXPECT_LE(std::fabs(QString(y).replace(u',', u'.').toDouble()), 5e-5);
      EXPECT_TRUE(l.endsWith(QStringLiteral("m = ") + QString::fromStdString(ms[i])));
    }
  }
}

// The points of one discussion print their x by one rule, whatever found
// them: the inflection points of sin at its zeros are the zeros' x, with the
// y the bound gives at the point found (0), on both derivative roads (the
// numeric one printed W( 3,141593 |-3,4641E-7 ), the symbolic one
// W(-3,141592653589793 | 0 ) beside N(-3,14159 | 0 )).
TEST(CurveDiscussionTest, PointsAtOnePlacePrintOneX) {
  const FixedWidthMeasurer memo;
  const struct {
    Extended from, to;
    bool symbolic;
    std::vector<std::string> zeros, inflections;
  } cases[] = {
      {-4, 4, true, {"N₁(-3,14159 | 0 ) m = -1", "N₂( 0 | 0 ) m = 1", "N₃( 3,14159 | 0 ) m = -1"},
       {"W₁(-3,14159 | 0 ) m = -1", "W₂( 0 | 0 ) m = 1", "W₃( 3,14159 | 0 ) m = -1"}},
      {-4, 4, false, {"N₁(-3,14159 | 0 ) m = -1", "N₂( 0 | 0 ) m = 1", "N₃( 3,14159 | 0 ) m = -1"},
       {"W₁(-3,14159 | 0 ) m = -1", "W₂( 0 | 0 ) m = 1", "W₃( 3,14159 | 0 ) m = -1"}},
      {0, 7, false, {"N₁( 0 | 0 ) m = 1", "N₂( 3,14159 | 0 ) m = -1", "N₃( 6,28319 | 0 ) m = 1"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(double(c.from)) + (c.symbolic ? " symbolic" : " numeric"));
    std::vector<std::string> zeros, inflections;
    for (const std::string& l : PointLines(DiscussCurve(CurveInput("sin(x)", c.from, c.to, c.symbolic, c.symbolic), kCurve, memo))) {
      if (l.rfind("N", 0) == 0) zeros.push_back(l);
      if (l.rfind("W", 0) == 0) inflections.push_back(l);
    }
    EXPECT_EQ(zeros, c.zeros);
    if (!c.inflections.empty()) {
      EXPECT_EQ(inflections, c.inflections);
    }
    // The inflection point at π: ƒ there is 0 within its bound.
    EXPECT_NE(std::find_if(inflections.begin(), inflections.end(),
                           [](const std::string& l) { return l.find("3,14159 | 0 )") != std::string::npos; }),
              inflections.end());
  }
}

// Far from 0 the numeric slope keeps its digits: its step grows with |x|.
TEST(CurveDiscussionTest, SlopeOfALineFarFromZero) {
  const FixedWidthMeasurer memo;
  for (bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic);
    const DiscussionResult r = DiscussCurve(CurveInput("x - 123456789012", 0, 2e11, symbolic, symbolic), kCurve, memo);
    EXPECT_EQ(PointLines(r), std::vector<std::string>({"N₁( 1,23457E11 | 0 ) m = 1"}));
    ASSERT_EQ(r.points.size(), 1u);
    EXPECT_EQ(double(r.points[0].x), 123456789012.0);
  }
}

// (The scan's terms: a polynomial with exact coefficients is discussed
// exactly, without one.)
TEST(CurveDiscussionTest, ReusedStepEndsGiveTheSameLinesWithFewerEvaluations) {
  const FixedWidthMeasurer memo;
  for (const char* term : {"sin(x)*x", "x^4-3x^2+sqrt(2)/2", "exp(-x^2)"}) {
    SCOPED_TRACE(term);
    const DiscussionResult a = DiscussCurve(CurveInput(term, -5, 5, false, false), kCurve, memo, StepValues::Reuse);
    const DiscussionResult b = DiscussCurve(CurveInput(term, -5, 5, false, false), kCurve, memo, StepValues::Afresh);
    EXPECT_EQ(a.lines, b.lines);
    EXPECT_LT(a.evaluations, b.evaluations);
  }
}

// A long term takes milliseconds per value: no step of the discussion takes
// more than a few values, bisections included (a numeric derivative is one
// extrapolation: two tableaux of eight steps and a measurement of the noise
// at most for a smooth term), and the steps give the lines of the discussion
// in one go.
TEST(CurveDiscussionTest, EveryStepTakesFewValues) {
  const FixedWidthMeasurer memo;
  for (bool symbolic : {true, false}) {
    SCOPED_TRACE(symbolic);
    const DiscussionInput in = CurveInput("sin(x)*x^2/10-x/3+1", -10, 10, symbolic, symbolic);
    CurveDiscussionSteps steps(in, kCurve, memo);
    int most = 0, before = 0;
    while (steps.step()) {
      most = std::max(most, steps.result().evaluations - before);
      before = steps.result().evaluations;
    }
    EXPECT_LE(most, symbolic ? 4 : 40);
    const DiscussionResult whole = DiscussCurve(in, kCurve, memo);
    EXPECT_EQ(steps.result().lines, whole.lines);
    EXPECT_GE(PointLines(whole).size(), 8u);
  }
}

TEST(CurveDiscussionTest, RefusedInput) {
  const FixedWidthMeasurer memo;
  struct Row {
    const char* what;
    DiscussionInput in;
    const char* key;
    int message;
  } rows[] = {
      {"empty range", CurveInput("x", 5, 5), KudisFromKey, 22},
      {"reversed range", CurveInput("x", 5, 1), KudisFromKey, 22},
      {"syntax", CurveInput("x+*", -1, 1), KudisTermKey, 43},
      {"sqr", CurveInput("sqr(x)+(", -1, 1), KudisTermKey, 55},
      // Too long to differentiate: "overflow", not "Syntaxfehler".
      {"too long to differentiate", CurveInput("", -1, 1), KudisTermKey, 44},
  };
  rows[4].in.term = testing_terms::OverlongToDifferentiate();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    try {
      DiscussCurve(r.in, kCurve, memo);
      ADD_FAILURE() << "not refused";
    } catch (const InputRejected& e) {
      EXPECT_EQ(e.field(), r.key);
      EXPECT_EQ(e.message(), r.message);
    }
  }
}

TEST(CurveDiscussionTest, TermTextAndBisectionBounds) {
  EXPECT_EQ(DiscussionTerm(QStringLiteral(" 0,5*x^2 ")), u"0.5*x^2");
  EXPECT_EQ(DiscussionTerm(QStringLiteral("  ")), u"0");
  // Far from 0 an absolute tolerance of 1e-8 is below the spacing of the
  // numbers: the bisection still ends.
  const Bisection b =
      BisectSignChange([](Extended x, Extended& v) { v = x - 1e12L; return true; }, 1e12L - 1, 1e12L + 3, 1e-8L);
  EXPECT_TRUE(b.ok);
  EXPECT_NEAR(double(b.x), 1e12, 1e-3);
  EXPECT_LE(b.evaluations, 203);
}

TEST(CurveDiscussionTest, ValueTable) {
  const FixedWidthMeasurer memo;
  // The largest power of ten within a sixteenth of the range, taken at the
  // typed power itself (0,016/16 is the extended real of 0,001).
  const struct {
    Extended from, to, step;
  } steps[] = {{-10, 10, 1}, {0, 1, 0.01L}, {3, 3, 1}, {0, 0.16L, 0.01L}, {0, 0.016L, 0.001L}, {0, 1.6e-29L, 1e-30L}};
  for (const auto& s : steps) EXPECT_EQ(ValueTableStep(s.from, s.to), s.step) << double(s.to);
  ValueTableInput in;
  in.term = u"1/x";
  in.from = -10, in.to = 10, in.step = 1;
  in.fromText = "-10", in.toText = "10";
  in.context.AngleMode = 1;
  const QStringList t = KudisValueTable(in, "von", "bis", memo);
  ASSERT_EQ(t.size(), 6 + 21);
  EXPECT_EQ(t[1], QStringLiteral("  ƒ(x) = 1/x"));
  EXPECT_EQ(t[2], "  von -10 bis 10");
  EXPECT_EQ(t[6 + 10].count(QStringLiteral("---")), 3);  // x = 0
  EXPECT_TRUE(t[6 + 11].simplified().startsWith("1 1 -1 2")) << t[6 + 11].toStdString();
  // A range that does not start at 0 is stepped and counted like one that
  // does: 1 to 1,16 at 0,01 has 17 rows, the last at 1,16.
  in.from = 1, in.to = 1.16L, in.step = ValueTableStep(in.from, in.to);
  EXPECT_EQ(in.step.x, 0.01L);
  const QStringList offset = KudisValueTable(in, "von", "bis", memo);
  ASSERT_EQ(offset.size(), 6 + 17);
  EXPECT_TRUE(offset.back().simplified().startsWith("1,16 0,862069 ")) << offset.back().toStdString();
  EXPECT_TRUE(offset[6 + 15].simplified().startsWith("1,15 0,869565 ")) << offset[6 + 15].toStdString();
  in.from = -10, in.to = 10;
  for (Extended step : {0.0L, -1.0L, 1e-3L, 1e-30L}) {
    in.step = step;
    EXPECT_THROW(KudisValueTable(in, "von", "bis", memo), InputRejected) << double(step);
  }
}

}  // namespace
}  // namespace zw
