// The function plotter window: terms from the grid, curves on the chart page,
// the switches beside the chart, worksheets and the printout.
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QContextMenuEvent>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <cmath>
#include <functional>

#include "charts/ChartDraw.h"
#include "kernel/Evaluator.h"
#include "platform/ini/IniFile.h"
#include "shell/Settings.h"
#include "shell/kit/Grids.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/analysis/CurveWindowTest.h"
#include "topics/analysis/FunctionPlotWindow.h"

namespace zw {
namespace {

using curves::StrokesIn;

class FunctionPlotWindowTest : public CurveWindowTest {
protected:
  std::unique_ptr<TFFPlot1> open(std::initializer_list<const char*> terms) {
    auto w = openTopic<TFFPlot1>();
    w->resize(720, 440);
    int row = 1;
    for (const char* t : terms) w->grid()->setCells(1, row++, QString::fromUtf8(t));
    return w;
  }
  // The curves are drawn as a long run.
  static void toChart(TFFPlot1& w) {
    w.pageControl()->setCurrentIndex(1);
    waitForRun(w);
  }
  static TColor color(TFFPlot1& w, int i) { return w.chartPage().color(i); }
  QString sheet(const QString& body) {
    const QString path = file("sheet.dat");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(("[fplot1]\n" + body).toUtf8());
    return path;
  }
};

TEST_F(FunctionPlotWindowTest, CurvesReferencesAndPoles) {
  auto w = open({"x^2", "f1(x-2)", "1/x", "y1'"});
  toChart(*w);
  TVIrada& chart = w->chartPage().chart();
  const auto parabola = StrokesIn(chart, color(*w, 1)), shifted = StrokesIn(chart, color(*w, 2));
  const auto hyperbola = StrokesIn(chart, color(*w, 3)), slope = StrokesIn(chart, color(*w, 4));
  ASSERT_FALSE(parabola.empty());
  EXPECT_TRUE(curves::AllOn(parabola, [](double x) { return x * x; }));
  ASSERT_FALSE(shifted.empty());
  EXPECT_TRUE(curves::AllOn(shifted, [](double x) { return (x - 2) * (x - 2); }));
  EXPECT_EQ(w->resolvedTerms()[1], u"((x-2)^2)");
  ASSERT_FALSE(hyperbola.empty());
  EXPECT_TRUE(curves::AllOn(hyperbola, [](double x) { return 1 / x; }));
  EXPECT_TRUE(curves::NoneAcross(hyperbola, 0));
  EXPECT_NEAR(curves::LowestX(hyperbola), -10, 1e-9);
  EXPECT_NEAR(curves::HighestX(hyperbola), 10, 1e-9);
  EXPECT_TRUE(curves::AllOn(slope, [](double x) { return 2 * x; }));
  // With ZW_SCREENSHOT_DIR set, the chart page for a look.
  if (qEnvironmentVariableIsSet("ZW_SCREENSHOT_DIR"))
    w->grab().save(qEnvironmentVariable("ZW_SCREENSHOT_DIR") + QStringLiteral("/fplot1-chart.png"));
}

// A pole whose sides have one sign: each branch is drawn on into the pole
// until it leaves the view at its edge, and no stroke joins the branches.
// With a sample at the pole (no value there) and without one; with a sign
// change (1/x) the branches leave at opposite edges.
TEST_F(FunctionPlotWindowTest, BranchesRunIntoTheirPoleToTheEdgeOfTheView) {
  struct Case {
    const char* term;
    const char* range;
    double pole;
    std::function<double(double)> f;
    bool leftDown, rightDown;  // where each branch leaves the view
  } cases[] = {
      {"ln(abs(x))", "xmin=-10\nxmax=10\nymin=-7\nymax=7\n", 0, [](double x) { return std::log(std::fabs(x)); },
       true, true},
      {"ln(abs(x-1/4))", "xmin=-9.75\nxmax=10.25\nymin=-30\nymax=3\n", 0.25,
       [](double x) { return std::log(std::fabs(x - 0.25)); }, true, true},
      {"-1/(x-1)^2", "xmin=-4\nxmax=6\nymin=-1000\nymax=5\n", 1, [](double x) { return -1 / ((x - 1) * (x - 1)); },
       true, true},
      {"1/x", "xmin=-10\nxmax=10\nymin=-1e6\nymax=1e6\n", 0, [](double x) { return 1 / x; }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    auto w = open({c.term});
    deliverCommand(w.get(), WM_LOADWORKSHEET, sheet(QStringLiteral("f1=") + QString::fromUtf8(c.term) +
                                                    QStringLiteral("\n") + QString::fromUtf8(c.range)));
    toChart(*w);
    const TChartLayers& l = w->chartPage().chart().Layers();
    const double yLo = l.Y(1).RangeLow(), yHi = l.Y(1).RangeHigh();
    if (qEnvironmentVariableIsSet("ZW_SCREENSHOT_DIR") && c.pole == 0 && c.leftDown && c.rightDown)
      w->grab().save(qEnvironmentVariable("ZW_SCREENSHOT_DIR") + QStringLiteral("/ln-abs-x.png"));
    const auto strokes = StrokesIn(w->chartPage().chart(), color(*w, 1));
    ASSERT_FALSE(strokes.empty());
    EXPECT_TRUE(curves::NoneAcross(strokes, c.pole));
    EXPECT_TRUE(curves::AllOn(strokes, c.f, 1e-6 * (yHi - yLo)));
    // The lowest (highest) point each branch reaches, left and right of the pole.
    double lowLeft = yHi, lowRight = yHi, highLeft = yLo, highRight = yLo;
    for (const auto& p : strokes)
      for (const auto& [x, y] : {std::pair{p.x1, p.y1}, std::pair{p.x2, p.y2}}) {
        if (x < c.pole) lowLeft = std::min(lowLeft, y), highLeft = std::max(highLeft, y);
        if (x > c.pole) lowRight = std::min(lowRight, y), highRight = std::max(highRight, y);
      }
    EXPECT_TRUE(c.leftDown ? lowLeft <= yLo : highLeft >= yHi) << lowLeft << " " << highLeft;
    EXPECT_TRUE(c.rightDown ? lowRight <= yLo : highRight >= yHi) << lowRight << " " << highRight;
  }
}

TEST_F(FunctionPlotWindowTest, DegreesDrawOneArchAndLeaveTheProgramModeAlone) {
  kernelState().AngleMode = 2;
  auto w = open({"sin(x)"});
  deliverCommand(w.get(), WM_LOADWORKSHEET, sheet("f1=sin(x)\nxmin=0\nxmax=180\nymin=-2\nymax=2\n"));
  w->angleMode().button(0)->click();
  toChart(*w);
  const auto arch = StrokesIn(w->chartPage().chart(), color(*w, 1));
  ASSERT_FALSE(arch.empty());
  EXPECT_TRUE(curves::AllOn(arch, [](double x) { return std::sin(x * M_PI / 180); }, 1e-9));
  EXPECT_NEAR(curves::LowestX(arch), 0, 1e-9);
  EXPECT_NEAR(curves::HighestX(arch), 180, 1e-9);
  EXPECT_EQ(kernelState().AngleMode, 2);
}

// Twelve long terms that refer to each other are drawn as a long run that
// ESC stops, keeping what is drawn; drawn again to the end, they are the
// curves of a run never stopped. The terms are as long as it takes for the
// run to need many slices in an optimised build, and no longer: the
// sanitized build on two slow cores draws them many times slower.
TEST_F(FunctionPlotWindowTest, EscapeStopsTheDrawingAndARedrawCompletesIt) {
  const std::string f1 = QStringLiteral("sin(x)*cos(x)+").repeated(50).toStdString() + "x";
  std::vector<std::string> terms{f1};
  for (int i = 2; i <= CurveCount; ++i) terms.push_back("y" + std::to_string(i - 1) + "+1");
  std::vector<const char*> texts;
  for (const std::string& t : terms) texts.push_back(t.c_str());
  const auto opened = [&] {
    auto w = openTopic<TFFPlot1>();
    w->resize(720, 440);
    for (int i = 0; i < CurveCount; ++i) w->grid()->setCells(1, i + 1, QString::fromUtf8(texts[std::size_t(i)]));
    return w;
  };
  auto whole = opened();
  toChart(*whole);
  const auto expected = StrokesOf(whole->chartPage(), CurveCount);
  ASSERT_TRUE(curves::Chained(expected[0]));
  ASSERT_FALSE(expected[11].empty());
  EXPECT_GT(whole->longRun().slices(), 1);

  auto w = opened();
  w->pageControl()->setCurrentIndex(1);
  const ChartPage& page = w->chartPage();
  escapeOnceTheFirstCurveShows(*w, page);
  const auto kept = StrokesOf(page, CurveCount);
  EXPECT_FALSE(kept[0].empty());
  EXPECT_TRUE(kept[11].empty());
  w->chartPage().doubleClicked();
  waitForRun(*w);
  const auto again = StrokesOf(page, CurveCount);
  for (int i = 0; i < CurveCount; ++i) EXPECT_TRUE(curves::SameStrokes(again[std::size_t(i)], expected[std::size_t(i)])) << i + 1;
}

TEST_F(FunctionPlotWindowTest, SwitchesHideAndShowCurves) {
  auto w = open({"x", "", "x+1"});
  toChart(*w);
  TVIrada& chart = w->chartPage().chart();
  QLineEdit* box3 = w->switches().box(3);
  EXPECT_TRUE(box3->isVisibleTo(w.get()));
  EXPECT_FALSE(w->switches().box(2)->isVisibleTo(w.get()));  // no term
  click(box3);
  waitForRun(*w);
  EXPECT_TRUE(StrokesIn(chart, color(*w, 3)).empty());
  EXPECT_FALSE(StrokesIn(chart, color(*w, 1)).empty());
  EXPECT_EQ(box3->palette().color(QPalette::Text), QColor(Qt::white));
  click(box3);
  waitForRun(*w);
  EXPECT_FALSE(StrokesIn(chart, color(*w, 3)).empty());
  EXPECT_EQ(box3->palette().color(QPalette::Text), ToQColor(color(*w, 3)));
  // Every curve hidden: only the axes are left.
  click(w->switches().box(1));
  waitForRun(*w);
  click(box3);
  waitForRun(*w);
  EXPECT_TRUE(StrokesIn(chart, color(*w, 1)).empty());
  EXPECT_TRUE(StrokesIn(chart, color(*w, 3)).empty());
  // A double click builds afresh and shows every curve again.
  w->chartPage().doubleClicked();
  waitForRun(*w);
  EXPECT_FALSE(StrokesIn(chart, color(*w, 3)).empty());
  // By the keyboard: Tab from OK reaches the switch, and Space hides the curve.
  w->activateWindow();
  w->okButton(1)->setFocus(Qt::TabFocusReason);
  for (int i = 0; i < 20 && QApplication::focusWidget() != box3; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), box3);
  // Its colour, which says whether the curve shows, is not hidden under a selection.
  QApplication::processEvents();
  EXPECT_FALSE(box3->hasSelectedText());
  QTest::keyClick(box3, Qt::Key_Space);
  waitForRun(*w);
  EXPECT_TRUE(StrokesIn(chart, color(*w, 3)).empty());
  EXPECT_FALSE(StrokesIn(chart, color(*w, 1)).empty());
}

TEST_F(FunctionPlotWindowTest, UnreadableRangeFallsBack) {
  auto w = open({});
  deliverCommand(w.get(), WM_LOADWORKSHEET, sheet("f1=x\nxmin=abc\nxmax=4\nymin=-1\nymax=1\n"));
  toChart(*w);
  const TChartLayers& l = w->chartPage().chart().Layers();
  EXPECT_DOUBLE_EQ(l.X(1).RangeLow(), -10);
  EXPECT_DOUBLE_EQ(l.X(1).RangeHigh(), 10);
}

TEST_F(FunctionPlotWindowTest, TheFirstDragPansTheChart) {
  // The range is taken as given (no 1:1), and still the first drag pans.
  auto w = open({"x"});
  toChart(*w);
  TVIrada& chart = w->chartPage().chart();
  const TChartLayers& l = chart.Layers();
  const double lo = l.X(1).RangeLow(), span = l.X(1).RangeHigh() - lo;
  dragFromCentre(chart, QPoint(60, 0));
  EXPECT_LT(l.X(1).RangeLow(), lo - span / 20);  // dragged right: the range moves left
  EXPECT_NEAR(l.X(1).RangeHigh() - l.X(1).RangeLow(), span, 1e-9);
}

TEST_F(FunctionPlotWindowTest, WorksheetKeysRoundTrip) {
  kernelState().RegionalDecimalSeparator = u',';
  const QString path = file("round.dat");
  {
    // Never built: the stored range texts are written back.
    auto w = open({"x^2", "", "", "", "", "", "", "", "", "", "", "sin(x)"});
    deliverCommand(w.get(), WM_LOADWORKSHEET, sheet("f1=x^2\nf12=sin(x)\nxmin=-2,5\nxmax=3.5\nymin=-1\nymax=9\n"));
    deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  }
  IniFile ini(path);
  EXPECT_EQ(ini.readString("fplot1", "f1"), "x^2");
  EXPECT_EQ(ini.readString("fplot1", "f12"), "sin(x)");
  EXPECT_EQ(ini.readString("fplot1", "xmin"), "-2,5");
  EXPECT_EQ(ini.readString("fplot1", "xmax"), "3.5");
  EXPECT_TRUE(ini.hasKey("fplot1", "LineColor"));
  EXPECT_TRUE(ini.hasKey("fplot1", "LineWidth"));
  auto w = open({});
  deliverCommand(w.get(), WM_LOADWORKSHEET, path);
  EXPECT_EQ(w->grid()->Cells(1, 12), "sin(x)");
  toChart(*w);
  const TChartLayers& l = w->chartPage().chart().Layers();
  EXPECT_DOUBLE_EQ(l.X(1).RangeLow(), -2.5);
  EXPECT_DOUBLE_EQ(l.X(1).RangeHigh(), 3.5);
  // Built: the chart's current range is written, with the regional separator.
  w->chartPage().centre();
  deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  EXPECT_EQ(IniFile(path).readString("fplot1", "xmin"), "-3");
}

TEST_F(FunctionPlotWindowTest, PrintoutListsTermsChartAndLegendUnopened) {
  const QString pdf = printToPdf("plot.pdf");
  auto w = open({"x^2", "", "  ", "sin(x)"});
  deliverCommand(w.get(), WM_PRINTWORKSHEET);
  finishRun(*w);
  const QString text = PdfText(pdf);
  EXPECT_TRUE(text.contains("Funktionsplotter")) << text.toStdString();
  EXPECT_TRUE(text.contains("Funktionsterme")) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("ƒ1(x) = x^2"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("ƒ4(x) = sin(x)"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("ƒ3(x)"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("———ƒ4"))) << text.toStdString();
  EXPECT_FALSE(StrokesIn(w->chartPage().chart(), color(*w, 1)).empty());
}

TEST_F(FunctionPlotWindowTest, SnapshotOnTheClipboard) {
  auto w = open({"x"});
  toChart(*w);
  QApplication::clipboard()->clear();
  deliverCommand(w.get(), WM_SNAPSHOT);
  EXPECT_FALSE(QApplication::clipboard()->image().isNull());
}

TEST_F(FunctionPlotWindowTest, TermMenuPastesACoefficientListAsItsPolynomial) {
  auto w = open({"x"});
  w->grid()->setCurrentGridCell(1, 2);
  QApplication::clipboard()->setText(QStringLiteral("1;0;-1"));
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), w->grid()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(w->grid()->viewport(), &menuEvent);
  auto* menu = w->grid()->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 3);
  menu->actions()[2]->trigger();
  Extended v = 0;
  std::int32_t err = 0;
  EvaluateFormula(w->grid()->Cells(1, 2).toStdU16String(), v, err, 3);
  EXPECT_EQ(err, 0) << w->grid()->Cells(1, 2).toStdString();
  EXPECT_DOUBLE_EQ(double(v), 8.0);
  menu->actions()[0]->trigger();  // cut
  EXPECT_EQ(w->grid()->Cells(1, 2), "");
  EXPECT_FALSE(QApplication::clipboard()->text().isEmpty());
}

}  // namespace
}  // namespace zw
