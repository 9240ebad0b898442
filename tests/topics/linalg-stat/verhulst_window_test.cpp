// The logistic-growth window offscreen: the fit from the grid with the
// formula on the clipboard at every fit, refused cells and fields with their
// focus, the dated value table and its caps, the chart, the CSV files with
// their key lines (also through the grid's export), help and the printout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <boost/multiprecision/cpp_bin_float.hpp>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>

#include "kernel/CalcFailure.h"
#include "platform/desktop/Desktop.h"
#include "shell/State.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/help/Help.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "tests/topics/ChartFigures.h"
#include "topics/frame/ChartDialog.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/TopicTestBase.h"
#include "topics/linalg-stat/VerhulstWindow.h"

namespace zw {
namespace {

using namespace figures;

// A population growing towards 1,000 (the shipped demonstration's numbers).
constexpr std::pair<const char*, const char*> kRabbits[] = {
    {"0", "20"},   {"1", "36"},   {"2", "63"},   {"3", "110"},  {"4", "184"}, {"5", "291"}, {"6", "428"},
    {"7", "576"},  {"8", "713"},  {"9", "819"},  {"10", "892"}, {"11", "938"}, {"12", "965"},
};

class VerhulstWindowTest : public TopicTestBase {
protected:
  void SetUp() override {
    TopicTestBase::SetUp();
    shellState().MemoryOption = false;
  }
  std::unique_ptr<TFVerhulst> openWithRabbits(const QString& limit = QStringLiteral("1000")) {
    auto w = openTopic<TFVerhulst>();
    int r = 1;
    for (const auto& [t, f] : kRabbits) {
      w->grid()->setCells(1, r, QString::fromUtf8(t));
      w->grid()->setCells(2, r, QString::fromUtf8(f));
      ++r;
    }
    w->limitEdit()->setText(limit);
    return w;
  }
  static QString readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  // The table as it stands once its run has written every row.
  static QStringList table(TFVerhulst& w) {
    finishRun(w);
    return w.table()->toPlainText().split(u'\n');
  }
  static GridMenu* menuOf(TFVerhulst& w) { return w.grid()->findChild<GridMenu*>(); }
};

TEST_F(VerhulstWindowTest, EveryFitPutsItsFormulaOnTheClipboard) {
  auto w = openWithRabbits();
  QApplication::clipboard()->clear();
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  EXPECT_EQ(w->currentPage(), 1);
  EXPECT_EQ(w->fit().count, 13);
  EXPECT_NEAR(double(w->fit().yw), 500, 1e-9);  // the inflection point lies at half the limit
  const QString first = QApplication::clipboard()->text();
  EXPECT_EQ(first, VerhulstClipboardText(w->fit()));
  EXPECT_TRUE(first.endsWith(QStringLiteral("*x) )"))) << first.toStdString();
  const QStringList memo = w->memoLines();
  EXPECT_TRUE(memo.join(u'\n').contains(QStringLiteral("Sättigungsgrenze: 1000"))) << memo.join(u'\n').toStdString();
  EXPECT_EQ(memo.filter(QStringLiteral("13 ") + GetText(IRegr, 38)).size(), 1) << memo.join(u'\n').toStdString();

  // A second fit with another limit overwrites the clipboard.
  w->pageControl()->setCurrentIndex(0);
  w->limitEdit()->setText(QStringLiteral("1200"));
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_NE(QApplication::clipboard()->text(), first);
  EXPECT_EQ(QApplication::clipboard()->text(), VerhulstClipboardText(w->fit()));
  EXPECT_EQ(w->fit().limit, 1200);
}

// A fit to years, and the same data 10^8 further on: about t = 0 the
// formula would need ƒ(0) near 1e-430 (or below any extended real) and the
// five shown digits of −S·k, multiplied by t ≈ 2000, would miss the data
// by percents. It is written about a round t0 near the data, each number
// the 50-digit oracle's at its five digits; the plotter's formula holds
// the same, and the curve passes through the points.
TEST_F(VerhulstWindowTest, FarFromZeroTheFormulaIsWrittenAboutARoundOrigin) {
  using F50 = boost::multiprecision::cpp_bin_float_50;
  const struct {
    long long start, t0;
    const char* t0Text;
  } cases[] = {{2000, 2000, "2000"}, {100000000, 100000000, "100000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    auto w = openTopic<TFVerhulst>();
    std::vector<long long> t;
    std::vector<int> f;
    for (int i = 0; i <= 20; ++i) {
      t.push_back(c.start + i);
      f.push_back(int(std::lround(1000 / (1 + std::exp(-0.5 * (i - 10))))));
      w->grid()->setCells(1, i + 1, QString::number(t.back()));
      w->grid()->setCells(2, i + 1, QString::number(f.back()));
    }
    w->limitEdit()->setText(QStringLiteral("1000"));
    w->okButton(0)->click();
    finishRun(*w);
    ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
    // The oracle: the line of ln((S − ƒ)/(ƒ·S)) on t − t0, centred, in 50 digits.
    const F50 S = 1000;
    F50 mx = 0, my = 0;
    std::vector<F50> Y;
    for (std::size_t i = 0; i < t.size(); ++i) Y.push_back(log((S - f[i]) / (F50(f[i]) * S)));
    for (std::size_t i = 0; i < t.size(); ++i) mx += F50(t[i] - c.t0) / t.size(), my += Y[i] / t.size();
    F50 sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < t.size(); ++i)
      sxx += (t[i] - c.t0 - mx) * (t[i] - c.t0 - mx), sxy += (t[i] - c.t0 - mx) * (Y[i] - my);
    const F50 r1 = sxy / sxx, r0 = my - r1 * mx;
    const F50 f0 = S / (S * exp(r0) + 1);
    // Five significant digits, trailing zeros dropped, as the memo writes
    // these magnitudes.
    const auto five = [](const F50& x) {
      const int e = int(floor(log10(abs(x))));
      const F50 unit = pow(F50(10), e - 4);
      std::string digits = (round(abs(x) / unit) * unit).str(5, std::ios_base::fixed);
      while (digits.find('.') != std::string::npos && (digits.back() == '0' || digits.back() == '.')) digits.pop_back();
      std::replace(digits.begin(), digits.end(), '.', ',');
      return (x < 0 ? "-" : "") + digits;
    };
    const QString memo = w->memoLines().join(u'\n');
    EXPECT_TRUE(memo.contains(QString::fromStdString(five(f0 * S)))) << memo.toStdString();
    const QString denominator = QString::fromStdString(five(f0) + " + " + five(S - f0)) +
                                QStringLiteral(" \u00B7 e^(") + QString::fromStdString(five(r1)) +
                                QStringLiteral("\u00B7(t \u2013 ") + QString::fromUtf8(c.t0Text) + QStringLiteral("))");
    EXPECT_TRUE(memo.contains(denominator)) << memo.toStdString() << "\nwant " << denominator.toStdString();
    // The plotter's formula keeps the shift.
    EXPECT_EQ(QApplication::clipboard()->text(),
              QString::fromStdString(five(f0 * S) + "/(" + five(f0) + "+" + five(S - f0) + "*exp(" + five(r1) +
                                     "*(x-" + c.t0Text + ")) )"));
    // The picture: every point, and the oracle's curve (the fit of the
    // logarithms is no curve through the points themselves), drawn pixel by
    // pixel: within a tenth of a unit.
    w->okButton(1)->click();
    finishRun(*w);
    ASSERT_EQ(w->currentPage(), 2);
    const TVIrada& chart = w->chartPage().chart();
    // The range: from t1 − (xw − t1) to xw + 2·(xw − t1), wherever t1 lies.
    const double xw = double(w->fit().xw);
    EXPECT_NEAR(chart.Layers().X(1).RangeLow(), 2 * double(t[0]) - xw, 1e-6);
    EXPECT_NEAR(chart.Layers().X(1).RangeHigh(), 3 * xw - 2 * double(t[0]), 1e-6);
    for (std::size_t i = 0; i < t.size(); ++i) {
      EXPECT_TRUE(Draws(chart, {Mark{double(t[i]), double(f[i])}}));
      const F50 model = S / (1 + S * exp(r0 + r1 * (t[i] - c.t0)));
      EXPECT_TRUE(PassesThrough(chart, double(t[i]), model.convert_to<double>(), 0.1)) << t[i];
    }
  }
}

// Data exactly on a logistic curve, typed as fractions: r² = 1 and the
// deviation 0 (the rounding noise of the logarithms, 4,6566129E-10 before,
// lies below their bound), and the formula's exact numbers.
TEST_F(VerhulstWindowTest, ExactLogisticDataGiveDeviationZero) {
  auto w = openTopic<TFVerhulst>();
  // ƒ(t) = 1000·2^t/(2^t + 100): ln(1/ƒ − 1/S) = ln(1/10) − t·ln 2.
  for (int t = 0; t <= 12; ++t) {
    w->grid()->setCells(1, t + 1, QString::number(t));
    w->grid()->setCells(2, t + 1, QStringLiteral("1000*2^%1/(2^%1+100)").arg(t));
  }
  w->limitEdit()->setText(QStringLiteral("1000"));
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  const QStringList memo = w->memoLines();
  const QString all = memo.join(u'\n');
  EXPECT_TRUE(memo.filter(QRegularExpression(QStringLiteral("^Bestimmtheitsma.* = 1$"))).size() == 1) << all.toStdString();
  EXPECT_TRUE(memo.filter(QRegularExpression(QStringLiteral("^Korrelationskoeff.* = 1$"))).size() == 1) << all.toStdString();
  EXPECT_TRUE(memo.filter(QRegularExpression(QStringLiteral("^Standardabweichung.* = 0$"))).size() == 1) << all.toStdString();
  // ƒ(0) = 1000/101, S − ƒ(0) = 100000/101, −S·k = −ln 2, at five digits.
  EXPECT_TRUE(all.contains(QStringLiteral("9,901 + 990,1 \u00B7 e^(-0,69315\u00B7t)"))) << all.toStdString();
}

// Cells typed as terms reach the fit with their bounds, also multiplied by
// the dark-figure factor: ƒ·2 a hair (about π·10⁻¹²) below the limit 1000
// puts the inflection point at ln(π·10⁻¹⁵) = −33,394…, where the values as
// read gave −33,397. The terms themselves, enclosed again at 50 digits and
// multiplied by the factor, prove all five digits (their reading bounds
// proved three).
TEST_F(VerhulstWindowTest, TermsInTheGridFitFromTheirBounds) {
  auto w = openTopic<TFVerhulst>();
  for (int t = 0; t <= 4; ++t) {
    w->grid()->setCells(1, t + 1, QString::number(t));
    w->grid()->setCells(2, t + 1, QStringLiteral("500/(1+pi*1E-15*exp(-%1))").arg(t));
  }
  w->limitEdit()->setText(QStringLiteral("1000"));
  w->factorEdit()->setText(QStringLiteral("2"));
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  EXPECT_EQ(QString::fromStdU16String(w->fit().xwText), QStringLiteral("-33,394"));
  EXPECT_EQ(QString::fromStdU16String(w->fit().mwText), QStringLiteral("250"));
}

// The formula's three lines with their numbers only: how its exponent's
// sign is written, and so how the lines are centred, is not what the worked
// examples below hold.
QStringList FormulaNumbers(QStringList memo) {
  for (int i = 5; i <= 7 && i < memo.size(); ++i) {
    memo[i].remove(QRegularExpression(QStringLiteral("[\\s\u2009\u200A]")));
    memo[i].replace(QChar(0x2013), QLatin1Char('-')).replace(QChar(0x2212), QLatin1Char('-'));
  }
  return memo;
}

// The shipped data files keep the memos they had before each ln(1/ƒ − 1/S)
// was taken of the exact point and the line fitted centred.
TEST_F(VerhulstWindowTest, WorkedExamplesKeepTheirMemos) {
  const std::pair<const char*, std::vector<std::u16string>> expected[] = {
      {"verhulst demo", {
          u"Daten aus: \"DEMO.csv\"",
          u"",
          u"S\u00E4ttigungsgrenze: 1000",
          u"         \u200ADunkelziffer: 1",
          u"",
          u"                                19964                       ",
          u"\u0192(t) = \u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014",
          u"            \u200919,964 + 980,04 \u00B7 e^(-0,60062\u00B7t)  ",
          u"",
          u"Wendepunkt W(6,4827/500)",
          u"",
          u"Maximale Wachstumsrate  \u0192'(xw) = 150,16",
          u"",
          u"13 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,99999793",
          u"Korrelationskoeff.\u2009      = 0,99999896",
          u"Standardabweichung = 0,0035185653",
      }},
      {"verhulst hop", {
          u"Daten aus: \"Hopfenwachstum.csv\"",
          u"",
          u"S\u00E4ttigungsgrenze: 700",
          u"         \u200ADunkelziffer: 1",
          u"",
          u"                                8333,2                      ",
          u"\u0192(t) = \u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014",
          u"            11,905 + 688,1 \u00B7 e^(-0,075139\u00B7t)   ",
          u"",
          u"Wendepunkt W(53,993/350)",
          u"",
          u"Maximale Wachstumsrate  \u0192'(xw) = 13,149",
          u"",
          u"18 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,9999754",
          u"Korrelationskoeff.\u2009      = 0,9999877",
          u"Standardabweichung = 0,014356967",
      }},
      {"verhulst cases", {
          u"Daten aus: \"JHU_DE_Mrz-Mai.csv\"",
          u"",
          u"S\u00E4ttigungsgrenze: 1,8E5",
          u"         \u200ADunkelziffer: 1",
          u"",
          u"                            \u20094,7868\u00B710\u2078                   ",
          u"\u0192(t) = \u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014",
          u"            2659,4 + 1,7734\u00B710\u2075 \u00B7 e^(-0,12\u00B7t)  ",
          u"",
          u"Wendepunkt W(35/90000)",
          u"",
          u"Maximale Wachstumsrate  \u0192'(xw) = 5400",
          u"",
          u"92 Werte ",
          u"Bestimmtheitsma\u00DF\u2009\u200A    = 0,99999999",
          u"Korrelationskoeff.\u2009      = 0,99999999",
          u"Standardabweichung = 0,00038483826",
      }},
  };
  const char* const files[] = {"DEMO.csv", "Hopfenwachstum.csv", "JHU_DE_Mrz-Mai.csv"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(files[i]);
    auto w = openTopic<TFVerhulst>();
    deliverCommand(w.get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/") + QString::fromUtf8(files[i]));
    w->okButton(0)->click();
    finishRun(*w);
    QStringList want;
    for (const std::u16string& l : expected[i].second) want << QString::fromStdU16String(l);
    EXPECT_EQ(FormulaNumbers(w->memoLines()).join(u'\n').toStdString(), FormulaNumbers(want).join(u'\n').toStdString());
  }
}

// The task above the inputs in the language chosen, not in English for all.
TEST_F(VerhulstWindowTest, TheTaskIsInTheLanguageChosen) {
  const QString english = EnglishText(IVerhulst, 1);
  ASSERT_FALSE(english.isEmpty());
  for (int language : {0, 2}) {
    shellState().LanguageKind = language;
    auto w = openTopic<TFVerhulst>();
    const QString task = w->taskLabel()->text();
    EXPECT_NE(task, english) << language;
    EXPECT_TRUE(task.contains(language == 0 ? QStringLiteral("Sättigungsgrenze S") : QStringLiteral("saturation S")))
        << task.toStdString();
  }
  shellState().LanguageKind = 0;
}

TEST_F(VerhulstWindowTest, InputPageFocusesTheGridAtItsFirstCell) {
  // The focus is on the grid or on the editor open in its cell.
  const auto gridHasFocus = [](TFVerhulst& w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w.grid() || w.grid()->isAncestorOf(f));
  };
  auto w = openWithRabbits();
  QApplication::processEvents();
  EXPECT_TRUE(gridHasFocus(*w));
  w->grid()->setCurrentGridCell(2, 7);
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_EQ(w->currentPage(), 1);
  w->pageControl()->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(gridHasFocus(*w));
  EXPECT_EQ(w->grid()->Col(), 1);
  EXPECT_EQ(w->grid()->Row(), 1);
}

TEST_F(VerhulstWindowTest, RefusalsKeepTheInputPageAndFocusTheirPlace) {
  struct Case {
    const char* name;
    std::vector<std::pair<QString, QString>> points;
    QString limit;
    int message;
    int col, row;  // the cell with the focus; 0: the limit's edit
  } cases[] = {
      {"letters in two cells, the first refused one", {{"0", "10"}, {"a", "18"}, {"2", "abc"}, {"3", "50"}}, "200", 22, 1, 2},
      {"1e999", {{"0", "10"}, {"1", "1e999"}, {"2", "31"}}, "200", 22, 2, 2},
      {"10,000 characters", {{QString(10000, u'9'), "10"}, {"1", "18"}, {"2", "31"}}, "200", 22, 1, 1},
      {"a control character", {{"0", "1\x01" "0"}, {"1", "18"}, {"2", "31"}}, "200", 22, 2, 1},
      {"a bad limit", {{"0", "10"}, {"1", "18"}, {"2", "31"}}, "abc", 22, 0, 0},
      // An empty limit reads as 0, for which the model has no value.
      {"an empty limit", {{"0", "10"}, {"1", "18"}, {"2", "31"}}, "", msg::ImproperData, 1, 1},
      {"two pairs", {{"0", "10"}, {"1", "18"}}, "200", msg::TooFewData, 1, 1},
      {"no pair", {}, "200", msg::TooFewData, 1, 1},
      {"a value above the limit", {{"0", "10"}, {"1", "18"}, {"2", "310"}}, "200", msg::ImproperData, 1, 1},
      {"a zero value", {{"0", "0"}, {"1", "18"}, {"2", "31"}}, "200", msg::ImproperData, 1, 1},
      {"a zero limit", {{"0", "10"}, {"1", "18"}, {"2", "31"}}, "0", msg::ImproperData, 1, 1},
      {"all t equal", {{"1", "10"}, {"1", "18"}, {"1", "31"}}, "200", msg::ImproperData, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int page : {1, 2, 3}) {
      errors_.clear();
      auto w = openTopic<TFVerhulst>();
      int r = 1;
      for (const auto& [t, f] : c.points) {
        w->grid()->setCells(1, r, t);
        w->grid()->setCells(2, r, f);
        ++r;
      }
      w->limitEdit()->setText(c.limit);
      w->pageControl()->setCurrentIndex(page);
      finishRun(*w);
      QApplication::processEvents();
      EXPECT_EQ(w->currentPage(), 0) << page;
      ASSERT_EQ(errors_.size(), 1u) << page;
      EXPECT_EQ(errors_[0], GetMessageText(c.message));
      if (c.col == 0) {
        EXPECT_EQ(QApplication::focusWidget(), w->limitEdit());
      } else {
        // On the grid or in the editor open on its cell.
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == w->grid() || w->grid()->isAncestorOf(focus));
        EXPECT_EQ(w->grid()->Col(), c.col);
        EXPECT_EQ(w->grid()->Row(), c.row);
      }
      if (!c.points.empty()) {
        EXPECT_EQ(w->grid()->Cells(1, 1), c.points[0].first);  // nothing typed is lost
      }
      EXPECT_EQ(w->limitEdit()->text(), c.limit);
    }
  }
}

TEST_F(VerhulstWindowTest, ALongTableIsWrittenOnTheStepperAndEscStopsIt) {
  auto w = openWithRabbits();
  w->pageControl()->setCurrentIndex(3);
  finishRun(*w);
  ASSERT_EQ(table(*w).size(), 6 + 130);
  // 0.01 … 13: 1,300 rows, several steps of the run.
  w->tableEdit(3)->setText(QStringLiteral("0,01"));
  w->roundBox()->click();
  ASSERT_TRUE(w->longRun().running());
  EXPECT_EQ(w->table()->toPlainText().split(u'\n').size(), 6);  // the head alone before the first slice
  w->escButton(3)->click();
  EXPECT_FALSE(w->longRun().running());
  EXPECT_EQ(w->table()->toPlainText().split(u'\n').size(), 6);
  EXPECT_EQ(w->currentPage(), 3);
  w->roundBox()->click();
  const QStringList t = table(*w);
  ASSERT_EQ(t.size(), 6 + int(std::floor((13 - 0.01L) / 0.01L)) + 1);
  EXPECT_TRUE(t[6].contains(QStringLiteral("0,01"))) << t[6].toStdString();
  EXPECT_TRUE(errors_.empty());
}

TEST_F(VerhulstWindowTest, ValueTablePageFillsItsFieldsAndRefusesBadOnes) {
  auto w = openWithRabbits();
  w->tableEdit(0)->setText(QStringLiteral("old"));
  w->pageControl()->setCurrentIndex(3);
  finishRun(*w);
  QApplication::processEvents();
  ASSERT_EQ(w->currentPage(), 3);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  EXPECT_EQ(QApplication::focusWidget(), w->tableEdit(1));
  // The range of the data widened by 1; a sixteenth of it gives the step 0.1;
  // no date of day 1 was loaded.
  EXPECT_EQ(w->tableEdit(0)->text(), QString());
  EXPECT_EQ(w->tableEdit(1)->text(), QStringLiteral("-1"));
  EXPECT_EQ(w->tableEdit(2)->text(), QStringLiteral("13"));
  EXPECT_EQ(w->tableEdit(3)->text(), QStringLiteral("0,1"));
  // Formula (3 lines), empty line, head, rule; from ≤ 0 starts at the step: 0.1 … 13.
  EXPECT_EQ(table(*w).size(), 6 + 130);

  // A date of day 1 and whole steps: day t is the date plus Trunc(t) − 1 days.
  w->tableEdit(0)->setText(QStringLiteral("30.12.2019"));
  w->tableEdit(1)->setText(QStringLiteral("1"));
  w->tableEdit(2)->setText(QStringLiteral("3"));
  w->tableEdit(3)->setText(QStringLiteral("1"));
  w->roundBox()->click();
  QStringList t = table(*w);
  ASSERT_EQ(t.size(), 6 + 3);
  EXPECT_TRUE(t[6].contains(QStringLiteral("2019"))) << t[6].toStdString();
  EXPECT_TRUE(t[8].contains(QStringLiteral("2020"))) << t[8].toStdString();
  EXPECT_FALSE(t[7].contains(QStringLiteral(","))) << t[7].toStdString();  // rounded to whole numbers

  // Refused: a step ≤ 0, one making more than 100,000 rows, unreadable texts.
  struct Case {
    int edit;
    QString text;
  } cases[] = {{3, QStringLiteral("0")},   {3, QStringLiteral("-1")}, {3, QStringLiteral("1e-12")},
               {2, QStringLiteral("1e6")}, {3, QStringLiteral("x")},  {1, QString(10000, u'5')},
               {2, QStringLiteral("1e999")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.left(20).toStdString());
    errors_.clear();
    w->tableEdit(1)->setText(QStringLiteral("1"));
    w->tableEdit(2)->setText(QStringLiteral("3"));
    w->tableEdit(3)->setText(QStringLiteral("1"));
    w->tableEdit(c.edit)->setText(c.text);
    w->digitsSpin()->setValue(w->digitsSpin()->value() == 5 ? 6 : 5);
    QApplication::processEvents();
    EXPECT_EQ(w->currentPage(), 3);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], GetMessageText(22));
    EXPECT_EQ(QApplication::focusWidget(), w->tableEdit(c.edit == 2 && c.text == QStringLiteral("1e6") ? 3 : c.edit));
    EXPECT_EQ(table(*w).size(), 6 + 3);  // the table before stays
  }
}

TEST_F(VerhulstWindowTest, ChartShowsCurveLimitPointsAndInflectionPoint) {
  auto w = openWithRabbits();
  w->okButton(0)->click();
  finishRun(*w);
  w->okButton(1)->click();
  finishRun(*w);
  ASSERT_EQ(w->currentPage(), 2);
  const TVIrada& chart = w->chartPage().chart();
  const VerhulstFit& f = w->fit();
  EXPECT_NEAR(chart.Layers().X(1).RangeLow(), double(2 * f.firstT - f.xw), 1e-9);
  EXPECT_NEAR(chart.Layers().X(1).RangeHigh(), double(3 * f.xw - 2 * f.firstT), 1e-9);
  EXPECT_NEAR(chart.Layers().Y(1).RangeLow(), -100, 1e-9);
  EXPECT_NEAR(chart.Layers().Y(1).RangeHigh(), 1100, 1e-9);
  EXPECT_TRUE(Draws(chart, {Mark{0, 20}}));
  EXPECT_TRUE(Draws(chart, {Mark{12, 965}}));
  EXPECT_TRUE(Draws(chart, {Mark{double(f.xw), double(f.yw)}}));
  EXPECT_TRUE(Draws(chart, {Segment{chart.Layers().X(1).RangeLow(), 1000, chart.Layers().X(1).RangeHigh(), 1000}}));
  int curve = 0;
  for (const TrcChartItem& it : chart.DisplayList().items()) curve += it.ItemKind == TrcItem::tkLineto;
  EXPECT_GE(curve, chart.width() - chart.MarginLeft() - chart.MarginRight() - 2);  // one point per pixel column
}

TEST_F(VerhulstWindowTest, ChartSettingsNameTheFourGraphsAndRedraw) {
  auto w = openWithRabbits();
  w->okButton(0)->click();
  finishRun(*w);
  w->okButton(1)->click();
  finishRun(*w);
  ASSERT_EQ(w->currentPage(), 2);
  const TVIrada& chart = w->chartPage().chart();
  const Figure limitLine{Segment{chart.Layers().X(1).RangeLow(), 1000, chart.Layers().X(1).RangeHigh(), 1000}};
  ASSERT_TRUE(Draws(chart, limitLine));
  QStringList tips;
  std::vector<bool> shown;
  bool areaShown = true;
  w->chartPage().runDialog = [&](TFFormChart* d) {
    for (int i = 1; i <= 4; ++i) tips << d->rowColorButtons[std::size_t(i)]->toolTip();
    for (int i = 0; i <= 5; ++i) shown.push_back(d->rowShown(i));
    areaShown = !d->areaGroup->isHidden();
    // The limit's line (graph 3) is switched off.
    d->rowWidthEdits[3]->setText(QStringLiteral("0"));
    emit d->rowWidthEdits[3]->editingFinished();
    d->okButtons[0]->click();
    return 1;
  };
  deliverCommand(w.get(), WM_CHARTSETTINGS);
  w->chartPage().runDialog = nullptr;
  EXPECT_EQ(tips, (QStringList{GetText(IVerhulst, 14), GetText(IVerhulst, 13), GetText(IVerhulst, 2),
                               GetText(IVerhulst, 4)}));
  EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, true, false}));
  EXPECT_FALSE(areaShown);
  EXPECT_FALSE(Draws(w->chartPage().chart(), limitLine));
  EXPECT_TRUE(Draws(w->chartPage().chart(), {Mark{12, 965}}));
}

TEST_F(VerhulstWindowTest, FilesKeepDataAndKeyLines) {
  auto w = openWithRabbits();
  w->factorEdit()->setText(QStringLiteral("1,02"));
  w->grid()->setCells(1, 20, QStringLiteral("40"));  // t without f: not a data row
  const QString path = file(QStringLiteral("growth"));
  deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  const QString text = readFile(path + QStringLiteral(".csv"));
  EXPECT_TRUE(text.startsWith(QStringLiteral("0;20\r\n1;36\r\n"))) << text.toStdString();
  EXPECT_TRUE(text.endsWith(QStringLiteral("12;965\r\nINF;1000\r\nTAG1;\r\nDZIFF;1,02\r\n"))) << text.toStdString();

  // Loaded into another window: every key back, rows after the data emptied,
  // the name of the file shown with the results.
  auto v = openTopic<TFVerhulst>();
  v->grid()->setCells(1, 30, QStringLiteral("7"));
  QFile edited(path + QStringLiteral(".csv"));
  ASSERT_TRUE(edited.open(QIODevice::WriteOnly));
  edited.write(text.toUtf8().replace("TAG1;", "TAG1;01.03.2020"));
  edited.close();
  deliverCommand(v.get(), WM_LOADWORKSHEET, path + QStringLiteral(".csv"));
  EXPECT_EQ(v->grid()->Cells(2, 13), QStringLiteral("965"));
  EXPECT_EQ(v->grid()->Cells(1, 14), QString());
  EXPECT_EQ(v->grid()->Cells(1, 30), QString());
  EXPECT_EQ(v->limitEdit()->text(), QStringLiteral("1000"));
  EXPECT_EQ(v->factorEdit()->text(), QStringLiteral("1,02"));
  EXPECT_EQ(v->day1(), QStringLiteral("01.03.2020"));
  EXPECT_EQ(v->dataFile(), QStringLiteral("\"growth.csv\""));
  v->okButton(0)->click();
  finishRun(*v);
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  ASSERT_FALSE(v->memoLines().isEmpty());
  EXPECT_EQ(v->memoLines()[0], QStringLiteral("Daten aus: \"growth.csv\""));
  EXPECT_NEAR(double(v->fit().factor), 1.02, 1e-15);
  v->okButton(1)->click();
  finishRun(*v);
  v->okButton(2)->click();
  finishRun(*v);
  EXPECT_EQ(v->tableEdit(0)->text(), QStringLiteral("01.03.2020"));

  // A factor reading as 1 is not written; a missing user file: the message,
  // the grid unchanged.
  v->factorEdit()->setText(QStringLiteral(" 1 "));
  deliverCommand(v.get(), WM_SAVEWORKSHEET, path + QStringLiteral(".csv"));
  EXPECT_FALSE(readFile(path + QStringLiteral(".csv")).contains(QStringLiteral("DZIFF")));
  errors_.clear();
  deliverCommand(v.get(), WM_LOADWORKSHEET, file(QStringLiteral("none.csv")));
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_EQ(v->grid()->Cells(2, 13), QStringLiteral("965"));
  // A file that cannot be written: one box naming it once.
  errors_.clear();
  const QString unwritable = file(QStringLiteral("no/such/folder/x.csv"));
  deliverCommand(v.get(), WM_SAVEWORKSHEET, unwritable);
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(errors_[0].count(GetTextColon(IDatei, 22)), 1) << errors_[0].toStdString();
}

TEST_F(VerhulstWindowTest, NoMemoryFileYetIsNoError) {
  shellState().MemoryOption = true;
  auto w = openTopic<TFVerhulst>();
  EXPECT_TRUE(errors_.empty());
  EXPECT_EQ(w->grid()->Cells(1, 1), QString());
}

TEST_F(VerhulstWindowTest, ShippedDemonstrationLoadsAndFits) {
  auto w = openTopic<TFVerhulst>();
  deliverCommand(w.get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.csv"));
  ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
  EXPECT_EQ(w->limitEdit()->text(), QStringLiteral("1000"));
  EXPECT_EQ(w->grid()->Cells(2, 13), QStringLiteral("965"));
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_EQ(w->fit().count, 13);
  EXPECT_GT(w->fit().r2, 0.99);
  ASSERT_FALSE(w->memoLines().isEmpty());
  EXPECT_EQ(w->memoLines()[0], QStringLiteral("Daten aus: \"DEMO.csv\""));
}

TEST_F(VerhulstWindowTest, GridMenuExportsTheFileWithKeyLinesAndCutForgetsItsName) {
  auto w = openTopic<TFVerhulst>();
  deliverCommand(w.get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.csv"));
  GridMenu* menu = menuOf(*w);
  ASSERT_NE(menu, nullptr);
  menu->popup(QPoint(0, 0));
  QStringList captions;
  for (QAction* a : menu->menu()->actions())
    if (!a->isSeparator()) captions << a->text();
  menu->menu()->hide();
  EXPECT_EQ(captions, (QStringList{GetText(IPopUp, 1), GetText(IPopUp, 2), GetText(IPopUp, 3), GetText(IPopUp, 5),
                                   GetText(IPopUp, 4)}));

  const QString out = file(QStringLiteral("exported"));
  commandUi().saveFile = [out](QWidget*, const QString&, const QString&) { return out; };
  menu->exportCsv();
  const QString text = readFile(out + QStringLiteral(".csv"));
  EXPECT_TRUE(text.startsWith(QStringLiteral("0;20\r\n"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\r\nINF;1000\r\n"))) << text.toStdString();

  menu->cut();
  EXPECT_EQ(w->grid()->Cells(1, 1), QString());
  EXPECT_EQ(w->dataFile(), QString());
  // The import reads the exported file, key lines and all.
  w->limitEdit()->clear();
  commandUi().openFile = [out](QWidget*, const QString&, const QString&) { return out + QStringLiteral(".csv"); };
  menu->importCsv();
  EXPECT_EQ(w->grid()->Cells(2, 1), QStringLiteral("20"));
  EXPECT_EQ(w->limitEdit()->text(), QStringLiteral("1000"));
  EXPECT_EQ(w->dataFile(), QStringLiteral("\"exported.csv\""));
}

TEST_F(VerhulstWindowTest, HelpFollowsThePage) {
  RecordingDesktopServices rec;
  ScopedDesktopServices use(rec);
  shellState().HelpFile = QStringLiteral("Zw100d.chm");
  auto w = openWithRabbits();
  const int context = HelpContextOf(IVerhulst);
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    w->showPageSilently(page);
    // F1 is the window's own key: released, the compiled help at the context
    // plus the page index plus 1.
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &over);
    EXPECT_TRUE(over.isAccepted());
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(w.get(), &release);
    ASSERT_EQ(rec.calls.size(), std::size_t(2 * page + 1));
    EXPECT_EQ(rec.calls.back().target, webHelpAddress(context + page + 1, 'd'));
    // The help buttons: the chart page's opens the chart controls' help.
    w->helpButton(page)->click();
    ASSERT_EQ(rec.calls.size(), std::size_t(2 * page + 2));
    EXPECT_EQ(rec.calls.back().target, webHelpAddress(page == 2 ? 1165 : context, 'd'));
  }
  EXPECT_NE(webHelpAddress(1165, 'd'), webHelpAddress(context, 'd'));
}

TEST_F(VerhulstWindowTest, PrintoutHoldsTheResultsAndTheChartNeverOpened) {
  auto w = openWithRabbits();
  w->okButton(0)->click();
  finishRun(*w);
  ASSERT_EQ(w->currentPage(), 1);
  const QString pdf = printToPdf(QStringLiteral("growth.pdf"));
  deliverCommand(w.get(), WM_PRINTWORKSHEET);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains(GetText(IVerhulst, 0))) << text.toStdString();
  EXPECT_TRUE(text.contains(GetText(IVerhulst, 4))) << text.toStdString();  // the inflection point's line
  EXPECT_TRUE(text.contains(QStringLiteral("1000"))) << text.toStdString();  // a y label of the chart
  EXPECT_TRUE(w->chartPage().chart().DisplayList().items().size() > 10u);
}

}  // namespace
}  // namespace zw
