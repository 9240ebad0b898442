// The rational discussion window: the grid of numerator and denominator, the
// curves split at the poles, the pole lines and the asymptote behind their
// switches, the value table, refused input, the worksheet and the printout.
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

#include "platform/ini/IniFile.h"
#include "tests/topics/ChartFigures.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/analysis/CurveWindowTest.h"
#include "topics/analysis/RatFktWindow.h"

namespace zw {
namespace {

using curves::StrokesIn;

class RatFktWindowTest : public CurveWindowTest {
protected:
  // Coefficients from x⁹ down to x⁰ (fewer: the lowest powers) of each row.
  std::unique_ptr<TFRatFkt> open(QStringList z, QStringList n) {
    auto w = openTopic<TFRatFkt>();
    w->resize(760, 560);
    for (int row = 1; row <= 2; ++row) {
      const QStringList& c = row == 1 ? z : n;
      for (int col = 1; col <= 10; ++col) w->grid()->setCells(col, row, QString());
      for (int i = 0; i < c.size(); ++i) w->grid()->setCells(11 - int(c.size()) + i, row, c[i]);
    }
    return w;
  }
  static bool memoHas(const QStringList& lines, const QString& text) {
    for (const QString& l : lines)
      if (l.simplified().contains(text)) return true;
    return false;
  }
};

TEST_F(RatFktWindowTest, CurvesAreSplitAtThePolesAndTheSwitchesAddTheRest) {
  auto w = open({"1"}, {"1", "0"});  // 1/x
  w->okButton(0)->click();
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(memoHas(w->memoLines(), QStringLiteral("x₁ = 0 Pol mit Vorzeichenwechsel")));
  w->okButton(1)->click();
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 2);
  TVIrada& chart = w->chartPage().chart();
  const ChartPage& page = w->chartPage();
  const auto f = StrokesIn(chart, page.color(1));
  ASSERT_FALSE(f.empty());
  EXPECT_TRUE(curves::AllOn(f, [](double x) { return 1 / x; }));
  EXPECT_TRUE(curves::NoneAcross(f, 0));
  // Only ƒ at first; the pole line and the asymptote behind their switches.
  EXPECT_TRUE(StrokesIn(chart, page.color(2)).empty());
  EXPECT_TRUE(StrokesIn(chart, page.color(4)).empty());
  click(w->switches().box(4));
  click(w->switches().box(5));
  const auto poleLine = StrokesIn(chart, page.color(4));
  ASSERT_FALSE(poleLine.empty());
  for (const curves::Stroke& p : poleLine) EXPECT_TRUE(p.x1 == 0 && p.x2 == 0);
  EXPECT_TRUE(curves::AllOn(StrokesIn(chart, page.color(5)), [](double) { return 0; }));
  click(w->switches().box(2));
  EXPECT_TRUE(curves::AllOn(StrokesIn(chart, page.color(2)), [](double x) { return -1 / (x * x); }, 1e-6));
  if (qEnvironmentVariableIsSet("ZW_SCREENSHOT_DIR")) {
    const QString dir = qEnvironmentVariable("ZW_SCREENSHOT_DIR");
    for (int i = 0; i < 4; ++i) {
      w->pageControl()->setCurrentIndex(i);
      waitForRun(*w);
      w->grab().save(dir + QStringLiteral("/ratfkt-%1.png").arg(i));
    }
  }
}

// The first view frames the listed points with a margin, at equal scales:
// zeros at 1000 and 1002 and the pole at 1001 are not pressed against the
// edge of a view that reaches back to the origin.
TEST_F(RatFktWindowTest, FirstViewFramesPointsFarFromTheOrigin) {
  // (x − 1000)(x − 1002)/(x − 1001)
  const auto show = [&] {
    auto w = open({"1", "-2002", "1002000"}, {"1", "-1001"});
    w->pageControl()->setCurrentIndex(2);
    waitForRun(*w);
    return w;
  };
  auto w = show();
  const TVIrada& chart = w->chartPage().chart();
  for (double x : {1000.0, 1001.0, 1002.0}) EXPECT_TRUE(figures::InView(chart, x, 0));
  const TScaleProps &sx = chart.Layers().X(1), &sy = chart.Layers().Y(1);
  EXPECT_GT(sx.RangeLow(), 900);
  EXPECT_LT(sx.RangeHigh() - sx.RangeLow(), 30);
  EXPECT_LT(sy.RangeHigh() - sy.RangeLow(), 30);
  screenshotsInTwoLanguages(QStringLiteral("ratfkt-first-view"), show);
}

TEST_F(RatFktWindowTest, ComingBackDrawsTheNewFunctionAtItsOwnPoles) {
  auto w = open({"1"}, {"1", "0"});
  w->pageControl()->setCurrentIndex(2);
  waitForRun(*w);
  w->pageControl()->setCurrentIndex(0);
  waitForRun(*w);
  w->grid()->setCells(9, 2, QStringLiteral("1"));
  w->grid()->setCells(10, 2, QStringLiteral("-2"));  // 1/(x − 2)
  w->pageControl()->setCurrentIndex(2);
  waitForRun(*w);
  const auto f = StrokesIn(w->chartPage().chart(), w->chartPage().color(1));
  EXPECT_TRUE(curves::AllOn(f, [](double x) { return 1 / (x - 2); }));
  EXPECT_TRUE(curves::NoneAcross(f, 2));
}

// The exact discussion of the largest coefficients takes longer than the
// event loop may wait: it runs on a worker while the window goes on, the
// memo keeps the results before until the new ones are complete, and ESC
// or a Load drops a discussion still running, leaving them.
TEST_F(RatFktWindowTest, TheDiscussionRunsBesideTheWindowAndLeavesTheResultsBeforeWhenDropped) {
  auto w = open({"1"}, {"1", "0"});  // 1/x
  const QString sheet = file("before.dat");
  w->cmdSave(sheet);
  w->okButton(0)->click();
  EXPECT_TRUE(w->longRun().running());
  waitForRun(*w);
  const QStringList first = w->memoLines();
  ASSERT_TRUE(memoHas(first, QStringLiteral("x₁ = 0 Pol mit Vorzeichenwechsel")));
  const auto newInputsAndOk = [&] {
    w->pageControl()->setCurrentIndex(0);
    w->grid()->setCells(9, 2, QStringLiteral("1"));
    w->grid()->setCells(10, 2, QStringLiteral("-2"));  // 1/(x − 2)
    w->okButton(0)->click();
    ASSERT_TRUE(w->longRun().running());
  };
  newInputsAndOk();
  pressEscape(w.get());
  EXPECT_FALSE(w->longRun().running());
  EXPECT_EQ(w->memoLines(), first);
  newInputsAndOk();
  w->cmdLoad(sheet);
  EXPECT_FALSE(w->longRun().running());
  EXPECT_EQ(w->memoLines(), first);
  // Let run, the new results.
  newInputsAndOk();
  waitForRun(*w);
  EXPECT_TRUE(memoHas(w->memoLines(), QStringLiteral("x₁ = 2 Pol mit Vorzeichenwechsel")));
}

TEST_F(RatFktWindowTest, BadCellIsRefusedWithItsFocus) {
  for (const char* text : {"abc", "1e999", "1/0"}) {
    SCOPED_TRACE(text);
    errors_.clear();
    auto w = open({"1"}, {QString::fromUtf8(text), "1"});
    w->okButton(0)->click();
    waitForRun(*w);
    EXPECT_EQ(w->currentPage(), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], GetMessageText(22));
    EXPECT_EQ(w->grid()->Row(), 2);
  }
}

TEST_F(RatFktWindowTest, ValueTableShowsNoValueAtAGap) {
  auto w = open({"1", "-2", "1"}, {"1", "-2", "1"});  // (x − 1)²/(x − 1)²
  w->pageControl()->setCurrentIndex(3);
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 3);
  w->table().edits()[0]->setText(QStringLiteral("0"));
  w->table().edits()[1]->setText(QStringLiteral("2"));
  w->table().changed();
  waitForRun(*w);
  const QStringList lines = w->table().memo()->toPlainText().split(u'\n');
  ASSERT_EQ(lines.size(), 6 + 3);
  // ƒ has no value at the gap; its derivatives come from the cancelled function.
  EXPECT_EQ(lines[7].simplified(), "1 --- 0 0");
}

// The bounds and the step are taken as typed: a step of 1/3 meets the pole
// of 1/(3x − 1) at 1/3 itself, where no value is shown (not one at the
// extended real nearest to 1/3).
TEST_F(RatFktWindowTest, ValueTableTakesTheBoundsAsTyped) {
  auto w = open({"1"}, {"3", "-1"});
  w->pageControl()->setCurrentIndex(3);
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 3);
  waitForRun(*w);
  w->table().edits()[0]->setText(QStringLiteral("0"));
  w->table().edits()[1]->setText(QStringLiteral("1"));
  w->table().edits()[2]->setText(QStringLiteral("1/3"));
  w->table().changed();
  waitForRun(*w);
  const QStringList lines = w->table().memo()->toPlainText().split(u'\n');
  ASSERT_EQ(lines.size(), 6 + 4);
  EXPECT_EQ(lines[7].simplified(), "0,33333 --- --- ---");
  EXPECT_TRUE(lines[9].simplified().startsWith("1 0,5 ")) << lines[9].toStdString();
}

TEST_F(RatFktWindowTest, WorksheetRoundTripBeforeTheChartWasBuilt) {
  const QString path = file("r.dat");
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write("[ratfkt]\na2=1\na0=-1\nb1=1\nb0=-1\nxmin=-3\nxmax=3\nymin=-2\nymax=4\nUserRange=1\n");
    f.close();
    auto w = open({}, {});
    deliverCommand(w.get(), WM_LOADWORKSHEET, path);
    EXPECT_EQ(w->grid()->Cells(9, 2), "1");
    deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  }
  IniFile ini(path);
  for (const char* k : {"a2", "a0", "b1", "b0", "xmin", "xmax", "ymin", "ymax", "LineColor", "LineWidth"})
    EXPECT_TRUE(ini.hasKey("ratfkt", k)) << k;
  EXPECT_EQ(ini.readString("ratfkt", "ymax"), "4");
  auto w = open({}, {});
  deliverCommand(w.get(), WM_LOADWORKSHEET, path);
  w->pageControl()->setCurrentIndex(2);
  waitForRun(*w);
  const TChartLayers& l = w->chartPage().chart().Layers();
  EXPECT_DOUBLE_EQ(l.X(1).RangeLow(), -3);
  EXPECT_DOUBLE_EQ(l.Y(1).RangeHigh(), 4);
  EXPECT_TRUE(memoHas(w->memoLines(), QStringLiteral("Schiefe Asymptote y = x + 1")));
}

TEST_F(RatFktWindowTest, PrintsTheChosenPages) {
  struct Row {
    int from, to;
    bool memo, chart, table;
  } rows[] = {{0, 0, true, true, true}, {2, 2, false, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.from << ".." << r.to);
    const QString pdf = file(QStringLiteral("r%1%2.pdf").arg(r.from).arg(r.to));
    printPagesToPdf(pdf, r.from, r.to);
    auto w = open({"1"}, {"1", "0"});
    w->pageControl()->setCurrentIndex(1);
    waitForRun(*w);
    deliverCommand(w.get(), WM_PRINTWORKSHEET);
    // The printout waits for the value table written on the stepper.
    finishRun(*w);
    const QString text = PdfText(pdf);
    EXPECT_EQ(text.contains(QStringLiteral("Definitionslücken")), r.memo) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("——— ƒ")), r.chart) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("——— ƒp"))) << text.toStdString();
  }
}

// A printout after a second OK holds the second function's value table, as
// its table page shows it, though the page last showed the first one's.
TEST_F(RatFktWindowTest, APrintoutAfterASecondOkHoldsTheSecondInputsTable) {
  auto w = open({"1"}, {"1", "0"});  // 1/x
  w->pageControl()->setCurrentIndex(3);
  waitForRun(*w);
  w->table().memo()->setFocus();
  waitForRun(*w);
  w->grid()->setCells(10, 2, QStringLiteral("-2"));  // 1/(x − 2)
  w->pageControl()->setCurrentIndex(0);
  waitForRun(*w);
  w->okButton(0)->click();
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 1);
  const QStringList pages = printAllPages(*w, QStringLiteral("second.pdf"));
  ASSERT_EQ(pages.size(), 3);
  EXPECT_EQ(Lines(pages[0]), Lines(QStringLiteral("Zahlwerk 10.0: ") + w->windowTitle() + u'\n' + w->memoLines().join(u'\n')));
  w->pageControl()->setCurrentIndex(3);
  waitForRun(*w);
  const QString table = w->table().memo()->toPlainText();
  ASSERT_TRUE(table.contains(QStringLiteral("x - 2"))) << table.toStdString();
  EXPECT_EQ(Lines(pages[2]), Lines(table));
}

// Once the chart has been shown, a new function is framed as the first one
// was: its points far from the old view are in the new one. A view the user
// zoomed stays.
TEST_F(RatFktWindowTest, ANewFunctionIsFramedUnlessTheUserChoseTheView) {
  for (const bool zoomed : {false, true}) {
    SCOPED_TRACE(zoomed ? "zoomed by the user" : "the window's view");
    auto w = open({"1"}, {"1", "0"});  // 1/x
    w->pageControl()->setCurrentIndex(2);
    waitForRun(*w);
    const TVIrada& chart = w->chartPage().chart();
    if (zoomed) w->chartPage().wheel(1);
    const TScaleProps &sx = chart.Layers().X(1), &sy = chart.Layers().Y(1);
    const double before[4] = {sx.RangeLow(), sx.RangeHigh(), sy.RangeLow(), sy.RangeHigh()};
    w->pageControl()->setCurrentIndex(0);
    waitForRun(*w);
    // (x − 1000)(x − 1002)/(x − 1001)
    const char* z[3] = {"1", "-2002", "1002000"};
    for (int i = 0; i < 3; ++i) w->grid()->setCells(8 + i, 1, QString::fromLatin1(z[i]));
    w->grid()->setCells(9, 2, QStringLiteral("1"));
    w->grid()->setCells(10, 2, QStringLiteral("-1001"));
    w->okButton(0)->click();
    waitForRun(*w);
    w->okButton(1)->click();
    waitForRun(*w);
    ASSERT_EQ(w->currentPage(), 2);
    if (zoomed) {
      const double after[4] = {sx.RangeLow(), sx.RangeHigh(), sy.RangeLow(), sy.RangeHigh()};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
      continue;
    }
    for (double x : {1000.0, 1001.0, 1002.0}) EXPECT_TRUE(figures::InView(chart, x, 0)) << x;
  }
}

// A fraction wider than the page prints as one block on the results page
// and over the chart: each piece of its bar right under a piece of the
// numerator and over a piece of the denominator, never two bar pieces in a
// row as when its three lines wrapped each on its own.
TEST_F(RatFktWindowTest, ALongFractionPrintsAsOneBlock) {
  QStringList z, n;
  for (int k = 0; k < 10; ++k) {
    z << QStringLiteral("%1/%2").arg(123456789 + k).arg(987654321 - k);
    n << QStringLiteral("%1/%2").arg(23456789 + k).arg(87654321 - k);
  }
  auto w = open(z, n);
  w->okButton(0)->click();
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 1);
  const QStringList pages = printAllPages(*w, QStringLiteral("fraction.pdf"));
  // The results come first; the chart's page is the one with its legend.
  qsizetype chartPage = -1;
  for (qsizetype p = 0; p < pages.size(); ++p)
    if (pages[p].contains(QStringLiteral("\u2014\u2014\u2014 \u0192"))) chartPage = p;
  ASSERT_GT(chartPage, 0);
  for (const qsizetype p : {qsizetype(0), chartPage}) {
    SCOPED_TRACE(p == 0 ? "the results" : "over the chart");
    const QStringList rows = pages[p].split(u'\n');
    const auto isBar = [](const QString& row) { return row.contains(QStringLiteral("\u2014\u2014\u2014")); };
    int bars = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
      if (!isBar(rows[i])) continue;
      ++bars;
      ASSERT_GT(i, 0);
      ASSERT_LT(i + 1, rows.size());
      EXPECT_FALSE(isBar(rows[i - 1])) << rows[i - 1].toStdString();
      EXPECT_FALSE(isBar(rows[i + 1])) << rows[i + 1].toStdString();
    }
    // The fraction is wider than the page: its bar comes in pieces.
    EXPECT_GE(bars, 2) << pages[p].toStdString();
  }
}

}  // namespace
}  // namespace zw
