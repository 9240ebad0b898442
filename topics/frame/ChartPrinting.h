#pragma once
// A 2D chart in a topic's printout, below its header and memo lines.
#include <QString>
#include <optional>
#include <vector>

#include "charts/ChartDraw.h"
#include "topics/frame/TopicPrinting.h"

class QPainter;
class QPagedPaintDevice;

namespace zw {

class TVIrada;

// Prints the chart at x = 200 and the cursor's y, scaled by PrintScale and in
// black and white when PrintBlackWhite is set, with its window area white;
// a chart that does not fit below y (and y is below the page top) starts a
// new page. The cursor moves below the chart and two line steps further.
void PrintChart(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, TVIrada& chart);

// The legend line of a printed chart at height y: each entry three em
// dashes and its text in its colour, the first at `firstX` (default: 200
// and one step), each further one a step right (the width of three em
// dashes and `stepText`). The painter's pen is as it was afterwards.
struct LegendEntry {
  TColor color;
  QString text;
};
void PrintCurveLegend(QPainter& painter, int y, const std::vector<LegendEntry>& entries, const QString& stepText,
                      std::optional<int> firstX = std::nullopt);

}  // namespace zw
