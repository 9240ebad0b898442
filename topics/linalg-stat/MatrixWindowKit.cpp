/*
 * Turns a matrix window's grids, edits and spin boxes into readings and back. Cells are copied out
 * of a grid (CellsOf) so that a worker can read them (ReadMatrixCells, ReadTypedVec3) while the
 * grid stays free to change. MatrixTopicWindow keeps every size spin box in sizes_, so that
 * loading, saving and importing set the sizes first, with the spin boxes' signals blocked, and
 * then resize the grids once through applySizes. ResultMatrixMenu holds the last result as texts,
 * as an exact matrix or as extended reals, and text() picks among them when the result is copied
 * or exported.
 */
#include "topics/linalg-stat/MatrixWindowKit.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <algorithm>

#include "kernel/CalcFailure.h"
#include "kernel/CheckedInput.h"
#include "kernel/CloseTerm.h"
#include "kernel/ExactMatrix.h"
#include "kernel/FormulaTree.h"
#include "platform/ini/IniFile.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/State.h"
#include "shell/WorksheetFiles.h"
#include "shell/commands/Commands.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/kit/Grids.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

// The fewest fields are taken over every line, the last one included, so a shape with fewestFields
// equal to lastFields means every line has at least as many fields as the last. An empty file
// gives all three counts as 0.
CsvShape ShapeOf(const CsvRows& file) {
  CsvShape shape;
  shape.lines = static_cast<int>(file.rows.size());
  if (file.rows.empty()) return shape;
  shape.lastFields = file.rows.back().count();
  shape.fewestFields = shape.lastFields;
  for (const PackedRow& r : file.rows) shape.fewestFields = std::min(shape.fewestFields, r.count());
  return shape;
}

void FillGrid(StringGrid* grid, CsvRows& file, int rows, int cols) {
  // The rows are moved out of `file`, which is why importMatrix passes a copy. The extra row and
  // column of the resize hold the captions, so the cells lie at 1..rows and 1..cols.
  grid->setCellRows(cols, std::move(file.rows));
  GridResize(grid, rows + 1, cols + 1);
}

QString MatrixCellKey(int row, int col, const QString& letter) {
  // Each number is padded with '0' to a field of at least two characters, so row 1 and column 3
  // give "a0103".
  return letter + QStringLiteral("%1%2").arg(row, 2, 10, QChar(u'0')).arg(col, 2, 10, QChar(u'0'));
}

MatrixCells CellsOf(const StringGrid* grid, int rows, int cols) {
  MatrixCells cells{rows, cols, {}};
  // The max keeps a negative product from turning into a huge unsigned reserve.
  cells.texts.reserve(static_cast<std::size_t>(std::max(0, rows * cols)));
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= cols; ++c) cells.texts.push_back(grid->Cells(c, r).toStdU16String());
  return cells;
}

MatrixReading ReadMatrixCells(const MatrixCells& cells) {
  return ReadCells(
      [&cells](int r, int c) {
        // The texts are row-major with 1-based r and c. For example, with cols = 3 the cell r = 2,
        // c = 3 is at index 1·3 + 2 = 5.
        return cells.texts[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cells.cols) +
                           static_cast<std::size_t>(c - 1)];
      },
      cells.rows, cells.cols);
}

MatrixReading ReadMatrixReading(const StringGrid* grid, int rows, int cols) {
  return ReadMatrixCells(CellsOf(grid, rows, cols));
}

TypedVec3 ReadTypedVec3(const QLineEdit* x, const QLineEdit* y, const QLineEdit* z) {
  TypedVec3 v;
  Extended* coordinate[3] = {&v.x.x, &v.x.y, &v.x.z};
  std::array<Rational, 3> exact;
  bool allExact = true;
  const QLineEdit* edits[3] = {x, y, z};
  // One budget serves all three coordinates, so a costly first term leaves less for the closer
  // enclosures of the others.
  CloseBudget budget;
  for (int k = 0; k < 3; ++k) {
    std::int32_t ok = 0;
    TypedNumber n;
    std::optional<ExactFraction> exactValue;
    FormulaTree tree;
    ReadValueExact(edits[k]->text().toStdU16String(), n, exactValue, MatrixCellKind, ok, tree);
    *coordinate[k] = n.x;
    const std::size_t i = static_cast<std::size_t>(k);
    if (exactValue) {
      exact[i] = RationalOf(*exactValue);
      v.centre[i] = exact[i];
    } else {
      allExact = false;
      InexactCell(tree, n, v.centre[i], v.radius[i], budget);
    }
  }
  v.read = true;
  // `exact` is set only when all three coordinates read exactly. Otherwise it stays as TypedVec3
  // left it, and the centres and radii are what callers use.
  if (allExact) v.exact = std::move(exact);
  return v;
}

void PlaceSizeSpin(QLabel* caption, QSpinBox* spin, int left, int top, const QString& text) {
  // The caption is as wide as its text plus 8 scaled pixels, and the 56-pixel spin box starts
  // right where it ends, in the same row.
  const int w = FontTextMeasurer(fonts().TextFont.font).width(text) + ScalePixels(8);
  SetupPanel(caption, left, top, w, metrics().RowHeight, text, fonts().TextFont);
  spin->setFont(fonts().TextFont.font);
  spin->setGeometry(left + w, top, ScalePixels(56), metrics().RowHeight);
}

TopicConfig MatrixWindowConfig() {
  TopicConfig c;
  c.tabStyle = TabStyle::Shell;
  c.taskLines = 2;
  c.memoFont = SharedFontId::FixedFont;  // the matrices' columns line up
  c.memo = MemoPolicy::RunningRecord;     // replaced whole when the worker is done
  return c;
}

// ----- the window base ---------------------------------------------------

MatrixTopicWindow::MatrixTopicWindow(QWidget* owner, std::string_view className, TopicConfig config)
    : TopicWindow(owner, className, std::move(config)) {}

QSpinBox* MatrixTopicWindow::addSizeSpin(const QString& key, int lo, int hi, QWidget* parent) {
  auto* spin = new QSpinBox(parent ? parent : inputArea());
  spin->setObjectName(QStringLiteral("spin_") + key);
  spin->setRange(lo, hi);
  spin->setValue(3);
  // The grid follows a typed size once it is complete, not at every digit.
  spin->setKeyboardTracking(false);
  // Only a committed value reaches this slot (keyboard tracking is off). Every change resizes the
  // grids and then lays the window out again, in that order.
  connect(spin, &QSpinBox::valueChanged, this, guardedSlot([this] {
            applySizes();
            relayout();
          }));
  // A stored size that is not a whole number in range loads as 3, or the
  // nearest size the window allows when 3 is outside its range.
  fields().addInteger(
      key, [spin] { return spin->value(); },
      [spin](int v) {
        // Loading a field sets the value with signals blocked, so no resize runs for each field.
        // loadInputs calls applySizes once after all of them.
        const QSignalBlocker block(spin);
        spin->setValue(v);
      },
      std::clamp(3, lo, hi), lo, hi);
  sizes_.push_back({key, spin, lo, hi});
  return spin;
}

StringGrid* MatrixTopicWindow::addMatrixGrid(QWidget* parent, const QString& name, bool transpose,
                                              std::function<bool(StringGrid*, const CsvRows&)> import) {
  auto* grid = new StringGrid(parent);
  grid->setObjectName(name);
  grid->setCellsCentred(true);
  GridMenuOptions menu;
  menu.transpose = transpose;
  if (import) {
    // A file that cannot be read as CSV fails before the caller's check sees it. Only a successful
    // import leads to the relayout below.
    menu.importFile = [import](StringGrid* g, const QString& file) {
      CsvRows rows;
      if (!ReadCsvFile(file, rows)) return false;
      return import(g, rows);
    };
    menu.afterImport = [this](StringGrid*) { relayout(); };
  }
  AttachGridMenu(grid, std::move(menu));
  return grid;
}

void MatrixTopicWindow::loadInputs(const QString& file) {
  if (!file.isEmpty()) {
    const IniFile ini = OpenWorksheet(file);
    // Sizes are set, with signals blocked, before the base class loads the cells. The grids then
    // already have the rows and columns the stored cell keys address.
    for (const SizeKey& s : sizes_) {
      const QSignalBlocker block(s.spin);
      s.spin->setValue(StoredInteger(ini.readString(section(), s.key), 3, s.lo, s.hi));
    }
  } else {
    for (const SizeKey& s : sizes_) {
      const QSignalBlocker block(s.spin);
      s.spin->setValue(3);
    }
  }
  // One resize for all sizes, then the cells, then the layout. Reversing the first two would load
  // cells into grids of the old size.
  applySizes();
  TopicWindow::loadInputs(file);
  relayout();
}

bool MatrixTopicWindow::saveInputs(const QString& file, QString* error) {
  // With no file there is nothing to write, and the save counts as done.
  if (file.isEmpty()) return true;
  IniFile ini = OpenWorksheet(file);
  // No keys of a larger matrix saved before are left behind.
  ini.eraseSection(section());
  for (const SizeKey& s : sizes_) ini.writeString(section(), s.key, QString::number(s.spin->value()));
  fields().save(ini, section(), SavePolicy::RawTexts);
  return writeInputs(ini, error);
}

bool MatrixTopicWindow::checkCells(StringGrid* grid) {
  // Takes in a cell still being edited, so that its text is part of the check.
  grid->commitEditor();
  return checkGridCells(grid, MatrixCellKind);
}

void MatrixTopicWindow::refuseImport(StringGrid* grid) { rejectInput(grid, msg::ImproperData); }

bool MatrixTopicWindow::importMatrix(StringGrid* grid, const CsvRows& file, int rows, int cols, QSpinBox* rowSpin,
                                     QSpinBox* colSpin) {
  // A missing spin box accepts any size, so only the sizes that have a spin box are checked
  // against its range.
  const auto fits = [](const QSpinBox* spin, int v) { return !spin || (v >= spin->minimum() && v <= spin->maximum()); };
  // The file is refused before anything is touched: the grid, the spin boxes and the sizes stay as
  // they were.
  if (!fits(rowSpin, rows) || !fits(colSpin, cols)) {
    refuseImport(grid);
    return false;
  }
  CsvRows copy = file;
  FillGrid(grid, copy, rows, cols);
  // The spin boxes take the file's sizes with signals blocked. applySizes then runs once, after
  // the grid already holds the cells.
  for (auto [spin, v] : {std::pair{rowSpin, rows}, std::pair{colSpin, cols}})
    if (spin) {
      const QSignalBlocker block(spin);
      spin->setValue(v);
    }
  applySizes();
  return true;
}

// ----- the results' pop-up menu --------------------------------------------

ResultMatrixMenu::ResultMatrixMenu(TopicWindow& window, QWidget* memo, TTextIndex page, int copyItem, int exportItem)
    : QObject(memo), window_(window), page_(page), copyItem_(copyItem), exportItem_(exportItem),
      menu_(new QMenu(memo)) {
  // The menu and this object are children of the memo, so they go when the memo goes.
  menu_->setObjectName(QStringLiteral("ResultMenu"));
  copy_ = menu_->addAction(QString());
  export_ = menu_->addAction(QString());
  connect(copy_, &QAction::triggered, this, [this] { window_.runGuarded([this] { copyResult(); }); });
  connect(export_, &QAction::triggered, this, [this] { window_.runGuarded([this] { exportResult(); }); });
  memo->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(memo, &QWidget::customContextMenuRequested, this, [this, memo](const QPoint& at) {
    // The captions are set again before each pop-up, so they follow the current text language.
    retranslate();
    menu_->popup(memo->mapToGlobal(at));
  });
  // Starts with both entries disabled until a result is set.
  clear();
}

void ResultMatrixMenu::retranslate() {
  copy_->setText(GetText(page_, copyItem_));
  export_->setText(GetText(page_, exportItem_));
}

void ResultMatrixMenu::setResult(const Matrix& m, int rows, int cols, const RationalMatrix* exact) {
  m_ = m;
  exact_.reset();
  texts_.clear();
  // The exact matrix is copied, so the caller's pointer need not outlive this call. A null pointer
  // leaves exact_ empty.
  if (exact) exact_ = *exact;
  rows_ = rows;
  cols_ = cols;
  copy_->setEnabled(true);
  export_->setEnabled(true);
}

void ResultMatrixMenu::setResultTexts(std::vector<std::u16string> texts, int rows, int cols) {
  // setResult clears texts_, so the texts must be assigned after it. It also drops any earlier
  // exact matrix.
  setResult(Matrix{}, rows, cols);
  texts_ = std::move(texts);
}

void ResultMatrixMenu::clear() {
  rows_ = cols_ = 0;
  exact_.reset();
  texts_.clear();
  copy_->setEnabled(false);
  export_->setEnabled(false);
}

QString ResultMatrixMenu::text() const {
  // Texts win only when there is exactly one for each of rows × cols cells. Next comes the exact
  // matrix, when it covers rows × cols; in every other case, the extended reals in m_.
  if (texts_.size() == static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_) && !texts_.empty())
    return MatrixText(rows_, cols_, [this](int r, int c) {
      return QString::fromStdU16String(
          texts_[static_cast<std::size_t>(r - 1) * static_cast<std::size_t>(cols_) + static_cast<std::size_t>(c - 1)]);
    });
  if (!exact_ || exact_->rows() < rows_ || exact_->cols() < cols_) return MatrixText(m_, rows_, cols_);
  return MatrixText(rows_, cols_,
                    [this](int r, int c) {
                      return QString::fromStdU16String(
                          FormatGeneral(15, exact_->numerator(r, c), exact_->denominator(r, c)));
                    });
}

void ResultMatrixMenu::copyResult() {
  // rows_ is 0 after clear(), so a cleared menu copies nothing.
  if (rows_ > 0) MatrixCopyToClipboard(text());
}

void ResultMatrixMenu::exportResult() {
  if (rows_ <= 0) return;
  // The dialog opens in the shell's data folder; cancelling gives an empty name, and nothing is
  // saved.
  const QString file = AskSaveFile(&window_, shellState().DataFolder, CsvFileFilter());
  if (!file.isEmpty()) MatrixSaveCsv(text(), file);
}

}  // namespace zw
