// The parametric curve plotter: the curve on the chart, the parameter fields'
// refusals, the range at every visit, the worksheet and the printout.
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <cmath>

#include "platform/ini/IniFile.h"
#include "tests/topics/PdfText.h"
#include "tests/topics/analysis/CurveWindowTest.h"
#include "topics/analysis/ParametricPlotWindow.h"

namespace zw {
namespace {

using curves::StrokesIn;

// Adds to the shared curve-window fixture one helper that opens the plotter with its four
// parameter texts already typed; the worksheet test opens the window with openTopic instead.
class ParametricWindowTest : public CurveWindowTest {
protected:
  // Opens the window at 720 by 480 and puts the x and y terms and the bounds of k into their
  // fields as UTF-8 text; the caller then changes the page to have them read.
  std::unique_ptr<TFFPLot3> open(const char* x, const char* y, const char* from, const char* to) {
    auto w = openTopic<TFFPLot3>();
    w->resize(720, 480);
    w->xEdit()->setText(QString::fromUtf8(x));
    w->yEdit()->setText(QString::fromUtf8(y));
    w->fromEdit()->setText(QString::fromUtf8(from));
    w->toEdit()->setText(QString::fromUtf8(to));
    return w;
  }
};

// Each row gives the terms, the bounds, a check every drawn stroke must pass and whether any
// stroke is expected; the last row, with equal bounds, expects an empty chart.
TEST_F(ParametricWindowTest, Curves) {
  struct Row {
    const char* what;
    const char* x;
    const char* y;
    const char* from;
    const char* to;
    std::function<bool(const curves::Stroke&)> on;
    bool drawn;
  } rows[] = {
      {"the unit circle", "cos(k)", "sin(k)", "-pi", "pi",
       [](const curves::Stroke& p) {
         // Both ends of each stroke must lie on the unit circle, within 1e-9 of radius 1.
         return std::abs(std::hypot(p.x1, p.y1) - 1) < 1e-9 && std::abs(std::hypot(p.x2, p.y2) - 1) < 1e-9;
       },
       true},
      {"a hyperbola with its pole left out", "k", "1/k", "-1", "1",
       [](const curves::Stroke& p) { return p.x1 * p.x2 > 0 && std::abs(p.x1 * p.y1 - 1) < 1e-9; }, true},
      // The k inside a name stays: fak(k) reads as the factorial.
      {"a name with a k", "k", "fak(k)", "0", "3", [](const curves::Stroke&) { return true; }, true},
      {"first value not below the last", "k", "k", "1", "1", [](const curves::Stroke&) { return true; }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    auto w = open(r.x, r.y, r.from, r.to);
    // Changing to the chart page starts the run; the assert checks that the change was not refused
    // before the test waits for the run.
    w->pageControl()->setCurrentIndex(1);
    ASSERT_EQ(w->currentPage(), 1);
    waitForRun(*w);
    // Only strokes drawn in the first curve's colour are collected.
    const auto pieces = StrokesIn(w->chartPage().chart(), w->chartPage().color(1));
    // On an empty list all_of is true, so the row with equal bounds passes the second check
    // through this one alone.
    EXPECT_EQ(!pieces.empty(), r.drawn);
    EXPECT_TRUE(std::all_of(pieces.begin(), pieces.end(), r.on));
  }
}

// Terms of some thousand characters take a while a point: the curve is drawn
// a block of points at a time, ESC stops it in the middle and keeps what is
// drawn, and a redraw gives the whole curve.
TEST_F(ParametricWindowTest, EscapeStopsALongCurveAndARedrawCompletesIt) {
  // Each term is cos(k) or sin(k) plus 300 summands weighted by zero, 6 + 9·300 = 2706 characters,
  // so the values stay on the unit circle but each point takes long.
  const QString x = QStringLiteral("cos(k)") + QStringLiteral("+0*sin(k)").repeated(300);
  const QString y = QStringLiteral("sin(k)") + QStringLiteral("+0*cos(k)").repeated(300);
  auto onCircle = [](const curves::Stroke& p) {
    return std::abs(std::hypot(p.x1, p.y1) - 1) < 1e-9 && std::abs(std::hypot(p.x2, p.y2) - 1) < 1e-9;
  };
  auto whole = open(qPrintable(x), qPrintable(y), "-pi", "pi");
  whole->pageControl()->setCurrentIndex(1);
  waitForRun(*whole);
  const auto expected = StrokesIn(whole->chartPage().chart(), whole->chartPage().color(1));
  // An uninterrupted run draws one stroke per parameter step, ShellState::ParametricSteps in all;
  // this is the reference for the redraw.
  ASSERT_EQ(expected.size(), std::size_t(ShellState::ParametricSteps));
  ASSERT_TRUE(std::all_of(expected.begin(), expected.end(), onCircle));

  auto w = open(qPrintable(x), qPrintable(y), "-pi", "pi");
  w->longRun().setSliceMs(0);  // a step a slice, at any speed
  w->pageControl()->setCurrentIndex(1);
  const ChartPage& page = w->chartPage();
  // Presses ESC as soon as the first strokes appear; what is drawn by then must stay, on the
  // circle and strictly fewer than the full count.
  escapeOnceTheFirstCurveShows(*w, page);
  const auto part = StrokesIn(page.chart(), page.color(1));
  EXPECT_FALSE(part.empty());
  EXPECT_LT(part.size(), expected.size());
  EXPECT_TRUE(std::all_of(part.begin(), part.end(), onCircle));
  // A double click on the chart redraws; afterwards the strokes must equal those of the
  // uninterrupted run.
  w->chartPage().doubleClicked();
  waitForRun(*w);
  EXPECT_TRUE(curves::SameStrokes(StrokesIn(page.chart(), page.color(1)), expected));
}

// Each row gives bounds that must be refused: text that is no term, a bound that overflows, and
// two broken terms, where the focus goes to the first field, edkmin.
TEST_F(ParametricWindowTest, RefusedParameterValues) {
  struct Row {
    const char* from;
    const char* to;
    const char* focus;
  } rows[] = {{"abc", "1", "edkmin"}, {"0", "1e999", "edkmax"}, {"pi/", "x+*", "edkmin"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.from);
    errors_.clear();
    auto w = open("k", "k", r.from, r.to);
    w->pageControl()->setCurrentIndex(1);
    // The page change is refused: the window stays on page 0, shows message 22 once and puts the
    // focus on the faulty field.
    EXPECT_EQ(w->currentPage(), 0);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0], GetMessageText(22));
    ASSERT_NE(w->focusWidget(), nullptr);
    EXPECT_EQ(w->focusWidget()->objectName(), QString::fromLatin1(r.focus));
  }
}

TEST_F(ParametricWindowTest, RangeAtEveryVisitAndWorksheet) {
  const QString path = file("p.dat");
  {
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    // The fplot3 section holds both terms, the bounds of k and a stored view of -2 … 2 by -1 … 1.
    f.write("[fplot3]\nx_fkt=cos(k)\ny_fkt=sin(2*k)\nk_min=0\nk_max=2*pi\nxmin=-2\nxmax=2\nymin=-1\nymax=1\n");
  }
  auto w = openTopic<TFFPLot3>();
  w->resize(720, 480);
  // Loading fills the fields as text, so the upper bound keeps the term 2*pi.
  deliverCommand(w.get(), WM_LOADWORKSHEET, path);
  EXPECT_EQ(w->toEdit()->text(), "2*pi");
  w->pageControl()->setCurrentIndex(1);
  waitForRun(*w);  // a tab clicked while the curve is drawn enters nothing
  TVIrada& chart = w->chartPage().chart();
  EXPECT_DOUBLE_EQ(chart.Layers().X(1).RangeLow(), -2);
  // One wheel step moves the range away from the stored one, which the next visit must bring back.
  w->chartPage().wheel(1);
  EXPECT_NE(chart.Layers().X(1).RangeLow(), -2);
  waitForRun(*w);  // the curve drawn again
  // Back and forth: the stored range again.
  w->pageControl()->setCurrentIndex(0);
  w->pageControl()->setCurrentIndex(1);
  waitForRun(*w);
  EXPECT_DOUBLE_EQ(chart.Layers().X(1).RangeLow(), -2);
  deliverCommand(w.get(), WM_SAVEWORKSHEET, path);
  IniFile ini(path);
  EXPECT_EQ(ini.readString("fplot3", "y_fkt"), "sin(2*k)");
  // Saving writes each field and the line style, though only y_fkt's value is compared.
  for (const char* k : {"x_fkt", "k_min", "k_max", "xmin", "xmax", "ymin", "ymax", "LineColor", "LineWidth"})
    EXPECT_TRUE(ini.hasKey("fplot3", k)) << k;
  // New: the creation values.
  deliverCommand(w.get(), WM_NEWWORKSHEET, path);
  EXPECT_EQ(w->fromEdit()->text(), "-pi");
  EXPECT_EQ(w->toEdit()->text(), "pi");
}

TEST_F(ParametricWindowTest, PrintoutWithoutOpeningTheChart) {
  auto w = open("cos(k)", "sin(k)", "-pi", "pi");
  const QString pdf = printToPdf(QStringLiteral("p.pdf"));
  // Printing from page 0 draws the chart without the chart page being shown; finishRun lets the
  // print run end before the PDF is read.
  deliverCommand(w.get(), WM_PRINTWORKSHEET);
  finishRun(*w);
  const QString text = PdfText(pdf);
  // The printout holds the heading Parameterkurven, the y term and the lower bound as typed.
  EXPECT_TRUE(text.contains(QStringLiteral("Parameterkurven"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("y(k) = sin(k)"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Parameter k von : -pi"))) << text.toStdString();
  // The chart drawn for the printout keeps its strokes afterwards.
  EXPECT_FALSE(StrokesIn(w->chartPage().chart(), w->chartPage().color(1)).empty());
}

}  // namespace
}  // namespace zw
