// What a keyboard user sees of the focus where the painting is the
// program's own: the page tab bar and a grid (on the grid itself or in its
// open cell editor) show a mark in the highlight colour while they hold the
// focus, and lose it when Tab moves on. Through the main window, with real
// Tab keys, left to right and right to left.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <algorithm>
#include <memory>

#include "shell/State.h"
#include "shell/ZoomStyle.h"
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

// Paint events a widget receives while it is watched: the screen shows
// what a widget paints only when it is painted again.
class PaintLog : public QObject {
public:
  int paints = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    paints += e->type() == QEvent::Paint;
    return false;
  }
};

// Every stop Tab reaches on every page of every window shows that it has
// the focus: with the program's style, as Tab puts the focus on a control
// it is painted again, and differently from when Tab takes the focus on
// (the tangents' chart switches t1 … t4 and the depth and angle bars of the
// bar charts among them, which the platform style shows no focus on). The
// walk starts with a Tab from OK, so the focus moves by the keyboard as a
// user's does. Grids and the tab row have their own test above.
TEST_F(FocusMarksTest, EveryTabStopPaintsTheFocus) {
  const QString before = QApplication::style()->name();
  InstallZoomStyle();
  QStringList faults;
  int checked = 0;
  for (const std::string& className : registeredTopicWindows()) {
    auto owner = openWindow(className);
    TopicWindow* w = asTopicWindow(owner.get());
    if (!w) continue;
    activate(*w);
    computeExample(w);
    for (int page = 0; page < w->pageCount(); ++page) {
      QPushButton* ok = w->okButton(page);
      if (!ok || !showPage(*w, page) || !ok->isVisible()) continue;
      ok->setFocus(Qt::TabFocusReason);
      pressTab();
      std::vector<QWidget*> seen;
      for (int i = 0; i < 120; ++i) {
        QPointer<QWidget> stop = QApplication::focusWidget();
        if (!stop || std::find(seen.begin(), seen.end(), stop.data()) != seen.end()) break;
        seen.push_back(stop);
        const bool own = !focusedAncestor<StringGrid>() && !qobject_cast<QTabBar*>(stop);
        const QImage focused = own ? stop->grab().toImage() : QImage();
        PaintLog log;
        stop->installEventFilter(&log);
        pressTab();
        // (A cell editor goes with its cell.)
        if (!stop) continue;
        stop->removeEventFilter(&log);
        if (!own || QApplication::focusWidget() == stop || !stop->isVisible()) continue;
        ++checked;
        const QString what = QString::fromStdString(className) + QStringLiteral(" page %1: ").arg(page) +
                             QString::fromLatin1(stop->metaObject()->className()) + u' ' + stop->objectName();
        if (stop->grab().toImage() == focused) faults << what + QStringLiteral(" paints the same");
        else if (log.paints == 0) faults << what + QStringLiteral(" is not painted again");
      }
    }
  }
  QApplication::setStyle(QStyleFactory::create(before));
  EXPECT_GT(checked, 200);
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
