/*
 * Builds the pseudo-inverse window. Two spins set the rows n and columns m, and the grid follows
 * them. A file import sets both spins from the CSV's shape. compute() copies the cells and reads
 * and solves them on a worker, then shows the result in the result menu and writes the memo.
 */
#include "topics/linalg-stat/PseudoWindow.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "topics/linalg-stat/Pseudo.h"
#include "topics/linalg-stat/MatrixKit.h"

namespace zw {

namespace {

TopicConfig pseudoConfig() {
  TopicConfig c = MatrixWindowConfig();
  c.size = SizePolicy::KeepDefault;  // every layout restores the default size
  return c;
}

}  // namespace

TFPseudo::TFPseudo(QWidget* owner) : MatrixTopicWindow(owner, ClassName, pseudoConfig()) {
  QWidget* box = inputArea();
  // Creates the captions here; layoutInputs places them beside the spins.
  for (QLabel*& c : captions_) c = new QLabel(box);
  spins_[0] = addSizeSpin(QStringLiteral("n"), PseudoMinSize, PseudoMaxRows);
  spins_[1] = addSizeSpin(QStringLiteral("m"), PseudoMinSize, PseudoMaxColumns);
  grid_ = addMatrixGrid(box, QStringLiteral("Matrix1"), true, [this](StringGrid* g, const CsvRows& file) {
    // n the lines, m the fields of the last line.
    const CsvShape shape = ShapeOf(file);
    return importMatrix(g, file, shape.lines, shape.lastFields, spins_[0], spins_[1]);
  });
  // Runs only after both spins exist, since it reads both to size the grid.
  applySizes();
  fields().addGrid(grid_, [](int col, int row) { return MatrixCellKey(row, col); }).kind = MatrixCellKind;
  result_ = new ResultMatrixMenu(*this, memo(), IPseudo, 9, 10);
  initTopic();
}

void TFPseudo::applySizes() { GridResize(grid_, spins_[0]->value() + 1, spins_[1]->value() + 1); }

void TFPseudo::layoutInputs() {
  const LayoutMetrics& m = metrics();
  const int left = ScalePixels(16);
  PlaceSizeSpin(captions_[0], spins_[0], left, m.RowTop[1], GetText(IPseudo, 2) + QStringLiteral(": "));
  PlaceSizeSpin(captions_[1], spins_[1], left + ScalePixels(180), m.RowTop[1], GetText(IPseudo, 3) + QStringLiteral(": "));
  SetupMatrixGrid(grid_, left, m.RowTop[3], spins_[0]->value(), spins_[1]->value(), QStringLiteral("A"));
  StyleGrid(grid_);
}

bool TFPseudo::readInputs() { return checkCells(grid_); }

void TFPseudo::compute() {
  const int n = spins_[0]->value(), m = spins_[1]->value();
  struct Outcome {
    MatrixReading a;
    PseudoResult r;
  };
  computeOnWorker<Outcome>(
      [cells = CellsOf(grid_, n, m), n, m] {
        Outcome o{ReadMatrixCells(cells), {}};
        o.r = ComputePseudo(o.a, n, m);
        return o;
      },
      [this, n, m](Outcome& o) {
        const PseudoResult& r = o.r;
        // The result has the transposed shape, m by n. Non-empty texts win. A matrix is shown only
        // when there are no texts at all, and empty texts clear the result.
        if (r.texts && !r.texts->copied.empty())
          result_->setResultTexts(r.texts->copied, m, n);
        else if (const Matrix* p = !r.texts ? r.copied() : nullptr)
          result_->setResult(*p, m, n, r.exactCopied());
        else
          result_->clear();
        setMemoLines(PseudoMemoLines(o.a, n, m, r, FontTextMeasurer(memoFont())));
        MemoScrollTop(memo());
      });
}

}  // namespace zw
