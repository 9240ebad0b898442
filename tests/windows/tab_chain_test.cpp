// Tab walks every page of every registered window round: from OK on to ESC
// and Help, through the page's controls and back to OK, every stop visible
// on the page, and no control keeps the focus when Tab is pressed in it (a
// text box that types the tab, a control that swallows the key, a grid that
// wraps round from its last cell). The keys go to the focused widget, as a
// user's keyboard sends them: to a grid's open cell editor, not the grid.
// The walk also starts where the focus stands when the window opens.
// The key-pad calculators, without pages, are walked from their key pad: Tab
// round through their controls and OK, ESC and Help back to the key pad, or,
// where Tab is a key of the pad, Shift+Tab round the other way.
// The walk reaches every shown, enabled control a user can give input to:
// each button, check box, combo box, text box, spin box, slider, grid, memo
// and list, the tab row, and each group of radio buttons (the keys of a
// calculator's pad are the keyboard's characters). Tab enters a group at its
// chosen button, an arrow key there changes the choice, and the walk is made
// again with the other choice, whose controls may be others.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>

#include "shell/kit/Grids.h"
#include "tests/windows/WindowVisit.h"
#include "topics/algebra/CalcWindow.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

// Whether `w` is a part of a compound control below `root` (the text box
// of a spin box or combo box, the cell editor, viewport and scroll bars of a
// grid, memo or list, a tab row's scroll arrows): the compound is the
// control. The controls a scroll area holds are controls of their own.
bool isPartOfControl(const QWidget* w, const QWidget* root) {
  for (const QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QTabBar*>(p))
      return true;
    if (qobject_cast<const QAbstractScrollArea*>(p)) {
      const auto* area = qobject_cast<const QScrollArea*>(p);
      if (!area || !area->widget() || !area->widget()->isAncestorOf(w)) return true;
    }
  }
  return false;
}

// Whether a user gives input to `w` by mouse or keyboard.
bool takesInput(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QTabBar*>(w) ||
         (qobject_cast<const QAbstractScrollArea*>(w) && !qobject_cast<const QScrollArea*>(w));
}

// The radio buttons one choice is made among: its exclusive button group,
// or its auto-exclusive siblings; those shown and enabled.
std::vector<QRadioButton*> radioGroupOf(QRadioButton* r) {
  std::vector<QRadioButton*> out;
  QList<QAbstractButton*> members;
  if (QButtonGroup* g = r->group(); g && g->exclusive())
    members = g->buttons();
  else if (r->autoExclusive() && r->parentWidget())
    for (QRadioButton* s : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
      if (s->autoExclusive() && !s->group()) members << s;
  for (QAbstractButton* b : members)
    if (auto* m = qobject_cast<QRadioButton*>(b); m && m->isVisible() && m->isEnabled()) out.push_back(m);
  return out;
}

QRadioButton* checkedIn(const std::vector<QRadioButton*>& group) {
  for (QRadioButton* r : group)
    if (r->isChecked()) return r;
  return nullptr;
}

class TabChainTest : public WindowTestBase {
protected:
  // Where the focus stands: a grid counts with its current cell, so that Tab
  // walking its cells is a move.
  struct Stop {
    QWidget* widget = nullptr;
    int col = -1, row = -1;
    bool operator==(const Stop&) const = default;
  };

  static Stop stopNow() {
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

  static QString nameOf(const QWidget* w) {
    if (!w) return QStringLiteral("nothing");
    return QString::fromLatin1(w->metaObject()->className()) + u' ' + w->objectName();
  }

  // Presses Tab where the focus is until it reaches `target`, a stop comes
  // round again, or a fault shows; the stops passed are in `chain`, which
  // starts with the first. Faults are named after `where`.
  bool tabTo(TopicWindow& w, int page, QWidget* target, std::vector<Stop>& chain, const QString& where) {
    // Grids walk their cells one Tab each: the longest chain is a grid's
    // cells and a few dozen controls.
    for (int i = 0; i < 4000; ++i) {
      const qsizetype shown = boxes_.size();
      QWidget* focus = QApplication::focusWidget();
      if (!focus) {
        faults_ << where + QStringLiteral("after ") + nameOf(chain.back().widget) + QStringLiteral(" nothing has the focus");
        return false;
      }
      QTest::keyClick(focus, Qt::Key_Tab);
      settle();
      const Stop now = stopNow();
      if (boxes_.size() > shown) {
        faults_ << where + QStringLiteral("Tab in ") + nameOf(focus) + QStringLiteral(" showed \"") + boxes_.last() + u'"';
        return false;
      }
      if (!now.widget || !now.widget->isVisible()) {
        faults_ << where + QStringLiteral("after ") + nameOf(focus) + QStringLiteral(" the focus is on ") +
                       nameOf(now.widget) + QStringLiteral(", not shown");
        return false;
      }
      if (now == chain.back()) {
        faults_ << where + nameOf(focus) + QStringLiteral(" keeps the focus at Tab");
        return false;
      }
      if (now.widget == target) return true;
      if (w.currentPage() != page) {
        faults_ << where + QStringLiteral("Tab in ") + nameOf(focus) + QStringLiteral(" changed the page");
        return false;
      }
      if (std::find(chain.begin(), chain.end(), now) != chain.end()) {
        faults_ << where + QStringLiteral("Tab goes round without reaching ") + nameOf(target) +
                       QStringLiteral(": back at ") + nameOf(now.widget) +
                       QStringLiteral(" (%1,%2) after %3 stops").arg(now.col).arg(now.row).arg(chain.size());
        return false;
      }
      chain.push_back(now);
    }
    faults_ << where + QStringLiteral("Tab does not reach ") + nameOf(target);
    return false;
  }

  // A memo on the chain shows the focus as a text box does, by its caret
  // (read-only, it shows one only while the keys can move it), and comes
  // after the fields that stand above it: Tab follows the reading order.
  void expectMemosInOrder(const std::vector<Stop>& chain, const QString& where) {
    for (std::size_t i = 0; i < chain.size(); ++i) {
      auto* memo = qobject_cast<QPlainTextEdit*>(chain[i].widget);
      if (!memo) continue;
      if (memo->isReadOnly() && !(memo->textInteractionFlags() & Qt::TextSelectableByKeyboard))
        faults_ << where + nameOf(memo) + QStringLiteral(" shows no caret with the focus");
      QWidget* top = memo->window();
      const QRect m(memo->mapTo(top, QPoint(0, 0)), memo->size());
      for (std::size_t j = i + 1; j < chain.size(); ++j) {
        QWidget* field = chain[j].widget;
        if (qobject_cast<QPushButton*>(field) || qobject_cast<QTabBar*>(field) ||
            qobject_cast<QTabBar*>(field->parentWidget()))
          continue;
        const QRect f(field->mapTo(top, QPoint(0, 0)), field->size());
        if (f.bottom() < m.top() && f.right() >= m.left() && f.left() <= m.right())
          faults_ << where + nameOf(field) + QStringLiteral(" above ") + nameOf(memo) +
                         QStringLiteral(" comes after it at Tab");
      }
    }
  }

  // Presses `key` where the focus is until the focus is back at the start;
  // the stops passed are in `chain`, which starts with the first.
  bool walkRound(QWidget& window, Qt::Key key, std::vector<QWidget*>& chain, const QString& where) {
    for (int i = 0; i < 200; ++i) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus, key);
      settle();
      QWidget* now = QApplication::focusWidget();
      if (!now || !now->isVisible() || (now != &window && !window.isAncestorOf(now))) {
        faults_ << where + QStringLiteral("after ") + nameOf(focus) + QStringLiteral(" the focus is on ") +
                       nameOf(now) + QStringLiteral(", not in the window");
        return false;
      }
      if (now == focus) {
        faults_ << where + nameOf(focus) + QStringLiteral(" keeps the focus");
        return false;
      }
      if (now == chain.front()) return true;
      if (std::find(chain.begin(), chain.end(), now) != chain.end()) {
        faults_ << where + QStringLiteral("goes round without the start, back at ") + nameOf(now);
        return false;
      }
      chain.push_back(now);
    }
    faults_ << where + QStringLiteral("never comes back to the start");
    return false;
  }

  // Every control below `root` that is shown and enabled and takes input,
  // and the tab row `bar` where it offers a choice, is a stop of `chain`
  // (its focused part is); a group of radio buttons, one of whose buttons
  // is. `skip` holds controls that the walk is not meant to reach.
  void expectAllReached(QWidget* root, QTabBar* bar, const std::vector<QWidget*>& chain, const QString& where,
                        const std::vector<QWidget*>& skip = {}) {
    const auto reached = [&chain](const QWidget* control) {
      return std::any_of(chain.begin(), chain.end(), [control](const QWidget* stop) {
        return stop == control || control->isAncestorOf(stop);
      });
    };
    std::vector<QWidget*> controls;
    for (QWidget* w : root->findChildren<QWidget*>())
      if (w->isVisible() && w->isEnabled() && takesInput(w) && !isPartOfControl(w, root)) controls.push_back(w);
    if (bar && bar->isVisible() && bar->isEnabled() && bar->count() > 1) controls.push_back(bar);
    for (QWidget* control : controls) {
      if (std::find(skip.begin(), skip.end(), control) != skip.end() || reached(control)) continue;
      if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        const std::vector<QRadioButton*> group = radioGroupOf(radio);
        if (std::any_of(group.begin(), group.end(), reached)) continue;
      }
      faults_ << where + nameOf(control) + QStringLiteral(" \"") + controlText(control) +
                     QStringLiteral("\" is not reached by Tab");
    }
  }

  static QString controlText(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    return {};
  }

  // For each group of radio buttons on `chain`: Tab lands on its checked
  // button, and an arrow key moves the choice to another button of the
  // group, the opposite one back. `tabTo` brings the focus to a stop by Tab;
  // `walkWith` checks the controls the other choice shows (the Tab chain
  // from the chosen button round to it).
  using WalkWith = std::function<void(QRadioButton* chosen, const QString& where)>;
  void expectRadioGroupsByArrows(const std::vector<QWidget*>& chain, const std::function<bool(QWidget*)>& tabTo,
                                 const WalkWith& walkWith, const QString& where) {
    std::vector<QRadioButton*> done;
    for (QWidget* stop : chain) {
      auto* radio = qobject_cast<QRadioButton*>(stop);
      if (!radio || std::find(done.begin(), done.end(), radio) != done.end()) continue;
      const std::vector<QRadioButton*> group = radioGroupOf(radio);
      done.insert(done.end(), group.begin(), group.end());
      if (group.size() < 2) continue;
      QRadioButton* const checked = checkedIn(group);
      if (checked && radio != checked) {
        faults_ << where + QStringLiteral("Tab lands on \"") + radio->text() + QStringLiteral("\", not on the chosen \"") +
                       checked->text() + u'"';
        continue;
      }
      if (!tabTo(radio)) continue;
      const qsizetype shown = boxes_.size();
      bool moved = false;
      const std::pair<Qt::Key, Qt::Key> ways[] = {{Qt::Key_Down, Qt::Key_Up}, {Qt::Key_Up, Qt::Key_Down},
                                                   {Qt::Key_Right, Qt::Key_Left}, {Qt::Key_Left, Qt::Key_Right}};
      for (const auto& [there, back] : ways) {
        QTest::keyClick(QApplication::focusWidget(), there);
        settle();
        QRadioButton* now = checkedIn(group);
        if (now == checked) continue;
        moved = true;
        if (!now || QApplication::focusWidget() != now) {
          faults_ << where + QStringLiteral("the arrow key leaves the focus off the chosen button of \"") +
                         radio->text() + u'"';
          break;
        }
        walkWith(now, where + QStringLiteral("with \"") + now->text() + QStringLiteral("\" chosen: "));
        QTest::keyClick(QApplication::focusWidget(), back);
        settle();
        if (checkedIn(group) != checked)
          faults_ << where + QStringLiteral("the opposite arrow key does not bring back \"") + radio->text() + u'"';
        break;
      }
      if (!moved) faults_ << where + QStringLiteral("no arrow key changes the choice of \"") + radio->text() + u'"';
      if (boxes_.size() > shown) faults_ << where + QStringLiteral("an arrow key showed \"") + boxes_.last() + u'"';
    }
  }

  // Every stop lies on the page showing, or is its tab row (its scroll
  // arrows, when the tabs do not fit, belong to the row).
  void expectOnPage(TopicWindow& w, int page, const std::vector<Stop>& chain, const QString& where) {
    for (const Stop& s : chain)
      if (!w.page(page)->isAncestorOf(s.widget) && !qobject_cast<QTabBar*>(s.widget) &&
          !qobject_cast<QTabBar*>(s.widget->parentWidget()))
        faults_ << where + nameOf(s.widget) + QStringLiteral(" is off the page");
  }

  // A key-pad calculator: from its key pad round and back, past its own
  // controls and OK, ESC and Help in this order (the other way round by
  // Shift+Tab); Tab on the key pad, where it is a key, keeps the focus there.
  void walkCalculator(CalcWindow& calc, const QString& name) {
    calc.activateWindow();
    if (!QTest::qWaitFor([&calc] { return QApplication::activeWindow() == &calc; }, 1000))
      QApplication::setActiveWindow(&calc);
    settle();
    if (QApplication::focusWidget() != &calc) {
      faults_ << name + QStringLiteral(": the key pad does not have the focus when the window opens, ") +
                     nameOf(QApplication::focusWidget()) + QStringLiteral(" does");
      return;
    }
    const bool tabIsAKey = calc.tabSwitchesColumn();
    std::vector<QWidget*> chain{&calc};
    const QString where = name + QStringLiteral(": ");
    if (!walkRound(calc, tabIsAKey ? Qt::Key_Backtab : Qt::Key_Tab, chain, where)) return;
    if (tabIsAKey) std::reverse(chain.begin() + 1, chain.end());
    const std::vector<QWidget*> buttons{calc.okButton(), calc.escButton(), calc.helpButton()};
    if (chain.size() < 4 || !std::equal(buttons.begin(), buttons.end(), chain.end() - 3))
      faults_ << where + QStringLiteral("OK, ESC and Help are not the last stops before the key pad");
    for (QWidget* stop : chain)
      if (stop != &calc && !calc.isAncestorOf(stop)) faults_ << where + nameOf(stop) + QStringLiteral(" is outside");
    // The keys of the pad are the keyboard's characters, not stops.
    const std::vector<QWidget*> keys(calc.keys().begin(), calc.keys().end());
    expectAllReached(&calc, nullptr, chain, where, keys);
    const Qt::Key step = tabIsAKey ? Qt::Key_Backtab : Qt::Key_Tab;
    const auto stepTo = [&](QWidget* target) {
      for (std::size_t i = 0; i <= chain.size(); ++i) {
        if (QApplication::focusWidget() == target) return true;
        QTest::keyClick(QApplication::focusWidget(), step);
        settle();
      }
      faults_ << where + QStringLiteral("Tab does not come back to ") + nameOf(target);
      return false;
    };
    const auto walkWith = [&](QRadioButton* chosen, const QString& at) {
      std::vector<QWidget*> round{chosen};
      if (walkRound(calc, step, round, at)) expectAllReached(&calc, nullptr, round, at, keys);
    };
    expectRadioGroupsByArrows(chain, stepTo, walkWith, where);
    if (tabIsAKey) {
      calc.setFocus(Qt::OtherFocusReason);
      QTest::keyClick(&calc, Qt::Key_Tab);
      if (QApplication::focusWidget() != &calc) faults_ << where + QStringLiteral("Tab on the key pad moves the focus");
    }
  }

  QStringList faults_;
};

TEST_F(TabChainTest, TabGoesRoundEveryPageThroughItsButtons) {
  for (const std::string& className : registeredTopicWindows()) {
    auto owner = openWindow(className);
    if (auto* calc = qobject_cast<CalcWindow*>(owner.get())) {
      walkCalculator(*calc, QString::fromStdString(className));
      continue;
    }
    TopicWindow* w = asTopicWindow(owner.get());
    if (!w) continue;
    const QString name = QString::fromStdString(className);
    if (!activate(*w)) {
      faults_ << name + QStringLiteral(": never active");
      continue;
    }
    // From the first focus of the new window, on its input page, to OK.
    if (QPushButton* ok = w->okButton(0); ok && ok->isVisible() && w->currentPage() == 0) {
      const QString where = name + QStringLiteral(" as opened: ");
      std::vector<Stop> chain{stopNow()};
      if (!chain.back().widget)
        faults_ << where + QStringLiteral("nothing has the focus");
      else if (chain.back().widget != ok && tabTo(*w, 0, ok, chain, where))
        expectOnPage(*w, 0, chain, where);
    }

    // With its example computed, as a user finds the pages after OK.
    computeExample(w);
    for (int page = 0; page < w->pageCount(); ++page) {
      QPushButton* ok = w->okButton(page);
      if (!ok) continue;
      // As a click on the tab: the page's own entry runs (a table fills its
      // fields). A page that opens only with results (logistic growth has no
      // sample worksheet section) is not reached.
      if (!showPage(*w, page) || !ok->isVisible()) continue;
      const QString where = name + QStringLiteral(" page ") + QString::number(page) + QStringLiteral(": ");
      ok->setFocus(Qt::TabFocusReason);
      std::vector<Stop> chain{stopNow()};
      if (!tabTo(*w, page, ok, chain, where)) continue;
      // ESC and Help come straight after OK, where the page shows them.
      std::vector<QWidget*> buttons;
      for (QPushButton* b : {w->escButton(page), w->helpButton(page)})
        if (b && b->isVisible()) buttons.push_back(b);
      for (std::size_t k = 0; k < buttons.size(); ++k)
        if (chain.size() <= k + 1 || chain[k + 1].widget != buttons[k])
          faults_ << where + nameOf(buttons[k]) + QStringLiteral(" is not reached from OK");
      expectOnPage(*w, page, chain, where);
      expectMemosInOrder(chain, where);
      std::vector<QWidget*> stops;
      for (const Stop& s : chain) stops.push_back(s.widget);
      expectAllReached(w->page(page), w->pageControl()->tabBar(), stops, where);
      const auto tabToStop = [&](QWidget* target) {
        std::vector<Stop> again{stopNow()};
        return tabTo(*w, page, target, again, where);
      };
      const auto walkWith = [&](QRadioButton* chosen, const QString& at) {
        std::vector<Stop> round{stopNow()};
        if (!tabTo(*w, page, chosen, round, at)) return;
        std::vector<QWidget*> widgets;
        for (const Stop& s : round) widgets.push_back(s.widget);
        expectAllReached(w->page(page), w->pageControl()->tabBar(), widgets, at);
      };
      expectRadioGroupsByArrows(stops, tabToStop, walkWith, where);
    }
  }
  EXPECT_TRUE(faults_.isEmpty()) << faults_.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
