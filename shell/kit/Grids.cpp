#include "shell/kit/Grids.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

#include "kernel/CheckedInput.h"
#include "shell/Fonts.h"
#include "shell/State.h"
#include "shell/kit/KeyboardFocus.h"

namespace zw {

// --- StringGrid -----------------------------------------------------------

namespace {

// The application's style with scroll bars of StringGrid::ScrollBarExtent.
class GridScrollBarStyle : public QProxyStyle {
public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_ScrollBarExtent) return StringGrid::ScrollBarExtent;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// One style for every grid, living as long as the application, so that no
// scroll bar outlives the style it paints with.
QStyle* gridScrollBarStyle() {
  static QPointer<QStyle> style;
  if (!style) {
    style = new GridScrollBarStyle;
    style->setParent(QCoreApplication::instance());
  }
  return style;
}

}  // namespace

// Tab on the last cell or Backtab on the first: the key leaves the grid for
// the next (previous) control instead of wrapping round to the other end.
// 0: the key stays in the grid; 1: forward; -1: backward.
static int tabLeavesGrid(const StringGrid& g, const QKeyEvent& e) {
  if (!g.tabKeyNavigation() || (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) return 0;
  const bool back = e.key() == Qt::Key_Backtab || (e.key() == Qt::Key_Tab && (e.modifiers() & Qt::ShiftModifier));
  if (!back && e.key() != Qt::Key_Tab) return 0;
  const QModelIndex c = g.currentIndex();
  if (!c.isValid()) return 0;
  // The first or last cell the cursor can stand on (label columns passed by).
  const auto chosenBetween = [&g](int from, int to) {
    for (int col = from; col <= to; ++col)
      if (g.columnCanBeChosen(col + 1)) return true;
    return false;
  };
  if (back) return c.row() == 0 && !chosenBetween(0, c.column() - 1) ? -1 : 0;
  return c.row() == g.rowCount() - 1 && !chosenBetween(c.column() + 1, g.columnCount() - 1) ? 1 : 0;
}

// A cell editor works as a spreadsheet's cell does. Opened on a cell (by
// Tab, a click, the arrow keys), it holds the cell's text selected and a
// click into it selects it again: typing replaces the text. F2, a double
// click or a key that edits or moves the cursor starts editing the text
// itself: F2 and a double click put the cursor at the end without a
// selection, and from then on a click places the cursor.
namespace {
const char* const kEditingProperty = "zwCellEditing";
const char* const kPressSelectedProperty = "zwCellPressSelected";

void setEditing(QObject* editor, bool on) { editor->setProperty(kEditingProperty, on); }
bool isEditingText(const QObject* editor) { return editor->property(kEditingProperty).toBool(); }
}  // namespace

namespace {
// An editor that lays out no text while it is held: what is set meanwhile is
// laid out once, as the hold ends.
class EditorLayoutHold {
public:
  explicit EditorLayoutHold(QLineEdit* editor) : editor_(editor) {
    if (editor_ && editor_->echoMode() == QLineEdit::Normal) editor_->setEchoMode(QLineEdit::NoEcho);
    else editor_ = nullptr;
  }
  ~EditorLayoutHold() {
    if (editor_) editor_->setEchoMode(QLineEdit::Normal);
  }
  EditorLayoutHold(const EditorLayoutHold&) = delete;
  EditorLayoutHold& operator=(const EditorLayoutHold&) = delete;

private:
  QPointer<QLineEdit> editor_;
};
}  // namespace

// The cell's text whole and selected: what is typed replaces it.
static void selectToReplace(QWidget* editor) {
  setEditing(editor, false);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
}

// Editing the text at its end: the cursor after the last character and
// nothing selected.
static void editAtEnd(QWidget* editor) {
  setEditing(editor, true);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    line->deselect();
    line->end(false);
  }
}

static bool isEditKey(const QKeyEvent& e) {
  return e.key() == Qt::Key_F2 && !(e.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                                     Qt::MetaModifier));
}

// A key the editor takes as editing its text or moving its cursor.
static bool startsEditing(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Home: case Qt::Key_End:
    case Qt::Key_Backspace: case Qt::Key_Delete:
      return true;
    default:
      return !(e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !e.text().isEmpty() &&
             e.text().at(0).isPrint();
  }
}

// Keys of an open cell editor that are the grid's, whatever delegate made
// the editor (a window may paint its cells with a delegate of its own), taken
// before the delegate's own handling would close the editor or wrap round:
// Enter while something listens, and the Tab that leaves the grid. The
// editor's clicks, F2 and double clicks as above.
class CellEditorKeys : public QObject {
public:
  explicit CellEditorKeys(StringGrid* grid) : QObject(grid), grid_(grid) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    auto* editor = qobject_cast<QWidget*>(object);
    if (event->type() == QEvent::KeyPress && (grid_->takesEnter(*static_cast<QKeyEvent*>(event)) ||
                                              tabLeavesGrid(*grid_, *static_cast<QKeyEvent*>(event)) != 0)) {
      QCoreApplication::sendEvent(grid_, event);
      return true;
    }
    if (event->type() == QEvent::KeyPress) {
      const auto& key = *static_cast<QKeyEvent*>(event);
      if (isEditKey(key)) {
        editAtEnd(editor);
        return true;
      }
      if (startsEditing(key)) setEditing(editor, true);
    }
    if (event->type() == QEvent::MouseButtonDblClick && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      editAtEnd(editor);
      editor->setProperty(kPressSelectedProperty, false);
      return true;
    }
    // A click into a cell that is not being edited selects its text, as a
    // click that opens the editor does; the mouse moving meanwhile selects
    // nothing else.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton &&
        static_cast<QMouseEvent*>(event)->modifiers() == Qt::NoModifier && !isEditingText(editor)) {
      editor->setFocus(Qt::MouseFocusReason);
      selectToReplace(editor);
      editor->setProperty(kPressSelectedProperty, true);
      return true;
    }
    if ((event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease) &&
        editor->property(kPressSelectedProperty).toBool()) {
      if (event->type() == QEvent::MouseButtonRelease) editor->setProperty(kPressSelectedProperty, false);
      return true;
    }
    // The focus mark on the grid's frame follows the editor's focus too.
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) grid_->update();
    return QObject::eventFilter(object, event);
  }

private:
  StringGrid* grid_;
};

// The grid's cells and heads. Rows and columns here are the non-fixed ones,
// from 0; the heads are the fixed row and column.
class StringGridModel : public QAbstractTableModel {
public:
  using QAbstractTableModel::QAbstractTableModel;
  // More characters than the widest cell shows of the narrowest glyphs.
  static constexpr qsizetype kShownLength = 1024;

  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (index.isValid() && role == Qt::TextAlignmentRole && centred_) return int(Qt::AlignCenter);
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QStringView text = cells_.cellView(index.column(), index.row());
    // A cell shows the start of its text, cut off at its right edge: a
    // prefix wider than any cell draws the same, and laying out the whole of
    // a long text would cost milliseconds for every cell on every paint.
    if (role == Qt::DisplayRole && text.size() > kShownLength) return text.left(kShownLength).toString();
    // A new editor gets a long text from the grid, held (StringGrid::edit).
    if (role == Qt::EditRole && editTextHeld_ && text.size() > kShownLength) return QString();
    return text.toString();
  }
  // While set, a long text is none for a new editor.
  bool editTextHeld_ = false;
  void setCentred(bool on) {
    if (centred_ == on) return;
    centred_ = on;
    if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::TextAlignmentRole});
  }
  bool centred_ = false;

  bool setData(const QModelIndex& index, const QVariant& value, int role) override {
    if (!index.isValid() || role != Qt::EditRole) return false;
    setCell(index.column(), index.row(), value.toString());
    return true;
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
  }

  QVariant headerData(int section, Qt::Orientation o, int role) const override {
    if (role != Qt::DisplayRole) return {};
    const std::vector<QString>& heads = o == Qt::Horizontal ? colHeads_ : rowHeads_;
    return section >= 0 && section < int(heads.size()) ? heads[size_t(section)] : QString();
  }

  void setHead(Qt::Orientation o, int section, const QString& text) {
    std::vector<QString>& heads = o == Qt::Horizontal ? colHeads_ : rowHeads_;
    if (section >= int(heads.size())) heads.resize(size_t(section) + 1);
    heads[size_t(section)] = text;
    emit headerDataChanged(o, section, section);
  }

  void resizeRows(int n) {
    n = std::max(0, n);
    if (n > rows_) {
      beginInsertRows({}, rows_, n - 1);
      rows_ = n;
      cells_.setRowCount(n);
      endInsertRows();
    } else if (n < rows_) {
      beginRemoveRows({}, n, rows_ - 1);
      rows_ = n;
      cells_.setRowCount(n);
      if (int(rowHeads_.size()) > n) rowHeads_.resize(size_t(n));
      endRemoveRows();
    }
  }

  void resizeColumns(int n) {
    n = std::max(0, n);
    if (n > cols_) {
      beginInsertColumns({}, cols_, n - 1);
      cols_ = n;
      endInsertColumns();
    } else if (n < cols_) {
      beginRemoveColumns({}, n, cols_ - 1);
      cols_ = n;
      cells_.truncateColumns(n);
      if (int(colHeads_.size()) > n) colHeads_.resize(size_t(n));
      endRemoveColumns();
    }
  }

  QStringView cellView(int col, int row) const { return cells_.cellView(col, row); }

  int maxLengthAt(int col, int row) const { return cells_.maxLengthAt(col, row); }
  void shareBudget(std::shared_ptr<GridTextBudget> budget) { cells_.shareBudget(std::move(budget)); }
  const std::shared_ptr<GridTextBudget>& budget() const { return cells_.budget(); }

  // Both say what they cut.
  CellCuts setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return {};
    const CellCuts cuts = cells_.setCell(col, row, text);
    const QModelIndex i = index(row, col);
    emit dataChanged(i, i);
    return cuts;
  }

  CellCuts replaceAll(int cols, std::vector<PackedRow> rows) {
    beginResetModel();
    cols_ = std::max(0, cols);
    rows_ = int(rows.size());
    cells_.clear();
    cells_.setRowCount(rows_);
    CellCuts cut;
    for (int r = 0; r < rows_; ++r) {
      // Items beyond the columns are dropped before any is cut.
      rows[size_t(r)].keepItems(cols_);
      cut += cells_.setRow(r, std::move(rows[size_t(r)]));
    }
    if (int(rowHeads_.size()) > rows_) rowHeads_.resize(size_t(rows_));
    if (int(colHeads_.size()) > cols_) colHeads_.resize(size_t(cols_));
    endResetModel();
    return cut;
  }

private:
  int rows_ = 0, cols_ = 0;
  GridCellStore cells_;
  std::vector<QString> colHeads_, rowHeads_;
};

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), model_(new StringGridModel(this)) {
  setModel(model_);
  editorKeys_ = new CellEditorKeys(this);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  setLineWidth(2);
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setHighlightSections(false);
  setCornerButtonEnabled(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setTabKeyNavigation(true);
  verticalScrollBar()->setStyle(gridScrollBarStyle());
  horizontalScrollBar()->setStyle(gridScrollBarStyle());
  corner_ = new QLabel(this);
  corner_->setAlignment(Qt::AlignCenter);
  applySectionSizes();
}

int StringGrid::columnCount() const { return model_->columnCount(); }
int StringGrid::rowCount() const { return model_->rowCount(); }

void StringGrid::setCurrentCell(int row, int column) {
  if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return;
  setCurrentIndex(model_->index(row, column));
}

void StringGrid::setColCount(int n) {
  model_->resizeColumns(n - 1);
  applySectionSizes();
}

void StringGrid::setRowCount(int n) {
  model_->resizeRows(n - 1);
  applySectionSizes();
}

QString StringGrid::Cells(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
  if (col == 0 && row == 0) return corner_->text();
  if (row == 0) return model_->headerData(col - 1, Qt::Horizontal, Qt::DisplayRole).toString();
  if (col == 0) return model_->headerData(row - 1, Qt::Vertical, Qt::DisplayRole).toString();
  return model_->cellView(col - 1, row - 1).toString();
}

QStringView StringGrid::CellView(int col, int row) const {
  if (col < 1 || row < 1) return {};
  return model_->cellView(col - 1, row - 1);
}

void StringGrid::setCells(int col, int row, const QString& text) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return;
  if (col == 0 && row == 0) {
    corner_->setText(text);
  } else if (row == 0) {
    model_->setHead(Qt::Horizontal, col - 1, text);
  } else if (col == 0) {
    model_->setHead(Qt::Vertical, row - 1, text);
  } else {
    // An editor open on the cell that showed another text shows the new one
    // whole and selected (renewEditor); one showing this text is left as the
    // user has it.
    const QModelIndex index = model_->index(row - 1, col - 1);
    auto* open = qobject_cast<QLineEdit*>(indexWidget(index));
    const bool replaced = open && open->text() != text;
    // The item view gives the editor the new text and renewEditor selects
    // it: a long one is laid out once, at the end.
    const EditorLayoutHold hold(replaced && std::max(text.size(), open->text().size()) > StringGridModel::kShownLength
                                    ? open
                                    : nullptr);
    countCuts(model_->setCell(col - 1, row - 1, text));
    if (replaced && indexWidget(index) == open && currentIndex() == index) renewEditor();
  }
}

void StringGrid::setCellRows(int cols, std::vector<PackedRow> rows) {
  // Filling the grid anew closes its editor and forgets the current cell:
  // a grid that held the keyboard has the editor open again, on the same
  // cell where it still exists, the new text selected.
  const bool focused = hasFocusInside() || holdsWindowFocus();
  const int col = Col(), row = Row();
  countCuts(model_->replaceAll(cols, std::move(rows)));
  applySectionSizes();
  if (focused && RowCount() > 1 && ColCount() > 1)
    focusCell(std::clamp(col, 1, ColCount() - 1), std::clamp(row, 1, RowCount() - 1));
}

void StringGrid::clearCells() {
  for (int row = 1; row < RowCount(); ++row)
    for (int col = 1; col < ColCount(); ++col)
      if (!CellView(col, row).isEmpty()) setCells(col, row, QString());
}

void StringGrid::countCuts(const CellCuts& cuts) {
  cellsCut_ += cuts.total();
  if (cuts.toBudget > 0) lastBudgetCut_ = cellsCut_;
}

void StringGrid::shareTextBudget(std::shared_ptr<GridTextBudget> budget) { model_->shareBudget(std::move(budget)); }

const std::shared_ptr<GridTextBudget>& StringGrid::textBudget() const { return model_->budget(); }

int StringGrid::maxTextLength(int col, int row) const {
  if (col < 1 || row < 1 || col >= ColCount() || row >= RowCount()) return 0;
  return model_->maxLengthAt(col - 1, row - 1);
}

void StringGrid::setDefaultColWidth(int w) {
  defaultColWidth_ = w;
  applySectionSizes();
}

void StringGrid::setDefaultRowHeight(int h) {
  defaultRowHeight_ = h;
  applySectionSizes();
}

void StringGrid::setColWidth(int col, int w) {
  if (col == 0) {
    fixedColWidth_ = w;
    verticalHeader()->setFixedWidth(w);
    updateGeometries();
  } else if (col < ColCount()) {
    // Each section carries the line on its right.
    horizontalHeader()->resizeSection(col - 1, w + GridLineWidth);
  }
}

void StringGrid::setFixedColumnShown(bool shown) {
  verticalHeader()->setVisible(shown);
  corner_->setVisible(shown);
  if (!shown) fixedColWidth_ = 0;
  applySectionSizes();
}

int StringGrid::colWidth(int col) const {
  if (col == 0) return fixedColWidth_;
  return horizontalHeader()->sectionSize(col - 1) - GridLineWidth;
}

void StringGrid::applySectionSizes() {
  // Only sections of another size are touched: a grid of 100,000 rows
  // would otherwise send as many resize signals at every change of size.
  auto resizeAll = [](QHeaderView* h, int size) {
    h->setDefaultSectionSize(size);
    for (int i = 0; i < h->count(); ++i)
      if (h->sectionSize(i) != size) h->resizeSection(i, size);
  };
  resizeAll(horizontalHeader(), defaultColWidth_ + GridLineWidth);
  resizeAll(verticalHeader(), defaultRowHeight_ + GridLineWidth);
  horizontalHeader()->setFixedHeight(defaultRowHeight_);
  verticalHeader()->setFixedWidth(fixedColWidth_);
  updateGeometries();
}

bool StringGrid::hasFocusInside() const {
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == this || isAncestorOf(focus)) && focus->hasFocus();
}

bool StringGrid::event(QEvent* event) {
  const bool done = QTableView::event(event);
  // The frame of a grid the keyboard is in is drawn in the colour that marks
  // a focused text box: its open cell editor has no frame of its own, and
  // the item view's mark of the current cell lies under the editor.
  if (event->type() == QEvent::Paint && hasFocusInside() && frameWidth() > 0) {
    QPainter p(this);
    DrawFocusFrame(p, frameRect(), palette(), frameWidth());
  }
  return done;
}

void StringGrid::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // Entered by Tab, the keys go on to the current cell's editor, as they
  // would into a text box (the editor stands elsewhere in the Tab chain).
  if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
    if (!isEditing())
      openEditor();
    else if (QWidget* editor = indexWidget(currentIndex())) {
      editor->setFocus(event->reason());
      selectToReplace(editor);
    }
  } else if (QWidget* editor = isEditing() ? indexWidget(currentIndex()) : nullptr; editor && editor->isVisible()) {
    // The grid never keeps the keys while its editor is open: a key would
    // only move the focus into the editor and be lost. Given the focus (by
    // code, or back from another window or a box), it hands it on, the
    // editor's text and selection as they were.
    editor->setFocus(event->reason());
  } else if ((event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
              event->reason() == Qt::MouseFocusReason) &&
             !isEditing() && viewport()->rect().intersects(visualRect(currentIndex()))) {
    // The editor closes when the focus leaves the grid for another window
    // or a menu; back from there, or clicked, the grid opens it again, so
    // that a click on the current cell has it at once. (Given the focus by
    // code, the grid is being left or a cell is being chosen.) Only where
    // the cell is in view: a hidden editor would hand the focus on.
    openEditor();
  }
  update();
}

void StringGrid::mousePressEvent(QMouseEvent* event) {
  QTableView::mousePressEvent(event);
  // A click on the current cell of a grid that already had the focus,
  // without an editor: the item view would open one only a double-click
  // time later, and drop what is typed meanwhile.
  if (!isEditing() && hasFocus()) openEditor();
}

void StringGrid::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  update();
}

bool StringGrid::takesEnter(const QKeyEvent& event) const {
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
         isSignalConnected(QMetaMethod::fromSignal(&StringGrid::enterPressed));
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  if (takesEnter(*event)) {
    commitEditor();
    event->accept();
    emit enterPressed();
    return;
  }
  if (const int way = tabLeavesGrid(*this, *event)) {
    commitEditor();
    // From the grid itself: its editor stands last in the window's chain.
    setFocus(Qt::OtherFocusReason);
    QWidget::focusNextPrevChild(way > 0);
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

bool StringGrid::focusNextPrevChild(bool next) {
  // A cell editor hidden while the grid is laid out (a resize puts its cell
  // out of view for a moment) hands the focus on as a Tab would, and the
  // item view would move the current cell one on at every relayout. The
  // cell stays; the grid keeps the focus and opens the editor there again
  // once the layout is done, if the cell is in view (scrolled out of view,
  // typing opens it).
  if (QWidget* focus = QApplication::focusWidget(); focus && focus != this && isAncestorOf(focus) && !focus->isVisible()) {
    setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, [this] {
      if (hasFocus() && viewport()->rect().intersects(visualRect(currentIndex()))) openEditor();
    });
    return true;
  }
  return QTableView::focusNextPrevChild(next);
}

void StringGrid::updateGeometries() {
  QTableView::updateGeometries();
  if (corner_) {
    const int f = frameWidth();
    corner_->setGeometry(f, f, verticalHeader()->width(), horizontalHeader()->height());
    corner_->setFont(font());
    corner_->raise();
  }
}

void StringGrid::setCellsCentred(bool on) { model_->setCentred(on); }

void StringGrid::setEditorMode(bool on) {
  editorMode_ = on && cellsTyped_;
  setEditTriggers(editorMode_ ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
  openEditor();
}

void StringGrid::setCellsTyped(bool on) {
  cellsTyped_ = on;
  if (!on && isEditing())
    if (QWidget* editor = indexWidget(currentIndex())) closeEditor(editor, QAbstractItemDelegate::NoHint);
  setEditorMode(editorMode_);
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // The item view gives an editor it opens the focus: a grid opens one only
  // while it holds its window's focus, or a relayout or a new current cell
  // (of a window in the background too) would take the focus from wherever
  // it is and bring that window forward. Entered again, it opens one then.
  if (!holdsWindowFocus()) return false;
  const QWidget* before = indexWidget(index);
  if (!before && trigger == CurrentChanged && opensLater(index)) return false;
  // The item view gives a new editor the cell's text, then selects it all,
  // and a line edit lays out its whole text at each: a long one (32,767
  // characters of letters that alternate between scripts took 50 to 90 ms a
  // time) goes in below, laid out once. A key that opened the editor
  // replaces the selected text all the same.
  model_->editTextHeld_ = !before;
  const bool editing = QTableView::edit(index, trigger, event);
  model_->editTextHeld_ = false;
  QWidget* editor = indexWidget(index);
  if (!editor) return editing;
  if (editor != before) {
    // The filter installed last sees the keys first, before the delegate's.
    editor->installEventFilter(editorKeys_);
    // The editor paints its whole rectangle (the text box's ground over the
    // cell), and says so: an update that dirties both the cells and the
    // editor then paints the editor once, not once with the cells and again
    // on its own. Every paint of a line edit measures its whole text, a long
    // one at tens of milliseconds.
    editor->setAutoFillBackground(true);
    // Typing stops where the cell's text would be cut: at the cell's length,
    // or where the window's grids have no room left for more. Setting the
    // length sets the text anew, which would drop the selection the item
    // view gives a new editor; kept, the first key typed replaces the cell's
    // text, as in every spreadsheet, instead of adding to it.
    setEditing(editor, false);
    auto* line = qobject_cast<QLineEdit*>(editor);
    const QStringView text = model_->cellView(index.column(), index.row());
    if (line && text.size() > StringGridModel::kShownLength && !(trigger == AnyKeyPressed && editing)) {
      const EditorLayoutHold hold(line);
      line->setMaxLength(maxTextLength(index.column() + 1, index.row() + 1));
      line->setText(text.toString());
      line->selectAll();
    } else if (line) {
      const int most = maxTextLength(index.column() + 1, index.row() + 1);
      if (line->maxLength() != most) {
        const int start = line->selectionStart(), length = int(line->selectedText().size());
        const bool caretAtStart = length > 0 && line->cursorPosition() == start;
        const int cursor = line->cursorPosition();
        line->setMaxLength(most);
        if (length > 0 && start + length <= line->text().size())
          caretAtStart ? line->setSelection(start + length, -length) : line->setSelection(start, length);
        else
          line->setCursorPosition(std::min<int>(cursor, int(line->text().size())));
      }
    }
  }
  // F2 on the grid or a double click on a cell: the cell's text is edited
  // at its end (a new editor comes with all of it selected). A key typed on
  // the grid opened the editor and went into it: the text is being edited.
  if (trigger == EditKeyPressed || trigger == DoubleClicked) editAtEnd(editor);
  else if (trigger == AnyKeyPressed && editing) setEditing(editor, true);
  return editing;
}

void StringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);  // commits and closes the old editor
  openEditor();
}

bool StringGrid::holdsWindowFocus() const {
  const QWidget* focus = window()->focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

void StringGrid::openEditor() {
  if (!editorMode_) return;
  const QModelIndex idx = currentIndex();
  if (!idx.isValid() || isEditing() || !holdsWindowFocus()) return;
  if (!opensLater(idx)) edit(idx);
}

bool StringGrid::opensLater(const QModelIndex& index) {
  // An editor lays out its whole text, and every paint of it shapes and
  // draws the whole of it: on a cell of a long text (32,767 characters of
  // letters that alternate between scripts take 50 to 90 ms a time) it opens
  // in a turn of its own, not in the one that shows the window, takes its
  // focus or moves the current cell. A key typed meanwhile opens it at once.
  if (model_->cellView(index.column(), index.row()).size() <= StringGridModel::kShownLength) return false;
  if (!editorLater_) {
    editorLater_ = true;
    QTimer::singleShot(0, this, [this] {
      editorLater_ = false;
      const QModelIndex current = currentIndex();
      if (editorMode_ && current.isValid() && !isEditing() && holdsWindowFocus()) edit(current);
    });
  }
  return true;
}

QString StringGrid::shownCell(int col, int row) const {
  if (col == Col() && row == Row())
    if (const auto* editor = qobject_cast<const QLineEdit*>(indexWidget(currentIndex()))) return editor->text();
  return Cells(col, row);
}

void StringGrid::commitEditor() {
  // indexWidget() also answers the editor open on a cell.
  if (QWidget* editor = indexWidget(currentIndex())) commitData(editor);
}

void StringGrid::setCurrentGridCell(int col, int row) {
  if (col < 1 || row < 1 || col >= ColCount() || row >= RowCount()) return;
  setCurrentIndex(model_->index(row - 1, col - 1));
  openEditor();
}

void StringGrid::renewEditor() {
  // indexWidget() answers the editor open on a cell, also while the view's
  // state is reset under it by a change of the model.
  auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
  if (!editor) return;
  const QString text = model_->cellView(currentColumn(), currentRow()).toString();
  if (editor->text() != text) editor->setText(text);
  selectToReplace(editor);
}

void StringGrid::focusCell(int col, int row) {
  if (col < 1 || row < 1 || col >= ColCount() || row >= RowCount()) return;
  // The grid takes its window's focus before the cell is chosen, so that
  // the editor opens there; never from its own open editor, which would
  // close it, or in a window not active, stay open without the keys.
  if (!holdsWindowFocus()) setFocus(Qt::OtherFocusReason);
  setCurrentGridCell(col, row);
  // On a hidden page the focus cannot move and no editor opens; that is fine.
  QWidget* editor = isEditing() ? indexWidget(currentIndex()) : nullptr;
  if (!editor) return;
  editor->setFocus(Qt::OtherFocusReason);
  selectToReplace(editor);
}

// --- sizes ----------------------------------------------------------------

int GridCellWidthFor(const QString& longest) {
  const QFontMetrics fm(fonts().TextFont.font);
  // A drawn cell keeps the focus frame's margin and one pixel on either side
  // of its text; its editor two pixels and the caret.
  const int margin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
  const int text = fm.horizontalAdvance(longest);
  return std::max(text + 2 * margin, text + 2 * 2 + 1) + ScalePixels(4);
}

int NumberCellWidth(int atLeast) {
  return std::max(atLeast, GridCellWidthFor(QString::fromStdU16String(LongestAcceptedNumber(u'f', u','))));
}

QSize twoPointGridSize(const LayoutMetrics& m, int colWidth, int glw) {
  return {m.RowHeight + 2 * colWidth + 4 * glw + 2, 3 * m.RowHeight + 4 * glw + 2};
}

QSize onePointGridSize(const LayoutMetrics& m, int colWidth, int glw) {
  // The frame's two pixels as in every other grid, so the value row is not cut.
  return {m.RowHeight + 2 * colWidth + 4 * glw + 2, 2 * m.RowHeight + 3 * glw + 2};
}

QSize coordGridSize(const LayoutMetrics& m, int n, int r, int colWidth, int glw) {
  return {n * colWidth + m.RowHeight + (n + 2) * glw + 2, (r + 1) * m.RowHeight + (r + 2) * glw + 2};
}

int pointListGridWidth(const LayoutMetrics& m, int colWidth, int glw) {
  return m.RowHeight + 2 * colWidth + 4 * glw + 20;
}

QSize numberedGridSize(const LayoutMetrics& m, int zoom, int rows, int glw) {
  return {m.RowHeight + 3 * m.EditWidth + 4 * glw + ScalePixelsAt(76, zoom),
          rows * m.RowHeight + (rows + 1) * glw + 2};
}

MatrixGridGeometry matrixGridGeometry(const LayoutMetrics& m, int rows, int cols, int glw) {
  MatrixGridGeometry g;
  g.colWidth = (2 * m.EditWidth) / 3;
  const int vr = std::min(rows, 5), vc = std::min(cols, 5);
  int h = (vr + 1) * m.RowHeight + (vr + 2) * glw + 2;
  int w = m.RowHeight + vc * g.colWidth + (vc + 2) * glw + 2;
  // Room for the scroll bars (plain pixels).
  g.verticalBar = rows > 5;
  g.horizontalBar = cols > 5;
  if (g.verticalBar) w += StringGrid::ScrollBarExtent;
  if (g.horizontalBar) h += StringGrid::ScrollBarExtent;
  g.size = QSize(w, h);
  return g;
}

// --- set-up routines ------------------------------------------------------

namespace {

constexpr int GLW = StringGrid::GridLineWidth;

void standardOptions(StringGrid* g) {
  g->setShowGrid(true);
  g->setTabKeyNavigation(true);
  g->setEditorMode(true);
}

void setScrollBars(StringGrid* g, bool vertical, bool horizontal) {
  g->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  g->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

void ensureCounts(StringGrid* g, int cols, int rows) {
  if (g->ColCount() != cols) g->setColCount(cols);
  if (g->RowCount() != rows) g->setRowCount(rows);
}

void cellSizes(StringGrid* g, int colWidth) {
  const LayoutMetrics& m = metrics();
  g->setDefaultColWidth(colWidth);
  g->setDefaultRowHeight(m.RowHeight);
  g->setColWidth(0, m.RowHeight);
}

void pointGrid(StringGrid* g, int colWidth, int rows, const char16_t* const* rowHeads) {
  g->setLayoutDirection(Qt::LeftToRight);
  ensureCounts(g, 3, rows);
  g->setCells(1, 0, QStringLiteral("x"));
  g->setCells(2, 0, QStringLiteral("y"));
  for (int r = 1; r < rows; ++r) g->setCells(0, r, QString::fromUtf16(rowHeads[r - 1]));
  cellSizes(g, colWidth);
}

void coordGrid(StringGrid* g, int left, int top, int colWidth, bool setFonts, bool resetDirection) {
  if (!g) return;
  if (resetDirection) g->setLayoutDirection(Qt::LeftToRight);
  if (setFonts) g->setFont(fonts().TextFont.font);
  const int n = g->ColCount() - 1, r = g->RowCount() - 1;
  for (int c = 1; c <= n; ++c) g->setCells(c, 0, QString(QChar(char16_t(119 + c))));
  for (int k = 1; k <= r; ++k) g->setCells(0, k, QString(QChar(char16_t(64 + k))));
  cellSizes(g, colWidth);
  g->setGeometry(QRect(QPoint(left, top), coordGridSize(metrics(), n, r, colWidth, GLW)));
}

}  // namespace

void SetupTwoPointGrid(StringGrid* grid, int left, int top, int colWidth) {
  if (!grid) return;
  static const char16_t* const heads[] = {u"P", u"Q"};
  pointGrid(grid, colWidth, 3, heads);
  grid->setGeometry(QRect(QPoint(left, top), twoPointGridSize(metrics(), colWidth, GLW)));
}

void SetupOnePointGrid(StringGrid* grid, int left, int top, int colWidth) {
  if (!grid) return;
  static const char16_t* const heads[] = {u"Z"};
  pointGrid(grid, colWidth, 2, heads);
  grid->setGeometry(QRect(QPoint(left, top), onePointGridSize(metrics(), colWidth, GLW)));
}

// The point grids take a number in every cell: each column shows the widest
// one whole, at every zoom.
void SetupCoordGrid(StringGrid* grid, int left, int top) {
  coordGrid(grid, left, top, NumberCellWidth(metrics().GridColWidth), true, true);
}

void SetupCoordGridSized(StringGrid* grid, int left, int top, int colWidth) {
  coordGrid(grid, left, top, colWidth, false, true);
}

void SetupPointGrid(StringGrid* grid, int left, int top) {
  coordGrid(grid, left, top, NumberCellWidth(metrics().GridColWidth), true, false);
}

void SetupPointListGrid(StringGrid* grid, int left, int top, int height, int points) {
  if (!grid) return;
  grid->setLayoutDirection(Qt::LeftToRight);
  // Every new layout passes here: the count is the window's own, so that no
  // row of points is dropped and made again empty.
  points = std::clamp(points, 1, 26);
  ensureCounts(grid, 3, points + 1);
  grid->setCells(1, 0, QStringLiteral("x"));
  grid->setCells(2, 0, QStringLiteral("y"));
  for (int r = 1; r <= points; ++r) grid->setCells(0, r, QString(QChar(char16_t(64 + r))));
  const int colWidth = NumberCellWidth(metrics().EditWidth);
  cellSizes(grid, colWidth);
  grid->setGeometry(left, top, pointListGridWidth(metrics(), colWidth, GLW), height);
  setScrollBars(grid, true, false);
  standardOptions(grid);
}

void SetupNumberedGrid(StringGrid* grid, int left, int top, int cols, int rows) {
  if (!grid) return;
  grid->setLayoutDirection(Qt::LeftToRight);
  ensureCounts(grid, cols, rows);
  // Always the heads 1..10 (rows the grid does not have are left out).
  for (int r = 1; r <= 10; ++r) grid->setCells(0, r, QString::number(r));
  cellSizes(grid, metrics().EditWidth);
  const int narrow = ScalePixels(36);
  grid->setColWidth(2, narrow);
  grid->setColWidth(4, narrow);
  grid->setGeometry(QRect(QPoint(left, top), numberedGridSize(metrics(), shellState().Zoom, rows, GLW)));
  setScrollBars(grid, true, false);
  standardOptions(grid);
}

void SetupMatrixGrid(StringGrid* grid, int left, int top, int rows, int cols, const QString& cornerText) {
  if (!grid) return;
  rows = std::max(0, rows);
  cols = std::max(0, cols);
  grid->setLayoutDirection(Qt::LeftToRight);
  ensureCounts(grid, cols + 1, rows + 1);
  grid->setCells(0, 0, cornerText);
  for (int c = 1; c <= cols; ++c) grid->setCells(c, 0, QString::number(c));
  for (int r = 1; r <= rows; ++r) grid->setCells(0, r, QString::number(r));
  const MatrixGridGeometry g = matrixGridGeometry(metrics(), rows, cols, GLW);
  cellSizes(grid, g.colWidth);
  grid->setGeometry(QRect(QPoint(left, top), g.size));
  setScrollBars(grid, g.verticalBar, g.horizontalBar);
  grid->viewport()->update();
}

void StyleGrid(StringGrid* grid) {
  if (!grid) return;
  grid->setLayoutDirection(Qt::LeftToRight);
  grid->setFrameShadow(QFrame::Sunken);
  QFont f = fonts().TextFont.font;
  f.setBold(false);
  f.setItalic(false);
  f.setUnderline(false);
  f.setStrikeOut(false);
  applySharedFont(grid, {f, fonts().TextFont.color});
  standardOptions(grid);
}

void FocusCell(StringGrid* grid, int col, int row) {
  if (!grid) return;
  grid->setEditorMode(true);
  grid->focusCell(col, row);
}

void FocusFirstCell(StringGrid* grid) {
  if (!grid) return;
  FocusCell(grid, 1, 1);
  StyleGrid(grid);
}

void FocusGridCell(StringGrid* grid, int col, int row) { FocusCell(grid, col, row); }

void MemoScrollTop(QAbstractScrollArea* memo) {
  if (!memo) return;
  memo->verticalScrollBar()->setValue(memo->verticalScrollBar()->minimum());
}

}  // namespace zw
