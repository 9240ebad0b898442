// A chart page follows its window's size: in every window with a chart page,
// narrower than its inputs need, wide and tall, the page entered by a click
// on its tab lies inside the window, its chart and OK in view, and Return on
// OK (reached by Tab) presses it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "charts/VIrada.h"
#include "shell/catalogue/TopicRegistry.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class ChartPageSizeTest : public WindowTestBase {};

// The part of the window the user sees of `w`: its rectangle in the
// window's coordinates, within the scroll area's viewport.
QRect SeenOf(const QWidget* w, const QScrollArea* scroll, const QWidget* window) {
  const QRect viewport(scroll->viewport()->mapTo(window, QPoint(0, 0)), scroll->viewport()->size());
  return QRect(w->mapTo(window, QPoint(0, 0)), w->size()) & viewport;
}

TEST_F(ChartPageSizeTest, AChartPageFitsItsWindowAndReturnPressesOK) {
  const struct Shape {
    const char* name;
    QSize size;
  } shapes[] = {{"narrow", {420, 560}}, {"wide", {1100, 450}}, {"tall", {460, 820}}};
  QStringList faults;
  int pages = 0;
  for (const std::string& className : registeredTopicWindows()) {
    for (const Shape& shape : shapes) {
      auto owner = computedExample(className);
      TopicWindow* w = asTopicWindow(owner.get());
      if (!w) break;
      int chart = -1;
      for (int i = 0; i < w->pageCount() && chart < 0; ++i)
        if (w->config().pages[std::size_t(i)].kind == PageKind::Chart) chart = i;
      if (chart < 0) break;
      // A window whose worksheet is a CSV file takes the sample of its own.
      if (w->classInfo() && w->classInfo()->csvWorksheet) {
        deliverCommand(owner.get(), WM_LOADWORKSHEET, QStringLiteral(ZW_SOURCE_DIR "/data/DEMO.csv"));
        waitForRun(*w);
      }
      const QString where = QString::fromStdString(className) + u' ' + QLatin1String(shape.name);
      owner->resize(shape.size);
      settle();
      if (!activate(*owner)) {
        faults << where + QStringLiteral(": never active");
        continue;
      }
      QTabBar* tabs = w->pageControl()->tabBar();
      QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(chart).center());
      waitForRun(*w);
      if (w->currentPage() != chart) {
        faults << where + QStringLiteral(": the tab's click shows page %1").arg(w->currentPage());
        continue;
      }
      ++pages;
      const auto* scroll = owner->findChild<QScrollArea*>(QString(), Qt::FindDirectChildrenOnly);
      QWidget* page = w->page(chart);
      QPushButton* ok = w->okButton(chart);
      // The page whole in view, and so its chart and its buttons.
      if (SeenOf(page, scroll, owner.get()).size() != page->size())
        faults << where + QStringLiteral(": the page (%1 x %2) is not all in view")
                              .arg(page->width())
                              .arg(page->height());
      if (const auto* picture = page->findChild<TVIrada*>(); picture && picture->isVisible() &&
                                                             SeenOf(picture, scroll, owner.get()).size() != picture->size())
        faults << where + QStringLiteral(": the chart (%1 x %2) is not all in view").arg(picture->width()).arg(picture->height());
      if (SeenOf(ok, scroll, owner.get()).size() != ok->size()) faults << where + QStringLiteral(": OK out of view");
      // Tab to OK, then Return.
      for (int k = 0; k < 60 && QApplication::focusWidget() != ok; ++k) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : static_cast<QWidget*>(owner.get()), Qt::Key_Tab);
      }
      if (QApplication::focusWidget() != ok) {
        faults << where + QStringLiteral(": Tab never reaches OK");
        continue;
      }
      const int next = w->pageCount() == 2 ? 1 - chart : (chart + 1) % w->pageCount();
      QTest::keyClick(ok, Qt::Key_Return);
      waitForRun(*w);
      if (w->currentPage() != next)
        faults << where + QStringLiteral(": Return on OK shows page %1, not %2").arg(w->currentPage()).arg(next);
    }
  }
  EXPECT_GT(pages, 0);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
