#pragma once
// What the plane-geometry windows share: their frame configuration and the
// line fields filled from the two-point dialog.
#include <QLineEdit>
#include <functional>
#include <vector>

#include "kernel/ExactNumber.h"
#include "kernel/Types.h"

#include "topics/frame/ChartPage.h"
#include "topics/frame/TopicWindow.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

class StringGrid;
class TFGetAB2D;

// Input, results (TextFont2) and chart pages; one box per bad field.
TopicConfig PlaneChartConfig();

// The two-point dialog; on OK the line through the points goes into the three
// fields and the focus to `focus`. For A = B the fields stay and it throws
// InputRejected (the field of `focus`, `undetermined`): call it through the
// window's guard (guardedSlot).
void FillLineFromTwoPoints(TopicWindow& window, QLineEdit* a, QLineEdit* b, QLineEdit* c, int undetermined,
                           QWidget* focus, const std::function<int(TFGetAB2D*)>& run);

// The triangle charts: the range about the circumcentre, 1.1 circumradii
// across the chart's shorter side; the triangle, circumcircle and incircle
// in graphs 1, 2, 3; the hints of these rows.
ChartRange TriangleChartRange(const TriangleData& t);
void DrawTriangleWithCircles(TVIrada& chart, const ChartPage& page, const TriangleData& t);
void TriangleGraphHints(std::array<QString, 13>& hints);

// The worksheet key of a point grid's cell: "x1", "y1", "x2", ...
QString PlaneCellKey(int col, int row);

// A grid of points with the heads "x", "y" in its top row: its keys, centred
// cells and the pop-up menu whose import is cut back to `rows` + 1 rows and
// three columns. The caller sets it up and places it.
StringGrid* AddPointGrid(TopicWindow& window, int rows);

// The points of rows 1 .. `rows` (kind 'f', an empty cell reads as 0). The
// first bad cell, row by row and x before y, is refused with message 22.
std::vector<TVec2> ReadGridPoints(const StringGrid* grid, int rows);
// The same cells as typed: x and y of each row in turn.
std::vector<TypedNumber> ReadGridTyped(const StringGrid* grid, int rows);
// The corners of a polygon's grid as typed, in reading order: the cells as
// ReadGridTyped reads them, and an empty x in a row above the last filled
// one refused where it stands (a gap would make a corner (0|0) of an empty
// row). Returns the number of rows up to the last filled one.
int ReadCornerRows(const StringGrid* grid, int rows, std::vector<TypedNumber>& typed);

}  // namespace zw
