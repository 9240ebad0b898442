// Grid set-up: heads, cell sizes, outer sizes, editor and focus.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "kernel/CheckedInput.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/kit/Grids.h"
#include "tests/shell/kit_test_support.h"
#include "tests/shell/shaped_characters.h"

namespace zw {
namespace {

class KitGrids : public test::KitTest {
protected:
  // A 3 × 3 matrix grid on a page in front, for the keys and the focus.
  static StringGrid* shownMatrixGrid(QWidget& page) {
    page.resize(400, 300);
    auto* grid = new StringGrid(&page);
    SetupMatrixGrid(grid, 0, 0, 3, 3, QString());
    page.show();
    page.activateWindow();
    QApplication::processEvents();
    return grid;
  }
};

TEST_F(KitGrids, MatrixGridOuterSizes) {
  struct Case { int zoom, rows, cols, colWidth, w, h; bool vbar, hbar; } cases[] = {
      {100, 3, 3, 66, 225, 87, false, false},
      {100, 8, 3, 66, 243, 129, true, false},   // five rows shown, room for the bar
      {100, 3, 8, 66, 359, 105, false, true},
      {100, 8, 8, 66, 377, 147, true, true},
      {100, 5, 5, 66, 359, 129, false, false},
      {150, 3, 3, 100, 337, 127, false, false},
      {120, 3, 3, 80, 271, 103, false, false},
  };
  for (const Case& c : cases) {
    const MatrixGridGeometry g = matrixGridGeometry(computeMetrics(c.zoom), c.rows, c.cols, 1);
    EXPECT_EQ(g.colWidth, c.colWidth) << c.rows << "x" << c.cols << " at " << c.zoom;
    EXPECT_EQ(g.size, QSize(c.w, c.h)) << c.rows << "x" << c.cols << " at " << c.zoom;
    EXPECT_EQ(g.verticalBar, c.vbar);
    EXPECT_EQ(g.horizontalBar, c.hbar);
  }
}

TEST_F(KitGrids, OtherOuterSizes) {
  const LayoutMetrics m = computeMetrics(100);
  EXPECT_EQ(twoPointGridSize(m, 80, 1), QSize(186, 66));
  EXPECT_EQ(onePointGridSize(m, 80, 1), QSize(186, 45));
  EXPECT_EQ(coordGridSize(m, 3, 3, 100, 1), QSize(327, 87));
  EXPECT_EQ(pointListGridWidth(m, 100, 1), 244);
  EXPECT_EQ(numberedGridSize(m, 100, 11, 1), QSize(400, 234));
}

TEST_F(KitGrids, MatrixGridShowsExactlyItsCells) {
  QWidget page;
  page.resize(600, 400);
  auto* grid = new StringGrid(&page);
  SetupMatrixGrid(grid, 10, 20, 3, 3, QStringLiteral("A"));
  page.show();
  QApplication::processEvents();
  EXPECT_EQ(grid->geometry(), QRect(10, 20, 225, 87));
  EXPECT_EQ(grid->ColCount(), 4);
  EXPECT_EQ(grid->RowCount(), 4);
  EXPECT_EQ(grid->Cells(0, 0), QStringLiteral("A"));
  EXPECT_EQ(grid->Cells(3, 0), QStringLiteral("3"));
  EXPECT_EQ(grid->Cells(0, 2), QStringLiteral("2"));
  EXPECT_EQ(grid->colWidth(1), 66);
  EXPECT_EQ(grid->colWidth(0), 20);
  // Nothing to scroll: every cell is in view.
  EXPECT_EQ(grid->verticalScrollBar()->maximum(), 0);
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
  EXPECT_EQ(grid->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

  // Eight rows: a vertical bar, and still every column in view.
  SetupMatrixGrid(grid, 10, 20, 8, 3, QStringLiteral("B"));
  QApplication::processEvents();
  EXPECT_EQ(grid->size(), QSize(243, 129));
  EXPECT_GT(grid->verticalScrollBar()->maximum(), 0);
  EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
  EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
  // The bar takes exactly the room kept for it: no slack beside the cells.
  EXPECT_EQ(grid->viewport()->width(), 3 * (66 + 1));
  EXPECT_EQ(grid->verticalScrollBar()->width(), StringGrid::ScrollBarExtent);
  // Scrolling keeps the column heads in place.
  grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
  EXPECT_EQ(grid->Cells(2, 0), QStringLiteral("2"));
  EXPECT_TRUE(grid->horizontalHeader()->isVisible());

  // Eight columns: five of them in view, the bar right below the three rows.
  SetupMatrixGrid(grid, 10, 20, 3, 8, QStringLiteral("C"));
  QApplication::processEvents();
  EXPECT_EQ(grid->size(), QSize(359, 105));
  EXPECT_TRUE(grid->horizontalScrollBar()->isVisible());
  EXPECT_EQ(grid->viewport()->size(), QSize(5 * (66 + 1), 3 * (20 + 1)));
}

TEST_F(KitGrids, PointGridsShowTheirRowsWhole) {
  // The one-point grid keeps the frame's two pixels like every other grid:
  // without them its value row would be cut.
  QWidget page;
  page.resize(500, 200);
  auto* one = new StringGrid(&page);
  auto* two = new StringGrid(&page);
  SetupOnePointGrid(one, 0, 0, 80);
  SetupTwoPointGrid(two, 0, 60, 80);
  page.show();
  QApplication::processEvents();
  EXPECT_EQ(one->viewport()->size(), QSize(2 * (80 + 1), 20 + 1));
  EXPECT_EQ(two->viewport()->size(), QSize(2 * (80 + 1), 2 * (20 + 1)));
}

TEST_F(KitGrids, CoordAndPointGridHeads) {
  StringGrid grid;
  grid.setColCount(4);
  grid.setRowCount(4);
  SetupCoordGrid(&grid, 0, 0);
  EXPECT_EQ(grid.Cells(1, 0), QStringLiteral("x"));
  EXPECT_EQ(grid.Cells(2, 0), QStringLiteral("y"));
  EXPECT_EQ(grid.Cells(3, 0), QStringLiteral("z"));
  EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("A"));
  EXPECT_EQ(grid.Cells(0, 3), QStringLiteral("C"));
  EXPECT_EQ(grid.size(), coordGridSize(metrics(), 3, 3, grid.colWidth(1), 1));

  StringGrid two;
  SetupTwoPointGrid(&two, 5, 6, 80);
  EXPECT_EQ(two.Cells(0, 1), QStringLiteral("P"));
  EXPECT_EQ(two.Cells(0, 2), QStringLiteral("Q"));
  EXPECT_EQ(two.Cells(2, 0), QStringLiteral("y"));
  EXPECT_EQ(two.geometry(), QRect(5, 6, 186, 66));

  StringGrid list;
  SetupPointListGrid(&list, 0, 0, 200);
  EXPECT_EQ(list.RowCount(), 21);
  EXPECT_EQ(list.Cells(0, 20), QStringLiteral("T"));
  EXPECT_EQ(list.size(), QSize(pointListGridWidth(metrics(), list.colWidth(1), 1), 200));

  StringGrid numbered;
  SetupNumberedGrid(&numbered, 0, 0, 5, 6);
  EXPECT_EQ(numbered.Cells(0, 5), QStringLiteral("5"));
  EXPECT_EQ(numbered.colWidth(2), 36);
  EXPECT_EQ(numbered.colWidth(3), 100);
  EXPECT_EQ(numbered.Cells(0, 10), QString());  // rows beyond the grid are left out
}

TEST_F(KitGrids, PointGridColumnsShowTheWidestNumberWhole) {
  // A point's cell takes any number a field does; at zoom 150 or in a wider
  // font the standard column cut it off.
  const QString widest = QString::fromStdU16String(LongestAcceptedNumber(u'f', u','));
  for (const int zoom : {100, 150}) {
    applyZoom(zoom);
    const int need = GridCellWidthFor(widest);
    StringGrid coord, point, list;
    coord.setColCount(4);
    coord.setRowCount(4);
    point.setColCount(3);
    point.setRowCount(4);
    SetupCoordGrid(&coord, 0, 0);
    SetupPointGrid(&point, 0, 0);
    SetupPointListGrid(&list, 0, 0, 200);
    for (const StringGrid* g : {&coord, &point, &list})
      for (int c = 1; c < g->ColCount(); ++c) {
        EXPECT_GE(g->colWidth(c), need) << "zoom " << zoom << ", column " << c;
        EXPECT_GE(g->colWidth(c), metrics().GridColWidth) << "zoom " << zoom << ", column " << c;
      }
    EXPECT_EQ(coord.size(), coordGridSize(metrics(), 3, 3, coord.colWidth(1), 1));
    EXPECT_EQ(list.width(), pointListGridWidth(metrics(), list.colWidth(1), 1));
  }
}

TEST_F(KitGrids, CellsOutsideTheGridAreIgnored) {
  StringGrid grid;
  grid.setColCount(3);
  grid.setRowCount(3);
  grid.setCells(5, 5, QStringLiteral("x"));
  grid.setCells(-1, 0, QStringLiteral("x"));
  EXPECT_EQ(grid.Cells(5, 5), QString());
  grid.setCells(2, 2, QStringLiteral("7"));
  EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("7"));
}

// A cell holds at most the edit fields' 32,767 characters on every road in:
// a cell set, a whole file's rows, typing into its editor. The grid counts
// each cut, and draws only the start of a long text.
TEST_F(KitGrids, CellsKeepAtMostTheEditFieldsLength) {
  const QString longest(MaxCellLength, u'7');
  const QString longer = longest + QStringLiteral("89");
  StringGrid grid;
  grid.setColCount(3);
  grid.setRowCount(3);
  grid.setCells(1, 1, longest);
  EXPECT_EQ(grid.cellsCut(), 0);
  grid.setCells(2, 1, longer);
  EXPECT_EQ(grid.Cells(1, 1), longest);
  EXPECT_EQ(grid.Cells(2, 1), longest);
  EXPECT_EQ(grid.cellsCut(), 1);
  // Rows as a file gives them: only a kept item is cut, one beyond the
  // columns is dropped without a word.
  std::vector<PackedRow> rows(2);
  rows[0].append(QStringLiteral("1"));
  rows[0].append(longer);
  rows[1].append(QStringLiteral("2"));
  rows[1].append(QStringLiteral("3"));
  rows[1].append(longer);
  grid.setCellRows(2, std::move(rows));
  EXPECT_EQ(grid.Cells(1, 1), QStringLiteral("1"));
  EXPECT_EQ(grid.Cells(2, 1), longest);
  EXPECT_EQ(grid.Cells(2, 2), QStringLiteral("3"));
  EXPECT_EQ(grid.ColCount(), 3);
  EXPECT_EQ(grid.cellsCut(), 2);
  // Drawn: the start of the text, as much as any cell shows; edited: all of it.
  const QModelIndex cell = grid.model()->index(0, 1);
  const QString shown = grid.model()->data(cell, Qt::DisplayRole).toString();
  EXPECT_LT(shown.size(), 2000);
  EXPECT_TRUE(longest.startsWith(shown));
  EXPECT_EQ(grid.model()->data(cell, Qt::EditRole).toString(), longest);
  // Typing stops at the limit.
  QWidget page;
  StringGrid* shownGrid = shownMatrixGrid(page);
  FocusCell(shownGrid, 1, 1);
  QApplication::processEvents();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  editor->setText(longer);
  shownGrid->commitEditor();
  EXPECT_EQ(shownGrid->Cells(1, 1), longest);
}

// The grids of one window share a text budget: beyond the first
// FreeCellLength characters of every cell (room for any number), their cells
// hold MaxGridTermLength characters together. A text the budget has no room
// for is cut to the room left, on every road in, and the grid counts the cut
// as a budget's; a cell's own text gives its room back when it is replaced,
// and emptied, dropped and destroyed cells give theirs back too.
TEST_F(KitGrids, TheGridsOfAWindowShareATextBudget) {
  const auto budget = std::make_shared<GridTextBudget>();
  const QString longest(MaxCellLength, u'7');
  const QString number = QStringLiteral("-1,23456789012345E-300");  // as long as a number gets
  ASSERT_LE(number.size(), FreeCellLength);
  // What one cell of the longest text leaves of the budget.
  const int left = MaxGridTermLength - (MaxCellLength - FreeCellLength);
  StringGrid a, b;
  for (StringGrid* g : {&a, &b}) {
    g->setColCount(4);
    g->setRowCount(4);
    g->shareTextBudget(budget);
  }
  a.setCells(1, 1, longest);
  EXPECT_EQ(a.Cells(1, 1), longest);
  EXPECT_EQ(a.cellsCut(), 0);
  EXPECT_EQ(budget->used(), MaxCellLength - FreeCellLength);
  // Numbers take nothing of it, in any number of cells of either grid.
  for (StringGrid* g : {&a, &b})
    for (int r = 1; r < 4; ++r)
      for (int c = 1; c < 4; ++c)
        if (g != &a || r > 1 || c > 1) g->setCells(c, r, number);
  EXPECT_EQ(budget->used(), MaxCellLength - FreeCellLength);
  EXPECT_EQ(a.cellsCut() + b.cellsCut(), 0);
  // The other grid's cell is cut to what is left, and says it met the budget.
  EXPECT_EQ(b.maxTextLength(2, 2), FreeCellLength + left);
  b.setCells(2, 2, longest);
  EXPECT_EQ(b.Cells(2, 2), longest.left(FreeCellLength + left));
  EXPECT_EQ(b.cellsCut(), 1);
  EXPECT_EQ(b.lastBudgetCut(), 1);
  EXPECT_EQ(budget->room(), 0);
  // A cell keeps room for its own text: the long one is replaced whole.
  EXPECT_EQ(a.maxTextLength(1, 1), MaxCellLength);
  a.setCells(1, 1, longest.left(1000));
  EXPECT_EQ(a.Cells(1, 1).size(), 1000);
  EXPECT_EQ(a.cellsCut(), 0);
  // Rows as a file gives them are cut item by item to what is left.
  std::vector<PackedRow> rows(1);
  rows[0].append(longest);
  rows[0].append(number);
  rows[0].append(longest);
  a.setCellRows(3, std::move(rows));  // a's old cells give their room back first
  EXPECT_EQ(a.Cells(1, 1), longest);
  EXPECT_EQ(a.Cells(2, 1), number);
  EXPECT_EQ(a.Cells(3, 1), longest.left(FreeCellLength));
  EXPECT_EQ(a.lastBudgetCut(), a.cellsCut());
  EXPECT_EQ(budget->room(), 0);
  // Emptied, dropped and destroyed cells give their room back.
  b.clearCells();
  EXPECT_EQ(b.Cells(3, 3), QString());
  EXPECT_EQ(budget->used(), a.Cells(1, 1).size() - FreeCellLength);
  a.setRowCount(1);
  EXPECT_EQ(budget->used(), 0);
  {
    StringGrid c;
    c.setColCount(2);
    c.setRowCount(2);
    c.shareTextBudget(budget);
    c.setCells(1, 1, longest);
    EXPECT_EQ(budget->room(), left);
  }
  EXPECT_EQ(budget->used(), 0);
  // Typing stops where the budget has no room: the editor takes no more.
  QWidget page;
  StringGrid* shown = shownMatrixGrid(page);
  shown->shareTextBudget(budget);
  b.setCells(1, 1, longest);
  FocusCell(shown, 2, 2);
  QApplication::processEvents();
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->maxLength(), FreeCellLength + left);
  editor->setText(longest);
  shown->commitEditor();
  EXPECT_EQ(shown->Cells(2, 2).size(), FreeCellLength + left);
  EXPECT_EQ(shown->cellsCut(), 0);  // typing cuts without a word, as a full field
}

// A whole grid filled anew (a paste, a transposition) never loses a text to
// the room the texts it replaces held: the replaced cells are emptied first.
TEST_F(KitGrids, ReplacedTextsTakeNoRoomFromTheirReplacements) {
  const auto budget = std::make_shared<GridTextBudget>();
  const QString half(MaxGridTermLength / 2, u'1'), other(MaxGridTermLength / 2, u'2'), longest(MaxCellLength, u'3');
  StringGrid g;
  g.setColCount(3);
  g.setRowCount(3);
  g.shareTextBudget(budget);
  g.setCells(1, 1, half);
  g.setCells(2, 1, other);
  // A long text and a short one swap places at a transposition...
  g.setCells(1, 2, QStringLiteral("3"));
  GridTranspose(&g);
  EXPECT_EQ(g.Cells(1, 2), other);
  EXPECT_EQ(g.Cells(2, 1), QStringLiteral("3"));
  EXPECT_EQ(g.Cells(1, 1), half);
  EXPECT_EQ(g.cellsCut(), 0);
  // ...and a paste puts the longest text where a long one stood, and a short
  // one in place of the other long one.
  GridPasteText(&g, longest + QStringLiteral("\r\n1\r\n"));
  EXPECT_EQ(g.Cells(1, 1), longest);
  EXPECT_EQ(g.Cells(1, 2), QStringLiteral("1"));
  EXPECT_EQ(g.cellsCut(), 0);
}

TEST_F(KitGrids, FocusFirstCellOnAHiddenPage) {
  QWidget page;  // never shown
  auto* grid = new StringGrid(&page);
  SetupMatrixGrid(grid, 0, 0, 3, 3, QString());
  FocusFirstCell(grid);
  EXPECT_TRUE(grid->editorMode());
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 1);
}

TEST_F(KitGrids, EditorFollowsTheCurrentCellAndTabMoves) {
  QWidget page;
  StringGrid* grid = shownMatrixGrid(page);
  FocusFirstCell(grid);
  QApplication::processEvents();
  EXPECT_TRUE(grid->isEditing());

  QWidget* editor = QApplication::focusWidget();
  ASSERT_NE(editor, nullptr);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(editor, &tab);
  QApplication::processEvents();
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->Row(), 1);
  EXPECT_TRUE(grid->isEditing());

  FocusCell(grid, 3, 2);
  QApplication::processEvents();
  EXPECT_EQ(grid->Col(), 3);
  EXPECT_EQ(grid->Row(), 2);
  EXPECT_TRUE(grid->isEditing());
}

// An editor hidden for a moment (its cell out of view while the grid is laid
// out) keeps its cell: the item view would take the hiding for a Tab and move
// on one cell. The editor opens there again once the events have run.
TEST_F(KitGrids, AnEditorHiddenByALayoutKeepsItsCell) {
  QWidget page;
  StringGrid* grid = shownMatrixGrid(page);
  FocusCell(grid, 2, 2);
  QApplication::processEvents();
  QWidget* editor = QApplication::focusWidget();
  ASSERT_TRUE(editor && grid->isAncestorOf(editor));
  editor->hide();
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->Row(), 2);
  QApplication::processEvents();
  EXPECT_TRUE(grid->isEditing());
  editor = QApplication::focusWidget();
  EXPECT_TRUE(editor && grid->isAncestorOf(editor) && editor->isVisible());
  EXPECT_EQ(grid->Col(), 2);
  EXPECT_EQ(grid->Row(), 2);
}

// An editor lays out its whole text: on a cell of a long text it opens in a
// turn of the event loop of its own, not in the one that moves to the cell,
// with the whole text; a key typed before that turn opens it at once and
// replaces the text, as on any cell.
TEST_F(KitGrids, AnEditorOnALongTextOpensInATurnOfItsOwn) {
  const QString longText(MaxCellLength, u'7');
  for (const bool typeFirst : {false, true}) {
    SCOPED_TRACE(typeFirst ? "typed before the turn" : "left alone");
    QWidget page;
    StringGrid* grid = shownMatrixGrid(page);
    grid->setCells(2, 2, longText);
    grid->setCells(1, 1, QStringLiteral("3"));
    FocusCell(grid, 2, 2);
    EXPECT_FALSE(grid->isEditing());
    if (typeFirst) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_5);
      EXPECT_TRUE(grid->isEditing());
      QApplication::processEvents();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      EXPECT_EQ(grid->Cells(2, 2), QStringLiteral("5"));
      continue;
    }
    QApplication::processEvents();
    ASSERT_TRUE(grid->isEditing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), longText);
    // A short cell's editor opens in the same turn, and the long text stays.
    FocusCell(grid, 1, 1);
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(grid->Cells(2, 2), longText);
  }
}

// Counts the paint events a widget receives.
class GridEditorPaints : public QObject {
public:
  int paints = 0;
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return QObject::eventFilter(object, event);
  }
};

// Every paint of a line edit measures its whole text: a long cell's editor
// is painted once in an update that repaints the cells under it too, not
// with the cells and again on its own. The text of the worst case for
// shaping: Latin and Arabic letters in turn, each a run of its own.
TEST_F(KitGrids, ALongCellsEditorPaintsOnceWhenTheCellsPaintToo) {
  using test::ShapedCharacters;
  if (ShapedCharacters() < 0) {
    QFontMetrics(QApplication::font()).boundingRect(QStringLiteral("ab"));
    if (ShapedCharacters() < 0) GTEST_SKIP() << "the shaper's calls cannot be counted in this Qt";
  }
  const QString longText = QStringLiteral("a\u0628").repeated(MaxCellLength / 2 + 1).left(MaxCellLength);
  QWidget page;
  StringGrid* grid = shownMatrixGrid(page);
  grid->setCells(1, 1, longText);
  FocusCell(grid, 1, 1);
  QElapsedTimer guard;
  guard.start();
  while (!grid->isEditing() && guard.elapsed() < 60000) QApplication::processEvents();
  ASSERT_TRUE(grid->isEditing());
  auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(grid->currentIndex()));
  ASSERT_NE(editor, nullptr);
  ASSERT_EQ(editor->text(), longText);
  QApplication::processEvents();
  GridEditorPaints counter;
  editor->installEventFilter(&counter);
  for (QWidget* first : {static_cast<QWidget*>(grid), grid->viewport()}) {
    counter.paints = 0;
    const qint64 before = ShapedCharacters();
    first->update();
    editor->update();
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1) << first->metaObject()->className();
    EXPECT_LT(ShapedCharacters() - before, 2 * longText.size()) << first->metaObject()->className();
  }
  editor->removeEventFilter(&counter);
}

TEST_F(KitGrids, EnterInACellIsTheGridsWhenSomethingListens) {
  QWidget page;
  StringGrid* grid = shownMatrixGrid(page);
  auto typeAndEnter = [&](int col, const char* text) {
    FocusCell(grid, col, 1);
    QApplication::processEvents();
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
  };
  // Nobody listens: the item view's own Enter closes the editor.
  typeAndEnter(1, "12");
  EXPECT_EQ(grid->Cells(1, 1), "12");
  EXPECT_FALSE(grid->isEditing());

  int enters = 0;
  QString seen;
  QObject::connect(grid, &StringGrid::enterPressed, &page, [&] {
    ++enters;
    seen = grid->Cells(2, 1);
  });
  typeAndEnter(2, "34");
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(seen, "34");  // the cell holds its text when the signal comes
  EXPECT_TRUE(grid->isEditing());  // the editor stays open on its cell
  // Enter on the grid itself.
  grid->setFocus();
  QTest::keyClick(grid, Qt::Key_Return);
  EXPECT_EQ(enters, 2);
}

// A window may paint its cells with a delegate of its own: the cell
// editor's Tab still leaves the grid after the last cell (Backtab before the
// first) instead of wrapping round, and Enter still reaches the grid.
TEST_F(KitGrids, CellEditorKeysWhateverTheDelegate) {
  for (bool ownDelegate : {false, true}) {
    SCOPED_TRACE(ownDelegate ? "own delegate" : "the grid's");
    QWidget page;
    auto* before = new QLineEdit(&page);
    StringGrid* grid = shownMatrixGrid(page);
    auto* after = new QLineEdit(&page);
    after->move(0, 200);
    after->show();
    if (ownDelegate) grid->setItemDelegate(new QStyledItemDelegate(grid));
    QApplication::processEvents();
    FocusCell(grid, 3, 3);
    QApplication::processEvents();
    ASSERT_TRUE(grid->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    FocusCell(grid, 1, 1);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), before);
    // Within the grid Tab walks the cells.
    FocusCell(grid, 3, 1);
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(grid->Row(), 2);
    int enters = 0;
    QObject::connect(grid, &StringGrid::enterPressed, &page, [&enters] { ++enters; });
    QTest::keyClicks(QApplication::focusWidget(), "7");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(grid->Cells(1, 2), "7");
    EXPECT_TRUE(grid->isEditing());
  }
}

// A grid opens its cell editor only while it holds the focus: the item view
// hands a new editor the focus, and a grid laid out anew would take it from
// the control the user is in. Entered by Tab or Backtab, the editor opens
// there and has the keys.
TEST_F(KitGrids, AGridWithoutTheFocusLeavesItWhereItIs) {
  QWidget page;
  StringGrid* grid = shownMatrixGrid(page);
  auto* field = new QLineEdit(&page);
  field->move(0, 200);
  field->show();
  QApplication::processEvents();
  field->setFocus();
  StyleGrid(grid);  // editor mode, as a layout sets it
  grid->setCurrentGridCell(2, 2);
  SetupMatrixGrid(grid, 0, 0, 4, 4, QString());
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), field);
  EXPECT_FALSE(grid->isEditing());
  QTest::keyClick(field, Qt::Key_Backtab);
  QApplication::processEvents();
  ASSERT_TRUE(grid->isEditing());
  QWidget* editor = QApplication::focusWidget();
  ASSERT_TRUE(editor && grid->isAncestorOf(editor));
  QTest::keyClicks(editor, "5");
  grid->commitEditor();
  EXPECT_EQ(grid->Cells(2, 2), "5");
}

// Typing into a cell replaces its text, as in every spreadsheet, whether Tab
// or a click brought the cursor there: a correction never becomes another
// number. F2 or a double click edits at the end of the text. In every kind of
// grid the kit sets up, and with a window's own delegate; the keys go to the
// focused widget, the clicks to the viewport or, for the second click of a
// double click, to the editor the first click opened, where a user's mouse
// sends them.
TEST_F(KitGrids, TypingReplacesACellsTextF2AndADoubleClickEditAtItsEnd) {
  struct Kind {
    const char* name;
    std::function<void(StringGrid*)> setUp;
    bool ownDelegate = false;
  };
  const auto counted = [](int cols, int rows, void (*setUp)(StringGrid*, int, int)) {
    return [cols, rows, setUp](StringGrid* g) {
      g->setColCount(cols);
      g->setRowCount(rows);
      setUp(g, 0, 30);
    };
  };
  const Kind kinds[] = {
      {"matrix", [](StringGrid* g) { SetupMatrixGrid(g, 0, 30, 3, 3, QString()); }},
      {"matrix, a window's own delegate", [](StringGrid* g) { SetupMatrixGrid(g, 0, 30, 3, 3, QString()); }, true},
      {"point", counted(3, 4, SetupPointGrid)},
      {"coordinates", counted(4, 3, SetupCoordGrid)},
      {"point list", [](StringGrid* g) { SetupPointListGrid(g, 0, 30, 200); }},
      {"numbered", [](StringGrid* g) { SetupNumberedGrid(g, 0, 30, 4, 5); }},
      {"two points", [](StringGrid* g) { SetupTwoPointGrid(g, 0, 30, NumberCellWidth(60)); }},
      {"one point", [](StringGrid* g) { SetupOnePointGrid(g, 0, 30, NumberCellWidth(60)); }},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    QWidget page;
    page.resize(500, 320);
    auto* field = new QLineEdit(&page);
    field->setGeometry(0, 0, 100, 24);
    auto* grid = new StringGrid(&page);
    kind.setUp(grid);
    StyleGrid(grid);  // editor mode, as a window's layout sets it
    if (kind.ownDelegate) grid->setItemDelegate(new QStyledItemDelegate(grid));
    page.show();
    page.activateWindow();
    QApplication::processEvents();
    const auto focus = [] { return QApplication::focusWidget(); };
    const auto type = [&focus](const char* text) {
      QTest::keyClicks(focus(), QString::fromUtf8(text));
      // Tab commits the cell, to the next cell or out of the grid.
      QTest::keyClick(focus(), Qt::Key_Tab);
      QApplication::processEvents();
    };
    const auto cellCentre = [grid](int col, int row) {
      const QModelIndex i = grid->model()->index(row - 1, col - 1);
      grid->scrollTo(i);
      return grid->visualRect(i).center();
    };
    const auto fill = [grid] {
      grid->setCells(1, 1, QStringLiteral("2"));
      grid->setCells(2, 1, QStringLiteral("1,5"));
    };

    // Tab into the grid, then Tab on to the next cell.
    fill();
    grid->setCurrentGridCell(1, 1);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_TRUE(grid->isEditing());
    type("3");
    ASSERT_EQ(grid->Col(), 2);
    type("4");
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("3"));
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("4"));

    // A click into a cell, from outside the grid and within it.
    fill();
    field->setFocus(Qt::OtherFocusReason);
    grid->setCurrentGridCell(1, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(2, 1));
    QApplication::processEvents();
    ASSERT_EQ(grid->Col(), 2);
    ASSERT_TRUE(grid->isEditing());
    type("4");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cellCentre(1, 1));
    QApplication::processEvents();
    ASSERT_EQ(grid->Col(), 1);
    type("3");
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("3"));
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("4"));

    // A click into the cell whose editor is open (as a window opens with the
    // focus in its first cell): its text is selected again. Once the text is
    // being edited, a click places the cursor.
    fill();
    grid->setCurrentGridCell(1, 1);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_Tab);
    const auto clickEditor = [&](int col, int x) {
      QWidget* editor = grid->viewport()->childAt(cellCentre(col, 1));
      ASSERT_NE(editor, nullptr);
      ASSERT_TRUE(editor->hasFocus());
      QTest::mouseClick(editor, Qt::LeftButton, Qt::NoModifier, QPoint(x, editor->height() / 2));
    };
    clickEditor(1, grid->colWidth(1) - 4);
    type("3");
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("3"));
    QTest::keyClick(focus(), Qt::Key_End);
    clickEditor(2, 1);
    type("4");
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("41,5"));

    // F2 in a cell entered by Tab: on at the end.
    fill();
    grid->setCurrentGridCell(1, 1);
    field->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(field, Qt::Key_Tab);
    QTest::keyClick(focus(), Qt::Key_F2);
    type("3");
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("23"));
    // F2 on the grid itself, its editor not open (the focus taken from the
    // editor closes it).
    ASSERT_EQ(grid->Col(), 2);
    grid->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    ASSERT_EQ(focus(), grid);
    ASSERT_FALSE(grid->isEditing());
    QTest::keyClick(grid, Qt::Key_F2);
    type("4");
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("1,54"));

    // A double click: as a mouse sends it, the second click to the editor the
    // first one opened, and all of it to the viewport, as a test may send it.
    fill();
    field->setFocus(Qt::OtherFocusReason);
    grid->setCurrentGridCell(1, 1);
    const QPoint second = cellCentre(2, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, second);
    QWidget* under = grid->viewport()->childAt(second);
    ASSERT_NE(under, nullptr);
    const QPoint there = under->mapFrom(grid->viewport(), second);
    QTest::mousePress(under, Qt::LeftButton, Qt::NoModifier, there);
    QTest::mouseDClick(under, Qt::LeftButton, Qt::NoModifier, there);
    QTest::mouseRelease(under, Qt::LeftButton, Qt::NoModifier, there);
    type("4");
    EXPECT_EQ(grid->Cells(2, 1), QStringLiteral("1,54"));
    field->setFocus(Qt::OtherFocusReason);
    grid->setCurrentGridCell(2, 1);
    const QPoint first = cellCentre(1, 1);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, first);
    type("3");
    EXPECT_EQ(grid->Cells(1, 1), QStringLiteral("23"));
  }
}

TEST_F(KitGrids, MemoScrollTopShowsTheFirstLine) {
  QPlainTextEdit memo;
  memo.resize(200, 100);
  QStringList lines;
  for (int i = 0; i < 200; ++i) lines << QString::number(i);
  memo.setPlainText(lines.join(u'\n'));
  memo.show();
  QApplication::processEvents();
  memo.verticalScrollBar()->setValue(memo.verticalScrollBar()->maximum());
  ASSERT_GT(memo.verticalScrollBar()->value(), 0);
  MemoScrollTop(&memo);
  EXPECT_EQ(memo.verticalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace zw
