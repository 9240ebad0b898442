#pragma once
// A 2D chart in a topic's printout, below its header and memo lines.
#include <QSize>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "charts/ChartDraw.h"
#include "topics/frame/TopicPrinting.h"

class QPaintDevice;
class QPainter;
class QPagedPaintDevice;

namespace zw {

class TVIrada;

// The scale of a picture of `control` pixels printed at x: the print scale
// (PrintScale), made smaller where the picture would otherwise reach past
// the right margin (PrintRightMargin) or be taller than a page below its
// first line (y = 300).
double PrintedPictureScale(const QPaintDevice& page, int x, QSize control);

// Where a printout puts a chart's left edge, in device pixels.
inline constexpr int PrintedChartLeft = 200;

// Prints the chart at x = PrintedChartLeft and the cursor's y, scaled by PrintedPictureScale and in
// black and white when PrintBlackWhite is set, with its window area white;
// a chart that does not fit below y (and y is below the page top) starts a
// new page. The cursor moves below the chart and two line steps further.
// With a queue in the cursor, a chart that takes longer than the cursor's
// partBudget to draw goes on in the queue, a budget a part; until its last
// part the painter stands in the chart's own transform and clip, so
// whatever the caller draws after it goes through PrintInOrder (a legend,
// a new page). `scope`, when given, runs around each part (the colours the
// chart's page prints in).
using PrintScope = std::function<void(const std::function<void()>&)>;
void PrintChart(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, TVIrada& chart,
                const PrintScope& scope = {});

// The legend line of a printed chart at height y: each entry three em
// dashes and its text in its colour, the first at `firstX` (default: 200
// and one step), each further one a step right (the width of three em
// dashes and `stepText`). It is drawn in order (PrintInOrder): after the
// rest of a chart printed before it, never into its transform. The
// painter's pen is as it was afterwards.
struct LegendEntry {
  TColor color;
  QString text;
};
void PrintCurveLegend(QPainter& painter, QPagedPaintDevice& device, PrintCursor& cursor, int y,
                      const std::vector<LegendEntry>& entries, const QString& stepText,
                      std::optional<int> firstX = std::nullopt);

}  // namespace zw
