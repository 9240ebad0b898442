// The printout and the snapshot of every registered window with a chart show
// the chart of the current results, whether or not its page was ever shown:
// the example worksheet computed with OK and printed at once gives the same
// curves as a printout after the chart page was looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "charts/VIrada.h"
#include "kernel/KernelState.h"
#include "platform/folders/Folders.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "tests/topics/PdfText.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/ChartPage.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class ChartPrintoutTest : public WindowTestBase {
protected:
  static int chartPageOf(const TopicWindow& w) {
    for (int i = 0; i < int(w.config().pages.size()); ++i)
      if (w.config().pages[std::size_t(i)].kind == PageKind::Chart) return i;
    return -1;
  }
  // The window's printout, once made, in a PDF file of the test's folder.
  QString printed(TopicWindowBase* w, const QString& name) {
    const QString path = joinPath(dir_.path(), name);
    QFile::remove(path);
    commandUi().printDialog = [path](QWidget*, QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(path);
      return true;
    };
    deliverCommand(w, WM_PRINTWORKSHEET);
    done(w);
    return path;
  }
  QStringList printedPaths(TopicWindowBase* w, const QString& name) { return PdfPaths(printed(w, name)); }
  static QImage snapshot(TopicWindowBase* w) {
    QApplication::clipboard()->clear();
    deliverCommand(w, WM_SNAPSHOT);
    done(w);
    return QApplication::clipboard()->image();
  }
  // A chart still to draw is drawn on the stepper first: the output follows.
  static void done(TopicWindowBase* w) {
    if (TopicWindow* t = asTopicWindow(w)) waitForRun(*t);
  }
};

TEST_F(ChartPrintoutTest, ChartOfTheResultsWithoutItsPageShown) {
  shellState().MemoryOption = false;
  int checked = 0;
  for (const std::string& className : registeredTopicWindows()) {
    std::unique_ptr<TopicWindowBase> unseen = computedExample(className);
    TopicWindow* a = asTopicWindow(unseen.get());
    if (!a || chartPageOf(*a) < 0 || !a->hasResults()) continue;
    const int chart = chartPageOf(*a), after = a->currentPage();
    if (after == chart) continue;  // OK showed the chart itself
    const QStringList printedUnseen = printedPaths(unseen.get(), QStringLiteral("unseen.pdf"));
    const QImage copiedUnseen = snapshot(unseen.get());

    // The same results, the chart page looked at and left again.
    std::unique_ptr<TopicWindowBase> seen = computedExample(className);
    TopicWindow* b = asTopicWindow(seen.get());
    b->showPageSilently(chart);
    b->pageChanged(chart);
    waitForRun(*b);
    ASSERT_EQ(b->currentPage(), chart) << className;
    b->showPageSilently(after);
    settle();
    const QStringList printedSeen = printedPaths(seen.get(), QStringLiteral("seen.pdf"));
    const QImage copiedSeen = snapshot(seen.get());

    ++checked;
    EXPECT_EQ(printedUnseen.size(), printedSeen.size()) << className;
    EXPECT_TRUE(printedUnseen == printedSeen) << className << ": the printout's curves differ";
    EXPECT_TRUE(copiedUnseen == copiedSeen) << className << ": the snapshots differ";

    // New: no chart of the results before. The printout is that of New's
    // inputs (the window computes them first, or prints nothing where they
    // are refused): the same as once OK has computed them. A picture that is
    // not a chart, such as a 3D view, prints no more than in a window just
    // opened (whose view may be zoomed otherwise).
    deliverCommand(unseen.get(), WM_NEWWORKSHEET, QString());
    settle();
    if (dynamic_cast<ChartTopicWindow*>(a)) {
      const QStringList afterNew = printedPaths(unseen.get(), QStringLiteral("new.pdf"));
      a->showPageSilently(0);
      a->okButton(0)->click();
      waitForRun(*a);
      EXPECT_TRUE(afterNew == printedPaths(unseen.get(), QStringLiteral("new-computed.pdf")))
          << className << ": the printout after New is not that of its inputs";
    } else {
      std::unique_ptr<TopicWindowBase> fresh = openWindow(className);
      EXPECT_LE(printedPaths(unseen.get(), QStringLiteral("new.pdf")).size(),
                printedPaths(fresh.get(), QStringLiteral("fresh.pdf")).size())
          << className << ": the printout after New still shows the results before";
    }
  }
  EXPECT_GT(checked, 0);
}

// A chart printed a part at a time, as a large one prints: what the
// printout draws after it (the legend of the curves, a further page) comes
// after its last part, never into its transform. In every window with a
// chart, the example computed by OK and printed at once, its run (the
// drawing, the printout) driven a step a slice so that the chart prints in
// its smallest parts: every text printed stands on the paper, and the
// printout reads as one made once everything had been drawn.
TEST_F(ChartPrintoutTest, WhatFollowsAChartPrintedInPartsStandsOnThePaper) {
  shellState().MemoryOption = false;
  // Page by page, its lines as printed.
  const auto text = [](const QStringList& pages) {
    QStringList lines;
    for (const QString& page : pages) lines << PrintedLines(page).join(u'|');
    return lines.join(QStringLiteral("\n--- page ---\n")).toStdString();
  };
  int checked = 0, legends = 0;
  for (const std::string& className : registeredTopicWindows()) {
    std::unique_ptr<TopicWindowBase> owner = openWindow(className);
    TopicWindow* w = asTopicWindow(owner.get());
    if (!w || !w->findChild<TVIrada*>() || !w->handles(WM_PRINTWORKSHEET)) continue;
    w->longRun().setSliceMs(0);
    deliverCommand(w, WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT"));
    QTest::mouseClick(w->okButton(0), Qt::LeftButton);
    const QString inParts = printed(w, QStringLiteral("parts.pdf"));
    const QStringList pages = PdfPageTexts(inParts);
    if (pages.isEmpty()) continue;  // refused: nothing printed
    ++checked;
    legends += pages.join(u'\n').contains(QStringLiteral("———"));
    EXPECT_EQ(text(PdfPageTextsOnPaper(inParts)), text(pages)) << className << ": text printed off the paper";
    w->longRun().setSliceMs(LongRun::DefaultSliceMs);
    EXPECT_EQ(text(PdfPageTextsOnPaper(inParts)), text(PdfPageTextsOnPaper(printed(w, QStringLiteral("whole.pdf")))))
        << className << ": the printout differs from the one of a chart drawn whole";
  }
  EXPECT_GT(checked, 20);
  // The curve plots and discussions print legends.
  EXPECT_GT(legends, 5);
}

}  // namespace
}  // namespace zw
