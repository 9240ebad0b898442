#pragma once
// String grids of the topic windows: one fixed row (column heads) and one
// fixed column (row heads) that stay in place when the grid scrolls, editable
// cells with the editor kept open on the current cell while the grid holds
// the focus, Tab moving between cells. Cells are addressed (column, row) with the fixed ones at 0.
//
// The Setup* routines give a grid its heads, cell sizes and an outer size
// that shows exactly its cells; the *Size functions compute those sizes
// without a display.
#include <QSize>
#include <QString>
#include <QTableView>
#include <vector>

#include "shell/Metrics.h"
#include "shell/kit/GridCellStore.h"

class QAbstractScrollArea;
class QLabel;

namespace zw {

class StringGridModel;

// A table view over its own model: cells cost nothing until they hold text,
// and a row read from a file stays packed (shell/kit/GridCellStore.h), so grids
// of 100,000 rows and 1,000 columns stay small and fill in linear time.
class StringGrid : public QTableView {
  Q_OBJECT
public:
  explicit StringGrid(QWidget* parent = nullptr);

  // Counts include the fixed row and column (at least 1 each).
  int ColCount() const { return columnCount() + 1; }
  int RowCount() const { return rowCount() + 1; }
  void setColCount(int n);
  void setRowCount(int n);

  QString Cells(int col, int row) const;
  // Outside the grid: ignored. A cell keeps at most MaxCellLength characters
  // (shell/kit/GridCellStore.h) of a longer text, and no more than the
  // window's text budget has room for (shareTextBudget). An editor open on
  // the cell shows a new text whole and selected.
  void setCells(int col, int row, const QString& text);
  // Every non-fixed cell emptied, the size kept: a whole grid filled anew
  // (a worksheet) starts here, so that the texts it replaces take no room
  // from the new ones.
  void clearCells();
  // A non-fixed cell's text without a copy; valid until the grid changes.
  QStringView CellView(int col, int row) const;
  // Replaces every non-fixed cell: the grid gets rows.size() + 1 rows and
  // cols + 1 columns, row r (from 1) holds the items of rows[r - 1]; items
  // beyond cols are dropped. Heads stay as they are. A grid that held the
  // keyboard keeps it, its editor on the same cell (or the nearest).
  void setCellRows(int cols, std::vector<PackedRow> rows);
  // Grows whenever the grid cuts a text: a paste or an import compares it
  // before and after to say so.
  int cellsCut() const { return cellsCut_; }
  // cellsCut() as it stood after the last text cut to the budget's room (0:
  // none yet): above a count taken before a paste, the paste met the budget.
  int lastBudgetCut() const { return lastBudgetCut_; }

  // The cells count against a budget that the grids of one window share
  // (shell/kit/GridCellStore.h); a topic window gives its grids one when it
  // is created. Without one a cell is limited only by its own length.
  void shareTextBudget(std::shared_ptr<GridTextBudget> budget);
  const std::shared_ptr<GridTextBudget>& textBudget() const;
  // The most characters cell (col, row) could hold now (0 outside the grid).
  int maxTextLength(int col, int row) const;

  // Counts and current cell without the fixed row and column, from 0.
  int columnCount() const;
  int rowCount() const;
  int currentColumn() const { return currentIndex().isValid() ? currentIndex().column() : -1; }
  int currentRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
  void setCurrentCell(int row, int column);

  // Width of the lines between cells. The fixed row and column are exactly
  // RowHeight and the fixed width (their line included); every other cell is
  // its width plus one line, and the 3D frame is two pixels on each side.
  static constexpr int GridLineWidth = 1;
  // Thickness of the scroll bars, in plain pixels at every zoom: the outer
  // sizes keep exactly this much room for a bar, so a grid with a bar still
  // shows its cells without slack.
  static constexpr int ScrollBarExtent = 18;
  // Cell sizes without the grid line; column 0 is the fixed column.
  void setDefaultColWidth(int w);
  void setDefaultRowHeight(int h);
  void setColWidth(int col, int w);
  int colWidth(int col) const;
  int defaultColWidth() const { return defaultColWidth_; }
  int defaultRowHeight() const { return defaultRowHeight_; }

  // Cells drawn centred instead of left-aligned.
  void setCellsCentred(bool on);

  // A grid of head row and cells only: the fixed column is not shown and
  // column 0 has no width (cells keep their column numbers).
  void setFixedColumnShown(bool shown);
  // Editor mode: the editor stays open on the current cell while the grid
  // holds its window's focus, and opens when Tab or a click enters it.
  void setEditorMode(bool on);
  // A grid whose cells are chosen, not typed into (a click turns a cell's
  // mark): no editor opens on it, whatever later asks for editor mode.
  void setCellsTyped(bool on);
  bool editorMode() const { return editorMode_; }
  // Whether the cursor can stand on the cells of a column (from 1); a grid
  // with label columns passes them by, and Tab leaves it after its last
  // cell that can be chosen.
  virtual bool columnCanBeChosen(int col) const { return col >= 1; }
  // Whether a cell editor is open.
  bool isEditing() const { return state() == QAbstractItemView::EditingState; }
  // Text typed into the open editor goes into its cell; the editor stays open.
  void commitEditor();
  // A cell's text as the grid shows it: what its open editor holds (typed,
  // not yet in the cell), else the cell's. Nothing changes in the editor.
  QString shownCell(int col, int row) const;
  // Current cell in grid coordinates (fixed cells excluded).
  void setCurrentGridCell(int col, int row);
  // The cell current, its editor open with the keyboard's focus and the
  // cell's text whole and selected, so that the next key replaces it (a
  // cell refused after its error box, say). In a window that is not active
  // the keys arrive there once it is. Nothing opens on a hidden grid.
  void focusCell(int col, int row);
  // An open editor shows its cell's text anew, whole and selected, so that
  // the next key replaces it: what was typed into it, or its cursor, belonged
  // to the text before (a worksheet loaded under it).
  void renewEditor();
  int Col() const { return currentColumn() + 1; }
  int Row() const { return currentRow() + 1; }
  // Whether the keyboard's focus is in the grid, on it or in its cell editor:
  // the grid's frame then shows the focus mark.
  bool hasFocusInside() const;
  using QTableView::edit;

signals:
  // Enter in the grid or in its open cell editor, the typed text already in
  // its cell; the editor stays open. Only while something listens does the
  // grid take the key; otherwise Enter keeps the item view's meaning.
  void enterPressed();

protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void updateGeometries() override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

private:
  friend class CellEditorKeys;
  bool takesEnter(const QKeyEvent& event) const;
  void countCuts(const CellCuts& cuts);
  // Whether the grid or its editor is its window's focus widget (the window
  // need not be active).
  bool holdsWindowFocus() const;
  void applySectionSizes();
  void openEditor();
  bool opensLater(const QModelIndex& index);  // a long text's editor: in the next turn
  StringGridModel* model_ = nullptr;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  int fixedColWidth_ = 24;
  bool editorMode_ = false;
  bool editorLater_ = false;  // an editor on a long text opens in the next turn
  bool cellsTyped_ = true;
  int cellsCut_ = 0;
  int lastBudgetCut_ = 0;
  QLabel* corner_ = nullptr;
  QObject* editorKeys_ = nullptr;
};

// The width of a cell (its grid line not counted) that shows `longest` whole
// in TextFont at the current zoom, as drawn and while its editor is open.
int GridCellWidthFor(const QString& longest);
// The width of a column whose cells take any number a field accepts (the
// widest is "-99999999999999,9"), and never narrower than `atLeast`.
int NumberCellWidth(int atLeast);

// Outer sizes (glw = the grid-line width).
QSize twoPointGridSize(const LayoutMetrics& m, int colWidth, int glw);
QSize onePointGridSize(const LayoutMetrics& m, int colWidth, int glw);
// n value columns, r value rows.
QSize coordGridSize(const LayoutMetrics& m, int n, int r, int colWidth, int glw);
int pointListGridWidth(const LayoutMetrics& m, int colWidth, int glw);
QSize numberedGridSize(const LayoutMetrics& m, int zoom, int rows, int glw);

struct MatrixGridGeometry {
  int colWidth = 0;
  QSize size;
  bool verticalBar = false;
  bool horizontalBar = false;
};
MatrixGridGeometry matrixGridGeometry(const LayoutMetrics& m, int rows, int cols, int glw);

void SetupTwoPointGrid(StringGrid* grid, int left, int top, int colWidth);
void SetupOnePointGrid(StringGrid* grid, int left, int top, int colWidth);
void SetupCoordGrid(StringGrid* grid, int left, int top);
void SetupCoordGridSized(StringGrid* grid, int left, int top, int colWidth);
void SetupPointGrid(StringGrid* grid, int left, int top);
// A list of `points` points (rows headed A, B, C, ...), 20 unless given.
void SetupPointListGrid(StringGrid* grid, int left, int top, int height, int points = 20);
void SetupNumberedGrid(StringGrid* grid, int left, int top, int cols, int rows);
void SetupMatrixGrid(StringGrid* grid, int left, int top, int rows, int cols, const QString& cornerText);
void StyleGrid(StringGrid* grid);
void FocusFirstCell(StringGrid* grid);
// Editor mode on, then StringGrid::focusCell: the next key replaces the cell.
void FocusCell(StringGrid* grid, int col, int row);
void FocusGridCell(StringGrid* grid, int col, int row);
// Shows the first line of a memo.
void MemoScrollTop(QAbstractScrollArea* memo);

}  // namespace zw
