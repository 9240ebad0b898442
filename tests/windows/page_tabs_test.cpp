// A click on a page tab takes the user to that page from wherever the cursor
// stands: in every window, on every page after the example was computed, with
// the cursor in each text field of the page (a value table's "von" among
// them), a real click on the input page's tab shows the input page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "topics/frame/LongRun.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class PageTabsTest : public WindowTestBase {};

TEST_F(PageTabsTest, ATabClickedLeavesAFieldForItsPage) {
  QStringList faults;
  int fields = 0;
  for (const std::string& className : registeredTopicWindows()) {
    auto owner = computedExample(className);
    TopicWindow* w = asTopicWindow(owner.get());
    if (!w || w->pageCount() < 2) continue;
    w->activateWindow();
    if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 1000)) QApplication::setActiveWindow(w);
    QTabBar* tabs = w->pageControl()->tabBar();
    for (int page = 1; page < w->pageCount(); ++page) {
      for (int k = 0;; ++k) {
        // Each field of the page in turn; the page entered afresh for each.
        tabs->setCurrentIndex(page);
        waitForRun(*w);
        if (w->currentPage() != page) break;
        std::vector<QLineEdit*> edits;
        for (QLineEdit* e : w->page(page)->findChildren<QLineEdit*>())
          if (e->isVisible() && e->isEnabled() && !e->isReadOnly() && !e->parentWidget()->inherits("QAbstractSpinBox") &&
              !e->parentWidget()->inherits("QComboBox"))
            edits.push_back(e);
        if (k >= static_cast<int>(edits.size())) break;
        ++fields;
        QLineEdit* edit = edits[static_cast<std::size_t>(k)];
        QTest::mouseClick(edit, Qt::LeftButton);
        settle();
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
        waitForRun(*w);
        if (w->currentPage() != 0)
          faults << QString::fromStdString(className) + QStringLiteral(" page %1, cursor in %2: the click on the first tab shows page %3")
                                                            .arg(page)
                                                            .arg(edit->objectName())
                                                            .arg(w->currentPage());
      }
    }
  }
  EXPECT_GT(fields, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

// A tab clicked while a value table is being written shows its page: the
// table stops (entering its page again writes it anew), the click is not
// lost. The table asked for by Return in its step field, then at once the
// click on the first tab, before the run's first slice.
TEST_F(PageTabsTest, ATabClickedWhileATableIsWrittenShowsItsPage) {
  for (const char* className : {"TFKudis", "TFPolFkt", "TFRatFkt"}) {
    auto owner = computedExample(className);
    TopicWindow* w = asTopicWindow(owner.get());
    ASSERT_TRUE(w) << className;
    w->activateWindow();
    if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 1000)) QApplication::setActiveWindow(w);
    QTabBar* tabs = w->pageControl()->tabBar();
    constexpr int tablePage = 3;
    tabs->setCurrentIndex(tablePage);
    waitForRun(*w);
    ASSERT_EQ(w->currentPage(), tablePage) << className;
    auto* from = w->page(tablePage)->findChild<QLineEdit*>(QStringLiteral("ed41"));
    auto* to = w->page(tablePage)->findChild<QLineEdit*>(QStringLiteral("ed42"));
    auto* step = w->page(tablePage)->findChild<QLineEdit*>(QStringLiteral("ed43"));
    ASSERT_TRUE(from && to && step) << className;
    from->setText(QStringLiteral("-2000"));
    to->setText(QStringLiteral("2000"));
    step->setText(QStringLiteral("1"));
    QTest::mouseClick(step, Qt::LeftButton);
    QTest::keyClick(step, Qt::Key_Return);
    ASSERT_TRUE(w->longRun().running()) << className << ": no table begun";
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(0).center());
    EXPECT_EQ(w->currentPage(), 0) << className;
    EXPECT_FALSE(w->longRun().running()) << className;
  }
}

}  // namespace
}  // namespace zw
