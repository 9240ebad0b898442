// The next key goes where the screen says, on the roads a user takes between
// two inputs, in every grid of every window: OK refusing a cell and its error
// box closed by Return, the example worksheet loaded under an open cell
// editor, a language chosen by the main window's flags. After each the cell
// editor that shows the focus holds it, its text whole and selected, and the
// next key typed replaces the cell. Everything goes through the main window
// with real boxes and real key events sent to the widget that has the focus;
// the Demo button, the flags and OK are clicked.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <optional>

#include "shell/State.h"
#include "shell/TopicWindowBase.h"
#include "shell/catalogue/TopicRegistry.h"
#include "shell/commands/Commands.h"
#include "shell/kit/Grids.h"
#include "shell/mainwindow/MainWindow.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

using Cell = GridCell;

class NextKeyTest : public MainWindowTestBase {
protected:
  static std::optional<Cell> choosableFrom(const StringGrid& g, Cell from) { return ChoosableCellFrom(g, from); }
  static void click(StringGrid& g, Cell c) { ClickCell(g, c); }

  static void type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    settle();
  }

  // The editor of cell `c` of `g` holds the focus with the cell's text whole
  // and selected: the key typed then, committed by Tab, is the cell's text.
  void expectKeyReplaces(StringGrid& g, Cell c, const QString& key, const QString& where) {
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor || FocusedGrid() != &g || g.Col() != c.col || g.Row() != c.row) {
      faults_ << where + QStringLiteral("the focus is on %1 (cell %2,%3), not in the editor of cell %4,%5")
                             .arg(NameOf(QApplication::focusWidget()))
                             .arg(g.Col())
                             .arg(g.Row())
                             .arg(c.col)
                             .arg(c.row);
      return;
    }
    if (editor->text() != g.Cells(c.col, c.row) || editor->selectedText() != editor->text()) {
      faults_ << where + QStringLiteral("the editor shows \"%1\" with \"%2\" selected, the cell holds \"%3\"")
                             .arg(editor->text(), editor->selectedText(), g.Cells(c.col, c.row));
      return;
    }
    type(key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    if (g.Cells(c.col, c.row) != key)
      faults_ << where + QStringLiteral("\"%1\" typed, the cell holds \"%2\"").arg(key, g.Cells(c.col, c.row));
  }

  // The grids of the page showing that take typed cells.
  static std::vector<StringGrid*> typedGrids(TopicWindow& w) {
    std::vector<StringGrid*> out;
    for (StringGrid* g : w.page(w.currentPage())->findChildren<StringGrid*>())
      if (g->isVisible() && g->isEnabled() && g->editorMode() && choosableFrom(*g, {1, 1})) out.push_back(g);
    return out;
  }

  // Runs `road` on every typed grid of every window, a window opened anew
  // for each grid.
  template <class Road>
  void everyGrid(Road road) {
    for (const CatalogueItem& item : catalogueItems()) {
      if (item.kind != CatalogueItem::Kind::Topic || !hasTopicFactory(item.className)) continue;
      TopicWindow* w = open(item);
      if (!w) continue;
      const std::size_t grids = typedGrids(*w).size();
      menu_->closeAllTopicWindows();
      settle();
      for (std::size_t k = 0; k < grids; ++k) {
        w = open(item);
        if (!w) break;
        std::vector<StringGrid*> gs = typedGrids(*w);
        if (k < gs.size()) {
          ++grids_;
          road(*w, *gs[k],
               QString::fromStdString(std::string(item.className)) + u' ' + gs[k]->objectName() + QStringLiteral(": "));
        }
        menu_->closeAllTopicWindows();
        settle();
      }
    }
  }

  QStringList faults_;
  int grids_ = 0;
};

TEST_F(NextKeyTest, AfterOKsErrorBoxTheRefusedCellTakesTheNextKey) {
  QStringList refused;
  everyGrid([&](TopicWindow& w, StringGrid& g, const QString& where) {
    // A cell other than the first, so that the cursor is seen to go to the
    // refused cell itself; the example loaded, so that it is the only bad input.
    QTest::mouseClick(menu_->toolButton("BtnHint"), Qt::LeftButton);
    backToMainWindow();
    const std::optional<Cell> a = choosableFrom(g, {1, 1});
    const Cell c = choosableFrom(g, {a->col + 1, a->row}).value_or(*a);
    click(g, c);
    type(QStringLiteral("#"));
    const qsizetype before = boxes_.size();
    QTest::mouseClick(w.okButton(w.currentPage()), Qt::LeftButton);
    waitForRun(w);
    backToMainWindow();
    // Only where the box refused this grid's cell (a window may take "#" as
    // a text of its own, or refuse another input first).
    if (boxes_.size() == before || FocusedGrid() != &g) return;
    refused << where;
    expectKeyReplaces(g, c, QStringLiteral("7"), where + QStringLiteral("OK, Return on the box: "));
  });
  EXPECT_GT(grids_, 0);
  // The equation system, the inversions, the product and the point grids
  // of the regression and the polygon refuse "#".
  for (const char* name : {"TFLGS ", "TFMatInv ", "TFPseudo ", "TFMatMul ", "TFRegr ", "TFPoly2 "})
    EXPECT_TRUE(refused.join(u'\n').contains(QString::fromLatin1(name))) << name << "was not refused";
  EXPECT_TRUE(faults_.isEmpty()) << faults_.join(u'\n').toStdString();
}

TEST_F(NextKeyTest, AfterTheDemoTheNextKeyReplacesTheCell) {
  everyGrid([&](TopicWindow&, StringGrid& g, const QString& where) {
    // An editor whose text is being edited (F2: the cursor at its end):
    // the cell's own text, the text the Demo brings too where the window
    // opened with it; then a text typed and not yet in the cell.
    const Cell c = *choosableFrom(g, {1, 1});
    for (const QString& typed : {QString(), QStringLiteral("9")}) {
      if (FocusedGrid() != &g || g.Col() != c.col || g.Row() != c.row) click(g, c);
      type(typed);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
      QTest::mouseClick(menu_->toolButton("BtnHint"), Qt::LeftButton);
      backToMainWindow();
      expectKeyReplaces(g, c, QStringLiteral("1"), where + QStringLiteral("Demo after \"%1\" typed: ").arg(typed));
    }
  });
  EXPECT_GT(grids_, 0);
  EXPECT_TRUE(faults_.isEmpty()) << faults_.join(u'\n').toStdString();
}

TEST_F(NextKeyTest, AfterALanguageFlagTheKeysStayInTheCell) {
  everyGrid([&](TopicWindow&, StringGrid& g, const QString& where) {
    const Cell c = *choosableFrom(g, {1, 1});
    click(g, c);
    for (int language : {1, 2, 0}) {
      QTest::mouseClick(menu_->languageButton(language), Qt::LeftButton);
      backToMainWindow();
      expectKeyReplaces(g, c, QString::number(5 + language),
                        where + QStringLiteral("flag %1: ").arg(language));
      click(g, c);
    }
  });
  EXPECT_GT(grids_, 0);
  EXPECT_TRUE(faults_.isEmpty()) << faults_.join(u'\n').toStdString();
}

// Every window, whatever has the focus when it opens: the focus stays on
// that control (a grid on its cell, its editor open or not), or, where no
// control had it, goes to the window's first control; shown, and the next
// key reaches it.
TEST_F(NextKeyTest, ALanguageFlagLeavesTheFocusWhereItWas) {
  // A grid with its cell, whether the grid or the cell's editor has it.
  struct Stop {
    QWidget* widget = nullptr;
    int col = 0, row = 0;
    bool operator==(const Stop&) const = default;
  };
  const auto stopNow = [] {
    Stop s{QApplication::focusWidget()};
    if (StringGrid* g = FocusedGrid()) s = {g, g->Col(), g->Row()};
    return s;
  };
  const auto describe = [](const Stop& s) {
    return s.col ? NameOf(s.widget) + QStringLiteral(" at %1,%2").arg(s.col).arg(s.row) : NameOf(s.widget);
  };
  int windows = 0, firstControl = 0;
  for (const CatalogueItem& item : catalogueItems()) {
    if (item.kind != CatalogueItem::Kind::Topic || !hasTopicFactory(item.className)) continue;
    TopicWindowBase* w = menu_->openTopic(item.name);
    backToMainWindow();
    if (!w) continue;
    ++windows;
    const QString where = QString::fromStdString(std::string(item.className)) + QStringLiteral(": ");
    const Stop before = stopNow();
    // A control of the window: a window that opens with none focused (its
    // frame has the focus) gets its first one.
    const bool onControl = before.widget && w->isAncestorOf(before.widget);
    QTest::mouseClick(menu_->languageButton(1), Qt::LeftButton);
    backToMainWindow();
    const Stop after = stopNow();
    if (onControl && after != before) {
      faults_ << where + QStringLiteral("the focus went from ") + describe(before) + QStringLiteral(" to ") + describe(after);
    } else if (!after.widget || !w->isAncestorOf(after.widget) || !after.widget->isVisible()) {
      faults_ << where + QStringLiteral("the focus went to ") + describe(after) + QStringLiteral(", no control of the window");
    } else {
      firstControl += !onControl;
      // The key reaches the control: a text box or a grid's cell shows it.
      auto* edit = qobject_cast<QLineEdit*>(after.widget);
      if ((edit && !edit->isReadOnly()) || after.col) {
        type(QStringLiteral("5"));
        auto* typedInto = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (!typedInto || !typedInto->text().contains(u'5'))
          faults_ << where + QStringLiteral("the key typed after the flag is lost");
      }
    }
    QTest::mouseClick(menu_->languageButton(0), Qt::LeftButton);
    menu_->closeAllTopicWindows();
    settle();
  }
  EXPECT_GT(windows, 0);
  // The windows that open without a focused control.
  EXPECT_GT(firstControl, 0);
  EXPECT_TRUE(faults_.isEmpty()) << faults_.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
