// Typing into a filled cell replaces its text in every grid of every
// window, whether a click or Tab brought the cursor there: a correction never
// silently becomes another number. F2 or a double click edits at the end of
// the text. Real key and mouse events, sent where a user's keyboard and mouse
// send them: keys to the focused widget, clicks to the grid's viewport.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <optional>

#include "shell/kit/Grids.h"
#include "tests/windows/WindowVisit.h"
#include "topics/frame/TopicWindow.h"

namespace zw {
namespace {

class GridTypingTest : public WindowTestBase {
protected:
  using Cell = GridCell;

  static std::optional<Cell> choosableFrom(const StringGrid& g, Cell from) { return ChoosableCellFrom(g, from); }
  static void click(StringGrid& g, Cell c) { ClickCell(g, c); }

  static void doubleClick(StringGrid& g, Cell c) {
    click(g, c);
    const QPoint at = g.visualRect(g.model()->index(c.row - 1, c.col - 1)).center();
    QWidget* under = g.viewport()->childAt(at);
    QWidget* target = under ? under : g.viewport();
    const QPoint there = under ? under->mapFrom(g.viewport(), at) : at;
    QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, there);
    QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, there);
    QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, there);
    settle();
  }

  // Types the text into the focused widget, then Tab commits it.
  static void typeAndTab(const char* text) {
    QTest::keyClicks(QApplication::focusWidget(), QString::fromUtf8(text));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
  }

  void check(StringGrid& g, Cell c, const char* expected, const QString& where) {
    if (g.Cells(c.col, c.row) != QString::fromUtf8(expected))
      faults_ << where + QStringLiteral("cell (%1,%2) holds \"%3\", not \"%4\"")
                             .arg(c.col)
                             .arg(c.row)
                             .arg(g.Cells(c.col, c.row), QString::fromUtf8(expected));
  }

  bool editsAt(StringGrid& g, Cell c, const QString& where) {
    if (g.isEditing() && g.Col() == c.col && g.Row() == c.row && g.hasFocusInside()) return true;
    QWidget* focus = QApplication::focusWidget();
    faults_ << where + QStringLiteral("no editor with the keys at (%1,%2): editing %3 at (%4,%5), the focus on %6")
                           .arg(c.col)
                           .arg(c.row)
                           .arg(g.isEditing())
                           .arg(g.Col())
                           .arg(g.Row())
                           .arg(focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("nothing"));
    return false;
  }

  void visit(StringGrid& g, const QString& where) {
    const std::optional<Cell> a = choosableFrom(g, {1, 1});
    if (!a) return;
    std::optional<Cell> b = choosableFrom(g, {a->col + 1, a->row});
    // Tab from the last cell leaves the grid: a single cell is typed alone.
    g.setCells(a->col, a->row, QStringLiteral("2"));
    if (b) g.setCells(b->col, b->row, QStringLiteral("1,5"));

    // A click into the cell (the window may have opened with its editor
    // there), Tab on to the next.
    click(g, *a);
    if (!editsAt(g, *a, where + QStringLiteral("click: "))) return;
    typeAndTab("3");
    check(g, *a, "3", where + QStringLiteral("click and type: "));
    if (b) {
      if (!editsAt(g, *b, where + QStringLiteral("Tab: "))) return;
      typeAndTab("4");
      check(g, *b, "4", where + QStringLiteral("Tab and type: "));
    }

    // F2 in a cell a click entered, and a double click: on at the end.
    click(g, *a);
    if (!editsAt(g, *a, where + QStringLiteral("click: "))) return;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    typeAndTab("9");
    check(g, *a, "39", where + QStringLiteral("F2: "));
    const Cell d = b ? *b : *a;
    doubleClick(g, d);
    if (!editsAt(g, d, where + QStringLiteral("double click: "))) return;
    typeAndTab("9");
    check(g, d, b ? "49" : "399", where + QStringLiteral("double click: "));
  }

  QStringList faults_;
};

TEST_F(GridTypingTest, TypingReplacesACellInEveryGrid) {
  applyViewSetting({0, 100, false});
  int grids = 0;
  for (const std::string& className : registeredTopicWindows()) {
    auto owner = openWindow(className);
    TopicWindow* w = asTopicWindow(owner.get());
    if (!w) continue;
    activate(*w);
    for (int page = 0; page < w->pageCount(); ++page) {
      if (!showPage(*w, page)) continue;
      for (StringGrid* g : w->page(page)->findChildren<StringGrid*>()) {
        if (!g->isVisible() || !g->isEnabled() || !g->editorMode()) continue;
        ++grids;
        visit(*g, QString::fromStdString(className) + QStringLiteral(" page %1 %2: ").arg(page).arg(g->objectName()));
      }
    }
  }
  EXPECT_GT(grids, 0);
  EXPECT_TRUE(faults_.isEmpty()) << faults_.join(u'\n').toStdString();
}

}  // namespace
}  // namespace zw
