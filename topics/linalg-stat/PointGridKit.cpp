#include "topics/linalg-stat/PointGridKit.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <algorithm>

#include "kernel/CheckedInput.h"
#include "shell/Fonts.h"
#include "shell/Metrics.h"
#include "shell/kit/Grids.h"
#include "shell/kit/InputRows.h"
#include "topics/frame/InputRejected.h"
#include "topics/frame/ValueTableLayout.h"
#include "topics/linalg-stat/ExactData.h"

namespace zw {

StringGrid* CreatePointGrid(QWidget* parent, const QString& xHead, const QString& yHead) {
  auto* grid = new StringGrid(parent);
  grid->setObjectName(QStringLiteral("sgWerte"));
  grid->setColCount(3);
  grid->setRowCount(PointFileMaxRows + 1);
  grid->setLayoutDirection(Qt::LeftToRight);
  grid->setCells(1, 0, xHead);
  grid->setCells(2, 0, yHead);
  for (int r = 1; r <= PointFileMaxRows; ++r) grid->setCells(0, r, QString::number(r));
  grid->setCellsCentred(true);
  grid->setEditorMode(true);
  return grid;
}

void PlacePointGrid(StringGrid* grid, int left, int top) {
  const LayoutMetrics& m = metrics();
  grid->setFont(fonts().TextFont.font);
  const int cw = std::max(ScalePixels(72), GridCellWidthFor(QStringLiteral("-99999999999999,9")));
  grid->setDefaultColWidth(cw);
  grid->setDefaultRowHeight(m.RowHeight);
  grid->setColWidth(0, std::max(m.RowHeight * 2, FontTextMeasurer(fonts().TextFont.font).width(QStringLiteral("10000"))));
  const int g = StringGrid::GridLineWidth;
  grid->setGeometry(left, top, grid->colWidth(0) + 2 * cw + 4 * g + 4 + StringGrid::ScrollBarExtent,
                    11 * m.RowHeight + 12 * g + 4);
}

PointRows GridPointRows(StringGrid* grid) {
  grid->commitEditor();
  PointRows r(PointFileMaxRows);
  for (int i = 1; i <= PointFileMaxRows; ++i) r[std::size_t(i - 1)] = {grid->Cells(1, i), grid->Cells(2, i)};
  return r;
}

QString PointRowsKey(const StringGrid* grid) {
  QString key;
  const QChar sep(0x1f);
  for (int i = 1; i <= PointFileMaxRows; ++i) key += grid->shownCell(1, i) + sep + grid->shownCell(2, i) + sep;
  return key;
}

void SetGridPointRows(StringGrid* grid, const PointRows& r) {
  grid->clearCells();  // what the grid held takes no room from the new rows
  for (int i = 1; i <= PointFileMaxRows; ++i) {
    const bool in = i <= int(r.size());
    grid->setCells(1, i, in ? r[std::size_t(i - 1)].x : QString());
    grid->setCells(2, i, in ? r[std::size_t(i - 1)].y : QString());
  }
}

namespace {

// A cell's value with its exact value as the fits take it. A value whose
// parts pass the bits a list's common denominator may take (kCommonBits) is
// one the fits cannot use exactly: it keeps its nearest extended real within
// its rounding, as a term's value does, for reducing a grid of such values
// (a gcd of thousands of bits each) held the window for a second.
void ReadPointValue(const QString& text, TypedNumber& value, std::int32_t& ok) {
  std::optional<ExactFraction> exact;
  ReadValueExact(text.toStdU16String(), value, exact, u'f', ok);
  if (!exact) return;
  using boost::multiprecision::msb;
  const bool small = exact->num == 0 || exact->den == 1 ||
                     (msb(exact->num < 0 ? BigInteger(-exact->num) : exact->num) < kCommonBits && msb(exact->den) < kCommonBits);
  if (small) value.exact = RationalOf(*exact);
  else if (value.radius == 0) value.exact = ExactOf(value.x);  // the extended real is the value
}

}  // namespace

std::vector<TypedPoint> ReadGridPoints(StringGrid* grid, bool emptyYIsZero, const char* gridKey) {
  grid->commitEditor();
  int last = 0;
  for (int j = 1; j <= PointFileMaxRows; ++j)
    if (!grid->CellView(1, j).trimmed().isEmpty()) last = j;
  std::vector<TypedPoint> points;
  int badRow = 0, badCol = 0;
  for (int j = 1; j <= last; ++j) {
    const QString xs = grid->Cells(1, j).trimmed();
    if (xs.isEmpty()) continue;
    const QString ys = grid->Cells(2, j).trimmed();
    TypedPoint p;
    p.y.exact = Rational(0);
    std::int32_t okx = 0, oky = 1;
    ReadPointValue(xs, p.x, okx);
    if (!ys.isEmpty() || !emptyYIsZero) ReadPointValue(ys, p.y, oky);
    // The first refused cell in reading order (row by row, x before y)
    // takes the box and the cursor.
    if (!okx || !oky) {
      badRow = j, badCol = okx ? 2 : 1;
      break;
    }
    points.push_back(std::move(p));
  }
  if (badRow) {
    grid->setCurrentGridCell(badCol, badRow);
    throw InputRejected(gridKey);
  }
  return points;
}

}  // namespace zw
