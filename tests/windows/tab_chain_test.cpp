// Tab walks every page of every registered window round: from OK on to ESC
// and Help, through the page's controls and back to OK, every stop visible
// on the page, and no control keeps the focus when Tab is pressed in it (a
// text box that types the tab, a control that swallows the key).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <string>

#include "shell/kit/Grids.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class TabChainTest : public WindowTestBase {};

QString nameOf(const QWidget* w) {
  if (!w) return QStringLiteral("nothing");
  return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
}

// Where the focus stands: a grid counts with its current cell, so that Tab
// walking its cells is a move.
struct Stop {
  QWidget* widget = nullptr;
  int col = -1, row = -1;
  bool operator==(const Stop&) const = default;
};

Stop stopNow() {
  Stop s{QApplication::focusWidget()};
  for (QWidget* w = s.widget; w; w = w->parentWidget())
    if (auto* grid = qobject_cast<StringGrid*>(w)) {
      s.widget = grid;
      s.col = grid->Col();
      s.row = grid->Row();
      break;
    }
  return s;
}

TEST_F(TabChainTest, TabGoesRoundEveryPageThroughItsButtons) {
  QStringList faults;
  for (const std::string& className : registeredTopicWindows()) {
    // With its example computed, as a user finds the pages after OK.
    auto owner = computedExample(className);
    TopicWindow* w = asTopicWindow(owner.get());
    if (!w) continue;
    w->activateWindow();
    // The offscreen platform may leave the first window of a run inactive.
    if (!QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 1000)) QApplication::setActiveWindow(w);
    if (QApplication::activeWindow() != w) {
      faults << QString::fromStdString(className) + QStringLiteral(": never active");
      continue;
    }
    const QString name = QString::fromStdString(className);
    for (int page = 0; page < w->pageCount(); ++page) {
      QPushButton* ok = w->okButton(page);
      if (!ok) continue;
      // As a click on the tab: the page's own entry runs (a table fills its fields).
      w->pageControl()->setCurrentIndex(page);
      waitForRun(*w);
      // A page that opens only with results (logistic growth has no sample
      // worksheet section) is not reached.
      if (w->currentPage() != page) continue;
      if (!ok->isVisible()) continue;
      const QString where = name + QStringLiteral(" page ") + QString::number(page) + QStringLiteral(": ");
      ok->setFocus(Qt::TabFocusReason);
      std::vector<Stop> chain{stopNow()};
      bool round = false;
      // Grids walk their cells one Tab each: the longest chain is a grid's
      // cells and a few dozen controls.
      for (int i = 0; i < 4000; ++i) {
        const qsizetype shown = boxes_.size();
        QTest::keyClick(chain.back().widget, Qt::Key_Tab);
        settle();
        const Stop now = stopNow();
        if (boxes_.size() > shown) {
          faults << where + QStringLiteral("Tab in ") + nameOf(chain.back().widget) + QStringLiteral(" showed \"") +
                        boxes_.last() + u'"';
          break;
        }
        if (!now.widget || !now.widget->isVisible()) {
          faults << where + QStringLiteral("after ") + nameOf(chain.back().widget) + QStringLiteral(" the focus is on ") +
                        nameOf(now.widget) + QStringLiteral(", not shown");
          break;
        }
        if (now == chain.back()) {
          faults << where + nameOf(now.widget) + QStringLiteral(" keeps the focus at Tab");
          break;
        }
        if (now.widget == ok) {
          round = true;
          break;
        }
        if (w->currentPage() != page) {
          faults << where + QStringLiteral("Tab in ") + nameOf(chain.back().widget) + QStringLiteral(" changed the page");
          break;
        }
        chain.push_back(now);
      }
      if (!round) {
        if (faults.isEmpty() || !faults.last().startsWith(where)) {
          QStringList last;
          for (std::size_t k = chain.size() > 6 ? chain.size() - 6 : 0; k < chain.size(); ++k)
            last << nameOf(chain[k].widget) + QStringLiteral(" (%1,%2)").arg(chain[k].col).arg(chain[k].row);
          faults << where + QStringLiteral("Tab does not come back to OK; last: ") + last.join(QStringLiteral(", "));
        }
        continue;
      }
      // ESC and Help come straight after OK, where the page shows them.
      std::vector<QWidget*> buttons;
      for (QPushButton* b : {w->escButton(page), w->helpButton(page)})
        if (b && b->isVisible()) buttons.push_back(b);
      for (std::size_t k = 0; k < buttons.size(); ++k)
        if (chain.size() <= k + 1 || chain[k + 1].widget != buttons[k])
          faults << where + nameOf(buttons[k]) + QStringLiteral(" is not reached from OK");
      // Every stop lies on the page showing, or is its tab row.
      // (Its scroll arrows, when the tabs do not fit, belong to the row.)
      for (const Stop& s : chain)
        if (!w->page(page)->isAncestorOf(s.widget) && !qobject_cast<QTabBar*>(s.widget) &&
            !qobject_cast<QTabBar*>(s.widget->parentWidget()))
          faults << where + nameOf(s.widget) + QStringLiteral(" is off the page");
    }
  }
  EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
