#pragma once
// What the regression and the logistic-growth windows share: the two-column
// point grid of 1,023 numbered rows, reading its points, and the value-table
// page with its head row of fields above the table.
#include <QString>
#include <array>
#include <vector>

#include "kernel/ExactNumber.h"
#include "kernel/Types.h"
#include "topics/frame/ValueTableLayout.h"
#include "topics/linalg-stat/PointFiles.h"

class QEvent;
class QLabel;
class QLineEdit;
class QObject;
class QPlainTextEdit;
class QSpinBox;
class QWidget;

namespace zw {

class StringGrid;

// A grid of PointFileMaxRows numbered rows and the heads x and y (t and f(t)).
StringGrid* CreatePointGrid(QWidget* parent, const QString& xHead, const QString& yHead);
// Ten rows in view, the columns as wide as the widest number a cell takes.
void PlacePointGrid(StringGrid* grid, int left, int top);
PointRows GridPointRows(StringGrid* grid);
// The texts of the grid's rows as they show (an open cell editor's typed
// text too) as one, each followed by a unit separator: a window's inputs
// compare by it, and nothing changes in the grid.
QString PointRowsKey(const StringGrid* grid);
void SetGridPointRows(StringGrid* grid, const PointRows& rows);

// A point as typed: each coordinate's value and, where the text is exact,
// its exact value.
struct TypedPoint {
  TypedNumber x, y;
};

// The points of the rows up to the last one with an x text (a value too long
// for the fits' common denominator without its exact value, within its
// rounding); a row without x
// is skipped. An empty y reads as 0 when emptyYIsZero, else it is refused.
// The last refused cell (its y before its x) becomes the current cell and
// throws InputRejected(gridKey).
std::vector<TypedPoint> ReadGridPoints(StringGrid* grid, bool emptyYIsZero, const char* gridKey);

}  // namespace zw
