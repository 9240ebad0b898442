// Snapshot and printout of a chart window whose chart page is not showing,
// with a term that takes long to draw: the chart is drawn as its page draws
// it, on the stepper, so no block of the event loop is long; ESC stops the
// drawing and drops the snapshot or printout; and what is copied and
// printed is the picture the chart page shows once it has been drawn.
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>

#include "shell/kit/Grids.h"
#include "tests/topics/LoopBlocks.h"
#include "tests/topics/analysis/CurveWindowTest.h"
#include "topics/analysis/FunctionPlotWindow.h"
#include "topics/analysis/IntegWindow.h"
#include "topics/analysis/KudisWindow.h"
#include "topics/analysis/SegmentedPlotWindow.h"

namespace zw {
namespace {

// A term that takes a while a value: 150 products of sines.
QString LongTerm() { return QStringLiteral("sin(x)*cos(x)+").repeated(150) + QStringLiteral("x/10"); }

struct OutputCase {
  const char* what;
  std::function<std::unique_ptr<ChartTopicWindow>()> open;  // the inputs typed
  bool resultsPage;  // OK computes onto a results page (else the chart page is the results)
  int curves;        // graph colours drawn
};

class ChartOutputTest : public CurveWindowTest {
protected:
  void SetUp() override {
    CurveWindowTest::SetUp();
    // The finest resolution: the most samples of every curve.
    shellState().ChartResolution = 3;
  }
  static std::vector<OutputCase> cases() {
    return {
        {"curve discussion",
         [] {
           auto w = openTopic<TFKudis>();
           w->resize(720, 480);
           w->termEdit()->setText(LongTerm());
           w->fromEdit()->setText(QStringLiteral("-3"));
           w->toEdit()->setText(QStringLiteral("3"));
           return std::unique_ptr<ChartTopicWindow>(std::move(w));
         },
         true, 3},
        {"integral",
         [] {
           auto w = openTopic<TFInteg>();
           w->resize(720, 480);
           w->f1Edit()->setText(LongTerm());
           w->f2Edit()->setText(QStringLiteral("x"));
           w->aEdit()->setText(QStringLiteral("0"));
           w->bEdit()->setText(QStringLiteral("1"));
           return std::unique_ptr<ChartTopicWindow>(std::move(w));
         },
         true, 2},
        {"function plotter, chart never opened",
         [] {
           auto w = openTopic<TFFPlot1>();
           w->resize(720, 440);
           w->grid()->setCells(1, 1, LongTerm());
           w->grid()->setCells(1, 2, QStringLiteral("y1'"));
           return std::unique_ptr<ChartTopicWindow>(std::move(w));
         },
         false, 2},
        {"segments, chart never opened",
         [] {
           auto w = openTopic<TFFPLot2>();
           w->resize(760, 520);
           w->grid()->setCells(1, 1, LongTerm());
           w->grid()->setCells(2, 1, QStringLiteral("-3"));
           w->grid()->setCells(3, 1, QStringLiteral("3"));
           return std::unique_ptr<ChartTopicWindow>(std::move(w));
         },
         false, 1},
    };
  }
  static bool busy(const TopicWindow& w) { return w.longRun().running() || w.outputWaiting(); }
  // OK from the input page to the results, computed to the end.
  static void compute(ChartTopicWindow& w) {
    w.pageControl()->setCurrentIndex(0);
    w.okButton(0)->click();
    finishRun(w);
    ASSERT_EQ(w.currentPage(), 1);
  }
  static QImage snapshot(TopicWindow& w) {
    QApplication::clipboard()->clear();
    deliverCommand(&w, WM_SNAPSHOT);
    finishRun(w);
    return QApplication::clipboard()->image();
  }
  // A command as the user gives it, and the event loop turned until the
  // window is done with it: every block is short, and the chart was drawn
  // on the stepper.
  static void commandInShortBlocks(ChartTopicWindow& w, TopicCommand command) {
    const unsigned runs = w.longRun().starts();
    LoopBlocks blocks;
    blocks.act([&] { deliverCommand(&w, command); });
    ASSERT_TRUE(blocks.turnUntil([&] { return !busy(w); }));
    EXPECT_LE(blocks.longestMs(), kGenerousBlockMs);
    EXPECT_GT(w.longRun().starts(), runs);
  }
};

TEST_F(ChartOutputTest, AChartNotShowingIsDrawnOnTheStepperAndCopiedAndPrintedAsItsPageShowsIt) {
  for (const OutputCase& c : cases()) {
    SCOPED_TRACE(c.what);
    // The picture of the chart page, drawn to its end while it shows.
    auto shown = c.open();
    if (c.resultsPage) compute(*shown);
    shown->pageControl()->setCurrentIndex(shown->chartPage().options().pageIndex);
    finishRun(*shown);
    const auto expected = StrokesOf(shown->chartPage(), c.curves);
    for (const auto& curve : expected) ASSERT_FALSE(curve.empty());
    const QImage picture = snapshot(*shown);
    ASSERT_FALSE(picture.isNull());

    auto w = c.open();
    // A snapshot needs results: a chart window with a results page has them
    // after OK, its chart out of date and its page not showing.
    if (c.resultsPage) {
      compute(*w);
      QApplication::clipboard()->clear();
      commandInShortBlocks(*w, WM_SNAPSHOT);
      EXPECT_TRUE(QApplication::clipboard()->image() == picture);
      compute(*w);  // new results: the chart is out of date again
    }
    const QString pdf = printToPdf(QStringLiteral("chart.pdf"));
    QFile::remove(pdf);
    commandInShortBlocks(*w, WM_PRINTWORKSHEET);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    // The chart printed is the page's.
    const auto printed = StrokesOf(w->chartPage(), c.curves);
    for (int i = 0; i < c.curves; ++i)
      EXPECT_TRUE(curves::SameStrokes(printed[std::size_t(i)], expected[std::size_t(i)])) << i + 1;
    // With results, the page showing stays; without, the printout computed
    // the inputs as OK does, which shows the chart.
    EXPECT_EQ(w->currentPage() == w->chartPage().options().pageIndex, !c.resultsPage);
  }
}

TEST_F(ChartOutputTest, EscStopsTheDrawingAndDropsTheSnapshotOrThePrintout) {
  for (const OutputCase& c : cases()) {
    SCOPED_TRACE(c.what);
    auto w = c.open();
    if (c.resultsPage) compute(*w);
    // A step a slice, so that ESC comes while the drawing goes on, however
    // fast the machine.
    w->longRun().setSliceMs(0);
    const QString pdf = printToPdf(QStringLiteral("stopped.pdf"));
    for (const TopicCommand command : {WM_SNAPSHOT, WM_PRINTWORKSHEET}) {
      if (command == WM_SNAPSHOT && !c.resultsPage) continue;  // a snapshot of no results copies nothing
      SCOPED_TRACE(command == WM_SNAPSHOT ? "snapshot" : "printout");
      QApplication::clipboard()->setText(QStringLiteral("before"));
      QFile::remove(pdf);
      deliverCommand(w.get(), command);
      ASSERT_TRUE(w->longRun().running());
      EXPECT_TRUE(w->outputWaiting());
      QApplication::processEvents();
      QApplication::processEvents();
      ASSERT_TRUE(w->longRun().running());
      // ESC where the keyboard is (a grid's cell editor takes it for itself
      // otherwise).
      QTest::keyClick(w->focusWidget() ? w->focusWidget() : w.get(), Qt::Key_Escape);
      EXPECT_FALSE(w->longRun().running());
      EXPECT_FALSE(w->outputWaiting());
      finishRun(*w);
      EXPECT_FALSE(QFile::exists(pdf));
      EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
      EXPECT_TRUE(QApplication::clipboard()->image().isNull());
    }
    // A printout after ESC draws the chart whole again.
    w->longRun().setSliceMs(LongRun::DefaultSliceMs);
    deliverCommand(w.get(), WM_PRINTWORKSHEET);
    finishRun(*w);
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(errors_.empty());
  }
}

}  // namespace
}  // namespace zw
