// The polynomial discussion window: the grid read on every page change, the
// four curves and their switches, the value table page, refused input, the
// worksheet and the printout by page range.
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include "platform/ini/IniFile.h"
#include "tests/common/RecordingPaintDevice.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/analysis/CurveWindowTest.h"
#include "tests/topics/analysis/PolFktOracle.h"
#include "topics/analysis/PolFktWindow.h"

namespace zw {
namespace {

using curves::StrokesIn;

class PolFktWindowTest : public CurveWindowTest {
protected:
  // Coefficients from x⁹ down to x⁰ (fewer: the lowest powers).
  std::unique_ptr<TFPolFkt> open(QStringList coeffs) {
    auto w = openTopic<TFPolFkt>();
    w->resize(760, 520);
    for (int c = 1; c <= 10; ++c) w->grid()->setCells(c, 1, QString());
    for (int i = 0; i < coeffs.size(); ++i) w->grid()->setCells(11 - int(coeffs.size()) + i, 1, coeffs[i]);
    return w;
  }
  // A worksheet of these bytes in the test's folder: its path.
  QString sheet(const QString& name, const QByteArray& bytes) {
    const QString path = file(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }
  static bool memoHas(const QStringList& lines, const QString& text) {
    for (const QString& l : lines)
      if (l.simplified().contains(text)) return true;
    return false;
  }
};

TEST_F(PolFktWindowTest, OkWalksThePagesAndTheChartDrawsTheCurves) {
  auto w = open({"1", "0", "-1", "0"});  // x³ − x
  w->okButton(0)->click();
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 1);
  EXPECT_TRUE(memoHas(w->memoLines(), QStringLiteral("N₃(-1 | 0 ) m = 2")));
  EXPECT_TRUE(memoHas(w->memoLines(), QStringLiteral("Punktsymmetrisch zu W₁( 0 | 0 )")));
  EXPECT_EQ(w->polynomialLabel()->text(), QStringLiteral("ƒ(x) = x³ - x"));
  w->okButton(1)->click();
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 2);
  TVIrada& chart = w->chartPage().chart();
  const ChartPage& page = w->chartPage();
  EXPECT_TRUE(curves::AllOn(StrokesIn(chart, page.color(1)), [](double x) { return x * x * x - x; }));
  EXPECT_TRUE(curves::AllOn(StrokesIn(chart, page.color(2)), [](double x) { return 3 * x * x - 1; }));
  EXPECT_TRUE(curves::AllOn(StrokesIn(chart, page.color(3)), [](double x) { return 6 * x; }));
  EXPECT_TRUE(curves::AllOn(StrokesIn(chart, page.color(4)), [](double) { return 6; }));
  // The creation range −10 … 10, −7 … 7.
  EXPECT_DOUBLE_EQ(chart.Layers().X(1).RangeLow(), -10);
  EXPECT_DOUBLE_EQ(chart.Layers().Y(1).RangeHigh(), 7);
  click(w->switches().box(3));
  EXPECT_TRUE(StrokesIn(chart, page.color(3)).empty());
  EXPECT_EQ(w->switches().box(3)->palette().color(QPalette::Text), QColor(0xC0, 0xC0, 0xC0));
  click(w->switches().box(3));
  EXPECT_FALSE(StrokesIn(chart, page.color(3)).empty());
  w->okButton(2)->click();
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 3);
  w->okButton(3)->click();
  waitForRun(*w);
  EXPECT_EQ(w->currentPage(), 0);
  if (qEnvironmentVariableIsSet("ZW_SCREENSHOT_DIR")) {
    const QString dir = qEnvironmentVariable("ZW_SCREENSHOT_DIR");
    for (int i = 0; i < 4; ++i) {
      w->pageControl()->setCurrentIndex(i);
      waitForRun(*w);
      w->grab().save(dir + QStringLiteral("/polfkt-%1.png").arg(i));
    }
  }
}

TEST_F(PolFktWindowTest, RefusedInputsGiveTheirMessageAndFocus) {
  struct Row {
    const char* what;
    const char* cell;
    const char* from;
    int message;
    const char* focus;
  } rows[] = {
      {"a cell that is no fraction", "abc", "0", 22, "sgKoeff"},
      {"a fraction beyond 32 bits", "1/99999999999", "0", 22, "sgKoeff"},
      {"an integral bound that is no number", "1", "1e999", 22, "edxmin"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    errors_.clear();
    auto w = open({QString::fromUtf8(r.cell), "0"});
    w->fromEdit()->setText(QString::fromUtf8(r.from));
    w->okButton(0)->click();
    waitForRun(*w);
    EXPECT_EQ(w->currentPage(), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], GetMessageText(r.message));
    ASSERT_NE(w->focusWidget(), nullptr);
    const QWidget* f = w->focusWidget();
    EXPECT_TRUE(f->objectName() == QString::fromLatin1(r.focus) ||
                (f->parentWidget() && f->parentWidget()->objectName() == QString::fromLatin1(r.focus)) ||
                (f->parentWidget() && f->parentWidget()->parentWidget() &&
                 f->parentWidget()->parentWidget()->objectName() == QString::fromLatin1(r.focus)))
        << f->objectName().toStdString();
  }
}

// Cases that came out wrong while the coefficients were 32-bit fractions and
// the zeros floats: a zero next to 0 shown as 0,000001 and slopes of
// 0,000011 at the extrema; a polynomial refused with "overflow". Every
// point is checked against the oracle (50-digit zeros of the exact
// polynomial, rounded half up at the shown digits).
TEST_F(PolFktWindowTest, ZerosExtremaAndInflectionPointsOfTheFoundCases) {
  namespace po = polfkt_oracle;
  const struct Row {
    const char* what;
    QStringList cells;  // x⁹ … x⁰ (the lowest powers when fewer)
    poly_oracle::QPoly f;
    std::vector<poly_oracle::Q> rational;
    std::vector<QString> lines;  // lines that must be in the memo, blanks collapsed
  } rows[] = {
      {"x³ − 2000000x + 1: a zero next to 0 shows its digits, a slope at an extremum is 0",
       {"1", "0", "-2000000", "1"},
       {1, -2000000, 0, 1},
       {},
       {QStringLiteral("N₂( 5E-7 | 0 ) m = -2E6"), QStringLiteral("H₁(-816,497 | 1,08866E9 ) m = 0"),
        QStringLiteral("T₁( 816,497 |-1,08866E9 ) m = 0"), QStringLiteral("Punktsymmetrisch zu W₁( 0 | 1 )")}},
      {"(1000x − 1)(x − 1000)(x² − 2)(x + 1) expanded is discussed",
       {"1000", "-999001", "-1001001", "1999002", "1998002", "-2000"},
       {-2000, 1998002, 1999002, -1001001, -999001, 1000},
       {-1, poly_oracle::Q(1, 1000), 1000},
       {QStringLiteral("N₁(-1 | 0 ) m = -1,002E6"), QStringLiteral("N₂( 1/1000 | 0 ) m = 2,002E6"),
        QStringLiteral("N₃( 1000 | 0 ) m = 1,001E15"), QStringLiteral("N₄(-1,41421 | 0 )"),
        QStringLiteral("N₅( 1,41421 | 0 )")}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    errors_.clear();
    auto w = open(r.cells);
    w->okButton(0)->click();
    waitForRun(*w);
    ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
    ASSERT_EQ(w->currentPage(), 1);
    const QStringList memo = w->memoLines();
    for (const QString& line : r.lines) EXPECT_TRUE(memoHas(memo, line)) << line.toStdString();
    const po::Report report = po::CheckDiscussion(memo, r.f, r.rational);
    EXPECT_TRUE(report.faults.empty()) << report.faults.front();
    EXPECT_GE(report.points, 6);
  }
}

// The coefficients come first: the window opens with the focus in the grid,
// not in the integral's bounds below it, and comes back to it there.
TEST_F(PolFktWindowTest, OpensWithTheFocusInTheCoefficientGrid) {
  auto inGrid = [](const TFPolFkt& w) {
    const QWidget* f = w.focusWidget();
    return f && (f == w.grid() || w.grid()->isAncestorOf(f));
  };
  auto w = openTopic<TFPolFkt>();
  EXPECT_TRUE(inGrid(*w)) << (w->focusWidget() ? w->focusWidget()->objectName().toStdString() : "none");
  w->fromEdit()->setFocus();
  w->pageControl()->setCurrentIndex(1);
  waitForRun(*w);
  w->pageControl()->setCurrentIndex(0);
  waitForRun(*w);
  EXPECT_TRUE(inGrid(*w));
}

TEST_F(PolFktWindowTest, ValueTablePage) {
  auto w = open({"1", "0", "0"});  // x²
  w->pageControl()->setCurrentIndex(3);
  waitForRun(*w);
  ASSERT_EQ(w->currentPage(), 3);
  waitForRun(*w);
  EXPECT_EQ(w->table().edits()[0]->text(), "-10");
  EXPECT_EQ(w->table().edits()[2]->text(), "1");
  EXPECT_EQ(w->table().memo()->toPlainText().split(u'\n').size(), 5 + 21);
  // A step of 0: message 22, the table page stays with the step field.
  errors_.clear();
  w->table().edits()[2]->setText(QStringLiteral("0"));
  w->table().changed();
  ASSERT_EQ(errors_.size(), 1u);
  EXPECT_EQ(w->currentPage(), 3);
  EXPECT_EQ(w->focusWidget(), w->table().edits()[2]);
  w->table().edits()[2]->setText(QStringLiteral("5"));
  w->table().changed();
  waitForRun(*w);
  EXPECT_EQ(w->table().memo()->toPlainText().split(u'\n').size(), 5 + 5);
}

// The largest table (10,000 rows) is written on the stepper: the event loop
// stays free, ESC keeps the rows written so far, and a printout still holds
// every row. A second visit of the pages does not discuss again.
TEST_F(PolFktWindowTest, TheLargestTableIsWrittenOnTheStepper) {
  auto w = open({"1", "-3000", "2999999", "-999999000"});
  w->pageControl()->setCurrentIndex(3);
  waitForRun(*w);
  w->table().edits()[0]->setText(QStringLiteral("0"));
  w->table().edits()[1]->setText(QStringLiteral("9999"));
  w->table().edits()[2]->setText(QStringLiteral("1"));
  w->table().changed();
  EXPECT_TRUE(w->longRun().running());
  QCoreApplication::processEvents();
  pressEscape(w.get());
  EXPECT_FALSE(w->longRun().running());
  const int stopped = int(w->table().memo()->toPlainText().split(u'\n').size());
  EXPECT_LT(stopped, 5 + 10000);
  w->table().changed();
  waitForRun(*w);
  const QStringList rows = w->table().memo()->toPlainText().split(u'\n');
  ASSERT_EQ(rows.size(), 5 + 10000);
  EXPECT_TRUE(rows.last().simplified().startsWith(QStringLiteral("9999 ")));
}

// The first view of the chart holds every point the results list (zeros,
// extrema and the inflection point near 1000), whether the creation default
// or a remembered range (not the user's) stands; a range the user chose stays.
TEST_F(PolFktWindowTest, FirstViewShowsEveryListedPointUnlessTheUserChoseTheRange) {
  struct Case {
    const char* what;
    const char* sheet;  // empty: the creation default
    bool userRange;
  } cases[] = {
      {"creation default", "", false},
      {"remembered view", "xmin=-10\nxmax=10\nymin=-7\nymax=7\n", false},
      {"the user's range", "xmin=-10\nxmax=10\nymin=-7\nymax=7\nUserRange=1\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = open({});
    if (*c.sheet) {
      deliverCommand(w.get(), WM_LOADWORKSHEET, sheet("view.dat", QByteArray("[polfkt]\n") + c.sheet));
    }
    // (x − 999)(x − 1000)(x − 1001)
    const char* coeffs[4] = {"1", "-3000", "2999999", "-999999000"};
    for (int i = 0; i < 4; ++i) w->grid()->setCells(7 + i, 1, QString::fromLatin1(coeffs[i]));
    w->pageControl()->setCurrentIndex(2);
    waitForRun(*w);
    const TChartLayers& l = w->chartPage().chart().Layers();
    if (c.userRange) {
      EXPECT_DOUBLE_EQ(l.X(1).RangeLow(), -10);
      EXPECT_DOUBLE_EQ(l.X(1).RangeHigh(), 10);
      continue;
    }
    EXPECT_LE(l.X(1).RangeLow(), 999);
    EXPECT_GE(l.X(1).RangeHigh(), 1001);
    EXPECT_LE(l.Y(1).RangeLow(), -0.385);
    EXPECT_GE(l.Y(1).RangeHigh(), 0.385);
    // Readable: the points are framed as x³ − x is at the origin (−5 … 5),
    // not pressed against an edge of a view that reaches back to 0.
    EXPECT_NEAR(l.X(1).RangeLow(), 995, 1e-9);
    EXPECT_NEAR(l.X(1).RangeHigh(), 1005, 1e-9);
  }
  screenshotsInTwoLanguages(QStringLiteral("polfkt-first-view"), [&] {
    auto w = open({"1", "-3000", "2999999", "-999999000"});
    w->pageControl()->setCurrentIndex(2);
    waitForRun(*w);
    return w;
  });
}

// The first view frames the listed points with a margin where the creation
// default (−10 … 10 by −7 … 7) does not hold them: the origin is in it where
// it lies near them (within their spread, or within the −5 … 5 and −4 … 4
// the window shows at the least), not where they lie far away.
TEST_F(PolFktWindowTest, FirstViewFramesTheListedPoints) {
  struct Case {
    const char* what;
    QStringList coeffs;
    double xLo, xHi, yLo, yHi;
  } cases[] = {
      // zeros ±10, minimum (0 | −100): the points and a tenth on each side
      {"x² − 100", {"1", "0", "-100"}, -12, 12, -110, 10},
      // zeros 2 and 12, minimum (7 | −25): the origin is near, and in view
      {"(x − 2)(x − 12)", {"1", "-14", "24"}, -1.2, 13.2, -27.5, 2.5},
      // zeros 999 and 1001, minimum (1000 | −1): the origin is far in x
      {"(x − 999)(x − 1001)", {"1", "-2000", "999999"}, 995, 1005, -4.5, 3.5},
      // minimum (1000 | 1000000): far from both axes
      {"(x − 1000)² + 10⁶", {"1", "-2000", "2000000"}, 995, 1005, 999996, 1000004},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto w = open(c.coeffs);
    w->pageControl()->setCurrentIndex(2);
    waitForRun(*w);
    const TChartLayers& l = w->chartPage().chart().Layers();
    EXPECT_NEAR(l.X(1).RangeLow(), c.xLo, 1e-6 * std::max(1.0, std::fabs(c.xLo)));
    EXPECT_NEAR(l.X(1).RangeHigh(), c.xHi, 1e-6 * std::max(1.0, std::fabs(c.xHi)));
    EXPECT_NEAR(l.Y(1).RangeLow(), c.yLo, 1e-6 * std::max(1.0, std::fabs(c.yLo)));
    EXPECT_NEAR(l.Y(1).RangeHigh(), c.yHi, 1e-6 * std::max(1.0, std::fabs(c.yHi)));
  }
}

// A range the user zoomed to is saved as the user's and is the first view
// again after loading, also where it hides points; one the window chose is not.
TEST_F(PolFktWindowTest, TheUsersRangeIsSavedAsTheirs) {
  const QString path = file("zoom.dat");
  {
    auto w = open({"1", "0", "-1", "0"});
    w->pageControl()->setCurrentIndex(2);
    waitForRun(*w);
    deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
    EXPECT_EQ(IniFile(path).readString("polfkt", "UserRange"), "0");
    w->chartPage().wheel(3);
    deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  }
  IniFile ini(path);
  EXPECT_EQ(ini.readString("polfkt", "UserRange"), "1");
  const double xmax = ini.readString("polfkt", "xmax").replace(u',', u'.').toDouble();
  EXPECT_LT(xmax, 10);
  auto w = open({});
  deliverCommand(w.get(), WM_LOADWORKSHEET, path);
  // Zeros at ±1 and 10: the last lies beyond the user's range, which stays.
  const char* coeffs[4] = {"1", "-10", "-1", "10"};
  for (int i = 0; i < 4; ++i) w->grid()->setCells(7 + i, 1, QString::fromLatin1(coeffs[i]));
  w->pageControl()->setCurrentIndex(2);
  waitForRun(*w);
  EXPECT_NEAR(w->chartPage().chart().Layers().X(1).RangeHigh(), xmax, 1e-9 * std::fabs(xmax));
}

TEST_F(PolFktWindowTest, WorksheetRoundTripBeforeTheChartWasBuilt) {
  const QString path = sheet("p.dat", "[polfkt]\na9=7\na2=1/2\na0=-2\nxvon=0\nxbis=3\nxmin=-1\nxmax=7\nymin=-2\nymax=2\nUserRange=1\n");
  {
    auto w = open({});
    deliverCommand(w.get(), WM_LOADWORKSHEET, path);
    EXPECT_EQ(w->grid()->Cells(1, 1), "7");
    EXPECT_EQ(w->polynomialLabel()->text(), QStringLiteral("ƒ(x) = 7x⁹ + 1/2x² - 2"));
    // A cleared cell does not come back from the section written before.
    w->grid()->setCells(1, 1, QString());
    deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  }
  IniFile ini(path);
  for (const char* k : {"a2", "a0", "xvon", "xbis", "xmin", "xmax", "ymin", "ymax", "LineColor", "LineWidth"})
    EXPECT_TRUE(ini.hasKey("polfkt", k)) << k;
  EXPECT_FALSE(ini.hasKey("polfkt", "a9"));
  EXPECT_EQ(ini.readString("polfkt", "xmax"), "7");
  auto w = open({});
  deliverCommand(w.get(), WM_LOADWORKSHEET, path);
  EXPECT_EQ(w->grid()->Cells(8, 1), "1/2");
  w->pageControl()->setCurrentIndex(2);
  waitForRun(*w);
  const TChartLayers& l = w->chartPage().chart().Layers();
  EXPECT_DOUBLE_EQ(l.X(1).RangeLow(), -1);
  EXPECT_DOUBLE_EQ(l.X(1).RangeHigh(), 7);
  EXPECT_DOUBLE_EQ(l.Y(1).RangeHigh(), 2);
}

TEST_F(PolFktWindowTest, UnreadableStoredRangeFallsBackToTheFrameOfThePoints) {
  const QString path = sheet("bad.dat", "[polfkt]\na2=1\na0=-100\nxmin=abc\nxmax=10\nymin=-7\nymax=7\n");
  auto w = open({});
  deliverCommand(w.get(), WM_LOADWORKSHEET, path);
  w->pageControl()->setCurrentIndex(2);
  waitForRun(*w);
  const TChartLayers& l = w->chartPage().chart().Layers();
  // Zeros ±10, minimum (0 | −100), a tenth of their extent on each side.
  EXPECT_DOUBLE_EQ(l.X(1).RangeLow(), -12);
  EXPECT_DOUBLE_EQ(l.Y(1).RangeLow(), -110);
}

TEST_F(PolFktWindowTest, PrintsTheChosenPages) {
  struct Row {
    int from, to;
    bool memo, chart, table;
  } rows[] = {{0, 0, true, true, true}, {2, 2, false, true, false}, {3, 3, false, false, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.from << ".." << r.to);
    const QString pdf = file(QStringLiteral("p%1%2.pdf").arg(r.from).arg(r.to));
    printPagesToPdf(pdf, r.from, r.to);
    auto w = open({"1", "0", "-1", "0"});
    w->pageControl()->setCurrentIndex(3);
    waitForRun(*w);
    click(w->switches().box(4));  // ƒ''' hidden: left out of the legend
    deliverCommand(w.get(), WM_PRINTWORKSHEET);
    // The printout waits for the value table written on the stepper.
    finishRun(*w);
    const QString text = PdfText(pdf);
    EXPECT_EQ(text.contains(QStringLiteral("Nullstellen")), r.memo) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("——— ƒ'")), r.chart) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("——— ƒ'\""))) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("———————")), r.table) << text.toStdString();
  }
}

// After a second OK a printout belongs to the second input: its value
// table is the one the table page shows for it, whether the page was opened
// for it or not, from the results or the chart page; where the table's
// fields give none, there is no table and no third page.
TEST_F(PolFktWindowTest, APrintoutAfterASecondOkHoldsTheSecondInputsTable) {
  struct Road {
    const char* what;
    int printFrom;
    bool tableOpened;   // the table page was opened for the second input
    bool unreadableTo;  // "bis" holds no number
  } roads[] = {
      {"from the results page", 1, false, false},
      {"from the chart page", 2, false, false},
      {"after the table page", 1, true, false},
      {"with a range that does not read", 1, false, true},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    auto w = open({"1", "0", "-1", "0"});  // x³ − x
    w->pageControl()->setCurrentIndex(3);
    waitForRun(*w);
    w->table().edits()[1]->setText(QStringLiteral("4"));  // −10 … 4
    w->table().changed();
    waitForRun(*w);
    // Leaving the range fields writes the table again: done before the
    // page changes.
    w->table().memo()->setFocus();
    waitForRun(*w);
    if (r.unreadableTo) w->table().edits()[1]->setText(QStringLiteral("vier"));
    for (int c = 1; c <= 10; ++c) w->grid()->setCells(c, 1, QString());
    w->grid()->setCells(8, 1, QStringLiteral("1"));
    w->grid()->setCells(10, 1, QStringLiteral("-4"));  // x² − 4
    w->pageControl()->setCurrentIndex(0);
    waitForRun(*w);
    w->okButton(0)->click();
    waitForRun(*w);
    ASSERT_TRUE(errors_.empty()) << errors_[0].toStdString();
    ASSERT_TRUE(memoHas(w->memoLines(), QStringLiteral("N₂(-2 | 0 )")));
    if (r.tableOpened) {
      w->pageControl()->setCurrentIndex(3);
      waitForRun(*w);
    }
    w->pageControl()->setCurrentIndex(r.printFrom);
    waitForRun(*w);
    const QStringList pages = printAllPages(*w, QStringLiteral("second-%1.pdf").arg(&r - roads));
    ASSERT_EQ(pages.size(), r.unreadableTo ? 2 : 3);
    // The results and the function of the second input.
    EXPECT_EQ(Lines(pages[0]), Lines(QStringLiteral("Zahlwerk 10.0: ") + w->windowTitle() + u'\n' + w->memoLines().join(u'\n')));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("ƒ(x) = x² - 4"))) << pages[1].toStdString();
    if (r.unreadableTo) continue;
    // Its table as the table page shows it.
    w->pageControl()->setCurrentIndex(3);
    waitForRun(*w);
    const QString table = w->table().memo()->toPlainText();
    ASSERT_TRUE(table.contains(QStringLiteral("x² - 4")));
    EXPECT_EQ(Lines(pages[2]), Lines(table));
  }
}

// A printout is one whole: made after Open or Demo loaded another polynomial
// than the one computed, it is the printout of the loaded one (the window
// computes it first, as OK does), results, function, chart and table alike,
// the same as a window given that polynomial and OK prints.
TEST_F(PolFktWindowTest, APrintoutAfterALoadOrADemoIsThatOfTheLoadedPolynomial) {
  const QString loaded = sheet("loaded.dat", QByteArray("[polfkt]\na2=1\na0=-4\n"));
  const QString demo = QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT");
  for (const QString& worksheet : {loaded, demo}) {
    SCOPED_TRACE(worksheet.toStdString());
    // What a window that computed the worksheet's polynomial prints.
    auto fresh = open({});
    deliverCommand(fresh.get(), WM_LOADWORKSHEET, worksheet);
    fresh->okButton(0)->click();
    waitForRun(*fresh);
    const QStringList expected = printAllPages(*fresh, QStringLiteral("expected.pdf"));
    const QStringList expectedPaths = PdfPaths(file(QStringLiteral("expected.pdf")));
    ASSERT_EQ(expected.size(), 3);

    auto w = open({"1", "0", "-1", "0"});  // x³ − x, computed
    w->okButton(0)->click();
    waitForRun(*w);
    ASSERT_TRUE(memoHas(w->memoLines(), QStringLiteral("x³ - x")));
    deliverCommand(w.get(), WM_LOADWORKSHEET, worksheet);
    const QStringList pages = printAllPages(*w, QStringLiteral("after-load.pdf"));
    EXPECT_TRUE(errors_.empty()) << errors_.front().toStdString();
    ASSERT_EQ(pages.size(), 3);
    EXPECT_FALSE(pages.join(u'\n').contains(QStringLiteral("x³ - x"))) << pages.join(u'\n').toStdString();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Lines(pages[i]), Lines(expected[i])) << "page " << i + 1;
    // The chart, with the legend under it, not over the function's line.
    EXPECT_EQ(PdfPaths(file(QStringLiteral("after-load.pdf"))), expectedPaths);
    EXPECT_TRUE(pages[1].contains(QStringLiteral("——— ƒ'"))) << pages[1].toStdString();
    // The window shows what it printed.
    EXPECT_EQ(Lines(pages[0]), Lines(QStringLiteral("Zahlwerk 10.0: ") + w->windowTitle() + u'\n' + w->memoLines().join(u'\n')));
  }
}

// Once the chart has been shown (the creation view −10 … 10), a new
// polynomial whose points lie near 1000 is framed as a first view frames
// it, on its page and in a printout made from the results page; a view the
// user zoomed or panned stays.
TEST_F(PolFktWindowTest, ANewPolynomialIsFramedUnlessTheUserChoseTheView) {
  struct Road {
    const char* what;
    bool zoomed, panned, printed;
  } roads[] = {
      {"the window's view, on the chart page", false, false, false},
      {"the window's view, printed from the results page", false, false, true},
      {"zoomed by the user", true, false, false},
      {"panned by the user", false, true, false},
  };
  for (const Road& r : roads) {
    SCOPED_TRACE(r.what);
    auto w = open({"1", "0", "-1", "0"});  // x³ − x
    w->pageControl()->setCurrentIndex(2);
    waitForRun(*w);
    TVIrada& chart = w->chartPage().chart();
    const TChartLayers& l = chart.Layers();
    ASSERT_DOUBLE_EQ(l.X(1).RangeLow(), -10);
    if (r.zoomed) w->chartPage().wheel(1);
    if (r.panned) dragFromCentre(chart, QPoint(40, 10));
    const double before[4] = {l.X(1).RangeLow(), l.X(1).RangeHigh(), l.Y(1).RangeLow(), l.Y(1).RangeHigh()};
    // (x − 999)(x − 1000)(x − 1001)
    const char* coeffs[4] = {"1", "-3000", "2999999", "-999999000"};
    for (int i = 0; i < 4; ++i) w->grid()->setCells(7 + i, 1, QString::fromLatin1(coeffs[i]));
    w->pageControl()->setCurrentIndex(0);
    waitForRun(*w);
    w->okButton(0)->click();
    waitForRun(*w);
    if (r.printed)
      printAllPages(*w, QStringLiteral("framed.pdf"));
    else
      w->okButton(1)->click();
    waitForRun(*w);
    if (r.zoomed || r.panned) {
      const double after[4] = {l.X(1).RangeLow(), l.X(1).RangeHigh(), l.Y(1).RangeLow(), l.Y(1).RangeHigh()};
      for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
      continue;
    }
    EXPECT_NEAR(l.X(1).RangeLow(), 995, 1e-9);
    EXPECT_NEAR(l.X(1).RangeHigh(), 1005, 1e-9);
  }
}

// Labels of millions on the y axis (" 5.0E+06") stand whole left of the
// plot, on the screen and in a printout alike: the chart's left rim grows
// to hold them, and comes back when the labels are short again.
TEST_F(PolFktWindowTest, AxisLabelsOfMillionsStandWholeLeftOfThePlot) {
  const QString path = sheet("millions.dat", "[polfkt]\na3=1\na1=-1\nxmin=-200\nxmax=200\nymin=-8000000\nymax=8000000\nUserRange=1\n");
  auto w = open({});
  deliverCommand(w.get(), WM_LOADWORKSHEET, path);
  w->pageControl()->setCurrentIndex(2);
  waitForRun(*w);
  TVIrada& chart = w->chartPage().chart();
  for (const TChartMedia media : {TChartMedia::Screen, TChartMedia::Print}) {
    SCOPED_TRACE(media == TChartMedia::Screen ? "screen" : "print");
    test::RecordingPaintDevice device(chart.width(), chart.height());
    {
      QPainter p(&device);
      chart.RenderTo(p, {.Media = media});
    }
    int millions = 0;
    for (const test::PaintCall& t : device.callsOf(test::PaintCall::Text)) {
      if (!t.text.contains(QStringLiteral("E+06"))) continue;
      ++millions;
      const double left = t.points[0].x(), right = left + QFontMetricsF(t.font).horizontalAdvance(t.text);
      EXPECT_GE(left, 0) << t.text.toStdString();
      EXPECT_LE(right, chart.MarginLeft()) << t.text.toStdString();
    }
    EXPECT_GE(millions, 2);
  }
  EXPECT_GT(chart.MarginLeft(), 50);
  // Short labels again: the rim the layout gives.
  chart.OnDblClick(&chart);
  w->pageControl()->setCurrentIndex(0);
  waitForRun(*w);
  for (int c = 1; c <= 10; ++c) w->grid()->setCells(c, 1, c == 10 ? QStringLiteral("1") : QString());
  w->pageControl()->setCurrentIndex(2);
  waitForRun(*w);
  chart.SetRange(1, -10, -7, 10, 7);
  w->chartPage().drawChart();
  EXPECT_EQ(chart.MarginLeft(), 50);
}

}  // namespace
}  // namespace zw
