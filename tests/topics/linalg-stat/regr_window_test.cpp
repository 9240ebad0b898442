// The regression window offscreen: fitting from the grid, refused cells and
// edits with their focus, the value table and its refused step, worksheets
// as the section "regr" and as CSV, the chart's curve and points, printing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <cstdint>
#include <random>
#include <boost/multiprecision/cpp_bin_float.hpp>

#include "kernel/KernelState.h"
#include "platform/ini/IniFile.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/topics/ChartFigures.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/linalg-stat/RegrWindow.h"
#include "tests/topics/linalg-stat/ExactOracle.h"
#include "tests/topics/linalg-stat/PolyOracle.h"

namespace zw {
namespace {

using namespace figures;

class RegrWindowTest : public TopicTestBase {
protected:
  std::unique_ptr<TFRegr> openWith(std::initializer_list<std::pair<const char*, const char*>> points, int model = 1) {
    auto w = openTopic<TFRegr>();
    int r = 1;
    for (const auto& [x, y] : points) {
      w->grid()->setCells(1, r, QString::fromUtf8(x));
      w->grid()->setCells(2, r, QString::fromUtf8(y));
      ++r;
    }
    w->modelButton(model)->setChecked(true);
    return w;
  }
};

TEST_F(RegrWindowTest, OkFitsAndShowsTheMemo) {
  auto w = openWith({{"1", "2"}, {"2", "4"}, {"", "99"}, {"3", "6"}});
  w->okButton(0)->click();
  finishRun(*w);
  EXPECT_EQ(w->currentPage(), 1);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  const QStringList memo = w->memoLines();
  ASSERT_GE(memo.size(), 8);
  EXPECT_EQ(memo[0], GetText(IRegr, 12));
  EXPECT_TRUE(memo[2].startsWith(QStringLiteral(" y = 2")));
  EXPECT_EQ(memo[4], QStringLiteral("3 ") + GetText(IRegr, 38) + QStringLiteral(" "));  // the row without x is skipped

  // A slope of 1E-20 shows as such, not as 0.
  auto tiny = openWith({{"1E5", "1,00002E-15"}, {"2E5", "2,00002E-15"}, {"3E5", "3,00002E-15"}});
  tiny->okButton(0)->click();
  finishRun(*tiny);
  EXPECT_EQ(tiny->memoLines()[2], QStringLiteral(" y = 1E-20\u00B7x  + 2E-20"));
  // y = 1E-16·x² keeps its term, and r² = 1.
  auto square = openTopic<TFRegr>();
  for (int i = 1; i <= 10; ++i) {
    square->grid()->setCells(1, i, QString::number(i));
    square->grid()->setCells(2, i, QString::number(i * i) + QStringLiteral("E-16"));
  }
  square->modelButton(RegrPolynomial)->setChecked(true);
  square->degreeSpin()->setValue(2);
  square->okButton(0)->click();
  finishRun(*square);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  const QStringList lines = square->memoLines();
  EXPECT_EQ(lines[2], QStringLiteral(" y =  + 1E-16\u00B7x\u00B2"));
  EXPECT_EQ(lines[3], QString());
  EXPECT_TRUE(lines[5].endsWith(QStringLiteral("= 1"))) << lines[5].toStdString();
}

// Exact data give their exact fit in the window: the memo's formula lines
// are the oracle's coefficients rounded half up at eight digits, r² = 1
// and the deviation 0 where the data lie on the curve.
// Cells typed as terms reach the fit with their bounds: y = π + 10⁻¹⁵·x
// shows the slope's certain digit, where the values as read give
// 9,9995966E-16; x far from 0 typed as terms show eight digits.
TEST_F(RegrWindowTest, TermsInTheGridFitFromTheirBounds) {
  auto w = openWith({{"0", "pi"}, {"1", "pi+1E-15"}, {"2", "pi+2E-15"}});
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  EXPECT_EQ(w->memoLines()[2], QStringLiteral(" y = 1E-15\u00B7x  + 3,1415927"));
  // A stretch typed as a term counts with its bound too: y stretched by π.
  auto stretched = openWith({{"1", "1"}, {"2", "2"}, {"3", "3"}}, RegrOrigin);
  stretched->shiftEdit(3)->setText(QStringLiteral("pi"));
  stretched->okButton(0)->click();
  finishRun(*stretched);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  EXPECT_EQ(stretched->memoLines()[2], QStringLiteral(" y = 3,1415927\u00B7x"));
  // The terms themselves reach the fit: x typed as 9E14 + k·π, known to
  // about 10⁻⁴ as read, give all eight digits of the slope −1/π.
  auto far = openWith({{"9E14+pi", "-1"}, {"9E14+2*pi", "-2"}, {"9E14+3*pi", "-3"}});
  far->okButton(0)->click();
  finishRun(*far);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  EXPECT_TRUE(far->memoLines()[2].startsWith(QStringLiteral(" y = -0,31830989\u00B7x"))) << far->memoLines()[2].toStdString();
}

TEST_F(RegrWindowTest, ExactDataShowTheirExactFit) {
  namespace o = oracle;
  struct Row {
    const char* name;
    std::vector<o::Q> coefficients;  // in powers of x
    std::vector<std::string> x;
    int model, degree;
  };
  std::vector<std::string> near1000, near10000;
  for (int i = 0; i <= 10; ++i) near1000.push_back(std::to_string(1000 + i)), near10000.push_back(std::to_string(10000 + i));
  const Row rows[] = {
      {"a cubic at x = 1000", {7, 2, -3000, 1}, near1000, RegrPolynomial, 3},
      {"a cubic at x = 10⁴", {7, 2, -30000, 1}, near10000, RegrPolynomial, 3},
      {"a tiny slope", {0, o::Dec("6E-9")}, {"0", "1", "2"}, RegrLinear, 3},
      {"a tiny slope through the origin", {0, o::Dec("6E-9")}, {"0", "1", "2"}, RegrOrigin, 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    errors_.clear();
    auto w = openTopic<TFRegr>();
    for (std::size_t i = 0; i < row.x.size(); ++i) {
      const o::Q x = o::Dec(row.x[i]);
      o::Q y = 0;
      for (std::size_t k = row.coefficients.size(); k-- > 0;) y = y * x + row.coefficients[k];
      w->grid()->setCells(1, int(i) + 1, QString::fromStdString(row.x[i]));
      w->grid()->setCells(2, int(i) + 1, QString::fromStdString(o::Real(y, 40)));
    }
    w->modelButton(row.model)->setChecked(true);
    w->degreeSpin()->setValue(row.degree);
    w->okButton(0)->click();
    finishRun(*w);
    ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
    const QStringList memo = w->memoLines();
    QStringList expected;
    if (row.model == RegrPolynomial) {
      static const char* const sup[] = {"", "", "\u00B2", "\u00B3"};
      for (std::size_t j = 0; j < row.coefficients.size(); ++j) {
        const std::string term =
            o::Term(row.coefficients[j], 8) + (j == 0 ? "" : std::string("\u00B7x") + sup[j]);
        expected << QString::fromStdString((j == 0 ? " y = " : "      ") + term);
      }
    } else {
      const o::Q m = row.coefficients[1];
      expected << QString::fromStdString(" y = " + o::Real(m, 8) + "\u00B7x" +
                                         (row.model == RegrOrigin ? "" : " " + o::Term(0, 8)));
    }
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(memo[2 + i], expected[i]);
    const int r2 = int(memo.indexOf(QRegularExpression(QStringLiteral("^Bestimmtheitsma.*"))));
    ASSERT_GT(r2, 0);
    EXPECT_TRUE(memo[r2].endsWith(QStringLiteral("= 1"))) << memo[r2].toStdString();
    EXPECT_TRUE(memo[r2 + 2].endsWith(QStringLiteral("= 0"))) << memo[r2 + 2].toStdString();
  }
}

// The models fitted on logarithms through the window: far from 0 the
// formula is written about a round origin near the data (about 0 the
// exponential's a = e^(−6,9E7) lies beyond every number and read 0, and the
// chart drew a flat line under the points); data exactly on the model give
// r² = 1 and the deviation 0, not rounding noise (4,6566129E-10). Every
// number is the 50-digit oracle's at eight digits, and the chart's curve
// passes through the fitted values at the data.
TEST_F(RegrWindowTest, LogarithmicModelsFarFromZeroAndOnTheirCurve) {
  namespace o = oracle;
  using F50 = boost::multiprecision::cpp_bin_float_50;
  struct Row {
    const char* name;
    int model;
    std::vector<std::pair<std::string, std::string>> points;
    std::string x0;  // the origin the formula is written about; "" for 0
    bool onTheCurve;
  };
  const auto points = [](long long offset, int count, auto y) {
    std::vector<std::pair<std::string, std::string>> p;
    for (int k = 0; k < count; ++k) p.push_back({std::to_string(offset + k), y(k)});
    return p;
  };
  const Row rows[] = {
      {"2^k at 10^8 + k", RegrExponential, points(100000000, 6, [](int k) { return std::to_string(1 << k); }),
       "100000000", true},
      {"3·2^x near 0", RegrExponential, points(0, 11, [](int k) { return std::to_string(3 << k); }), "", true},
      {"2^k at 10^8 + k, as a power", RegrPower,
       points(100000000, 6, [](int k) { return std::to_string(1 << k); }), "100000000", false},
      {"x³ near 0", RegrPower, points(1, 8, [](int k) { return std::to_string((k + 1) * (k + 1) * (k + 1)); }), "",
       true},
      {"k at 10^8 + k, as a logarithm", RegrLogarithmic,
       points(100000000, 6, [](int k) { return std::to_string(k); }), "100000000", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    errors_.clear();
    auto w = openTopic<TFRegr>();
    std::vector<F50> X, Y;
    const bool lnX = row.model != RegrExponential, lnY = row.model != RegrLogarithmic;
    for (std::size_t i = 0; i < row.points.size(); ++i) {
      w->grid()->setCells(1, int(i) + 1, QString::fromStdString(row.points[i].first));
      w->grid()->setCells(2, int(i) + 1, QString::fromStdString(row.points[i].second));
      const F50 x(row.points[i].first), y(row.points[i].second);
      X.push_back(lnX ? F50(log(x)) : x);
      Y.push_back(lnY ? F50(log(y)) : y);
    }
    w->modelButton(row.model)->setChecked(true);
    w->okButton(0)->click();
    finishRun(*w);
    ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
    // The oracle: the line of Y on X about the origin, in 50 digits.
    const F50 x0 = row.x0.empty() ? F50(row.model == RegrExponential ? 0 : 1) : F50(row.x0);
    const F50 origin = lnX ? F50(log(x0)) : x0;
    const std::size_t n = X.size();
    F50 mx = 0, my = 0;
    for (std::size_t i = 0; i < n; ++i) mx += X[i] / n, my += Y[i] / n;
    F50 sxx = 0, sxy = 0, syy = 0;
    for (std::size_t i = 0; i < n; ++i)
      sxx += (X[i] - mx) * (X[i] - mx), sxy += (X[i] - mx) * (Y[i] - my), syy += (Y[i] - my) * (Y[i] - my);
    const F50 r1 = sxy / sxx, r0 = my - r1 * (mx - origin);
    const auto real = [](const F50& v) { return o::Real(o::Exactly(v), 8); };
    const auto term = [](const F50& v) { return o::Term(o::Exactly(v), 8); };
    const std::string dot = "\u00B7";
    const std::string x = row.x0.empty() ? "x" : "(x \u2013 " + row.x0 + ")";
    const std::string ratio = row.x0.empty() ? "x" : "(x/" + row.x0 + ")";
    std::vector<std::string> formula;
    switch (row.model) {
      case RegrExponential:
        formula = {" y = " + real(exp(r0)) + dot + real(exp(r1)) + "^" + x,
                   "    = " + real(exp(r0)) + dot + "e^(" + real(r1) + dot + x + ")"};
        break;
      case RegrPower: formula = {" y = " + real(exp(r0)) + dot + ratio + "^" + real(r1)}; break;
      default: formula = {" y = " + real(r0) + term(r1) + dot + "ln" + (row.x0.empty() ? "(x)" : ratio)}; break;
    }
    const QStringList memo = w->memoLines();
    for (std::size_t i = 0; i < formula.size(); ++i) EXPECT_EQ(memo[2 + int(i)].toStdString(), formula[i]);
    const int r2 = int(memo.indexOf(QRegularExpression(QStringLiteral("^Bestimmtheitsma.*"))));
    ASSERT_GT(r2, 0);
    if (row.onTheCurve) {
      EXPECT_TRUE(memo[r2].endsWith(QStringLiteral("= 1"))) << memo[r2].toStdString();
      EXPECT_TRUE(memo[r2 + 2].endsWith(QStringLiteral("= 0"))) << memo[r2 + 2].toStdString();
    } else {
      const F50 sse = syy - sxy * sxy / sxx;
      EXPECT_EQ(memo[r2].section(QStringLiteral("= "), -1).toStdString(), real(sxy * sxy / (sxx * syy)));
      EXPECT_EQ(memo[r2 + 2].section(QStringLiteral("= "), -1).toStdString(), real(sqrt(sse / (n - 2))));
    }
    // The picture: every point, and far from 0 the fitted curve through its
    // values at the data, within a thousandth of the y range (pixel columns
    // are joined by lines; near 0 the equal scales make a pixel wider than
    // the data's steps).
    w->okButton(1)->click();
    finishRun(*w);
    ASSERT_EQ(w->currentPage(), 2);
    const TVIrada& chart = w->chartPage().chart();
    const double yRange = chart.Layers().Y(1).RangeHigh() - chart.Layers().Y(1).RangeLow();
    for (std::size_t i = 0; i < n; ++i) {
      const F50 fitted = r0 + r1 * (X[i] - origin);
      const double y = (lnY ? F50(exp(fitted)) : fitted).convert_to<double>();
      const double xi = std::stod(row.points[i].first);
      EXPECT_TRUE(Draws(chart, {Mark{xi, std::stod(row.points[i].second)}}));
      if (!row.x0.empty()) {
        EXPECT_TRUE(PassesThrough(chart, xi, y, 1e-3 * yRange)) << row.points[i].first;
      }
    }
  }
}

// Degree 20 over 1,000 points whose x have fifteen decimals, typed into the
// grid: past the exact budget, refined; every term, r², r and the
// deviation are the 100-digit oracle's at eight digits (the float fit
// showed two wrong eighth digits).
TEST_F(RegrWindowTest, DegreeTwentyPastTheExactBudgetShowsOnlyCertainDigits) {
  namespace o = oracle;
  using F100 = boost::multiprecision::cpp_bin_float_100;
  std::mt19937_64 gen(95);
  auto w = openTopic<TFRegr>();
  std::vector<std::pair<F100, F100>> exact;
  for (int i = 0; i < 1000; ++i) {
    std::string decimals = std::to_string(gen() % 1000000000000000ULL);
    decimals.insert(0, 15 - decimals.size(), '0');
    const std::string x = std::to_string(gen() % 1000) + "." + decimals;
    const std::string y = std::to_string(std::int64_t(gen() % 2000001) - 1000000) + ".5";
    w->grid()->setCells(1, i + 1, QString::fromStdString(x));
    w->grid()->setCells(2, i + 1, QString::fromStdString(y));
    exact.push_back({F100(x), F100(y)});
  }
  w->modelButton(RegrPolynomial)->setChecked(true);
  w->degreeSpin()->setValue(20);
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  EXPECT_FALSE(w->fit().exact);
  const std::vector<F100> a = o::PolynomialIn(exact, 20);
  QStringList expected;
  for (int j = 0; j <= 20; ++j)
    expected << QString::fromStdString((j == 0 ? " y = " : "      ") + o::Term(o::Exactly(a[std::size_t(j)]), 8) +
                                       o::PowerOfX(j));
  const QStringList memo = w->memoLines();
  EXPECT_EQ(memo.mid(2, 21), expected);
  const auto [sst, sse] = o::SumsOfSquares(exact, a);
  const F100 r2 = 1 - sse / sst;
  const int row = int(memo.indexOf(QRegularExpression(QStringLiteral("^Bestimmtheitsma.*"))));
  ASSERT_GT(row, 0);
  EXPECT_EQ(memo[row].section(QStringLiteral("= "), -1).toStdString(), o::Real(o::Exactly(r2), 8));
  EXPECT_EQ(memo[row + 1].section(QStringLiteral("= "), -1).toStdString(), o::Real(o::Exactly(F100(sqrt(r2))), 8));
  EXPECT_EQ(memo[row + 2].section(QStringLiteral("= "), -1).toStdString(),
            o::Real(o::Exactly(F100(sqrt(sse / (exact.size() - 21)))), 8));
}

// Worked examples whose memos were right before the line and the
// polynomial were computed exactly keep them byte for byte: the shipped
// demonstration with its model and with the others, and a parabola with
// noise fitted by degrees 2 and 4 and by a line.
TEST_F(RegrWindowTest, WorkedExamplesKeepTheirMemos) {
  const std::pair<const char*, std::vector<std::u16string>> expected[] = {
      {"regr demo", {
          u"Geometrische Regression",
          u"",
          u" y = 2,0492053\u00B7x^1,9708455",
          u"",
          u"6 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,99974524",
          u"Korrelationskoeff.\u2009      = 0,99987261",
          u"Standardabweichung = 0,023308317",
          u"",
          u"Umkehrfunktion",
          u" y = 0,69486853 x^0,50739644",
      }},
      {"regr demo origin", {
          u"Ursprungsgerade",
          u"",
          u" y = 9,5516484\u00B7x",
          u"",
          u"6 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,93854592",
          u"Korrelationskoeff.\u2009      = 0,9687858",
          u"Standardabweichung = 11,657801",
          u"",
          u"Umkehrfunktion",
          u" y = 0,10469397\u00B7x",
      }},
      {"regr demo linear", {
          u"Lineare Regression",
          u"",
          u" y = 13,808571\u00B7x  \u2013 18,446667",
          u"",
          u"6 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,9567103",
          u"Korrelationskoeff.\u2009      = 0,97811569",
          u"Standardabweichung = 6,1438393",
          u"",
          u"Umkehrfunktion",
          u" y = 0,072418788\u00B7x  + 1,3358852",
      }},
      {"regr demo exponential", {
          u"Exponentielle Regression",
          u"",
          u" y = 1,6584196\u00B71,969766^x",
          u"    = 1,6584196\u00B7e^(0,67791474\u00B7x)",
          u"",
          u"6 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,94284976",
          u"Korrelationskoeff.\u2009      = 0,97100451",
          u"Standardabweichung = 0,34910164",
          u"",
          u"Umkehrfunktion",
          u" y = -0,74620754 + 1,4751118\u00B7ln(x)",
      }},
      {"regr demo logarithmic", {
          u"Logarithmische Regression",
          u"",
          u" y = -9,2776675 + 35,713183\u00B7ln(x)",
          u"",
          u"6 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,80284537",
          u"Korrelationskoeff.\u2009      = 0,89601639",
          u"Standardabweichung = 13,11146",
          u"",
          u"Umkehrfunktion",
          u" y = e^(0,25978271 + 0,028000864\u00B7x)",
      }},
      {"regr demo polynomial", {
          u"Polynom-Regression",
          u"",
          u" y =  + 0,3200000",
          u"       \u2013 0,26642857\u00B7x",
          u"       + 2,0107143\u00B7x\u00B2",
          u"",
          u"6 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,99998583",
          u"Korrelationskoeff.\u2009      = 0,99999291",
          u"Standardabweichung = 0,12835961",
      }},
      {"regr quadratic 2", {
          u"Polynom-Regression",
          u"",
          u" y =  + 1,0642857",
          u"       \u2013 1,4869048\u00B7x",
          u"       + 1,2845238\u00B7x\u00B2",
          u"",
          u"7 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,9997028",
          u"Korrelationskoeff.\u2009      = 0,99985139",
          u"Standardabweichung = 0,11286317",
      }},
      {"regr quadratic 4", {
          u"Polynom-Regression",
          u"",
          u" y =  + 1,1231602",
          u"       \u2013 1,6001804\u00B7x",
          u"       + 1,2674242\u00B7x\u00B2",
          u"       + 0,029292929\u00B7x\u00B3",
          u"       \u2013 0,0045454545\u00B7x\u2074",
          u"",
          u"7 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,99991288",
          u"Korrelationskoeff.\u2009      = 0,99995644",
          u"Standardabweichung = 0,086414886",
      }},
      {"regr quadratic linear", {
          u"Lineare Regression",
          u"",
          u" y = 1,0821429\u00B7x  + 4,9178571",
          u"",
          u"7 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,191256",
          u"Korrelationskoeff.\u2009      = 0,43732825",
          u"Standardabweichung = 5,2659486",
          u"",
          u"Umkehrfunktion",
          u" y = 0,92409241\u00B7x  \u2013 4,5445545",
      }},
  };
  std::vector<std::unique_ptr<TFRegr>> windows;
  for (int model : {-1, int(RegrOrigin), int(RegrLinear), int(RegrExponential), int(RegrLogarithmic), int(RegrPolynomial)}) {
    windows.push_back(openTopic<TFRegr>());
    deliverCommand(windows.back().get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT"));
    if (model >= 0) windows.back()->modelButton(model)->setChecked(true);
  }
  for (const auto& [model, degree] : {std::pair{int(RegrPolynomial), 2}, {int(RegrPolynomial), 4}, {int(RegrLinear), 2}}) {
    windows.push_back(openWith({{"-2", "9,1"}, {"-1", "3,9"}, {"0", "1,2"}, {"1", "0,8"}, {"2", "3,1"}, {"3", "8,2"}, {"4", "15,7"}},
                               model));
    windows.back()->degreeSpin()->setValue(degree);
  }
  for (std::size_t i = 0; i < windows.size(); ++i) {
    SCOPED_TRACE(expected[i].first);
    windows[i]->okButton(0)->click();
    finishRun(*windows[i]);
    QStringList want;
    for (const std::u16string& l : expected[i].second) want << QString::fromStdU16String(l);
    EXPECT_EQ(windows[i]->memoLines().join(u'\n').toStdString(), want.join(u'\n').toStdString());
  }
}

// The text of a cell as a trace shows it: control characters written out,
// so that "1\x01" is not taken for "1".
std::string Visible(const QString& text) {
  QString out;
  for (QChar c : text.left(20))
    out += c < u' ' ? QStringLiteral("\\x%1").arg(int(c.unicode()), 2, 16, QChar(u'0')) : QString(c);
  return out.toStdString();
}

TEST_F(RegrWindowTest, RefusalsAndTheirFocus) {
  struct Case {
    std::vector<std::pair<QString, QString>> points;
    QString dx;
    int message;
    int focusCol, focusRow;  // 0: the dx edit
  } cases[] = {
      {{{"1", "2"}, {"2", "4"}}, "", 3, 1, 1},
      {{{"1", "2"}, {"abc", "4"}, {"3", "abc"}, {"4", "5"}}, "", 22, 1, 2},  // the first refused cell
      {{{"1", "2"}, {"1e99999", "4"}, {"3", "5"}}, "", 22, 1, 2},
      {{{"1", "2"}, {"2", "4"}, {"3", "6"}}, "abc", 22, 0, 0},
      {{{"2", "1"}, {"2", "2"}, {"2", "3"}}, "", 21, 1, 1},  // all x equal
      {{{QString(10000, u'9'), "1"}, {"2", "2"}, {"3", "3"}}, "", 22, 1, 1},
      // A control character inside a number; at either end it counts as a
      // blank, as in every number field.
      {{{"1\x01" "5", "1"}, {"2", "2"}, {"3", "3"}}, "", 22, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Visible(c.points[0].first) + " " + Visible(c.points[1].first) + " dx " + Visible(c.dx));
    errors_.clear();
    auto w = openTopic<TFRegr>();
    int r = 1;
    for (const auto& [x, y] : c.points) {
      w->grid()->setCells(1, r, x);
      w->grid()->setCells(2, r, y);
      ++r;
    }
    w->shiftEdit(0)->setText(c.dx);
    w->okButton(0)->click();
    finishRun(*w);
    QApplication::processEvents();
    EXPECT_EQ(w->currentPage(), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], GetMessageText(c.message));
    if (c.focusCol == 0) {
      EXPECT_EQ(QApplication::focusWidget(), w->shiftEdit(0));
    } else {
      EXPECT_EQ(w->grid()->Col(), c.focusCol);
      EXPECT_EQ(w->grid()->Row(), c.focusRow);
    }
    EXPECT_EQ(w->grid()->Cells(1, 1), c.points[0].first);  // nothing typed is lost
  }
}

TEST_F(RegrWindowTest, ValueTableUsesTheLastFitAndRefusesABadStep) {
  auto w = openWith({{"0", "1"}, {"5", "11"}, {"10", "21"}});
  w->okButton(0)->click();
  finishRun(*w);
  w->okButton(1)->click();
  finishRun(*w);
  w->okButton(2)->click();
  finishRun(*w);
  ASSERT_EQ(w->currentPage(), 3);
  // x1 = −1, x2 = 11: the step is 0.1.
  EXPECT_EQ(w->tableEdit(0)->text(), QStringLiteral("-1"));
  EXPECT_EQ(w->tableEdit(2)->text(), QStringLiteral("0,1"));
  finishRun(*w);
  const QStringList t = w->table()->toPlainText().split(u'\n');
  EXPECT_EQ(t.size(), 2 + 121);
  // A new model chosen without a fit changes nothing in the table.
  w->modelButton(RegrOrigin)->setChecked(true);
  w->tableEdit(2)->setText(QStringLiteral("1"));
  w->digitsSpin()->setValue(4);
  finishRun(*w);
  const QStringList t2 = w->table()->toPlainText().split(u'\n');
  ASSERT_EQ(t2.size(), 2 + 13);
  EXPECT_TRUE(t2[3].contains(QStringLiteral("+ 1 "))) << t2[3].toStdString();  // x = 0, y = 2x + 1
  for (const QString& step : {QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("1e-12"), QStringLiteral("x")}) {
    errors_.clear();
    w->tableEdit(2)->setText(step);
    w->digitsSpin()->setValue(w->digitsSpin()->value() == 4 ? 5 : 4);
    QApplication::processEvents();
    EXPECT_EQ(w->currentPage(), 3) << step.toStdString();
    ASSERT_EQ(errors_.size(), 1u) << step.toStdString();
    EXPECT_EQ(errors_[0], GetMessageText(22));
  }
}

TEST_F(RegrWindowTest, ALongTableIsWrittenAndPrintedOnTheStepperAndEscStopsBoth) {
  auto w = openWith({{"0", "1"}, {"5", "11"}, {"10", "21"}});
  w->okButton(0)->click();
  finishRun(*w);
  w->okButton(1)->click();
  finishRun(*w);
  w->okButton(2)->click();
  finishRun(*w);
  ASSERT_EQ(w->currentPage(), 3);
  finishRun(*w);
  // −1 .. 11 in steps of 0.02: 601 rows, several steps of the run.
  w->tableEdit(2)->setText(QStringLiteral("0,02"));
  w->digitsSpin()->setValue(5);
  ASSERT_TRUE(w->longRun().running());
  EXPECT_EQ(w->table()->toPlainText().split(u'\n').size(), 2);  // the head alone before the first slice
  w->escButton(3)->click();
  EXPECT_FALSE(w->longRun().running());
  EXPECT_EQ(w->table()->toPlainText().split(u'\n').size(), 2);
  EXPECT_EQ(w->currentPage(), 3);
  w->digitsSpin()->setValue(6);
  finishRun(*w);
  const QStringList t = w->table()->toPlainText().split(u'\n');
  ASSERT_EQ(t.size(), 2 + RegrTableRows(-1, 11, 0.02L, "s"));
  EXPECT_TRUE(t.last().trimmed().startsWith(QStringLiteral("11 "))) << t.last().toStdString();

  // The printout waits for its table; ESC drops it, file and all. Printed
  // to the end: every row, in order.
  EXPECT_EQ(printStoppedThenWhole(*w, QStringLiteral("long.pdf"), t.mid(2)), simplified(t.mid(2)));
  EXPECT_TRUE(errors_.empty());
}

TEST_F(RegrWindowTest, SectionAndCsvRoundTrip) {
  auto w = openWith({{"1", "2"}, {"2,5", "4"}, {"3", "6"}}, RegrPolynomial);
  w->grid()->setCells(1, 7, QStringLiteral("9"));
  w->grid()->setCells(2, 7, QStringLiteral("1.5"));
  w->shiftEdit(0)->setText(QStringLiteral("1"));
  w->shiftEdit(3)->setText(QStringLiteral("2"));
  w->degreeSpin()->setValue(4);
  w->digitsSpin()->setValue(8);
  const QString dat = file(QStringLiteral("r.dat"));
  deliverCommand(w.get(), WM_SAVEWORKSHEET, dat);
  const IniFile ini(dat);
  EXPECT_EQ(ini.readString(QStringLiteral("regr"), QStringLiteral("typ")), QStringLiteral("5"));
  EXPECT_EQ(ini.readString(QStringLiteral("regr"), QStringLiteral("x7")), QStringLiteral("9"));
  EXPECT_FALSE(ini.hasKey(QStringLiteral("regr"), QStringLiteral("x4")));
  EXPECT_FALSE(ini.hasKey(QStringLiteral("regr"), QStringLiteral("dy")));
  auto other = openTopic<TFRegr>();
  deliverCommand(other.get(), WM_LOADWORKSHEET, dat);
  EXPECT_TRUE(other->modelButton(RegrPolynomial)->isChecked());
  EXPECT_EQ(other->grid()->Cells(1, 2), QStringLiteral("2,5"));
  EXPECT_EQ(other->grid()->Cells(2, 7), QStringLiteral("1.5"));
  EXPECT_EQ(other->shiftEdit(0)->text(), QStringLiteral("1"));
  EXPECT_EQ(other->shiftEdit(3)->text(), QStringLiteral("2"));
  EXPECT_EQ(other->degreeSpin()->value(), 4);
  EXPECT_EQ(other->digitsSpin()->value(), 8);
  // The other shift and stretch and the chart's lists come back as well.
  w->shiftEdit(1)->setText(QStringLiteral("-3"));
  w->shiftEdit(2)->setText(QStringLiteral("0,5"));
  w->chartPage().colorList() = QStringLiteral("4,5,6");
  w->chartPage().widthList() = QStringLiteral("2,3,1");
  deliverCommand(w.get(), WM_SAVEWORKSHEET, dat);
  EXPECT_EQ(IniFile(dat).readString(QStringLiteral("regr"), QStringLiteral("LineColor")), QStringLiteral("4,5,6"));
  deliverCommand(other.get(), WM_LOADWORKSHEET, dat);
  EXPECT_EQ(other->shiftEdit(1)->text(), QStringLiteral("-3"));
  EXPECT_EQ(other->shiftEdit(2)->text(), QStringLiteral("0,5"));
  EXPECT_EQ(other->chartPage().colorList(), QStringLiteral("4,5,6"));
  EXPECT_EQ(other->chartPage().widthList(), QStringLiteral("2,3,1"));

  shellState().CsvSeparator = QStringLiteral(";");
  shellState().CsvDecimal = QStringLiteral(",");
  const QString csv = file(QStringLiteral("r.CSV"));
  deliverCommand(w.get(), WM_SAVEWORKSHEET, csv);
  QFile f(csv);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("1;2\r\n2,5;4\r\n3;6\r\n9;1,5\r\n"));
  // Loading the CSV into a grid with more points leaves the rows it does not reach.
  auto third = openWith({{"1", "1"}, {"1", "1"}, {"1", "1"}, {"1", "1"}, {"1", "1"}, {"1", "1"}, {"7", "7"}});
  third->grid()->setCells(1, 10, QStringLiteral("10"));
  deliverCommand(third.get(), WM_LOADWORKSHEET, csv);
  EXPECT_EQ(third->grid()->Cells(2, 4), QStringLiteral("1,5"));
  EXPECT_EQ(third->grid()->Cells(1, 10), QStringLiteral("10"));
  // A missing CSV file: the message, the grid unchanged.
  errors_.clear();
  deliverCommand(third.get(), WM_LOADWORKSHEET, file(QStringLiteral("none.csv")));
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(third->grid()->Cells(1, 10), QStringLiteral("10"));
}

// Save as "pts.CSV" through the main window's command writes the CSV file
// under that name (not "pts.dat"), and Load brings the points back; a name
// with any other extension still becomes a worksheet ".dat".
TEST_F(RegrWindowTest, SaveAsCsvThroughTheCommandLoadsBack) {
  shellState().CsvSeparator = QStringLiteral(";");
  shellState().CsvDecimal = QStringLiteral(",");
  auto w = openWith({{"1", "2"}, {"2.5", "4"}, {"3", "-6,25"}});
  QString chosen = file(QStringLiteral("pts.CSV"));
  commandUi().saveFile = [&chosen](QWidget*, const QString&, const QString&) { return chosen; };
  commandUi().openFile = [&chosen](QWidget*, const QString&, const QString&) { return chosen; };
  CmdSave(w.get(), nullptr);
  EXPECT_FALSE(QFile::exists(file(QStringLiteral("pts.dat"))));
  QFile f(chosen);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("1;2\r\n2,5;4\r\n3;-6,25\r\n"));
  auto other = openTopic<TFRegr>();
  CmdLoad(other.get(), nullptr);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  const QStringList cells{"1", "2", "2,5", "4", "3", "-6,25"};
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(other->grid()->Cells(1, r), cells[2 * r - 2]) << r;
    EXPECT_EQ(other->grid()->Cells(2, r), cells[2 * r - 1]) << r;
  }
  other->okButton(0)->click();
  finishRun(*other);
  EXPECT_EQ(other->memoLines()[4], QStringLiteral("3 ") + GetText(IRegr, 38) + QStringLiteral(" "));
  // Another extension: the section "regr" in the ".dat" file.
  chosen = file(QStringLiteral("pts.txt"));
  CmdSave(w.get(), nullptr);
  EXPECT_FALSE(QFile::exists(chosen));
  EXPECT_EQ(IniFile(file(QStringLiteral("pts.dat"))).readString(QStringLiteral("regr"), QStringLiteral("x2")),
            QStringLiteral("2.5"));
}

TEST_F(RegrWindowTest, GridExportWritesTheFilledRowsWithSemicolons) {
  auto w = openWith({{" 1.5 ", "2"}, {"", "7"}, {"3", ""}, {"4", "5,5"}});
  shellState().CsvSeparator = QStringLiteral(",");
  shellState().CsvDecimal = QStringLiteral(",");
  auto* menu = w->grid()->findChild<GridMenu*>();
  ASSERT_NE(menu, nullptr);
  const QString out = file(QStringLiteral("points"));
  commandUi().saveFile = [out](QWidget*, const QString&, const QString&) { return out; };
  menu->exportCsv();
  QFile f(out + QStringLiteral(".csv"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Only rows with both texts, trimmed, always ";", decimals as typed.
  EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("1.5;2\r\n4;5,5\r\n"));
}

TEST_F(RegrWindowTest, ChartDrawsThePoints) {
  auto w = openWith({{"1", "2"}, {"2", "4"}, {"3", "6"}});
  w->okButton(0)->click();
  finishRun(*w);
  w->okButton(1)->click();
  finishRun(*w);
  ASSERT_EQ(w->currentPage(), 2);
  const TVIrada& chart = w->chartPage().chart();
  EXPECT_TRUE(Draws(chart, {Mark{1, 2}}));
  EXPECT_TRUE(Draws(chart, {Mark{3, 6}}));
}

// The chart as it first shows holds every point, whatever the window's
// shape: the scales made equal widen one range, never narrow the other
// past the first or the last point (five points x = 10 … 50 on a power
// curve showed x 14 … 46 in a wide window), and each point's mark lies
// inside the frame, not on it (points at y = 30 and 350 showed y from 30
// to 350 exactly, their marks cut in half). The chart follows the window:
// a narrow one shows all of it.
TEST_F(RegrWindowTest, TheFirstChartHoldsEveryPointAtEveryShape) {
  using Points = std::vector<std::pair<double, double>>;
  const struct Data {
    const char* name;
    Points points;
    int model;
  } sets[] = {
      {"power", {{10, 20}, {20, 57}, {30, 104}, {40, 160}, {50, 224}}, RegrPower},
      {"linear", {{1, 30}, {2, 110}, {3, 190}, {4, 270}, {5, 350}}, RegrLinear},
  };
  for (const Data& d : sets)
    for (const QSize shape : {QSize(1100, 450), QSize(520, 760), QSize(700, 520), QSize(420, 560)}) {
      SCOPED_TRACE(QStringLiteral("%1 %2 x %3").arg(QLatin1String(d.name)).arg(shape.width()).arg(shape.height()).toStdString());
      auto w = openTopic<TFRegr>();
      int row = 1;
      for (const auto& [x, y] : d.points) {
        w->grid()->setCells(1, row, QString::number(x));
        w->grid()->setCells(2, row++, QString::number(y));
      }
      w->modelButton(d.model)->setChecked(true);
      w->resize(shape);
      QApplication::processEvents();
      w->okButton(0)->click();
      finishRun(*w);
      w->okButton(1)->click();
      finishRun(*w);
      ASSERT_EQ(w->currentPage(), 2);
      const TVIrada& chart = w->chartPage().chart();
      const TChartLayers& layers = chart.Layers();
      EXPECT_LE(chart.mapTo(w.get(), QPoint(chart.width(), chart.height())).x(), w->width());
      EXPECT_LE(chart.mapTo(w.get(), QPoint(chart.width(), chart.height())).y(), w->height());
      for (const auto& [x, y] : d.points) {
        EXPECT_LT(layers.X(1).RangeLow(), x);
        EXPECT_GT(layers.X(1).RangeHigh(), x);
        EXPECT_LT(layers.Y(1).RangeLow(), y);
        EXPECT_GT(layers.Y(1).RangeHigh(), y);
        // The mark (a circle of 3 pixels' radius) whole inside the frame.
        EXPECT_TRUE(MarkInside(chart, Mark{x, y}, 4)) << x;
      }
      // One unit as long on both axes.
      const double xPerPixel = (layers.X(1).RangeHigh() - layers.X(1).RangeLow()) / (layers.xR() - layers.xL());
      const double yPerPixel = (layers.Y(1).RangeHigh() - layers.Y(1).RangeLow()) / (layers.yB() - layers.yT());
      EXPECT_NEAR(xPerPixel / yPerPixel, 1.0, 0.02);
    }
}

TEST_F(RegrWindowTest, PrintoutHoldsMemoChartAndTable) {
  auto w = openWith({{"1", "2"}, {"2", "4"}, {"3", "6"}});
  w->okButton(0)->click();
  finishRun(*w);
  const QString pdf = printToPdf(QStringLiteral("regr.pdf"));
  deliverCommand(w.get(), WM_PRINTWORKSHEET);
  // The table, though its page was never opened, is computed as it prints.
  finishRun(*w);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(GetText(IRegr, 12).trimmed())) << text.toStdString();
  EXPECT_TRUE(PrintedLines(text).contains(QStringLiteral("2 + 4"))) << text.toStdString();  // y = 2x at x = 2
}

// After a fit, Open of a worksheet with other points and Print: the printout
// is that of the loaded points (the window fits them first, as OK does),
// memo, chart and table, the same as a window that fitted them by OK prints.
TEST_F(RegrWindowTest, APrintoutAfterALoadIsThatOfTheLoadedPoints) {
  const QString sheet = file(QStringLiteral("other.dat"));
  {
    auto other = openWith({{"100", "298"}, {"110", "328"}, {"120", "358"}});
    deliverCommand(other.get(), WM_SAVEWORKSHEET, sheet);
  }
  const auto printed = [this](TFRegr& w, const QString& name) {
    const QString pdf = printToPdf(name);
    deliverCommand(&w, WM_PRINTWORKSHEET);
    finishRun(w);
    return std::pair{PdfPageTexts(pdf), PdfPaths(pdf)};
  };
  auto fresh = openTopic<TFRegr>();
  deliverCommand(fresh.get(), WM_LOADWORKSHEET, sheet);
  fresh->okButton(0)->click();
  finishRun(*fresh);
  const auto expected = printed(*fresh, QStringLiteral("expected.pdf"));
  ASSERT_TRUE(PrintedLines(expected.first.join(u'\n')).contains(QStringLiteral("100 + 298")));

  auto w = openWith({{"1", "2"}, {"2", "4"}, {"3", "6"}});
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_TRUE(memoHas(*w, QStringLiteral("2")));
  deliverCommand(w.get(), WM_LOADWORKSHEET, sheet);
  const auto after = printed(*w, QStringLiteral("after-load.pdf"));
  EXPECT_TRUE(errors_.empty());
  ASSERT_EQ(after.first.size(), expected.first.size());
  for (qsizetype i = 0; i < after.first.size(); ++i)
    EXPECT_EQ(PrintedLines(after.first[i]), PrintedLines(expected.first[i])) << "page " << i + 1;
  EXPECT_EQ(after.second, expected.second);
}

// A printout after a second fit ends with the second fit's value table, as
// its table page shows it (over the new data's range), though the page last
// showed the first fit's.
TEST_F(RegrWindowTest, APrintoutAfterASecondFitHoldsItsTable) {
  auto w = openWith({{"0", "1"}, {"5", "11"}, {"10", "21"}});
  w->pageControl()->setCurrentIndex(3);
  finishRun(*w);
  w->table()->setFocus();
  finishRun(*w);
  ASSERT_TRUE(w->table()->toPlainText().contains(QStringLiteral("+ 1")));
  // y = 3x − 2 on 100 … 120.
  for (int r = 1; r <= 3; ++r) {
    w->grid()->setCells(1, r, QString::number(90 + 10 * r));
    w->grid()->setCells(2, r, QString::number(3 * (90 + 10 * r) - 2));
  }
  w->pageControl()->setCurrentIndex(0);
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_EQ(w->currentPage(), 1);
  const QString pdf = printToPdf(QStringLiteral("second.pdf"));
  deliverCommand(w.get(), WM_PRINTWORKSHEET);
  finishRun(*w);
  const QStringList pages = PdfPageTexts(pdf);
  for (const QString& page : pages) EXPECT_FALSE(PrintedLines(page).isEmpty());
  const QStringList printed = PrintedLines(pages.join(u'\n'));
  w->pageControl()->setCurrentIndex(3);
  finishRun(*w);
  const QStringList table = PrintedLines(w->table()->toPlainText());
  ASSERT_TRUE(table.contains(QStringLiteral("100 + 298"))) << table.join(u'\n').toStdString();  // y = 3x − 2
  ASSERT_GE(printed.size(), table.size());
  EXPECT_EQ(printed.mid(printed.size() - table.size()).join(u'\n').toStdString(), table.join(u'\n').toStdString());
}

}  // namespace
}  // namespace zw
