/*
 * A grid of coefficients for one or two polynomials. Row 0 and column 0 are the heads, and columns
 * 1 to 10 hold the coefficients of x⁹ down to x⁰. polynomial() reads one row into a TPoly indexed
 * by power, and cellRefusal applies the same parse rule when a single cell is checked. The grid
 * watches each cell editor it creates so that Tab is reported. It also tracks the application's
 * focus to report leaving the grid. Its context menu makes the clicked cell current and then cuts,
 * copies or pastes that row through the shared clipboard.
 */
#include "topics/analysis/PolyGrid.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>

#include "kernel/CalcFailure.h"
#include "kernel/Fraction.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/texts/Texts.h"
#include "topics/frame/InputRejected.h"

namespace zw {

namespace {
constexpr int kTopDegree = 9;
// Ten coefficients, for degrees 9 down to 0.
constexpr int kCoefficients = kTopDegree + 1;
}

PolyGrid::PolyGrid(QWidget* parent, int polynomials, bool rowHeads, TextClipboard& clipboard)
    : StringGrid(parent), rowHeads_(rowHeads), clipboard_(clipboard) {
  // One head column plus the ten coefficient columns.
  setColCount(kCoefficients + 1);
  setRowCount(polynomials + 1);
  for (int c = 0; c < kCoefficients; ++c) {
    const QString power = QString::number(kTopDegree - c);
    // Column c holds power 9 − c. For c = 0 the head reads "9", or "a9" when there are no row
    // heads.
    setCells(gridColumn(c), 0, rowHeads ? power : QStringLiteral("a") + power);
  }
  // Rows are named from 'a': row 2 gets "b".
  for (int r = 1; r <= polynomials; ++r) setCells(0, r, QString(QChar(u'a' + r - 1)));
  if (!rowHeads) verticalHeader()->hide();
  StyleGrid(this);
  setCellsCentred(true);
  setEditorMode(true);
  // Cell editors are created as children of the viewport: watch them for
  // Tab (Enter reaches the grid itself).
  viewport()->installEventFilter(this);
  // Every focus change in the whole application passes through focusMoved. That is how leaving the
  // grid is noticed, even without a click.
  connect(qApp, &QApplication::focusChanged, this, &PolyGrid::focusMoved);
}

int PolyGrid::cellRefusal(const QString& text, Extended) {
  const QString t = text.trimmed();
  // An empty cell is accepted, and polynomial() reads it as a zero coefficient. The value argument
  // is not used.
  if (t.isEmpty()) return 0;
  try {
    (void)ReadBruchInput(t.toStdU16String());
    return 0;
  } catch (const CalcFailure&) {
    return msg::InvalidInput;
  }
}

TPoly PolyGrid::polynomial(int row) const {
  // The polynomial starts at zero, so empty cells leave their powers at 0.
  TPoly p{};
  for (int c = 0; c < kCoefficients; ++c) {
    const QString text = Cells(gridColumn(c), row).trimmed();
    if (text.isEmpty()) continue;
    try {
      // Grid column 1 (c = 0) fills p[9]. Cells are read from left to right, so the first bad cell
      // found is the one reported.
      p[static_cast<std::size_t>(kTopDegree - c)] = RationalOf(ReadBruchInput(text.toStdU16String()));
    } catch (const CalcFailure&) {
      throw InputRejected(cellKey(gridColumn(c), row).toStdString());
    }
  }
  return p;
}

QString PolyGrid::cellKey(int col, int row) {
  // Keys exist only for rows 1 and 2. Column 1 in row 2 gives "b9", and column 10 in row 1 gives
  // "a0".
  if (col < 1 || col > kCoefficients || row < 1 || row > 2) return QString();
  return QString(QChar(u'a' + row - 1)) + QString::number(kCoefficients - col);
}

QSize PolyGrid::outerSize() const {
  const LayoutMetrics& m = metrics();
  const int colWidth = ScalePixels(54);
  // Without row heads the fixed column has width 0 (see place), so it adds nothing to the width.
  const int fixed = rowHeads_ ? m.RowHeight + GridLineWidth : 0;
  return {fixed + kCoefficients * (colWidth + GridLineWidth) + 4,
          (RowCount()) * (m.RowHeight + GridLineWidth) + 4};
}

void PolyGrid::place(int left, int top) {
  const LayoutMetrics& m = metrics();
  setDefaultRowHeight(m.RowHeight);
  setDefaultColWidth(ScalePixels(54));
  // A width of 0 hides the head column when there are no row names.
  setColWidth(0, rowHeads_ ? m.RowHeight : 0);
  setGeometry(left, top, outerSize().width(), outerSize().height());
}

int PolyGrid::columnCount() const { return ColCount(); }
int PolyGrid::firstEditableColumn() const { return 1; }
int PolyGrid::currentRow() const { return Row(); }
std::u16string PolyGrid::cell(int column, int row) const { return Cells(column, row).toStdU16String(); }

void PolyGrid::setCell(int column, int row, const std::u16string& text) {
  setCells(column, row, QString::fromStdU16String(text));
}

void PolyGrid::cutRow() { PolyGridCut(*this, clipboard_); }
void PolyGrid::copyRow() { PolyGridCopy(*this, clipboard_); }
void PolyGrid::pasteRow() { PolyGridPasteRow(*this, clipboard_); }

bool PolyGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched == viewport() && event->type() == QEvent::ChildAdded) {
    // A newly created cell editor gets this filter as soon as it is added to the viewport, so its
    // Tab keys are seen.
    if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
      child->installEventFilter(this);
  } else if (event->type() == QEvent::KeyPress && watched != viewport()) {
    if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
      // The editor's text is committed before the signal, so slots that read the row already see
      // what was typed. The event is still passed on to StringGrid.
      commitData(qobject_cast<QWidget*>(watched));
      emit tabPressed();
    }
  }
  return StringGrid::eventFilter(watched, event);
}

void PolyGrid::mousePressEvent(QMouseEvent* event) {
  StringGrid::mousePressEvent(event);
  // The signal follows the base handler, so the clicked cell is already current.
  emit cellClicked();
}

void PolyGrid::contextMenuEvent(QContextMenuEvent* event) {
  // The menu belongs to the coefficient cells: the cell under the pointer
  // becomes current first, so the menu acts on its row.
  const QModelIndex index = indexAt(viewport()->mapFrom(this, event->pos()));
  if (!index.isValid()) return;
  // The model index is shifted by one in each direction to match the grid's own coordinates.
  setCurrentGridCell(index.column() + 1, index.row() + 1);
  if (!menu_) menu_ = new QMenu(this);
  // The menu is built once and then refilled on each use, so its texts follow the current GetText
  // entries.
  menu_->clear();
  menu_->addAction(GetText(ITool, 1), this, &PolyGrid::cutRow);
  menu_->addAction(GetText(ITool, 2), this, &PolyGrid::copyRow);
  menu_->addAction(GetText(ITool, 3), this, &PolyGrid::pasteRow);
  menu_->popup(event->globalPos());
}

bool PolyGrid::owns(const QWidget* w) const {
  // Walks up the parent chain. A null widget ends the walk with false.
  for (; w; w = w->parentWidget())
    if (w == this) return true;
  return false;
}

void PolyGrid::focusMoved(QWidget* old, QWidget* now) {
  // A null `old`, meaning focus coming from nowhere, never emits. The signal needs the focus to go
  // from inside the grid to outside it.
  if (owns(old) && !owns(now) && !(menu_ && owns(now))) emit leftGrid();
}

}  // namespace zw
