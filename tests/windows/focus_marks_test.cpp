// What a keyboard user sees of the focus where the painting is the
// program's own: the page tab bar and a grid (on the grid itself or in its
// open cell editor) show a mark in the highlight colour while they hold the
// focus, and lose it when Tab moves on. Through the main window, with real
// Tab keys, left to right and right to left.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "shell/State.h"
#include "shell/kit/Grids.h"
#include "shell/mainwindow/MainWindow.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class FocusMarksTest : public WindowTestBase {};

// Pixels of the highlight colour the widget paints within `region` (its
// whole rectangle when empty) and outside `inner`.
int highlightPixels(QWidget* w, QRect region = {}, QRect inner = {}) {
  const QImage image = w->grab().toImage();
  const QRgb mark = w->palette().color(QPalette::Active, QPalette::Highlight).rgb();
  if (region.isEmpty()) region = w->rect();
  region &= image.rect();
  int n = 0;
  for (int y = region.top(); y <= region.bottom(); ++y)
    for (int x = region.left(); x <= region.right(); ++x)
      n += !inner.contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (mark & 0xFFFFFF);
  return n;
}

// Those on a grid's frame (a selected cell inside is drawn in the colour too).
int frameMarkPixels(StringGrid* grid) {
  const int f = grid->frameWidth();
  return highlightPixels(grid, {}, grid->rect().adjusted(f, f, -f, -f));
}

template <class T>
T* focusedAncestor() {
  for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
    if (auto* t = qobject_cast<T*>(w)) return t;
  return nullptr;
}

void pressTab() {
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  settle();
}

TEST_F(FocusMarksTest, TheTabBarAndAGridShowTheFocus) {
  for (bool rightToLeft : {false, true}) {
    SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
    applyViewSetting({0, 100, false});
    TFMenu menu;
    menu.setQuitQuestion([] { return true; });
    // As a language read right to left sets it.
    shellState().RightToLeft = rightToLeft;
    menu.setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    menu.show();
    menu.activateWindow();
    if (!QTest::qWaitFor([&menu] { return QApplication::activeWindow() == &menu; }, 1000))
      QApplication::setActiveWindow(&menu);
    ASSERT_EQ(QApplication::activeWindow(), &menu);
    // The equation system opens with the focus in its first cell.
    auto* w = qobject_cast<TopicWindow*>(menu.openTopic("MLGS"));
    ASSERT_NE(w, nullptr);
    settle();
    StringGrid* grid = focusedAncestor<StringGrid>();
    ASSERT_NE(grid, nullptr) << "the first focus is not in the grid";
    // Its frame: at least the two side edges, two pixels wide.
    const int frame = 2 * grid->height();
    EXPECT_GE(frameMarkPixels(grid), frame);

    // Tab on to the page's tab bar: the grid's mark goes, the current tab
    // is framed, and loses the frame with the focus.
    QTabBar* bar = nullptr;
    for (int i = 0; i < 200 && !bar; ++i) {
      pressTab();
      if (!grid->hasFocusInside()) {
        EXPECT_EQ(frameMarkPixels(grid), 0);
      }
      bar = qobject_cast<QTabBar*>(QApplication::focusWidget());
    }
    ASSERT_NE(bar, nullptr) << "Tab never reaches the tab bar";
    const QRect current = bar->tabRect(bar->currentIndex());
    EXPECT_GE(highlightPixels(bar, current), current.height());
    pressTab();
    ASSERT_NE(QApplication::focusWidget(), bar);
    EXPECT_EQ(highlightPixels(bar, current), 0);

    // Entered by Tab, the grid shows its mark again.
    for (int i = 0; i < 200 && !grid->hasFocusInside(); ++i) pressTab();
    ASSERT_TRUE(grid->hasFocusInside()) << "Tab never reaches the grid";
    EXPECT_GE(frameMarkPixels(grid), frame);
    menu.closeAllTopicWindows();
    settle();
  }
}

}  // namespace
}  // namespace zw
