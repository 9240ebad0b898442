/*
 * The window for matrix inversion. A spin box sets the order n, and the grid is resized to one
 * more row and column than n. OK checks the cells, reads them on a worker and inverts them with
 * ComputeMatInv. The window then fills the copy and export menu and the memo. An imported file
 * sets the order from the field count of its last line.
 */
#include "topics/linalg-stat/MatInvWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "kernel/CheckedInput.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/kit/Grids.h"
#include "shell/kit/InputRows.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/MatInv.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

TFMatInv::TFMatInv(QWidget* owner) : MatrixTopicWindow(owner, ClassName, MatrixWindowConfig()) {
  QWidget* box = inputArea();
  orderCaption_ = new QLabel(box);
  order_ = addSizeSpin(QStringLiteral("n"), MatInvMinOrder, MatInvMaxOrder);
  grid_ = addMatrixGrid(box, QStringLiteral("Matrix1"), true, [this](StringGrid* g, const CsvRows& file) {
    // The order is the field count of the file's last line.
    const int n = ShapeOf(file).lastFields;
    return importMatrix(g, file, n, n, order_, order_);
  });
  applySizes();
  // Each cell is checked under a key built from its row and then its column.
  fields().addGrid(grid_, [](int col, int row) { return MatrixCellKey(row, col); }).kind = MatrixCellKind;
  result_ = new ResultMatrixMenu(*this, memo(), IMatInv, 9, 10);
  initTopic();
}

void TFMatInv::applySizes() {
  const int n = order_->value();
  GridResize(grid_, n + 1, n + 1);
}

void TFMatInv::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const int left = ScalePixels(16);
  PlaceSizeSpin(orderCaption_, order_, left, m.RowTop[1], GetText(IMatInv, 2) + QStringLiteral(": "));
  const int n = order_->value();
  SetupMatrixGrid(grid_, left, m.RowTop[3], n, n, QStringLiteral("A"));
  StyleGrid(grid_);
}

QSize TFMatInv::defaultSize() const {
  QSize s = MatrixTopicWindow::defaultSize();
  // Never narrower than 440 pixels.
  s.setWidth(std::max(s.width(), 440));
  return s;
}

bool TFMatInv::readInputs() { return checkCells(grid_); }

void TFMatInv::compute() {
  const int n = order_->value();
  struct Outcome {
    MatrixReading a;
    MatInvResult r;
  };
  computeOnWorker<Outcome>(
      [cells = CellsOf(grid_, n, n), n] {
        Outcome o{ReadMatrixCells(cells), {}};
        o.r = ComputeMatInv(o.a, n);
        return o;
      },
      [this, n](Outcome& o) {
        const MatInvResult& r = o.r;
        // The menu gets the exact or nearest inverse when unbounded, or the fifteen-digit texts
        // when bounded; it is cleared when the matrix is singular, the rank is open, or no certain
        // digits exist.
        if (r.invertible && !r.bounded)
          result_->setResult(r.inverse, n, n, r.exactInverse ? &*r.exactInverse : nullptr);
        else if (r.invertible && !r.copyTexts.empty())
          result_->setResultTexts(r.copyTexts, n, n);
        else
          result_->clear();
        setMemoLines(MatInvMemoLines(o.a, n, r));
      });
}

}  // namespace zw
