// A printout is one whole: its results, picture and table belong to the
// inputs as they stand. In every window with a printout, the example loaded
// by Demo and printed at once, with no OK between, prints what the window
// prints when the example is computed by OK first (the window computes it
// before it prints, as OK would), in a window just opened and in one that
// computed other inputs and showed every page (the pages not visited since
// print nothing of those; a chart's view, which keeps to its first inputs,
// is compared in the same window); a window whose inputs are refused prints
// nothing and says why.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>

#include "charts/VIrada.h"
#include "charts/View3DBase.h"
#include "shell/State.h"
#include "shell/commands/Commands.h"
#include "tests/topics/PdfText.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class PrintoutInputsTest : public WindowTestBase {
protected:
  // The window's printout to a PDF file of the test's folder, all pages,
  // once it has been made: its text page by page (none when nothing was
  // printed).
  QStringList print(TopicWindow& w, const QString& name) {
    const QString pdf = dir_.filePath(name);
    PrintToPdf(pdf);
    deliverCommand(&w, WM_PRINTWORKSHEET);
    waitForRun(w);
    return QFile::exists(pdf) ? PdfPageTexts(pdf) : QStringList();
  }
  static const QString& demo() {
    static const QString path = QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.DAT");
    return path;
  }
};

TEST_F(PrintoutInputsTest, ThePrintoutOfALoadedExampleIsThatOfItsComputation) {
  // The windows open with their initial inputs, nothing computed.
  shellState().MemoryOption = false;
  QStringList faults;
  int compared = 0;
  for (const std::string& className : registeredTopicWindows()) {
    const QString name = QString::fromStdString(className);
    auto computed = openWindow(className);
    TopicWindow* a = asTopicWindow(computed.get());
    if (!a || !a->handles(WM_PRINTWORKSHEET)) continue;
    computeExample(a);
    boxes_.clear();
    const QStringList expected = print(*a, QStringLiteral("computed.pdf"));
    const QStringList expectedBoxes = boxes_;

    // A printout and its boxes against those expected.
    const auto compare = [&](const QString& where, const std::pair<QStringList, QStringList>& printed,
                             const std::pair<QStringList, QStringList>& expected) {
      ++compared;
      const auto& [pages, told] = printed;
      if (told != expected.second)
        faults << where + QStringLiteral(": said \"") + told.join(u'|') + QStringLiteral("\" for \"") +
                      expected.second.join(u'|') + u'"';
      if (pages.size() != expected.first.size()) {
        faults << where + QStringLiteral(": %1 pages for %2").arg(pages.size()).arg(expected.first.size());
        return;
      }
      for (qsizetype p = 0; p < pages.size(); ++p)
        if (PrintedLines(pages[p]) != PrintedLines(expected.first[p]))
          faults << where + QStringLiteral(", page %1:\n  printed  %2\n  computed %3")
                                .arg(p + 1)
                                .arg(PrintedLines(pages[p]).join(QStringLiteral(" / ")).left(300),
                                     PrintedLines(expected.first[p]).join(QStringLiteral(" / ")).left(300));
    };
    // The window's printout and the boxes it said.
    const auto printout = [&](TopicWindow& w, const QString& file) {
      boxes_.clear();
      QStringList pages = print(w, file);
      return std::pair{pages, boxes_};
    };
    // The example loaded and printed at once.
    const auto loadAndPrint = [&](TopicWindow& w) {
      deliverCommand(&w, WM_LOADWORKSHEET, demo());
      waitForRun(w);
      return printout(w, QStringLiteral("loaded.pdf"));
    };
    auto loaded = openWindow(className);
    TopicWindow* b = asTopicWindow(loaded.get());
    compare(name + QStringLiteral(" as opened"), loadAndPrint(*b), {expected, expectedBoxes});
    // Over results of other inputs: those New gives, computed by OK (where
    // they pass), every page shown. A running record keeps every result: it
    // is left out.
    if (b->config().memo == MemoPolicy::RunningRecord || !b->handles(WM_NEWWORKSHEET)) continue;
    deliverCommand(b, WM_NEWWORKSHEET, dir_.filePath(QStringLiteral("memory.dat")));
    b->okButton(0)->click();
    waitForRun(*b);
    for (int page = 1; page < b->pageCount(); ++page) {
      b->pageControl()->setCurrentIndex(page);
      waitForRun(*b);
    }
    const auto printed = loadAndPrint(*b);
    if (!b->findChild<TVIrada*>() && !b->findChild<TView3DBase*>()) {
      compare(name + QStringLiteral(" after New and OK"), printed, {expected, expectedBoxes});
      continue;
    }
    // A picture keeps the view of the first inputs it showed: the printout
    // is compared with the one this window makes once OK computed the
    // example.
    b->showPageSilently(0);
    b->okButton(0)->click();
    waitForRun(*b);
    compare(name + QStringLiteral(" after New and OK, with its picture"), printed,
            printout(*b, QStringLiteral("recomputed.pdf")));
  }
  EXPECT_GT(compared, 60);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// Print with a refused input: the box of the reading, the field focused,
// no file; the same input computed by OK gives the same box.
TEST_F(PrintoutInputsTest, ARefusedInputPrintsNothingAndSaysWhy) {
  shellState().MemoryOption = false;
  auto owner = openWindow("TFggT");
  TopicWindow* w = asTopicWindow(owner.get());
  ASSERT_NE(w, nullptr);
  deliverCommand(w, WM_LOADWORKSHEET, demo());
  QLineEdit* second = w->fields().fields()[1].edit;
  second->setText(QStringLiteral("abc"));
  boxes_.clear();
  EXPECT_TRUE(print(*w, QStringLiteral("refused.pdf")).isEmpty());
  ASSERT_EQ(boxes_.size(), 1);
  EXPECT_EQ(w->focusWidget(), second);
  const QStringList told = boxes_;
  boxes_.clear();
  w->okButton(0)->click();
  EXPECT_EQ(boxes_, told);
}

}  // namespace
}  // namespace zw
