// The value tables of the normal distribution, the regression and the
// Verhulst model with bounds and step typed as terms (π, π/4): a row's x is
// from + i·step itself, shown with its own digits, and the end row is there
// where that sum is the end. The expected texts are the rows' x worked out
// by hand (π/4 = 0,785398163…); the regression's values are checked in
// 50-digit floats against the model its points lie on.
#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <boost/math/constants/constants.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <functional>

#include "common/TextMeasurer.h"
#include "kernel/KernelState.h"
#include "kernel/TableGrid.h"
#include "shell/State.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/NormVer.h"
#include "topics/linalg-stat/Regr.h"
#include "topics/linalg-stat/Verhulst.h"

namespace zw {
namespace {

class TermBoundTables : public ::testing::Test {
protected:
  void SetUp() override {
    resetShellState();
    kernelState().reset();
    kernelState().RegionalDecimalSeparator = u',';
    RegisterVerhulstTexts();
    RegisterRegrTexts();
  }
  void TearDown() override { kernelState().reset(); }
  const FixedWidthMeasurer font_;
};

TableNumber Typed(const char* text) {
  const std::optional<TableNumber> n = ReadTableNumber(QString::fromUtf8(text).toStdU16String());
  EXPECT_TRUE(n) << text;
  return n.value_or(TableNumber{});
}

// The first cell of each row (from row `first` of the lines on).
QStringList FirstCells(const QStringList& lines, int first, int column = 0) {
  QStringList cells;
  for (int i = first; i < lines.size(); ++i) cells << lines[i].split(u' ', Qt::SkipEmptyParts).value(column);
  return cells;
}

TEST_F(TermBoundTables, RowsAtTheirOwnX) {
  // The normal distribution's table ends before its end: −π … π by π/2
  // holds −π, −π/2, 0 and π/2.
  NormalRange range;
  range.from = Typed("-pi"), range.to = Typed("pi"), range.step = Typed("pi/2");
  const QStringList normal = NormalTableLines(QStringLiteral("0"), QStringLiteral("1"), 0, 1, range, 6, font_);
  EXPECT_EQ(FirstCells(normal, 4), QStringList({"-3,14159", "-1,5708", "0", "1,5708"}));

  // The regression's table holds its end, π.
  std::vector<TVec2> points{{1, 2}, {2, 4}, {3, 6}};
  RegrInput in;
  in.points = points;
  in.model = RegrLinear;
  const QStringList regr = RegrValueTable(FitRegression(in), Typed("0"), Typed("pi"), Typed("pi/4"), 6, "s");
  EXPECT_EQ(FirstCells(regr, 2), QStringList({"0", "0,78539816", "1,5707963", "2,3561945", "3,1415927"}));

  // The Verhulst model's from π to 2π by π/2.
  const VerhulstFit f = FitVerhulst({{0, 10}, {1, 18}, {2, 31}, {3, 50}, {4, 73}}, 200, 1);
  VerhulstTable t;
  t.from = Typed("pi"), t.to = Typed("2*pi"), t.step = Typed("pi/2"), t.day1 = u"kein Datum";
  const QStringList verhulst = VerhulstValueTable(
      f, t, [](std::chrono::year_month_day) { return QString(); }, font_, "s");
  EXPECT_EQ(FirstCells(verhulst, 6), QStringList({"3,1416", "4,7124", "6,2832"}));
}

using TermBoundF = boost::multiprecision::cpp_bin_float_50;

// The number a regression table's value cell (" + 1,35619", " – 5E-20")
// shows.
TermBoundF TermBoundParse(QString text) {
  text = text.trimmed();
  const bool negative = text.startsWith(QChar(0x2013));
  text = text.mid(1).trimmed().replace(u',', u'.');
  int exponent = 0;
  if (const qsizetype e = text.indexOf(u'E'); e >= 0) exponent = text.mid(e + 1).toInt(), text = text.left(e);
  const TermBoundF v = TermBoundF(text.toStdString()) * pow(TermBoundF(10), exponent);
  return negative ? TermBoundF(-v) : v;
}

// The regression's value at each row's x is the fitted model there, rounded
// at its sixth digit, and 0 exactly where the model is 0: y = 3x − 1
// at x = 1/3 (which no extended real is), 2x at −√2 + 7·(√2/7), x³ at 0;
// x − 1 just past 1 is not 0 (the extended real nearest to such an x is 1).
// The points lie on the model, so the coefficients a fit in floating point
// computes differ from it by their rounding only, far below a digit shown.
// A negative base keeps the power's sign rule: (−4)^0,5 = −2.
TEST_F(TermBoundTables, RegressionValuesAtTheRowsOwnX) {
  using F = TermBoundF;
  const F pi = boost::math::constants::pi<F>();
  const struct {
    const char* what;
    int model;
    std::vector<TVec2> points;
    const char *from, *to, *step;
    int rows;                      // the end row included
    std::function<F(int)> x;       // row i's x
    std::function<F(const F&)> y;  // the model
  } cases[] = {
      {"line by 1/3",
       RegrLinear,
       {{0, -1}, {1, 2}, {2, 5}},
       "0",
       "2",
       "1/3",
       7,
       [](int i) -> F { return F(i) / 3; },
       [](const F& x) -> F { return 3 * x - 1; }},
      {"line from 1E-25 past its zero",
       RegrLinear,
       {{0, -1}, {1, 0}, {2, 1}},
       "1+1E-25",
       "3",
       "1",
       2,
       [](int i) -> F { return 1 + i + pow(F(10), -25); },
       [](const F& x) -> F { return x - 1; }},
      {"line at sqrt(1 + 10^-39), 5E-40 past its zero",
       RegrLinear,
       {{0, -1}, {1, 0}, {2, 1}},
       "sqrt(1+10^-39)",
       "3",
       "1",
       2,
       [](int i) -> F { return sqrt(1 + pow(F(10), -39)) + i; },
       [](const F& x) -> F { return x - 1; }},
      {"line by pi/4",
       RegrLinear,
       {{0, -1}, {1, 2}, {2, 5}},
       "-pi",
       "pi",
       "pi/4",
       9,
       [pi](int i) -> F { return pi * (i - 4) / 4; },
       [](const F& x) -> F { return 3 * x - 1; }},
      {"origin by sqrt(2)/7",
       RegrOrigin,
       {{1, 2}, {2, 4}, {3, 6}},
       "-sqrt(2)",
       "sqrt(2)",
       "sqrt(2)/7",
       15,
       [](int i) -> F { return sqrt(F(2)) * (i - 7) / 7; },
       [](const F& x) -> F { return 2 * x; }},
      {"parabola by 1/7",
       RegrPolynomial,
       {{0, -1}, {1, 0}, {2, 3}, {3, 8}},
       "-1",
       "1",
       "1/7",
       15,
       [](int i) -> F { return F(i - 7) / 7; },
       [](const F& x) -> F { return x * x - 1; }},
      {"power through negative x by 1/3",
       RegrPower,
       {{1, 1}, {2, 8}, {4, 64}},
       "-2",
       "2",
       "1/3",
       13,
       [](int i) -> F { return F(i - 6) / 3; },
       [](const F& x) -> F { return x * x * x; }},
      {"root through negative x by 1/2",
       RegrPower,
       {{1, 1}, {4, 2}, {9, 3}},
       "-4",
       "4",
       "1/2",
       17,
       [](int i) -> F { return F(i - 8) / 2; },
       [](const F& x) -> F { return x < 0 ? F(-sqrt(-x)) : F(sqrt(x)); }},
      {"exponential by pi/2",
       RegrExponential,
       {{0, 1}, {1, 2}, {2, 4}},
       "0",
       "2*pi",
       "pi/2",
       5,
       [pi](int i) -> F { return pi * i / 2; },
       [](const F& x) -> F { return pow(F(2), x); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RegrInput in;
    in.points = c.points;
    in.model = c.model;
    in.degree = 2;
    const QStringList lines = RegrValueTable(FitRegression(in), Typed(c.from), Typed(c.to), Typed(c.step), 6, "s");
    ASSERT_EQ(lines.size(), 2 + c.rows) << lines.join(u'\n').toStdString();
    for (int i = 2; i < lines.size(); ++i) {
      SCOPED_TRACE(lines[i].toStdString());
      const F shown = TermBoundParse(lines[i].mid(16));
      const F y = c.y(c.x(i - 2));
      if (shown == 0) {
        EXPECT_LT(abs(y), F("1e-40"));
      } else {
        // Within half a unit of the sixth digit (the text drops trailing zeros).
        const F unit = pow(F(10), floor(log10(abs(shown))) - 5);
        EXPECT_LE(abs(shown - y), unit / 2 * (1 + F("1e-12")));
      }
    }
  }
}

// Where the model has no value, the row says so: y = 1/x at x = 0 (a
// pole, which an evaluation in extended reals gave as 0).
TEST_F(TermBoundTables, RegressionWithoutAValueAtAPole) {
  RegrInput in;
  in.points = {{1, 1}, {2, 0.5}, {4, 0.25}};
  in.model = RegrPower;
  const QStringList lines = RegrValueTable(FitRegression(in), Typed("-1"), Typed("1"), Typed("1/2"), 6, "s");
  ASSERT_EQ(lines.size(), 2 + 5);
  QStringList values;
  for (int i = 2; i < lines.size(); ++i) values << lines[i].mid(16).trimmed();
  EXPECT_EQ(values, QStringList({QString(QChar(0x2013)) + " 1", QString(QChar(0x2013)) + " 2", "---", "+ 2", "+ 1"}));
}

}  // namespace
}  // namespace zw
