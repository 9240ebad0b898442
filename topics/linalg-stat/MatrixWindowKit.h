#pragma once
// What the matrix windows (equation systems, inversion, multiplication,
// pseudo-inverse) share: the base class that keeps their sizes in range and
// loads a worksheet's sizes before its cells, the grids with their cell
// painting and pop-up menu, the cell check, the import that checks a file's
// shape before it touches a grid, and the pop-up menu of the results that
// copies or exports a result matrix at 15 digits.
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "kernel/ExactMatrix.h"
#include "kernel/Types.h"
#include "shell/kit/Grids.h"
#include "topics/frame/LongRun.h"
#include "topics/frame/TopicWindow.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QSpinBox;

namespace zw {

struct CsvRows;

// The sizes of a CSV file that the matrix imports read: its lines, the
// fields of its last line, the fewest fields of any line.
struct CsvShape {
  int lines = 0, lastFields = 0, fewestFields = 0;
};
CsvShape ShapeOf(const CsvRows& rows);

// The cells of the rows into the grid, which then has rows + 1 rows and
// cols + 1 columns (fields beyond cols are dropped, missing cells empty).
void FillGrid(StringGrid* grid, CsvRows& file, int rows, int cols);

// "a" + row + column, each with two digits ("a0103"): the key of a cell.
QString MatrixCellKey(int row, int col, const QString& letter = QStringLiteral("a"));
// The texts of rows × cols cells of a grid, row by row: a copy that a
// worker reads while the grid may change.
struct MatrixCells {
  int rows = 0, cols = 0;
  std::vector<std::u16string> texts;
};
MatrixCells CellsOf(const StringGrid* grid, int rows, int cols);
// The values of the cells (kind 'f'; the cells passed the check), with
// their exact values when every one of them is exact (decimals, fractions
// and terms of them; one π leaves only the extended reals). Touches no
// widget: a worker reads them.
MatrixReading ReadMatrixCells(const MatrixCells& cells);
// The same of the grid's cells at once.
MatrixReading ReadMatrixReading(const StringGrid* grid, int rows, int cols);
// The coordinates of three edits (kind 'e', which passed the check), exact
// when all three are.
TypedVec3 ReadTypedVec3(const QLineEdit* x, const QLineEdit* y, const QLineEdit* z);
// A size's caption and its spin box in one row.
void PlaceSizeSpin(QLabel* caption, QSpinBox* spin, int left, int top, const QString& text);

// Shell tabs, a task of two lines and the memo in the fixed font, so that
// the columns of matrices and equations line up. The results are computed
// on a worker (MatrixTopicWindow::computeOnWorker): the memo keeps the last
// results until the new ones are complete, and ESC leaves them.
TopicConfig MatrixWindowConfig();

class MatrixTopicWindow : public TopicWindow {
  Q_OBJECT
public:
  MatrixTopicWindow(QWidget* owner, std::string_view className, TopicConfig config);

  // The worksheet's sizes first (so its cells find their grid), then the
  // cells; sizes out of range load as 3. (A computation still running was
  // dropped first: TopicWindow::dropRun.)
  void loadInputs(const QString& file) override;
  // The section afresh: sizes first, then every cell's raw text.
  bool saveInputs(const QString& file, QString* error = nullptr) override;

protected:
  // What compute() does: `work` reads the cells and computes from copies
  // (CellsOf) on a worker, and `show` puts its result into the memo and the
  // results' menu once it is done. Reading and exact elimination of the
  // largest grids take longer than the event loop may wait, and the exact
  // path's budget alone is as long as a block may be; so the window's run
  // waits for the worker with the hourglass, and ESC drops it.
  template <class Result>
  void computeOnWorker(std::function<Result()> work, std::function<void(Result&)> show) {
    startLongRun(RunOnWorker<Result>(std::move(work), std::move(show)));
  }
  // A spin box of a size, range lo..hi, initial 3, stored under key (in the
  // input area unless another parent is given). A change by the user resizes
  // the grids (applySizes) and lays the window out.
  QSpinBox* addSizeSpin(const QString& key, int lo, int hi, QWidget* parent = nullptr);
  // A matrix grid with centred cells, the pop-up menu (transpose on request)
  // and, when `import` is given, an import that checks the file first.
  StringGrid* addMatrixGrid(QWidget* parent, const QString& name, bool transpose,
                            std::function<bool(StringGrid*, const CsvRows&)> import);
  // The grids take the sizes of the spin boxes.
  virtual void applySizes() = 0;

  // Every cell of the grid read with kind 'f', refused by the frame: the
  // first bad cell brings the grid's page, message 22 (one box however many
  // cells are bad) and its editor. True when every cell passed.
  bool checkCells(StringGrid* grid);
  // A file of the wrong shape: the frame's refusal with message 21, the
  // grid focused on its page.
  void refuseImport(StringGrid* grid);
  // An import of rows × cols cells: refused (message 21, nothing changed)
  // unless both lie within their spin boxes' ranges; else the grid takes the
  // file's cells and the spin boxes (null: a size that stays) the sizes.
  bool importMatrix(StringGrid* grid, const CsvRows& file, int rows, int cols, QSpinBox* rowSpin, QSpinBox* colSpin);

private:
  struct SizeKey {
    QString key;
    QSpinBox* spin;
    int lo, hi;
  };
  std::vector<SizeKey> sizes_;
};

// The pop-up menu of the results page: "… kopieren" and "… exportieren" of a
// result matrix, at 15 digits (of its exact values, rounded once, when it
// has them); enabled only while a result of the last computation is set.
class ResultMatrixMenu : public QObject {
  Q_OBJECT
public:
  // copyItem, exportItem: items of `page` that caption the two entries.
  ResultMatrixMenu(TopicWindow& window, QWidget* memo, TTextIndex page, int copyItem, int exportItem);

  void setResult(const Matrix& m, int rows, int cols, const RationalMatrix* exact = nullptr);
  // A result of which only these texts (row by row) are certain.
  void setResultTexts(std::vector<std::u16string> texts, int rows, int cols);
  void clear();
  QAction* copyAction() const { return copy_; }
  QAction* exportAction() const { return export_; }
  QMenu* menu() const { return menu_; }

  void copyResult();
  void exportResult();

private:
  void retranslate();
  QString text() const;
  TopicWindow& window_;
  TTextIndex page_;
  int copyItem_, exportItem_;
  QMenu* menu_;
  QAction* copy_;
  QAction* export_;
  Matrix m_{};
  std::optional<RationalMatrix> exact_;
  std::vector<std::u16string> texts_;
  int rows_ = 0, cols_ = 0;
};

}  // namespace zw
