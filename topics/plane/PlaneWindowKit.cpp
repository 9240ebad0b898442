/*
 * Window-side helpers of the plane topics: their frame configuration, the line fields filled from
 * the two-point dialog, the triangle charts and the point grids. Grids made by AddPointGrid get
 * their cell keys from PlaneCellKey, and the readers refuse a bad cell with InputRejected under
 * that same key.
 */
#include "topics/plane/PlaneWindowKit.h"

#include <QPointer>
#include <algorithm>

#include "kernel/CheckedInput.h"
#include "shell/gridexchange/GridExchange.h"
#include "shell/gridexchange/GridMenu.h"
#include "shell/kit/Grids.h"
#include "shell/texts/Texts.h"
#include "topics/plane/GetAB2D.h"
#include "topics/frame/InputRejected.h"
#include "topics/plane/PlaneKit.h"

namespace zw {

TopicConfig PlaneChartConfig() {
  TopicConfig c;
  c.pages = TopicConfig::inputResultsChart();
  c.memoFont = SharedFontId::TextFont2;
  return c;
}

void FillLineFromTwoPoints(TopicWindow& window, QLineEdit* a, QLineEdit* b, QLineEdit* c, int undetermined,
                           QWidget* focus, const std::function<int(TFGetAB2D*)>& run) {
  // The dialog is modal; if the window is destroyed meanwhile, the fields are never touched.
  QPointer<TopicWindow> alive(&window);
  LineABC line;
  if (!AskLineByTwoPoints(&window, line, run) || !alive) return;
  // A = B: the frame refuses it, with the focus on `focus`.
  if (line.a == 0 && line.b == 0) throw InputRejected(window.fields().keyOf(focus), undetermined);
  const QStringList t = LineFieldTexts(line);
  a->setText(t[0]);
  b->setText(t[1]);
  c->setText(t[2]);
  if (focus) focus->setFocus();
}

ChartRange TriangleChartRange(const TriangleData& t) {
  // The circumcircle (and the triangle on it) fills the chart's shorter
  // side with a tenth of its radius to spare; equal scales widen the longer
  // side, never narrow this one.
  const Extended d = 1.1L * t.ku.c;
  // Also catches a NaN radius; the empty range is then returned. Example: centre (1|2), radius 5:
  // d = 5.5, range (−4.5|−3.5) to (6.5|7.5).
  if (!(d > 0)) return {};
  ChartRange r{t.ku.a - d, t.ku.b - d, t.ku.a + d, t.ku.b + d};
  r.keepFramed = true;
  return r;
}

void DrawTriangleWithCircles(TVIrada& chart, const ChartPage& p, const TriangleData& t) {
  DrawTriangle(chart, t.A, t.B, t.C, p.color(1), p.width(1));
  DrawCircle(chart, t.M(), p.color(2), t.ku.c, p.width(2));
  DrawCircle(chart, t.O(), p.color(3), t.ki.c, p.width(3));
  // Resets the width the circles set, so later drawing starts at width 1.
  chart.setLineWidth(1);
}

void TriangleGraphHints(std::array<QString, 13>& hints) {
  hints[1] = GetText(IDrei, 0);
  hints[2] = GetText(IDrei, 7);
  hints[3] = GetText(IDrei, 8);
}

// Column 0 gives 'w', 1 gives 'x', 2 gives 'y'; column 2, row 3 gives "y3".
QString PlaneCellKey(int col, int row) { return QChar(char16_t(u'w' + col)) + QString::number(row); }

StringGrid* AddPointGrid(TopicWindow& window, int rows) {
  auto* grid = new StringGrid(window.inputArea());
  grid->setObjectName(QStringLiteral("Parameter"));
  grid->setColCount(3);
  // Row 0 holds the heads, so the points take rows 1 to rows.
  grid->setRowCount(rows + 1);
  grid->setCellsCentred(true);
  GridMenuOptions menu;
  menu.afterImport = [rows](StringGrid* g) { GridResize(g, rows + 1, 3); };
  AttachGridMenu(grid, std::move(menu));
  window.fields().addGrid(grid, [](int col, int row) { return PlaneCellKey(col, row); });
  return grid;
}

std::vector<TypedNumber> ReadGridTyped(const StringGrid* grid, int rows) {
  std::vector<TypedNumber> t;
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= 2; ++col) {
      TypedNumber v;
      std::int32_t ok = 0;
      ReadValueExact(grid->Cells(col, row).toStdU16String(), v, u'f', ok);
      // The first bad cell, x before y and row by row, stops the reading.
      if (ok != 1) throw InputRejected(PlaneCellKey(col, row).toStdString());
      t.push_back(v);
    }
  return t;
}

int ReadCornerRows(const StringGrid* grid, int rows, std::vector<TypedNumber>& typed) {
  int last = 0;
  for (int row = 1; row <= rows; ++row)
    if (!grid->Cells(1, row).trimmed().isEmpty()) last = row;
  for (int row = 1; row < last; ++row)
    if (grid->Cells(1, row).trimmed().isEmpty()) {
      // Rows above the gap are read first, so a bad cell there is refused before the gap. Example:
      // rows 1 and 3 filled, row 2 empty: last = 3, row 1 is checked, then "x2" is refused.
      ReadGridTyped(grid, row - 1);
      throw InputRejected(PlaneCellKey(1, row).toStdString());
    }
  // All rows are read into `typed`, also those below the last filled one.
  typed = ReadGridTyped(grid, rows);
  return last;
}

std::vector<TVec2> ReadGridPoints(const StringGrid* grid, int rows) {
  const std::vector<TypedNumber> t = ReadGridTyped(grid, rows);
  std::vector<TVec2> points;
  // Pairs x and y of each row into one point.
  for (std::size_t i = 0; i + 1 < t.size(); i += 2) points.push_back({t[i].x, t[i + 1].x});
  return points;
}

}  // namespace zw
